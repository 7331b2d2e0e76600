// SPDX-License-Identifier: GPL-2.0-or-later
// The page as a web page: its icon and manifest resolve, it opens offline once it has been
// opened, it is in Italian with its licence, the text cursor blinks where typing goes, and
// Tab leaves the screen.
// usage: node page_files_test.mjs WEB_FOLDER
import assert from 'node:assert/strict';
import { resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { launchChromium } from './browser.mjs';
import { Page } from './page.mjs';
import { serve } from './serve.mjs';

assert.ok(process.argv[2], 'usage: node page_files_test.mjs WEB_FOLDER');
const folder = resolve(process.argv[2]);
let chromium;
before(async () => { chromium = await launchChromium(); });
after(() => chromium?.close());

async function served(t) {
  const server = await serve(folder);
  t.after(() => server.close());
  const page = await Page.open(chromium.browser, server.url);
  t.after(() => page.close());
  return { server, page };
}

test('the icon, the manifest and its icons resolve, with nothing missing on the way', async (t) => {
  const { page } = await served(t);
  assert.ok(await page.waitUntilAtRest());
  const found = await page.evaluate(async () => {
    const get = async (href) => {
      const response = await fetch(href);
      return { status: response.status, type: response.headers.get('content-type'), bytes: (await response.arrayBuffer()).byteLength };
    };
    const icons = [...document.querySelectorAll('link[rel=icon]')].map((link) => link.href);
    const manifestLink = document.querySelector('link[rel=manifest]').href;
    const manifest = await (await fetch(manifestLink)).json();
    return {
      lang: document.documentElement.lang, icons: await Promise.all(icons.map(get)), manifest,
      manifestIcons: await Promise.all(manifest.icons.map((icon) => get(new URL(icon.src, manifestLink).href))),
    };
  });
  assert.equal(found.lang, 'it');
  assert.ok(found.icons.length > 0);
  for (const icon of [...found.icons, ...found.manifestIcons]) {
    assert.deepEqual({ status: icon.status, type: icon.type }, { status: 200, type: 'image/png' });
    assert.ok(icon.bytes > 0);
  }
  assert.equal(found.manifest.display, 'standalone');
  assert.equal(found.manifest.short_name, 'traccia');
  assert.ok(found.manifest.name.startsWith('traccia'));
  assert.ok(found.manifest.icons.some((icon) => icon.sizes === '256x256'));
  assert.deepEqual(page.errors, []);
});

test('opened once, the page opens again with its server gone', async (t) => {
  const { server, page } = await served(t);
  assert.ok(await page.waitUntilAtRest());
  await page.tab.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                                       navigator.serviceWorker.ready.then(() => false), { polling: 50, timeout: 60000 });
  // Every file kept before the server goes.
  await page.tab.waitForFunction(async () => {
    const cache = await caches.open((await caches.keys())[0] ?? 'none');
    return (await cache.keys()).length >= 5;
  }, { polling: 50, timeout: 60000 });
  await server.close();
  page.errors.length = 0;
  await page.tab.reload();
  assert.ok(await page.waitUntilAtRest(), 'offline, the program never asked its first question');
  await page.press('1');
  await page.press('Enter');
  assert.ok(await page.waitUntilAtRest());
  assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
});

test('Italian throughout: the licence line under the screen, the line at the end', async (t) => {
  const { page } = await served(t);
  const licence = await page.evaluate(() => document.getElementById('licence').textContent.replace(/\s+/g, ' '));
  assert.match(licence, /software libero/);
  assert.match(licence, /GPL-2\.0-or-later/);
  assert.match(licence, /README\.md/);
  assert.doesNotMatch(licence, /https?:/, 'the source is the package, not a host');
  for (const key of ['1', 'Enter', ...'w', 'Enter', '-', '1', 'Enter', '1', 'Enter', 'Escape', 'n', 'Enter', 'N', 'Enter']) {
    await page.press(key);
  }
  await page.waitForStatus('Il programma è terminato. Ricarica la pagina per avviarlo di nuovo.');
});

// The cell under the cursor element, from where it is drawn over the canvas.
async function cursorCell(page) {
  return page.evaluate(() => {
    const cursor = document.getElementById('cursor');
    if (cursor.hidden) return null;
    const screen = document.getElementById('screen').getBoundingClientRect();
    const box = cursor.getBoundingClientRect();
    return { column: Math.round((box.left - screen.left) / screen.width * 80),
             row: Math.floor((box.top - screen.top) / screen.height * 25), colour: getComputedStyle(cursor).backgroundColor };
  });
}

test('the cursor blinks under the cell where typing goes, and is gone at the plot', async (t) => {
  const { page } = await served(t);
  assert.ok(await page.waitUntilAtRest());
  const question = 'Quante funzioni vuoi graficizzare ? (1 o 2) : ';
  const first = await cursorCell(page);
  assert.ok(first, 'no cursor at the first question');
  assert.equal(first.column, question.length);
  await page.press('1');
  assert.ok(await page.waitUntilAtRest());
  const typed = await cursorCell(page);
  assert.deepEqual({ column: typed.column, row: typed.row }, { column: first.column + 1, row: first.row });
  const blinking = await page.evaluate(() => getComputedStyle(document.getElementById('cursor')).animationName);
  assert.equal(blinking, 'blink');
  for (const key of ['Enter', 'w', 'Enter', '-', '1', 'Enter', '1', 'Enter']) await page.press(key);
  assert.ok(await page.waitUntilAtRest());
  assert.equal(await cursorCell(page), null, 'a cursor over the plot');
});

test('Tab moves the focus off the screen and is not typed', async (t) => {
  const { page } = await served(t);
  assert.ok(await page.waitUntilAtRest());
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the screen has the keys at the start');
  await page.press('Tab');
  const focus = await page.evaluate(() => document.activeElement?.id ?? '');
  assert.notEqual(focus, 'screen');
  const [, prevented] = (await page.evaluate(() => window.tracciaKeys)).at(-1);
  assert.equal(prevented, false);
});
