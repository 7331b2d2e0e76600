// SPDX-License-Identifier: GPL-2.0-or-later
// Opened as a file, the page runs the program from the loader that carries it inside.
// usage: node opened_as_file_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';
import { Page } from './page.mjs';

assert.ok(process.argv[2], 'usage: node opened_as_file_test.mjs WEB_FOLDER');
const url = pathToFileURL(resolve(process.argv[2], 'index.html')).href;

test('opened as a file, the page starts the program and takes its keys', async (t) => {
  const chromium = await launchChromium();
  t.after(() => chromium.close());
  const page = await Page.open(chromium.browser, url);
  assert.ok(await page.waitUntilAtRest(), 'the program never asked its first question');
  const first = await page.evaluate(() => window.tracciaFrames.length);
  await page.press('1');
  await page.press('Enter');
  assert.ok(await page.waitUntilAtRest(), 'the program never asked for the expression');
  assert.ok(await page.evaluate((n) => window.tracciaFrames.length > n, first), 'the answer changed nothing on the screen');
  assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
  assert.deepEqual(page.errors, []);
});
