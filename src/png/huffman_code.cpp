// SPDX-License-Identifier: GPL-2.0-or-later
// Huffman's construction, with the two-queue merge over the leaves sorted by count. When the
// tree is deeper than allowed, the counts are halved (keeping each at least 1) and the tree is
// built again: each halving flattens the counts, so a few rounds bring it within any limit
// that can hold the symbols. Deflate's alphabets are at most 286 symbols, so this costs nothing
// beside the data.
#include "png/huffman_code.h"

#include <algorithm>
#include <vector>

namespace traccia {

namespace {

struct Node {
  uint64_t count;
  int parent;
};

// The depth of each leaf in a Huffman tree of counts (sorted ascending), into depths.
int HuffmanDepths(const std::vector<uint64_t>& counts, std::vector<int>* depths) {
  const int leaves = int(counts.size());
  std::vector<Node> nodes;
  nodes.reserve(std::size_t(2 * leaves - 1));
  for (uint64_t count : counts) nodes.push_back({count, -1});
  // Leaves are taken from the front of nodes[0, leaves), merged nodes from nodes[leaves, ...) in
  // the order they were made, which is also ascending.
  int nextLeaf = 0;
  int nextMerged = leaves;
  const auto takeSmallest = [&] {
    const bool leaf = nextLeaf < leaves && (nextMerged >= int(nodes.size()) || nodes[std::size_t(nextLeaf)].count <=
                                                                                   nodes[std::size_t(nextMerged)].count);
    return leaf ? nextLeaf++ : nextMerged++;
  };
  for (int made = 0; made < leaves - 1; ++made) {
    const int a = takeSmallest();
    const int b = takeSmallest();
    nodes.push_back({nodes[std::size_t(a)].count + nodes[std::size_t(b)].count, -1});
    nodes[std::size_t(a)].parent = nodes[std::size_t(b)].parent = int(nodes.size()) - 1;
  }
  // Parents come after their children, so one pass from the root down gives every depth.
  std::vector<int> depth(nodes.size(), 0);
  for (int i = int(nodes.size()) - 2; i >= 0; --i) depth[std::size_t(i)] = depth[std::size_t(nodes[std::size_t(i)].parent)] + 1;
  depths->assign(depth.begin(), depth.begin() + leaves);
  return leaves == 0 ? 0 : *std::max_element(depths->begin(), depths->end());
}

}  // namespace

void CodeLengths(std::span<const uint32_t> frequencies, int maxBits, std::span<uint8_t> lengths) {
  std::fill(lengths.begin(), lengths.end(), uint8_t{0});
  std::vector<int> symbols;
  for (std::size_t s = 0; s < frequencies.size(); ++s)
    if (frequencies[s] != 0) symbols.push_back(int(s));
  if (symbols.size() < 2) {
    for (std::size_t s = 0; s < frequencies.size() && symbols.size() < 2; ++s)
      if (frequencies[s] == 0) symbols.push_back(int(s));
    for (int s : symbols) lengths[std::size_t(s)] = 1;
    return;
  }
  std::vector<uint64_t> counts(symbols.size());
  for (std::size_t i = 0; i < symbols.size(); ++i) counts[i] = frequencies[std::size_t(symbols[i])];
  std::vector<int> depths;
  for (;;) {
    // Ascending counts, ties by symbol, so that the code does not depend on the sort.
    std::vector<std::size_t> order(symbols.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
      return counts[x] != counts[y] ? counts[x] < counts[y] : symbols[x] < symbols[y];
    });
    std::vector<uint64_t> sorted(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = counts[order[i]];
    if (HuffmanDepths(sorted, &depths) <= maxBits) {
      for (std::size_t i = 0; i < order.size(); ++i) lengths[std::size_t(symbols[order[i]])] = uint8_t(depths[i]);
      return;
    }
    for (uint64_t& count : counts) count = (count >> 1) | 1;
  }
}

void CanonicalCodes(std::span<const uint8_t> lengths, std::span<uint16_t> codes) {
  int longest = 0;
  for (uint8_t length : lengths) longest = std::max<int>(longest, length);
  std::vector<uint32_t> perLength(std::size_t(longest) + 1, 0);
  for (uint8_t length : lengths)
    if (length != 0) ++perLength[length];
  std::vector<uint32_t> next(std::size_t(longest) + 2, 0);
  uint32_t code = 0;
  for (int bits = 1; bits <= longest; ++bits) {
    code = (code + perLength[std::size_t(bits) - 1]) << 1;
    next[std::size_t(bits)] = code;
  }
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    const int length = lengths[s];
    if (length == 0) {
      codes[s] = 0;
      continue;
    }
    const uint32_t value = next[std::size_t(length)]++;
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((value >> i) & 1) << (length - 1 - i);
    codes[s] = uint16_t(reversed);
  }
}

}  // namespace traccia
