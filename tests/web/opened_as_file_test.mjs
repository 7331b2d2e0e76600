// SPDX-License-Identifier: GPL-2.0-or-later
// A page opened as a file cannot load its .wasm: it says so under the canvas rather than
// stay black.
// usage: node opened_as_file_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { launchChromium } from './browser.mjs';

assert.ok(process.argv[2], 'usage: node opened_as_file_test.mjs WEB_FOLDER');
const page = pathToFileURL(resolve(process.argv[2], 'index.html')).href;

test('opened as a file, the page says to serve it', async (t) => {
  const chromium = await launchChromium();
  t.after(() => chromium.close());
  const tab = await chromium.browser.newPage();
  await tab.goto(page);
  await tab.waitForFunction(() => document.getElementById('status').textContent !== '', { polling: 20, timeout: 60000 });
  assert.equal(await tab.evaluate(() => document.getElementById('status').textContent),
               'traccia could not start: a page opened as a file cannot load traccia.wasm; serve its folder');
});
