// SPDX-License-Identifier: GPL-2.0-or-later
// The pointer on the page's plot: a click, a drag or a tap moves the crosshair as many arrow
// keys would, pixel for pixel what the native program shows after those keys; off the plot
// area it does nothing; a touch screen has Left, Right and Esc buttons under the screen.
// usage: node pointer_test.mjs NATIVE_TRACCIA WEB_FOLDER
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { describeDifference, readPng } from './frames.mjs';
import { servePageForTests } from './served_page.mjs';

const [nativeProgram, webFolder] = process.argv.slice(2).map((path) => path && resolve(path));
assert.ok(nativeProgram && webFolder, 'usage: node pointer_test.mjs NATIVE_TRACCIA WEB_FOLDER');
const { openPage } = servePageForTests(webFolder);

const kAnswers = ['1', 'sin(w)', '-3', '3'];
// Column 450 of sin(w) over -3 .. 3 is nearest sample 125, 25 right of the middle; column 401
// is sample 105's.
const kSnapshots = (() => {
  const folder = mkdtempSync(join(tmpdir(), 'traccia-pointer-'));
  writeFileSync(join(folder, 'keys'), kAnswers.join('\n') + '\n' + '<Right>'.repeat(5) + '<snap five>' +
                '<Right>'.repeat(20) + '<snap right25><Esc><snap back>n\nN\n');
  const run = spawnSync(nativeProgram, ['replay', 'keys', '--out', 'out'], { cwd: folder });
  assert.equal(run.status, 0, `${nativeProgram} replay: ${run.stderr}`);
  const shots = { five: readPng(join(folder, 'out', 'five.png')), right25: readPng(join(folder, 'out', 'right25.png')),
                  back: readPng(join(folder, 'out', 'back.png')) };
  rmSync(folder, { recursive: true, force: true });
  return shots;
})();

async function toThePlot(page) {
  for (const answer of kAnswers) {
    for (const key of answer) await page.press(key);
    await page.press('Enter');
  }
  assert.ok(await page.waitUntilAtRest());
}

// The page's point over the middle of pixel (x, y) of the frame.
async function pointOf(page, x, y) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: rect.left + (x + 0.5) * rect.width / 640, y: rect.top + (y + 0.5) * rect.height / 480 };
}

async function expectCanvas(page, shot, what) {
  assert.ok(await page.waitUntilAtRest(), `the program never waited after ${what}`);
  const difference = describeDifference(await page.canvas(), shot);
  assert.equal(difference, '', `${what}: ${difference}`);
}

test('a click on the plot is the arrow keys to the sample under it; a drag takes it along', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  await page.tab.setViewport({ width: 1400, height: 1100 });
  await toThePlot(page);
  const at = await pointOf(page, 450, 240);
  await page.tab.mouse.click(at.x, at.y);
  await expectCanvas(page, kSnapshots.right25, 'the click at column 450');
  const frames = await page.evaluate(() => window.tracciaFrames.length);
  for (const [x, y] of [[50, 240], [450, 10], [630, 470]]) {  // the readout panel, above and beside the area
    const off = await pointOf(page, x, y);
    await page.tab.mouse.click(off.x, off.y);
  }
  await expectCanvas(page, kSnapshots.right25, 'clicks off the plot area');
  assert.equal(await page.evaluate(() => window.tracciaFrames.length), frames, 'a click off the plot drew a frame');
  const from = await pointOf(page, 300, 240), through = await pointOf(page, 600, 100), to = await pointOf(page, 401, 300);
  await page.tab.mouse.move(from.x, from.y);
  await page.tab.mouse.down();
  await page.tab.mouse.move(through.x, through.y, { steps: 5 });
  await page.tab.mouse.move(to.x, to.y, { steps: 5 });
  await page.tab.mouse.up();
  await expectCanvas(page, kSnapshots.five, 'the drag to column 401');
  assert.deepEqual(page.errors, []);
});

test('on a touch screen: a tap moves the crosshair, the buttons are Left, Right and Esc', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  // At a whole scale, so that a tap at whole pixels of the page is on the pixel meant.
  await page.tab.setViewport({ width: 1280, height: 1100, hasTouch: true, isMobile: true });
  await page.tab.reload();
  assert.ok(await page.waitUntilAtRest());
  const buttons = await page.evaluate(() => [...document.querySelectorAll('#touch-keys button')]
    .filter((button) => button.getBoundingClientRect().height > 0).map((button) => button.getAttribute('aria-label')));
  assert.deepEqual(buttons, ['Sinistra', 'Destra', 'Esc, abbandona il grafico']);
  await toThePlot(page);
  const at = await pointOf(page, 450, 240);
  await page.tab.touchscreen.tap(at.x, at.y);
  await expectCanvas(page, kSnapshots.right25, 'the tap at column 450');
  for (let i = 0; i < 20; ++i) await page.tab.click('#touch-keys button[data-key=ArrowLeft]');
  await expectCanvas(page, kSnapshots.five, 'twenty Left buttons');
  for (let i = 0; i < 20; ++i) await page.tab.click('#touch-keys button[data-key=ArrowRight]');
  await expectCanvas(page, kSnapshots.right25, 'twenty Right buttons');
  await page.tab.click('#touch-keys button[data-key=Escape]');
  await expectCanvas(page, kSnapshots.back, 'the Esc button');
  assert.deepEqual(page.errors, []);
});

test('with a mouse the touch buttons are not shown', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('touch-keys')).display), 'none');
});
