// SPDX-License-Identifier: GPL-2.0-or-later
// The page for a screen reader and a keyboard user: axe-core finds no serious or critical
// fault at any screen; the screen's text is kept in a polite live region, the question as it
// appears and the readout as the crosshair moves; the canvas is a labelled picture.
// usage: node accessibility_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { servePageForTests } from './served_page.mjs';

assert.ok(process.argv[2], 'usage: node accessibility_test.mjs WEB_FOLDER');
const { openPage } = servePageForTests(resolve(process.argv[2]));
const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The serious and critical violations axe finds, as "rule: target" lines.
async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.tab.addScriptTag({ path: axeSource });
  const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations);
  return found.filter((v) => v.impact === 'serious' || v.impact === 'critical')
              .flatMap((v) => v.nodes.map((node) => `${v.id}: ${node.target.join(' ')}`));
}

const screenText = (page) => page.evaluate(() => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));

async function type(page, keys) {
  for (const key of keys) await page.press(key);
  assert.ok(await page.waitUntilAtRest());
}

test('no serious or critical fault at the text screens, the plot and the end', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  assert.deepEqual(await violations(page), [], 'at the title screen');
  await type(page, ['1', 'Enter', ...'sin(w)', 'Enter', '-', '3', 'Enter', '3', 'Enter']);
  assert.deepEqual(await violations(page), [], 'at the plot');
  for (const key of ['Escape', 'n', 'Enter', 'N', 'Enter']) await page.press(key);
  await page.waitForStatus('Il programma è terminato. Ricarica la pagina per avviarlo di nuovo.');
  assert.deepEqual(await violations(page), [], 'at the end');
  await page.tab.setViewport({ width: 1000, height: 900, hasTouch: true, isMobile: true });
  await page.tab.reload();
  assert.ok(await page.waitUntilAtRest());
  assert.deepEqual(await violations(page), [], 'on a touch screen, with its buttons');
});

test('the live region says the question that appears and the readout of each step', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  const region = await page.evaluate(() => {
    const r = document.getElementById('screen-text');
    const canvas = document.getElementById('screen');
    return { live: r.getAttribute('aria-live'), width: r.getBoundingClientRect().width,
             role: canvas.getAttribute('role'), label: canvas.getAttribute('aria-label') };
  });
  assert.equal(region.live, 'polite');
  assert.ok(region.width <= 1, 'the text copy is hidden from sight');
  assert.equal(region.role, 'img');
  assert.ok(region.label.length > 0);
  let rows = await screenText(page);
  assert.equal(rows.length, 25);
  assert.ok(rows.some((row) => row.includes('TRACCIAMENTO DI FUNZIONI y = ƒ(w)')), rows.join('\n'));
  assert.ok(rows.some((row) => row.startsWith('Quante funzioni vuoi graficizzare ? (1 o 2) :')));
  await type(page, ['1', 'Enter']);
  rows = await screenText(page);
  assert.ok(rows.some((row) => row.startsWith('Introduci l\'espressione 1')), rows.join('\n'));

  await type(page, [...'sin(w)', 'Enter', '-', '3', 'Enter', '3', 'Enter']);
  assert.deepEqual(await screenText(page), ['y = sin(w)', 'w , (scala 1: 1.000E-01): da -3.00E+00 a 3.00E+00',
                                             'y , (scala 1: 1.000E-01): da -1.00E+00 a 1.00E+00',
                                             'ascissa = 0.00E+00, ordinata = 0.00E+00']);
  // Only the readout's line is written again as the crosshair moves.
  const before = await page.evaluate(() => [...document.querySelectorAll('#screen-text p')]);
  await page.evaluate(() => {
    window.changedLines = [];
    new MutationObserver((records) => {
      for (const r of records) window.changedLines.push([...r.target.parentNode.children].indexOf(r.target));
    }).observe(document.getElementById('screen-text'), { childList: true, subtree: true });
  });
  await type(page, ['ArrowRight', 'ArrowRight']);
  const lines = await screenText(page);
  assert.equal(lines[3], 'ascissa = 6.00E-02, ordinata = 6.00E-02');
  assert.deepEqual([...new Set(await page.evaluate(() => window.changedLines))], [3]);
  assert.equal(before.length, 4);
});
