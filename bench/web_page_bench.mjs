// SPDX-License-Identifier: GPL-2.0-or-later
// The page's figures, run by hand after `make web` (not a test: it depends on the machine):
//   node bench/web_page_bench.mjs [build/web]
// the size of the page's files; the time from opening the page to its first screen drawn in
// headless Chromium, on a fresh cache each time, served, opened as a file, and as the page in
// one file; the time from a crosshair key's event to the canvas redrawn. Uses the tests'
// server and browser (run `npm ci` in tests/web first).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchChromium } from '../tests/web/browser.mjs';
import { serve } from '../tests/web/serve.mjs';

const folder = resolve(process.argv[2] ?? 'build/web');
const kOpenings = 10;
const kCrosshairKeys = 100;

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

  const { context, page } = await openPage(chromium.browser, server.url);
  for (const key of ['1', 'Enter', ...'sin(w)', 'Enter', '-', '3', 'Enter', '3', 'Enter']) await page.keyboard.press(key);
  await atRest(page);
  const latencies = [];
  for (let i = 0; i < kCrosshairKeys; ++i) {
    // Back and forth within the curve, so that no end of it beeps.
    await page.keyboard.press(i % 40 < 20 ? 'ArrowLeft' : 'ArrowRight');
    await atRest(page);
    latencies.push(await page.evaluate(() => window.benchFrames.at(-1) - window.benchKeys.at(-1)));
  }
  console.log(`A crosshair key to the canvas redrawn (${kCrosshairKeys} keys): ${summary(latencies)}`);
  await context.close();
} finally {
  await chromium.close();
  await server.close();
}
