// The unique table: 2^bits chain heads; chains run through the nodes'
// hashNext fields (node_table.hpp). A node with two children is hashed
// without its single bound.
//
// The heads in use start at 2^16 and double, up to all 2^bits, while the
// nodes outnumber the heads in use (grow): a bucket is the hash
// under the mask in use, so a small store touches few pages. The
// analysis counts chains as they would be with all heads in use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "modelchecker/core/auxi/zero_pages.hpp"
#include "modelchecker/core/idd/node_table.hpp"

namespace zevrin::idd {

class UniqueTable {
 public:
  bool allocate(std::uint32_t bits);
  void release() { pages_.release(), heads_ = nullptr; }
  void clear() { pages_.clear(); }
  // Doubles the heads in use when nodes exceed their number, every node
  // rehashed.
  void fit(NodeTable& nodes, std::uint32_t inUse) {
    if (inUse > mask_ + 1 && mask_ != fullMask_) grow(nodes);
  }
  // Empties every chain, keeping the pages (they are refilled at once).
  void wipe() { std::fill(heads_, heads_ + mask_ + 1, 0u); }

  // Bucket of a node's contents (32-bit arithmetic with wrap-around):
  // computed from the first two children, the number of children, the
  // number of bounds and the last bound.
  std::uint32_t hashValues(std::uint32_t level, std::uint32_t c0, std::uint32_t c1, std::uint32_t childNr,
                           std::uint32_t boundNr, std::uint32_t lastBound) const {
    return unmasked(level, c0, c1, childNr, boundNr, lastBound) & mask_;
  }
  // Bucket of node i of the table.
  std::uint32_t hashNode(const NodeTable& nodes, std::uint32_t i) const { return hashOf(nodes, i) & mask_; }
  std::uint32_t head(std::uint32_t bucket) const { return heads_[bucket]; }
  // Pushes node i at the head of its bucket's chain.
  void push(NodeTable& nodes, std::uint32_t bucket, std::uint32_t i) {
    nodes.setHashNext(i, heads_[bucket]);
    heads_[bucket] = i;
  }
  // Chain lengths 0-9 and >= 10, as "uniqueHash elements/entry size/size: ...".
  void analyse(const NodeTable& nodes, std::ostream& os) const;

 private:
  std::uint32_t unmasked(std::uint32_t level, std::uint32_t c0, std::uint32_t c1, std::uint32_t childNr,
                         std::uint32_t boundNr, std::uint32_t lastBound) const {
    const std::uint32_t s1 = bits_ / 2, s2 = bits_ / 4, s4 = bits_ / 16, s5 = bits_ / 32;
    const std::uint32_t x = c0 ^ 0x55555555u, y = c1;
    std::uint32_t h = level + (x << s1) + (x >> s1) + (y << s2) + (y >> s2);
    if (childNr > 2) h += (boundNr << s5) + (boundNr >> s5) + (lastBound << s4) + (lastBound >> s4);
    return h;
  }
  std::uint32_t hashOf(const NodeTable& nodes, std::uint32_t i) const {
    const std::uint32_t n = nodes.childNr(i);
    const std::uint32_t* c = nodes.children(i);
    return unmasked(nodes.level(i), c[0], c[1], n, n - 1, nodes.bounds(i)[n - 2]);
  }
  void grow(NodeTable& nodes);

  aux::ZeroPages pages_;
  std::uint32_t* heads_ = nullptr;
  std::uint32_t bits_ = 0;
  std::uint32_t mask_ = 0;      // of the heads in use
  std::uint32_t fullMask_ = 0;  // of all heads
};

}  // namespace zevrin::idd
