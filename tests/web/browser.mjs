// SPDX-License-Identifier: GPL-2.0-or-later
// Debian's Chromium, headless, on a fresh profile, through puppeteer-core (which downloads no
// browser). TRACCIA_CHROMIUM names another binary.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import puppeteer from 'puppeteer-core';

function chromiumPath() {
  if (process.env.TRACCIA_CHROMIUM) return process.env.TRACCIA_CHROMIUM;
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    try {
      accessSync(join(folder, 'chromium'), constants.X_OK);
      return join(folder, 'chromium');
    } catch {}
  }
  throw new Error('chromium is not on PATH: run scripts/install-deps, or set TRACCIA_CHROMIUM');
}

// Resolves to { browser, close() }; close also removes the profile.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'traccia-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to sandbox as root
  try {
    const browser = await puppeteer.launch({
      executablePath: chromiumPath(),
      headless: true,
      ignoreDefaultArgs: true,
      args: [...args, 'about:blank'],
      protocolTimeout: 120000,
    });
    return {
      browser,
      close: async () => {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
      },
    };
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
}
