// SPDX-License-Identifier: GPL-2.0-or-later
// A touch phone types: a tap on a text screen focuses a text field that brings up the soft
// keyboard, and the text it receives, without key codes (inserted, composed, deleted), is
// typed as keys, with Enter and Backspace; the dialogue is answered to the plot, pixel for
// pixel what the native program shows after the same keys; in the plot the keyboard goes down.
// usage: node phone_test.mjs NATIVE_TRACCIA WEB_FOLDER
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { describeDifference, readPng } from './frames.mjs';
import { servePageForTests } from './served_page.mjs';

const [nativeProgram, webFolder] = process.argv.slice(2).map((path) => path && resolve(path));
assert.ok(nativeProgram && webFolder, 'usage: node phone_test.mjs NATIVE_TRACCIA WEB_FOLDER');
const { openPage } = servePageForTests(webFolder);

// The native program's screens after the answers, and after one Right in the plot.
const kShots = (() => {
  const folder = mkdtempSync(join(tmpdir(), 'traccia-phone-'));
  try {
    writeFileSync(join(folder, 'keys'), '1\nsin(w)\n-3\n3\n<snap plot><Right><snap right>');
    const run = spawnSync(nativeProgram, ['replay', 'keys', '--out', 'out'], { cwd: folder });
    assert.ok(run.status === 0 || run.status === 3, `${nativeProgram} replay: ${run.stderr}`);
    return { plot: readPng(join(folder, 'out', 'plot.png')), right: readPng(join(folder, 'out', 'right.png')) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
})();

async function tapScreen(page) {
  const r = await page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  await page.tab.touchscreen.tap(r.x, r.y);
}

const focused = (page) => page.evaluate(() => document.activeElement.id);

test('a 390 x 844 phone answers the dialogue on its soft keyboard, to the plot', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  await page.tab.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.tab.reload();
  assert.ok(await page.waitUntilAtRest());
  await tapScreen(page);
  await page.tab.waitForFunction(() => document.activeElement.id === 'typing', { polling: 20, timeout: 60000 });
  const field = await page.evaluate(() => {
    const input = document.getElementById('typing');
    return { type: input.type, inputmode: input.inputMode, autocapitalize: input.getAttribute('autocapitalize'),
             autocorrect: input.getAttribute('autocorrect'), label: input.getAttribute('aria-label') };
  });
  assert.deepEqual({ ...field, label: field.label.length > 0 },
                   { type: 'text', inputmode: 'text', autocapitalize: 'off', autocorrect: 'off', label: true });

  const cdp = await page.tab.createCDPSession();
  const insert = (text) => cdp.send('Input.insertText', { text });
  // A soft keyboard's deletion: the text changes, no key is pressed.
  const deleteBack = () => page.evaluate(() => document.execCommand('delete'));
  const enter = () => page.tab.keyboard.press('Enter');
  await insert('1');
  await enter();
  // A word composed as the keyboard suggests it, then committed; a slip deleted and mended.
  await cdp.send('Input.imeSetComposition', { text: 'si', selectionStart: 2, selectionEnd: 2 });
  await cdp.send('Input.imeSetComposition', { text: 'sin', selectionStart: 3, selectionEnd: 3 });
  await insert('sin');
  await insert('(x');
  await deleteBack();
  await insert('w)');
  await enter();
  await insert('-3');
  await enter();
  await insert('3');
  await enter();
  assert.ok(await page.waitUntilAtRest());
  assert.equal(describeDifference(await page.canvas(), kShots.plot), '', 'the plot after the answers');
  // The plot's keys are the buttons: the keyboard goes down, and a tap moves nothing into it.
  await page.tab.waitForFunction(() => document.activeElement.id !== 'typing', { polling: 20, timeout: 60000 });
  await page.tab.click('#touch-keys button[data-key=ArrowRight]');
  assert.ok(await page.waitUntilAtRest());
  assert.equal(describeDifference(await page.canvas(), kShots.right), '', 'the Right button in the plot');
  assert.notEqual(await focused(page), 'typing');
  assert.deepEqual(page.errors, []);
});

test('with a keyboard the text field stays aside: a click keeps the keys on the screen', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  const r = await page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  });
  await page.tab.mouse.click(r.x, r.y);
  assert.equal(await focused(page), 'screen');
  // Out of the way of the Tab key too.
  assert.equal(await page.evaluate(() => document.getElementById('typing').tabIndex), -1);
});
