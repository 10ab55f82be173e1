// The unique table: open addressing with linear probing over one array of
// 32-bit slots. A slot holds a node index in its low bits and, above them,
// a few bits of the node's key hash, so that a probe passes other nodes
// without reading them; 0 is an empty slot. A node's key hash is kept in
// its record (node_table.hpp), so regrowing reads no contents.
//
// The key of a node is all of its contents: level, children and bounds.
// (Keyed without its inner bounds, the nodes of a counter's values, each
// one interval [v, w) of the same child, all shared one key, and making
// them one after another took time in the square of their number.)
//
// The slots in use are a power of two, at most three quarters taken (a
// probe mostly stays within one cache line of slots): they double as nodes
// come, and a rebuild after a collection sizes them for the nodes kept and
// some of those awaited, so the table follows the nodes in use. The
// analysis counts chains as the 2^bits chain heads of a table hashed on
// (level, first two children, number and last of the bounds) would hold
// them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "modelchecker/core/auxi/zero_pages.hpp"
#include "modelchecker/core/idd/node_table.hpp"

namespace zevrin::idd {

class UniqueTable {
 public:
  // For node indices below maxIndex; bits: log2 of the analysed heads.
  bool allocate(std::uint32_t maxIndex, std::uint32_t bits);
  void release();

  // Key hash of node contents (n >= 2 children, n - 1 bounds).
  static std::uint32_t keyHash(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                               const std::uint32_t* bounds) {
    std::uint64_t h = (std::uint64_t(level) << 32 | n) * 0x9E3779B97F4A7C15ull;
    for (std::uint32_t k = 0; k < n; ++k) h = (h ^ children[k]) * 0xD6E8FEB86659FD93ull;
    // The bounds folded apart from the multiplications (rotate and add).
    std::uint64_t b = 0;
    for (std::uint32_t k = 0; k + 1 < n; ++k) b = (b << 13 | b >> 51) + bounds[k];
    h = (h ^ b) * 0x9FB21C651E98DF25ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(h >> 32);
  }

  // Probing: the first slot for hash h, then next() until an empty one.
  std::uint32_t home(std::uint32_t h) const { return (h >> 1) & mask_; }
  std::uint32_t next(std::uint32_t pos) const { return (pos + 1) & mask_; }
  std::uint32_t at(std::uint32_t pos) const { return slots_[pos]; }
  // Whether slot entry s may hold a node of hash h; its node index.
  bool alike(std::uint32_t s, std::uint32_t h) const { return (s ^ tag(h)) <= indexMask_; }
  std::uint32_t index(std::uint32_t s) const { return s & indexMask_; }
  // Puts node i of hash h into the empty slot pos; the slots double when
  // three quarters are taken (every node rehashed from its record). Slots
  // of freed nodes may stay until then (a reclaim inside a closure does
  // not rebuild the table): at full size the rehash alone drops them.
  void put(const NodeTable& nodes, std::uint32_t pos, std::uint32_t i, std::uint32_t h) {
    slots_[pos] = tag(h) | i;
    if (++count_ > (mask_ + 1u) / 4 * 3)
      resize(nodes, static_cast<std::uint32_t>(std::min<std::uint64_t>((std::uint64_t(mask_) + 1) * 2, capacity_)));
  }
  // Empties the table and puts every node with contents back (used of
  // them), in slots sized for them and for room nodes in all.
  void rebuild(const NodeTable& nodes, std::uint32_t used, std::uint32_t room);

  // Chain lengths 0-9 and >= 10, as "uniqueHash elements/entry size/size: ...".
  void analyse(const NodeTable& nodes, std::ostream& os) const;

 private:
  // Empties the slots in use.
  void clear();
  std::uint32_t tag(std::uint32_t h) const { return tagBits_ == 0 ? 0 : (h >> (32 - tagBits_)) << indexBits_; }
  void resize(const NodeTable& nodes, std::uint32_t slots);
  void place(std::uint32_t i, std::uint32_t h) {
    std::uint32_t pos = home(h);
    while (slots_[pos] != 0) pos = next(pos);
    slots_[pos] = tag(h) | i;
  }

  aux::ZeroPages pages_;
  std::uint32_t* slots_ = nullptr;
  std::uint64_t capacity_ = 0;  // slots allocated
  std::uint32_t mask_ = 0;      // of the slots in use
  std::uint32_t count_ = 0;
  std::uint32_t indexBits_ = 0, indexMask_ = 0, tagBits_ = 0;
  std::uint32_t bits_ = 0;
};

}  // namespace zevrin::idd
