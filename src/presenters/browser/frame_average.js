// SPDX-License-Identifier: GPL-2.0-or-later
// A frame shown on fewer device pixels than it has: each device pixel is the average of the
// frame's pixels under it, each weighed by how much of it is covered. Dropping pixels instead,
// as a browser's nearest or bilinear scaling does, makes a one-pixel stroke of the readout's
// digits vanish or double; averaged, it greys and the digit stays legible.
var tracciaFrameAverage = (function () {
  'use strict';
  // The source pixels each of to destination pixels covers along one axis, and their weights,
  // which sum to 1: destination d's are indices[offsets[d]] ... before indices[offsets[d + 1]].
  function spans(from, to) {
    const step = from / to;
    const offsets = new Int32Array(to + 1), indices = [], weights = [];
    for (let d = 0; d < to; ++d) {
      const start = d * step, end = Math.min(from, (d + 1) * step);
      for (let s = Math.floor(start); s < end; ++s) {
        const covered = Math.min(end, s + 1) - Math.max(start, s);
        if (covered <= 1e-9) continue;
        indices.push(s);
        weights.push(covered / step);
      }
      offsets[d + 1] = indices.length;
    }
    return { offsets, indices: Int32Array.from(indices), weights: Float32Array.from(weights) };
  }

  let cached = null;  // the spans of the last sizes, which stay while the window does
  // The RGBA pixels (width x height) averaged onto toWidth x toHeight, opaque.
  function average(pixels, width, height, toWidth, toHeight) {
    if (!cached || cached.key !== [width, height, toWidth, toHeight].join()) {
      cached = { key: [width, height, toWidth, toHeight].join(), across: spans(width, toWidth), down: spans(height, toHeight) };
    }
    const across = cached.across, down = cached.down;
    const rows = new Float32Array(toWidth * height * 3);  // averaged across, not yet down
    for (let y = 0; y < height; ++y) {
      const source = y * width * 4;
      let target = y * toWidth * 3;
      for (let x = 0; x < toWidth; ++x, target += 3) {
        let r = 0, g = 0, b = 0;
        for (let i = across.offsets[x]; i < across.offsets[x + 1]; ++i) {
          const at = source + across.indices[i] * 4, w = across.weights[i];
          r += pixels[at] * w;
          g += pixels[at + 1] * w;
          b += pixels[at + 2] * w;
        }
        rows[target] = r;
        rows[target + 1] = g;
        rows[target + 2] = b;
      }
    }
    const result = new Uint8ClampedArray(toWidth * toHeight * 4);
    // Down the columns, in floating point, rounded once as they are stored.
    const sums = new Float32Array(toWidth * 3);
    for (let y = 0; y < toHeight; ++y) {
      sums.fill(0);
      for (let i = down.offsets[y]; i < down.offsets[y + 1]; ++i) {
        const w = down.weights[i], row = down.indices[i] * toWidth * 3;
        for (let j = 0; j < toWidth * 3; ++j) sums[j] += rows[row + j] * w;
      }
      let target = y * toWidth * 4;
      for (let j = 0; j < toWidth * 3; j += 3, target += 4) {
        result[target] = sums[j];
        result[target + 1] = sums[j + 1];
        result[target + 2] = sums[j + 2];
        result[target + 3] = 255;
      }
    }
    return result;
  }

  return { average };
})();
