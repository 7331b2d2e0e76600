// SPDX-License-Identifier: GPL-2.0-or-later
// The number type gives the same bits in the native program and in the page: the exact
// digests of real_digest.cpp must be equal, and a value of a function rounded from long
// double may differ only by one unit in its last place.
// usage: node same_bits_test.mjs NATIVE_DIGEST WASM_DIGEST_JS
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

const [native, wasm] = process.argv.slice(2);
const run = (command, args) => execFileSync(command, args, { encoding: 'utf8', maxBuffer: 1 << 26 }).trim().split('\n');

// '+549755813888 -39' as a BigInt significand and an exponent; the neighbours of a value are one unit apart.
function units(line) {
  const [, , , significand, exponent] = line.split(' ');
  return { value: BigInt(significand), exponent: Number(exponent) };
}

function oneUnitApart(a, b) {
  const x = units(a), y = units(b);
  const [low, high] = x.exponent <= y.exponent ? [x, y] : [y, x];
  const scaled = high.value << BigInt(high.exponent - low.exponent);  // exact at the finer exponent
  const difference = scaled > low.value ? scaled - low.value : low.value - scaled;
  return a.split(' ')[3][0] === b.split(' ')[3][0] && difference <= 1n;
}

test('the native and the wasm number type agree', () => {
  const nativeLines = run(native, []);
  const wasmLines = run(process.execPath, [wasm]);
  assert.equal(wasmLines.length, nativeLines.length);
  const exact = (lines) => lines.filter((line) => line.startsWith('exact '));
  assert.deepEqual(exact(wasmLines), exact(nativeLines), 'arithmetic, comparisons and text forms');
  let differing = 0, values = 0;
  for (let i = 0; i < nativeLines.length; ++i) {
    if (!nativeLines[i].startsWith('value ')) continue;
    ++values;
    if (wasmLines[i] === nativeLines[i]) continue;
    ++differing;
    assert.ok(oneUnitApart(wasmLines[i], nativeLines[i]), `native ${nativeLines[i]}, wasm ${wasmLines[i]}`);
  }
  console.log(`# ${differing} of ${values} function values differ by one unit in the last place`);
});
