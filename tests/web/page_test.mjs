// SPDX-License-Identifier: GPL-2.0-or-later
// The page in a real Chromium, on the keys of every headless fixture: each screen the native
// program snapshots (`traccia replay`) must be drawn on the canvas pixel for pixel.
// usage: node page_test.mjs NATIVE_TRACCIA WEB_FOLDER
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { describeDifference, hashRgba, readPng } from './frames.mjs';
import { parseKeyScript } from './key_script.mjs';
import { servePageForTests } from './served_page.mjs';

const [nativeProgram, webFolder] = process.argv.slice(2).map((path) => path && resolve(path));
const fixtures = join(dirname(fileURLToPath(import.meta.url)), '..', 'fixtures');
const kEndedLine = 'Il programma è terminato. Ricarica la pagina per avviarlo di nuovo.';

assert.ok(nativeProgram && webFolder, 'usage: node page_test.mjs NATIVE_TRACCIA WEB_FOLDER');
const { openPage } = servePageForTests(webFolder);

// The native program's snapshots of the fixture's keys: { status, folder }.
function replayNatively(fixture) {
  const folder = mkdtempSync(join(tmpdir(), 'traccia-web-'));
  const run = spawnSync(nativeProgram, ['replay', 'keys', '--out', folder], { cwd: join(fixtures, fixture) });
  assert.ok(run.status !== null, `${nativeProgram} did not run: ${run.error ?? run.signal}`);
  return { status: run.status, folder };
}

function snapshot(folder, name) {
  const picture = readPng(join(folder, `${name}.png`));
  return { name, picture, hash: hashRgba(picture.width, picture.height, picture.data) };
}

// The screen once the program waits for a key, or once it has ended.
async function expectScreen(page, shot, ended = false) {
  if (ended) await page.waitForStatus(kEndedLine);
  else assert.ok(await page.waitUntilAtRest(), `the program never waited for a key at '${shot.name}'`);
  const difference = describeDifference(await page.canvas(), shot.picture);
  assert.equal(difference, '', `the canvas at '${shot.name}': ${difference}`);
}

const cases = readdirSync(fixtures).filter((name) => existsSync(join(fixtures, name, 'keys'))).sort();
for (const fixture of cases) {
  test(fixture, async (t) => {
    const { status, folder } = replayNatively(fixture);
    t.after(() => rmSync(folder, { recursive: true, force: true }));
    if (status === 2) return;  // a script the program refuses: nothing runs, nothing to show
    const page = await openPage();
    t.after(() => page.close());

    for (const step of parseKeyScript(readFileSync(join(fixtures, fixture, 'keys'), 'utf8'))) {
      if (step.snap) await expectScreen(page, snapshot(folder, step.snap));
      else await page.press(step.key);
    }
    // The last screen: where the program ended, or where it waits once the keys ran out.
    await expectScreen(page, snapshot(folder, 'end'), status === 0);
    const pauses = readdirSync(folder).filter((name) => /^pause-\d+\.png$/.test(name))
                                      .map((name) => name.slice(0, -4)).sort((a, b) => a.slice(6) - b.slice(6));
    assert.ok(await page.drewInOrder(pauses.map((name) => snapshot(folder, name).hash)),
              `the screens of the pauses ${pauses.join(', ')} were not all drawn in order`);

    const keys = await page.evaluate(() => window.tracciaKeys);
    assert.deepEqual(keys.filter(([, prevented]) => !prevented), [], 'keys the page left to the browser');
    if (status === 0) {
      await page.press('a');
      const [, prevented] = (await page.evaluate(() => window.tracciaKeys)).at(-1);
      assert.equal(prevented, false, 'after the end the keys are the browser\'s again');
    }
    assert.deepEqual(page.errors, []);
  });
}
