// SPDX-License-Identifier: GPL-2.0-or-later
// One page of the program in a tab of the tests' Chromium: typing, waiting for frames,
// reading the canvas.
import { hashRgba, installPageHook } from './frames.mjs';

const kLimitMs = 60000;  // generous: a loaded machine is slow, and nothing here is timed

export class Page {
  static async open(browser, url) {
    const tab = await browser.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    tab.on('console', (message) => { if (message.type() === 'error') errors.push(`console: ${message.text()}`); });
    tab.on('requestfailed', (request) => errors.push(`${request.url()}: ${request.failure()?.errorText}`));
    tab.on('response', (response) => { if (response.status() >= 400) errors.push(`${response.url()}: ${response.status()}`); });
    await tab.evaluateOnNewDocument(installPageHook, hashRgba.toString());
    await tab.goto(url);
    return new Page(tab, errors);
  }

  constructor(tab, errors) {
    this.tab = tab;
    this.errors = errors;  // uncaught errors in the page, console errors, failed requests
  }

  // A character without a key on the US layout puppeteer knows goes in as the browser's own event.
  async press(key) {
    if (key.length > 1 || (key >= ' ' && key <= '~')) {
      await this.tab.keyboard.press(key);
      return;
    }
    const session = await this.tab.createCDPSession();
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, unmodifiedText: key });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
    await session.detach();
  }

  // Waits until the program has taken every key typed and waits for the next one, as a
  // snapshot of `traccia replay` is taken; false past the limit.
  async waitUntilAtRest() {
    try {
      await this.tab.waitForFunction(() => window.tracciaPage?.isWaitingForKey(), { polling: 10, timeout: kLimitMs });
      return true;
    } catch {
      return false;
    }
  }

  // Whether frames with these hashes were drawn, in this order.
  async drewInOrder(hashes) {
    return this.tab.evaluate((wanted) => {
      let from = 0;
      for (const hash of wanted) {
        from = window.tracciaFrames.indexOf(hash, from) + 1;
        if (from === 0) return false;
      }
      return true;
    }, hashes);
  }

  // The canvas as { width, height, data } with RGBA data.
  async canvas() {
    const { width, height, base64 } = await this.tab.evaluate(() => {
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, base64: btoa(text) };
    });
    return { width, height, data: Buffer.from(base64, 'base64') };
  }

  async waitForStatus(text) {
    await this.tab.waitForFunction((want) => document.getElementById('status').textContent === want,
                                   { polling: 20, timeout: kLimitMs }, text);
  }

  evaluate(...args) { return this.tab.evaluate(...args); }
  close() { return this.tab.close(); }
}
