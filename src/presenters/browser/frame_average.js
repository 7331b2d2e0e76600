// SPDX-License-Identifier: GPL-2.0-or-later
// A frame shown on fewer device pixels than it has: each device pixel is the average of the
// frame's pixels under it, each weighed by how much of it is covered. Dropping pixels instead,
// as a browser's nearest or bilinear scaling does, makes a one-pixel stroke of the readout's
// digits vanish or double; averaged, it greys and the digit stays legible.
var tracciaFrameAverage = (function () {
  'use strict';
  const kOne = 256, kOneSquaredShift = 16;  // a weight of the whole pixel; two multiplied stay in 32 bits

  // The source pixels each of to destination pixels covers along one axis, and their weights
  // in kOne parts, which sum to kOne: destination d's are indices[offsets[d]] ... before
  // indices[offsets[d + 1]].
  function spans(from, to) {
    const step = from / to;
    const offsets = new Int32Array(to + 1), indices = [], weights = [];
    for (let d = 0; d < to; ++d) {
      const start = d * step, end = Math.min(from, (d + 1) * step);
      let sum = 0, largest = -1;
      for (let s = Math.floor(start); s < end; ++s) {
        const weight = Math.round((Math.min(end, s + 1) - Math.max(start, s)) / step * kOne);
        if (weight === 0) continue;
        if (largest < 0 || weight > weights[largest]) largest = weights.length;
        indices.push(s);
        weights.push(weight);
        sum += weight;
      }
      weights[largest] += kOne - sum;  // what rounding took or gave, so that no ink is lost
      offsets[d + 1] = indices.length;
    }
    return { offsets, indices: Int32Array.from(indices), weights: Int32Array.from(weights) };
  }

  let cached = null;  // the spans and buffers of the last sizes, which stay while the window does
  // The RGBA pixels (width x height) averaged onto toWidth x toHeight, opaque, in integers.
  // The result is overwritten by the next call.
  function average(pixels, width, height, toWidth, toHeight) {
    const key = [width, height, toWidth, toHeight].join();
    if (!cached || cached.key !== key) {
      const result = new Uint8ClampedArray(toWidth * toHeight * 4);
      cached = { key, across: spans(width, toWidth), down: spans(height, toHeight), result,
                 rows: new Int32Array(toWidth * height * 3), sums: new Int32Array(toWidth * 3),
                 resultWords: new Uint32Array(result.buffer) };
    }
    if (pixels.byteOffset % 4 !== 0) pixels = pixels.slice();
    const words = new Uint32Array(pixels.buffer, pixels.byteOffset, width * height);  // R in the low byte
    const across = cached.across, down = cached.down, rows = cached.rows, sums = cached.sums;
    const offsets = across.offsets, indices = across.indices, weights = across.weights;
    // Across the rows first, into rows (toWidth x height, three channels).
    for (let y = 0, target = 0; y < height; ++y) {
      const source = y * width;
      for (let x = 0; x < toWidth; ++x, target += 3) {
        let r = 0, g = 0, b = 0;
        for (let i = offsets[x], end = offsets[x + 1]; i < end; ++i) {
          const pixel = words[source + indices[i]], w = weights[i];
          r += (pixel & 255) * w;
          g += ((pixel >>> 8) & 255) * w;
          b += ((pixel >>> 16) & 255) * w;
        }
        rows[target] = r;
        rows[target + 1] = g;
        rows[target + 2] = b;
      }
    }
    // Then down the columns, rounded once as they are stored.
    const rowLength = toWidth * 3, out = cached.resultWords, half = kOne * kOne / 2;
    for (let y = 0; y < toHeight; ++y) {
      sums.fill(0);
      for (let i = down.offsets[y], end = down.offsets[y + 1]; i < end; ++i) {
        const w = down.weights[i], row = down.indices[i] * rowLength;
        for (let j = 0; j < rowLength; ++j) sums[j] += rows[row + j] * w;
      }
      for (let j = 0, target = y * toWidth; j < rowLength; j += 3, ++target) {
        const r = (sums[j] + half) >>> kOneSquaredShift, g = (sums[j + 1] + half) >>> kOneSquaredShift;
        const b = (sums[j + 2] + half) >>> kOneSquaredShift;
        out[target] = (0xFF000000 | (b << 16) | (g << 8) | r) >>> 0;
      }
    }
    return cached.result;
  }

  return { average };
})();
