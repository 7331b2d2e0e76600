// SPDX-License-Identifier: GPL-2.0-or-later
// A link to a session: index.html#keys=SCRIPT types the keys of a replay script, and the
// page then shows, pixel for pixel, what the native program shows after them; the keyboard is
// the user's afterwards; the page gives the link of the session so far, which opened again
// shows the same.
// usage: node session_link_test.mjs NATIVE_TRACCIA WEB_FOLDER
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { describeDifference, readPng } from './frames.mjs';
import { servePageForTests } from './served_page.mjs';

const [nativeProgram, webFolder] = process.argv.slice(2).map((path) => path && resolve(path));
assert.ok(nativeProgram && webFolder, 'usage: node session_link_test.mjs NATIVE_TRACCIA WEB_FOLDER');
const served = servePageForTests(webFolder);

// The native program's snapshots of script, by name.
function nativeSnapshots(script, names) {
  const folder = mkdtempSync(join(tmpdir(), 'traccia-link-'));
  try {
    writeFileSync(join(folder, 'keys'), script);
    const run = spawnSync(nativeProgram, ['replay', 'keys', '--out', 'out'], { cwd: folder });
    assert.ok(run.status === 0 || run.status === 3, `${nativeProgram} replay: ${run.stderr}`);
    return Object.fromEntries(names.map((name) => [name, readPng(join(folder, 'out', `${name}.png`))]));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

async function expectCanvas(page, shot, what) {
  assert.ok(await page.waitUntilAtRest(), `the program never waited at ${what}`);
  const difference = describeDifference(await page.canvas(), shot);
  assert.equal(difference, '', `${what}: ${difference}`);
}

const kAnswers = '1\nsin(w)\n-3\n3\n';
const link = (script) => '#keys=' + encodeURIComponent(script);

test('the keys of the link are typed, then the keyboard is the user\'s', async (t) => {
  for (const linked of [kAnswers + '<Left>'.repeat(10), kAnswers + '<Right><click 450 240>',
                        '<snap a>2\nw\nw/2\n-25\n<<\n25\n<Left>']) {
    const shots = nativeSnapshots(linked + '<snap linked><Right><snap typed>', ['linked', 'typed']);
    const page = await served.openPage(link(linked));
    t.after(() => page.close());
    await expectCanvas(page, shots.linked, `the link of ${JSON.stringify(linked)}`);
    await page.press('ArrowRight');
    await expectCanvas(page, shots.typed, `a key after the link of ${JSON.stringify(linked)}`);
    assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
    assert.deepEqual(page.errors, []);
  }
});

test('c in the plot copies the link of the session so far, which opened shows the same', async (t) => {
  await served.browser().defaultBrowserContext().overridePermissions(served.url(), ['clipboard-read', 'clipboard-write',
                                                                                    'clipboard-sanitized-write']);
  const page = await served.openPage();
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  for (const key of [...kAnswers.replace(/\n/g, '\r')].map((c) => (c === '\r' ? 'Enter' : c))) await page.press(key);
  for (const key of ['ArrowLeft', 'ArrowLeft', '<', 'c']) await page.press(key);
  await page.waitForStatus('Collegamento alla sessione copiato.');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, served.url() + link(kAnswers + '<Left><Left><<c'));
  assert.equal(await page.evaluate(() => document.getElementById('session-link').href), copied);
  const shown = await page.canvas();

  const again = await served.openPage(copied.slice(served.url().length));
  t.after(() => again.close());
  assert.ok(await again.waitUntilAtRest());
  assert.equal(describeDifference(await again.canvas(), shown), '', 'the copied link');
  assert.equal(await again.evaluate(() => document.getElementById('status').textContent), '',
               'the c of the link itself copied it');
  // The link under the screen copies it too, and gives the keys back to the program.
  await again.tab.click('#session-link');
  await again.waitForStatus('Collegamento alla sessione copiato.');
  assert.equal(await again.evaluate(() => navigator.clipboard.readText()), copied);
  assert.equal(await again.evaluate(() => document.activeElement.id), 'screen');
  assert.deepEqual([...page.errors, ...again.errors], []);
});

test('a link with a step that is no key types the keys before it and says so', async (t) => {
  const page = await served.openPage(link('1\n<Foo>2\n'));
  t.after(() => page.close());
  await page.waitForStatus('Nel collegamento «<Foo>» non è un tasto: quelli dopo non sono stati battuti.');
  assert.ok(await page.waitUntilAtRest());
  const rows = await page.evaluate(() => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));
  assert.ok(rows.some((row) => row.startsWith('Introduci l\'espressione 1')), rows.join('\n'));
  const broken = await served.openPage('#keys=%E0%A4%A');
  t.after(() => broken.close());
  await broken.waitForStatus('Il collegamento non è leggibile: i suoi tasti non sono stati battuti.');
});
