// SPDX-License-Identifier: GPL-2.0-or-later
// The page served from a folder and a Chromium to open it in, for the tests of one file:
// started before them and stopped after them, even when one fails.
import { after, before } from 'node:test';

import { launchChromium } from './browser.mjs';
import { Page } from './page.mjs';
import { serve } from './serve.mjs';

// Gives openPage(suffix), a fresh tab on the page (its address followed by suffix, such as
// '#keys=...'), and the browser and the page's address.
export function servePageForTests(folder) {
  let server, chromium;
  before(async () => {
    server = await serve(folder);
    chromium = await launchChromium();
  });
  after(async () => {
    await chromium?.close();
    await server?.close();
  });
  return {
    openPage: (suffix = '') => Page.open(chromium.browser, server.url + suffix),
    browser: () => chromium.browser,
    url: () => server.url,
  };
}
