// SPDX-License-Identifier: GPL-2.0-or-later
// Where the page puts the screen: a 4:3 area at the largest whole scale that fits beside the
// lines under it, or the fraction that fits in a smaller window; crisp pixels, centred on
// black, the whole of it in view.
// usage: node layout_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { servePageForTests } from './served_page.mjs';

assert.ok(process.argv[2], 'usage: node layout_test.mjs WEB_FOLDER');
const { openPage } = servePageForTests(resolve(process.argv[2]));

test('the canvas fills a 4:3 area at whole scales, or a fraction below 1, all of it in view', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  // Whole scales where they fit (the lines under the screen take some of the height), else a fraction.
  for (const [width, height, scale] of [[1400, 1100, 2], [700, 600, 1], [2000, 1600, 3], [480, 360, 'fraction'],
                                        [300, 200, 'fraction'], [640, 480, 'fraction']]) {
    await page.tab.setViewport({ width, height });
    // The resize event comes before the next frame of the page.
    await page.tab.waitForFunction((w, h) => window.innerWidth === w && window.innerHeight === h, { timeout: 60000 }, width, height);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    const box = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const rect = canvas.getBoundingClientRect();
      const last = document.getElementById('licence').getBoundingClientRect();
      return { left: rect.left, top: rect.top, right: rect.right, width: rect.width, height: rect.height, below: last.bottom,
               rendering: getComputedStyle(canvas).imageRendering, background: getComputedStyle(document.body).backgroundColor,
               scrolls: document.documentElement.scrollHeight > window.innerHeight || document.documentElement.scrollWidth > window.innerWidth };
    });
    const where = `in ${width} x ${height}`;
    assert.ok(Math.abs(box.width * 3 - box.height * 4) < 4, `4:3 within a pixel ${where}: ${box.width} x ${box.height}`);
    if (scale === 'fraction') {
      assert.ok(box.width < 640, `a fraction ${where}: ${box.width}`);
      // As large as fits: it touches the sides, or its lines touch the bottom.
      assert.ok(Math.abs(box.width - width) < 1 || Math.abs(box.below - height) < 1, `as large as fits ${where}`);
    } else {
      assert.deepEqual({ width: box.width, height: box.height }, { width: 640 * scale, height: 480 * scale }, where);
    }
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.below <= height && !box.scrolls,
              `all in view ${where}: ${JSON.stringify(box)}`);
    assert.ok(Math.abs(box.left - (width - box.width) / 2) <= 1, `centred ${where}`);
    assert.equal(box.rendering, 'pixelated');
    assert.equal(box.background, 'rgb(0, 0, 0)');
  }
});
