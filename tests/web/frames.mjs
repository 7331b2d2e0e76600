// SPDX-License-Identifier: GPL-2.0-or-later
// Telling frames apart. The page's canvas frames are hashed as they are drawn (the hook is
// installed into the page by the tests) and compared with the hashes of the native program's
// snapshots; a frame at rest is then compared pixel for pixel.
import { readFileSync } from 'node:fs';
import pngjs from 'pngjs';

// FNV-1a over the size and the RGBA pixels as 32-bit words. Runs in the page too, so it uses
// nothing but the language.
export function hashRgba(width, height, bytes) {
  if (bytes.byteOffset % 4 !== 0) bytes = bytes.slice();
  const words = new Uint32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
  let hash = 2166136261;
  hash = Math.imul(hash ^ width, 16777619);
  hash = Math.imul(hash ^ height, 16777619);
  for (let i = 0; i < words.length; ++i) hash = Math.imul(hash ^ words[i], 16777619);
  return hash >>> 0;
}

// Run in the page before its scripts: every frame drawn is hashed into tracciaFrames, and
// every key press is recorded in tracciaKeys with whether the page kept it from the browser.
export function installPageHook(hashSource) {
  const hashRgba = new Function(`return (${hashSource})`)();
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  window.tracciaFrames = [];
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    putImageData.call(this, image, ...rest);
    window.tracciaFrames.push(hashRgba(image.width, image.height, image.data));
  };
  window.tracciaKeys = [];
  // Added once the page's own listener is in place, so that it sees what that one decided.
  window.addEventListener('load', () => {
    window.addEventListener('keydown', (event) => window.tracciaKeys.push([event.key, event.defaultPrevented]));
  });
}

// A snapshot PNG as { width, height, data } with RGBA data.
export function readPng(path) {
  const png = pngjs.PNG.sync.read(readFileSync(path));
  return { width: png.width, height: png.height, data: png.data };
}

// '' when the two RGBA pictures are equal, else what differs.
export function describeDifference(got, want) {
  if (got.width !== want.width || got.height !== want.height) {
    return `the canvas is ${got.width} x ${got.height}, the snapshot ${want.width} x ${want.height}`;
  }
  let count = 0, first = -1;
  for (let i = 0; i < want.data.length; i += 4) {
    if (got.data.readUInt32LE(i) !== want.data.readUInt32LE(i)) {
      if (first < 0) first = i / 4;
      ++count;
    }
  }
  if (count === 0) return '';
  const x = first % want.width, y = Math.floor(first / want.width);
  const colour = (data) => data.toString('hex', first * 4, first * 4 + 3);
  return `${count} pixels differ, the first at (${x}, ${y}): ${colour(got.data)} instead of ${colour(want.data)}`;
}
