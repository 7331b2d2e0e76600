// SPDX-License-Identifier: GPL-2.0-or-later
// The page for a screen reader and a keyboard user: axe-core finds no serious or critical
// fault at any screen; the screen's text is kept whole to read at will, and its news told once
// in a polite live region (the question as it appears, the answer once entered, the title
// screen once a visit, the readout as the crosshair moves, the beep as a word); the canvas is a
// labelled application, so that a screen reader leaves the keys to the program.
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

test('the screen\'s text has every line, and only the readout\'s is written again at a step', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  const region = await page.evaluate(() => {
    const r = document.getElementById('screen-text');
    const news = document.getElementById('screen-news');
    const canvas = document.getElementById('screen');
    return { live: news.getAttribute('aria-live'), width: r.getBoundingClientRect().width,
             newsWidth: news.getBoundingClientRect().width, textLive: r.getAttribute('aria-live'),
             role: canvas.getAttribute('role'), label: canvas.getAttribute('aria-label') };
  });
  assert.equal(region.live, 'polite');
  assert.equal(region.textLive, null, 'the whole text is read at will, not told at every change');
  assert.ok(region.width <= 1 && region.newsWidth <= 1, 'the text copies are hidden from sight');
  assert.equal(region.role, 'application');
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

// Every line the live region is given, in order, from now on.
async function recordNews(page) {
  await page.evaluate(() => {
    window.toldLines = [];
    new MutationObserver((records) => {
      for (const r of records) for (const p of r.addedNodes) window.toldLines.push(p.textContent);
    }).observe(document.getElementById('screen-news'), { childList: true });
  });
  return async () => {
    const told = await page.evaluate(() => window.toldLines);
    await page.evaluate(() => { window.toldLines = []; });
    return told;
  };
}

test('the live region tells each question, each answer once entered, the title once, the beep', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  const news = await recordNews(page);
  assert.ok((await page.evaluate(() => document.getElementById('screen-news').textContent)).includes('TRACCIAMENTO'),
            'the title screen told when the page opens');
  await type(page, ['1']);
  assert.deepEqual(await news(), [], 'nothing told while an answer is typed');
  await type(page, ['Enter']);
  let told = await news();
  assert.equal(told[0], '1', told.join('\n'));
  assert.ok(told.some((line) => line.startsWith('Introduci l\'espressione 1')), told.join('\n'));
  await type(page, [...'sin(w)']);
  assert.deepEqual(await news(), [], 'not letter by letter');
  await type(page, ['Enter']);
  told = await news();
  assert.equal(told[0], 'sin(w)', told.join('\n'));
  await type(page, ['-', '3', 'Enter']);
  told = await news();
  assert.deepEqual(told.slice(0, 2), ['-3', 'destra ='], told.join('\n'));
  await type(page, ['3', 'Enter']);
  told = await news();
  assert.deepEqual(told, ['3', 'y = sin(w)', 'w , (scala 1: 1.000E-01): da -3.00E+00 a 3.00E+00',
                          'y , (scala 1: 1.000E-01): da -1.00E+00 a 1.00E+00', 'ascissa = 0.00E+00, ordinata = 0.00E+00']);
  await type(page, ['ArrowRight']);
  assert.deepEqual(await news(), ['ascissa = 3.00E-02, ordinata = 3.00E-02']);
  // Up beeps and moves nothing; past the left end the beep, the readout unchanged.
  await type(page, ['ArrowUp']);
  assert.deepEqual(await news(), ['fine della curva']);
  await type(page, Array(102).fill('ArrowLeft'));
  // (Keys that wait skip frames: the beep may be told before the last readout is shown.)
  told = await news();
  assert.equal(told.filter((line) => line === 'fine della curva').length, 1, told.join('\n'));
  assert.equal(told.filter((line) => line === 'ascissa = -3.00E+00, ordinata = -1.41E-01').length, 1, told.join('\n'));
  // Back from the plot: the question, not the title screen again.
  await type(page, ['Escape']);
  told = await news();
  assert.deepEqual(told, ['Vuoi cambiare gli estremi del dominio ? (S/N) :'], told.join('\n'));
  await type(page, ['n', 'Enter']);
  told = await news();
  assert.ok(!told.some((line) => line.includes('TRACCIAMENTO')), told.join('\n'));
  assert.ok(told.includes('Vuoi continuare ? (S/N) :'), told.join('\n'));
});
