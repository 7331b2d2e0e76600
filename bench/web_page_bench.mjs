// SPDX-License-Identifier: GPL-2.0-or-later
// The page's figures, run by hand after `make web` (not a test: it depends on the machine):
//   node bench/web_page_bench.mjs [build/web]
// the size of the page's files; the time from opening the page to its first screen drawn in
// headless Chromium, on a fresh cache each time, served, opened as a file, and as the page in
// one file; the time from a crosshair key's event to the canvas redrawn, at a whole scale and
// averaged in a window smaller than the frame; the time a link of 30,000 to 1,000,000 keys
// takes to come to rest, and the longest the tab leaves a question unanswered meanwhile. Uses
// the tests' server and browser (run `npm ci` in tests/web first).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchChromium } from '../tests/web/browser.mjs';
import { serve } from '../tests/web/serve.mjs';

const folder = resolve(process.argv[2] ?? 'build/web');
const kOpenings = 10;
const kCrosshairKeys = 100;
const kAnswers = ['1', 'Enter', ...'sin(w)', 'Enter', '-', '3', 'Enter', '3', 'Enter'];
const kLinkKeys = [30000, 300000, 1000000];

// Before the page's scripts: when each frame was drawn, and when each key event happened.
function installTimers() {
  window.benchFrames = [];
  window.benchKeys = [];
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    putImageData.apply(this, args);
    window.benchFrames.push(performance.now());
  };
  window.addEventListener('keydown', (event) => window.benchKeys.push(event.timeStamp), true);
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(2)} ms, min ${sorted[0].toFixed(2)}, p90 ${at(0.9).toFixed(2)}, max ${sorted.at(-1).toFixed(2)}`;
}

async function openPage(browser, url) {
  const context = await browser.createBrowserContext();  // a fresh cache
  const page = await context.newPage();
  await page.evaluateOnNewDocument(installTimers);
  await page.goto(url);
  await page.waitForFunction(() => window.benchFrames.length > 0, { polling: 5, timeout: 60000 });
  return { context, page };
}

const atRest = (page) => page.waitForFunction(() => window.tracciaPage?.isWaitingForKey(), { polling: 1, timeout: 60000 });

console.log(`Files in ${folder}:`);
for (const name of readdirSync(folder).sort()) {
  if (!statSync(join(folder, name)).isFile()) continue;
  const bytes = readFileSync(join(folder, name));
  console.log(`  ${name.padEnd(20)} ${String(statSync(join(folder, name)).size).padStart(8)} bytes, ${String(gzipSync(bytes, { level: 9 }).length).padStart(7)} gzipped`);
}

const server = await serve(folder);
const chromium = await launchChromium();
try {
  for (const [how, url] of [['served', server.url], ['as a file', pathToFileURL(join(folder, 'index.html')).href],
                            ['in one file', pathToFileURL(join(folder, 'traccia.html')).href]]) {
    const firstScreen = [];
    for (let i = 0; i < kOpenings; ++i) {
      const { context, page } = await openPage(chromium.browser, url);
      firstScreen.push(await page.evaluate(() => window.benchFrames[0]));  // since the navigation began
      await context.close();
    }
    console.log(`Opening the page ${how} to its first screen (${kOpenings} openings): ${summary(firstScreen)}`);
  }

  for (const [what, viewport] of [['at 1280 x 1100, two frames', { width: 1280, height: 1100 }],
                                  ['at 480 x 360, averaged', { width: 480, height: 360 }]]) {
    const { context, page } = await openPage(chromium.browser, server.url);
    await page.setViewport(viewport);
    for (const key of kAnswers) await page.keyboard.press(key);
    await atRest(page);
    const latencies = [];
    for (let i = 0; i < kCrosshairKeys; ++i) {
      // Back and forth within the curve, so that no end of it beeps.
      await page.keyboard.press(i % 40 < 20 ? 'ArrowLeft' : 'ArrowRight');
      await atRest(page);
      latencies.push(await page.evaluate(() => window.benchFrames.at(-1) - window.benchKeys.at(-1)));
    }
    console.log(`A crosshair key to the canvas redrawn ${what} (${kCrosshairKeys} keys): ${summary(latencies)}`);
    await context.close();
  }

  // Typed K and M are the crosshair's left and right: a link of n keys in n characters.
  for (const count of kLinkKeys) {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const script = '1\nsin(w)\n-3\n3\n' + 'KM'.repeat(count / 2);
    await page.goto(server.url + '#keys=' + encodeURIComponent(script));
    let longest = 0;
    for (;;) {
      const asked = performance.now();
      const done = await page.evaluate(() => window.tracciaPage?.isWaitingForKey() === true);
      longest = Math.max(longest, performance.now() - asked);
      if (done) break;
    }
    const took = await page.evaluate(() => performance.now());
    console.log(`A link of ${count} keys at rest ${took.toFixed(0)} ms after opening; the tab answered within ${longest.toFixed(0)} ms`);
    await context.close();
  }
} finally {
  await chromium.close();
  await server.close();
}
