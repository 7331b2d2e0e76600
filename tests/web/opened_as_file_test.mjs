// SPDX-License-Identifier: GPL-2.0-or-later
// Opened as a file, the page runs the program from the loader that carries it inside; and the
// page in one file, traccia.html, runs alone, copied where nothing is beside it.
// usage: node opened_as_file_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';
import { Page } from './page.mjs';

assert.ok(process.argv[2], 'usage: node opened_as_file_test.mjs WEB_FOLDER');
const folder = resolve(process.argv[2]);

async function expectRunning(t, path) {
  const chromium = await launchChromium();
  t.after(() => chromium.close());
  const page = await Page.open(chromium.browser, pathToFileURL(path).href);
  assert.ok(await page.waitUntilAtRest(), 'the program never asked its first question');
  const first = await page.evaluate(() => window.tracciaFrames.length);
  await page.press('1');
  await page.press('Enter');
  assert.ok(await page.waitUntilAtRest(), 'the program never asked for the expression');
  assert.ok(await page.evaluate((n) => window.tracciaFrames.length > n, first), 'the answer changed nothing on the screen');
  assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
  assert.deepEqual(page.errors, []);
}

test('opened as a file, the page starts the program and takes its keys', async (t) => {
  await expectRunning(t, join(folder, 'index.html'));
});

test('the page in one file runs with nothing beside it', async (t) => {
  const alone = mkdtempSync(join(tmpdir(), 'traccia-one-file-'));
  t.after(() => rmSync(alone, { recursive: true, force: true }));
  copyFileSync(join(folder, 'traccia.html'), join(alone, 'traccia.html'));
  await expectRunning(t, join(alone, 'traccia.html'));
});
