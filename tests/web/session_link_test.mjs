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
  // Without the c that copied it, which would copy it again when opened.
  assert.equal(copied, served.url() + link(kAnswers + '<Left><Left><<'));
  assert.equal(await page.evaluate(() => document.getElementById('session-link').href), copied);
  const shown = await page.canvas();

  const again = await served.openPage(copied.slice(served.url().length));
  t.after(() => again.close());
  assert.ok(await again.waitUntilAtRest());
  assert.equal(describeDifference(await again.canvas(), shown), '', 'the copied link');
  assert.equal(await again.evaluate(() => document.getElementById('status').textContent), '');
  // The link under the screen copies it too, and gives the keys back to the program.
  await again.tab.click('#session-link');
  await again.waitForStatus('Collegamento alla sessione copiato.');
  assert.equal(await again.evaluate(() => navigator.clipboard.readText()), copied);
  assert.equal(await again.evaluate(() => document.activeElement.id), 'screen');
  assert.deepEqual([...page.errors, ...again.errors], []);
});

test('a link with a step that is no key types the keys before it and says so', async (t) => {
  for (const [script, step] of [['1\n<Foo>2\n', '<Foo>'], ['1\n\x002\n', '%00'], ['1\n\x01', '%01']]) {
    const page = await served.openPage(link(script));
    t.after(() => page.close());
    await page.waitForStatus(`Nel collegamento «${step}» non è un tasto: quelli dopo non sono stati battuti.`);
    assert.ok(await page.waitUntilAtRest());
    const rows = await page.evaluate(() => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));
    assert.ok(rows.some((row) => row.startsWith('Introduci l\'espressione 1')), rows.join('\n'));
    const question = rows.find((row) => row.startsWith('Introduci l\'espressione 1'));
    assert.ok(!question.trimEnd().endsWith('2'), `a key after ${JSON.stringify(step)} was typed: ${question}`);
  }
  const broken = await served.openPage('#keys=%E0%A4%A');
  t.after(() => broken.close());
  await broken.waitForStatus('Il collegamento non è leggibile: i suoi tasti non sono stati battuti.');
});

// A link of count crosshair keys, typed K and M (left and right), which end where they began.
const longLink = (count) => link(kAnswers + 'KM'.repeat(count / 2));

test('a link of 300,000 keys takes about ten times one of 30,000, the tab answering throughout', async (t) => {
  const shots = nativeSnapshots(kAnswers + 'KM<snap back>', ['back']);
  const took = {};
  for (const count of [30000, 300000]) {
    const page = await served.openPage(longLink(count));
    t.after(() => page.close());
    // The tab answers while the link runs: it is asked again and again, and says how far it is.
    const said = new Set();
    while (!(await page.evaluate(() => window.tracciaPage?.isWaitingForKey()))) {
      said.add(await page.evaluate(() => document.getElementById('status').textContent));
    }
    took[count] = await page.evaluate(() => performance.now());
    assert.equal(describeDifference(await page.canvas(), shots.back), '', `the end of the link of ${count} keys`);
    // A screen reader is told the last screen, not each of the link's.
    const rows = await page.evaluate(() => [...document.querySelectorAll('#screen-text p')].map((p) => p.textContent));
    assert.equal(rows.at(-1), 'ascissa = 0.00E+00, ordinata = 0.00E+00');
    const progress = [...said].filter((line) => line.startsWith('Collegamento: '));
    if (count === 300000) assert.ok(progress.length >= 2, `no progress seen: ${[...said].join(' | ')}`);
    assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
    assert.deepEqual(page.errors, []);
  }
  // Linear, not quadratic, with room for a loaded machine and the page's own start.
  assert.ok(took[300000] < took[30000] * 15, `${took[300000].toFixed(0)} ms for 300,000 keys, ${took[30000].toFixed(0)} ms for 30,000`);
  console.log(`# a link of 30,000 keys at rest after ${took[30000].toFixed(0)} ms, one of 300,000 after ${took[300000].toFixed(0)} ms`);
});

test('Esc or a click stops a long link where it is, and the keys are the user\'s', async (t) => {
  for (const stop of ['Escape', 'click']) {
    const page = await served.openPage(longLink(300000));
    t.after(() => page.close());
    await page.tab.waitForFunction(() => document.getElementById('status').textContent.startsWith('Collegamento: '),
                                   { polling: 20, timeout: 60000 });
    if (stop === 'Escape') {
      await page.press('Escape');
    } else {
      const r = await page.evaluate(() => {
        const rect = document.getElementById('screen').getBoundingClientRect();
        return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
      });
      await page.tab.mouse.click(r.x, r.y);
    }
    await page.tab.waitForFunction(() => /^Collegamento fermato dopo [\d.]+ tasti di 300\.014\.$/.test(
      document.getElementById('status').textContent), { polling: 20, timeout: 60000 });
    assert.ok(await page.waitUntilAtRest(), `the program never waited after the ${stop}`);
    // Still in the plot: the Esc that stopped the link did not leave it, the click moved nothing.
    assert.equal(await page.evaluate(() => document.getElementById('screen').height), 480);
    await page.press('ArrowRight');
    assert.ok(await page.waitUntilAtRest());
    assert.deepEqual(page.errors, []);
  }
});

test('another link put in the address of the tab starts its session', async (t) => {
  const shots = nativeSnapshots(kAnswers + '<Left><Left><snap two>', ['two']);
  const page = await served.openPage(link(kAnswers + '<Right>'));
  t.after(() => page.close());
  assert.ok(await page.waitUntilAtRest());
  await Promise.all([page.tab.waitForNavigation(),
                     page.evaluate((hash) => { location.hash = hash; }, link(kAnswers + '<Left><Left>'))]);
  await expectCanvas(page, shots.two, 'the second link');
  assert.deepEqual(page.errors, []);
});

test('a link\'s beeps are not waited for; the user\'s wait at most fifteen', async (t) => {
  // Two hundred beeps of 0.4 s each would be 80 s, past the wait for the program's rest.
  const shots = nativeSnapshots(kAnswers + '<Up>'.repeat(200) + '<snap beeped>', ['beeped']);
  const page = await served.openPage(link(kAnswers + '<Up>'.repeat(200)));
  t.after(() => page.close());
  await expectCanvas(page, shots.beeped, 'two hundred beeps of a link');
  // Typed while the program beeps, forty Ups beep sixteen times: the one it works on and the
  // fifteen that wait; the rest are dropped, and an Esc after them is seen at once.
  await page.evaluate(() => {
    window.tones = 0;
    const startTone = window.tracciaPage.startTone;
    window.tracciaPage.startTone = (hz) => { ++window.tones; startTone(hz); };
  });
  for (let i = 0; i < 40; ++i) await page.press('ArrowUp');
  assert.ok(await page.waitUntilAtRest());
  assert.equal(await page.evaluate(() => window.tones), 16);
  assert.deepEqual(page.errors, []);
});

test('with ?sonify each crosshair step sounds its ordinate; without it, none', async (t) => {
  for (const [address, steps] of [['?sonify', 2], ['', 0]]) {
    const page = await served.openPage(address + link(kAnswers));
    t.after(() => page.close());
    assert.ok(await page.waitUntilAtRest());
    await page.evaluate(() => {
      window.tones = [];
      const startTone = window.tracciaPage.startTone;
      window.tracciaPage.startTone = (hz) => { window.tones.push(hz); startTone(hz); };
    });
    await page.press('ArrowRight');
    assert.ok(await page.waitUntilAtRest());
    await page.press('ArrowRight');
    assert.ok(await page.waitUntilAtRest());
    const tones = await page.evaluate(() => window.tones);
    assert.equal(tones.length, steps, `${address || 'no option'}: ${tones}`);
    // sin(w) rises from w = 0: the second step is higher than the first, neither the beep's 220 Hz.
    if (steps) assert.ok(tones[1] > tones[0] && tones[0] > 220, `${tones}`);
    assert.deepEqual(page.errors, []);
  }
});

