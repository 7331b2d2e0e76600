// SPDX-License-Identifier: GPL-2.0-or-later
// Where the page puts the screen: the largest 4:3 area the window holds, a whole multiple of
// the frame where one comes within a few per cent, else the size that fills the width or the
// height; centred; the lines under it in the room that is left, never in the screen's; a
// message moves nothing; below one device pixel a frame pixel the screen is averaged.
// usage: node layout_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { servePageForTests } from './served_page.mjs';

assert.ok(process.argv[2], 'usage: node layout_test.mjs WEB_FOLDER');
const { openPage } = servePageForTests(resolve(process.argv[2]));
const kLimitMs = 60000;

async function setWindow(page, viewport) {
  await page.tab.setViewport(viewport);
  await page.tab.waitForFunction((w, h, r) => window.innerWidth === w && window.innerHeight === h && window.devicePixelRatio === r,
                                 { timeout: kLimitMs }, viewport.width, viewport.height, viewport.deviceScaleFactor ?? 1);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

// The screen's box on the page (not the window: a scrolled page moves it in the window), and
// what is around it. The status line is not among the lines: past the window's edge it stays
// in sight over the screen's, and it is seen to.
const measure = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const rect = canvas.getBoundingClientRect();
  const lines = [...document.body.children].filter((e) => e.tagName === 'P' || e.id === 'touch-keys')
    .filter((e) => e.id !== 'status' && !['fixed', 'sticky'].includes(getComputedStyle(e).position) &&
                   getComputedStyle(e).display !== 'none');
  return {
    left: rect.left + scrollX, top: rect.top + scrollY, width: rect.width, height: rect.height,
    linesTop: Math.min(...lines.map((e) => e.getBoundingClientRect().top + scrollY)),
    linesBottom: Math.max(...lines.map((e) => e.getBoundingClientRect().bottom + scrollY)),
    rendering: getComputedStyle(canvas).imageRendering, background: getComputedStyle(document.body).backgroundColor,
    scrollsAcross: document.documentElement.scrollWidth > window.innerWidth,
    averaged: !document.getElementById('screen-small').hidden,
  };
});

// [width, height, device pixels a CSS pixel, a touch phone, the screen's CSS size]
const kWindows = [
  [390, 844, 3, true, [390, 292.5]],     // a phone upright: the width, not 213 pixels of it
  [844, 390, 3, true, [520, 390]],       // on its side: the height
  [480, 360, 1, false, [480, 360]],      // smaller than the frame: averaged
  [300, 200, 1, false, [266.67, 200]],
  [1280, 800, 1, false, [1066.67, 800]], // a laptop: 3 % short of two frames would be 40 %
  [1280, 800, 2, false, [1066.5, 800]],
  [3840, 2160, 1, false, [2880, 2160]],
  [2000, 1600, 1, false, [1920, 1440]],  // three frames are within 4 % of the 3.125 that fit
  [1280, 1100, 1, false, [1280, 960]],   // two frames exactly
];

test('the screen fills the window\'s width or height, centred, its lines under it', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  for (const [width, height, ratio, phone, [wantWidth, wantHeight]] of kWindows) {
    await setWindow(page, { width, height, deviceScaleFactor: ratio, isMobile: phone, hasTouch: phone });
    const box = await measure(page);
    const where = `in ${width} x ${height} x ${ratio}: ${JSON.stringify(box)}`;
    // Within a device pixel of the size wanted, and of 4:3.
    assert.ok(Math.abs(box.width - wantWidth) <= 1 / ratio + 0.01 && Math.abs(box.height - wantHeight) <= 1 / ratio + 0.01,
              `the screen is ${box.width} x ${box.height}, not ${wantWidth} x ${wantHeight} ${where}`);
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4 / ratio + 0.01, `4:3 ${where}`);
    assert.ok(Math.abs(box.left - (width - box.width) / 2) <= 1, `centred across ${where}`);
    assert.ok(box.top >= 0 && box.top + box.height <= height, `the whole screen in view ${where}`);
    assert.ok(box.linesTop >= box.top + box.height - 0.01, `a line under the screen takes its room ${where}`);
    // Centred down too, with its lines, where they fit.
    const below = height - box.linesBottom;
    if (below >= 0) assert.ok(Math.abs(box.top - below) <= 1, `centred down ${where}`);
    else assert.ok(box.top < 1, `at the top when its lines do not fit ${where}`);
    assert.equal(box.scrollsAcross, false, where);
    assert.equal(box.averaged, box.width * ratio < 640, `averaged only below a device pixel a frame pixel ${where}`);
    assert.equal(box.rendering, 'pixelated');
    assert.equal(box.background, 'rgb(0, 0, 0)');
  }
});

test('a message under the screen moves nothing and stays in sight', async (t) => {
  const page = await openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  for (const [width, height, ratio, phone] of kWindows) {
    await setWindow(page, { width, height, deviceScaleFactor: ratio, isMobile: phone, hasTouch: phone });
    const screen = async () => {
      const { left, top, width: w, height: h } = await measure(page);
      return { left, top, width: w, height: h };
    };
    const before = await screen();
    // Copying the session's link says so under the screen, for four seconds.
    await page.evaluate(() => document.getElementById('session-link').click());
    await page.tab.waitForFunction(() => document.getElementById('status').textContent !== '', { polling: 20, timeout: kLimitMs });
    const where = `in ${width} x ${height} x ${ratio}`;
    assert.deepEqual(await screen(), before, `with the message ${where}`);
    const line = await page.evaluate(() => {
      const r = document.getElementById('status').getBoundingClientRect();
      return { top: r.top, bottom: r.bottom };
    });
    assert.ok(line.top >= 0 && line.bottom <= height + 0.5, `the message out of sight ${where}: ${JSON.stringify(line)}`);
    await page.tab.waitForFunction(() => document.getElementById('status').textContent === '', { polling: 50, timeout: kLimitMs });
    assert.deepEqual(await screen(), before, `once the message has gone ${where}`);
  }
});

// The frame and the averaged picture shown instead of it, as RGBA arrays.
const pictures = (page) => page.evaluate(() => {
  const read = (canvas) => ({ width: canvas.width, height: canvas.height,
                              data: [...canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data] });
  return { frame: read(document.getElementById('screen')), shown: read(document.getElementById('screen-small')) };
});

test('below one device pixel a frame pixel, the screen is the frame averaged, not thinned', async (t) => {
  const page = await openPage('#keys=' + encodeURIComponent('1\nsin(w)\n-3\n3\n<Right>'));
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  for (const [width, height] of [[320, 240], [480, 360], [576, 432]]) {
    await setWindow(page, { width, height });
    const { frame, shown } = await pictures(page);
    const where = `in ${width} x ${height}`;
    assert.deepEqual([shown.width, shown.height], [width, height], `one pixel of the picture a device pixel ${where}`);
    // Every colour's ink is kept: a dropped stroke would take its share of the mean away.
    for (let channel = 0; channel < 3; ++channel) {
      const mean = (p) => p.data.filter((_, i) => i % 4 === channel).reduce((a, b) => a + b, 0) / (p.width * p.height);
      assert.ok(Math.abs(mean(shown) - mean(frame)) <= 0.5, `channel ${channel}: ${mean(shown)} for ${mean(frame)} ${where}`);
    }
    if (width * 2 !== frame.width) continue;
    // At one half, each pixel shown is the mean of its two by two.
    for (let y = 0; y < shown.height; ++y) {
      for (let x = 0; x < shown.width; ++x) {
        for (let c = 0; c < 3; ++c) {
          const at = (fx, fy) => frame.data[(fy * frame.width + fx) * 4 + c];
          const want = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
          const got = shown.data[(y * shown.width + x) * 4 + c];
          assert.ok(Math.abs(got - want) <= 0.5, `(${x}, ${y}) channel ${c}: ${got} for ${want}`);
        }
      }
    }
  }
  assert.deepEqual(page.errors, []);
});
