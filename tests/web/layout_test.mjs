// SPDX-License-Identifier: GPL-2.0-or-later
// Where the page puts the screen: a 4:3 area at the largest whole scale that fits, crisp
// pixels, centred on black.
// usage: node layout_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { servePageForTests } from './served_page.mjs';

assert.ok(process.argv[2], 'usage: node layout_test.mjs WEB_FOLDER');
const { openPage } = servePageForTests(resolve(process.argv[2]));

test('the canvas fills a 4:3 area at whole scales, crisp and centred on black', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  for (const [width, height, scale] of [[1400, 1100, 2], [700, 500, 1], [2000, 1500, 3], [300, 200, 1]]) {
    await page.tab.setViewport({ width, height });
    // The resize event comes before the next frame of the page.
    await page.tab.waitForFunction((w, h) => window.innerWidth === w && window.innerHeight === h, { timeout: 60000 }, width, height);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const box = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const rect = canvas.getBoundingClientRect();
      return { left: rect.left, width: rect.width, height: rect.height, rendering: getComputedStyle(canvas).imageRendering,
               background: getComputedStyle(document.body).backgroundColor };
    });
    assert.deepEqual({ width: box.width, height: box.height }, { width: 640 * scale, height: 480 * scale }, `in ${width} x ${height}`);
    if (box.width <= width) assert.ok(Math.abs(box.left - (width - box.width) / 2) <= 1, `centred in ${width} x ${height}`);
    assert.equal(box.rendering, 'pixelated');
    assert.equal(box.background, 'rgb(0, 0, 0)');
  }
});
