// The node array of the IDD store; node contents are blocks of the list
// pool.
//
// Layout: index 0 is the empty set, index 1 the set of all states; both
// have level = varNr, no contents, and stay marked. Each node has one
// 16-byte record:
//   level (32 bits); one word with the mark in bit 0 and the node's key
//   hash (unique_table.hpp) in bits 1-31; the number n of children
//   (bits 0-28, bit 31 set for a node left out of the unique table); the
//   pool position of its contents: the n children, then
//   the n - 1 bounds, side by side (a walk reads one block, no links);
//   bounds that run b, b + 1, ... (a node per value of a counter) keep
//   only b, with bit 29 of the count set, and are read from a table of
//   consecutive numbers;
//   a free node's level holds the next free index (0 ends the list), its
//   n is 0.
// Records are zero pages. Nodes at or above the high-water mark were never
// handed out: they are free and follow the explicit free list.
//
// The block of a freed node goes back to the pool (ulist/pool.hpp), whose
// limit so counts the contents of the nodes with the lists.
#pragma once

#include <cstdint>
#include <vector>

#include "modelchecker/core/auxi/zero_pages.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd {

// Node contents are a few words: plain loops beat calls to the library's
// block functions there.
inline bool sameWords(const std::uint32_t* x, const std::uint32_t* y, std::uint32_t n) {
  for (std::uint32_t k = 0; k < n; ++k)
    if (x[k] != y[k]) return false;
  return true;
}
inline void copyWords(std::uint32_t* to, const std::uint32_t* from, std::uint32_t n) {
  for (std::uint32_t k = 0; k < n; ++k) to[k] = from[k];
}

struct NodeRec {
  std::uint32_t level;
  std::uint32_t word;
  std::uint32_t n;
  std::uint32_t off;
};

class NodeTable {
 public:
  // n entries in all (terminals included); false when memory is refused.
  bool allocate(std::uint32_t n, std::uint32_t varNr);
  // Gives every node's contents back to the pool and releases the array.
  void release();

  std::uint32_t size() const { return n_; }
  std::uint32_t level(std::uint32_t i) const { return recs_[i].level; }
  static constexpr std::uint32_t kHidden = 1u << 31, kRunBounds = 1u << 29, kCountMask = kRunBounds - 1;
  // Bounds below this can be kept as a run.
  static constexpr std::uint32_t kRunEnd = 4096;
  // Number of children; 0 for the terminals and free nodes.
  std::uint32_t childNr(std::uint32_t i) const { return recs_[i].n & kCountMask; }
  const std::uint32_t* children(std::uint32_t i) const { return ulist::detail::wordBase + recs_[i].off; }
  const std::uint32_t* bounds(std::uint32_t i) const {
    const NodeRec& r = recs_[i];
    const std::uint32_t* c = ulist::detail::wordBase + r.off + (r.n & kCountMask);
    return r.n & kRunBounds ? runs_ + *c : c;
  }
  const NodeRec* rec(std::uint32_t i) const { return &recs_[i]; }
  // A node left out of the unique table: its contents name a node freed
  // while it was being closed (store.hpp), so nothing may find it any more.
  bool hidden(std::uint32_t i) const { return recs_[i].n & kHidden; }
  void hide(std::uint32_t i) { recs_[i].n |= kHidden; }
  bool marked(std::uint32_t i) const { return recs_[i].word & 1u; }
  void setMark(std::uint32_t i) { recs_[i].word |= 1u; }
  void clearMark(std::uint32_t i) { recs_[i].word &= ~1u; }
  // The key hash of node i, bit 0 cleared.
  std::uint32_t keyHash(std::uint32_t i) const { return recs_[i].word & ~1u; }

  // Head of the free list, 0 when no node is free.
  std::uint32_t take() {
    if (firstFree_ != 0) {
      std::uint32_t i = firstFree_;
      firstFree_ = recs_[i].level;
      return i;
    }
    if (highWater_ < n_) {
      if ((highWater_ & 0xFFFFu) == 0) recPages_.inUse(std::size_t(highWater_) * sizeof(NodeRec));
      return highWater_++;
    }
    return 0;
  }
  // Gives the taken node i its level and contents (n children, n - 1
  // bounds) and its key hash; the pool's NoFreeListNodesExc when it has no
  // room (i is left without contents).
  void setContents(std::uint32_t i, std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                   const std::uint32_t* bounds, std::uint32_t hash);
  // Node i loses its contents (nothing when it has none).
  void dropContents(std::uint32_t i) {
    NodeRec& r = recs_[i];
    if (r.n == 0) return;
    ulist::UList::pool().give(r.off, blockSize(r.n));
    r.n = 0;
    r.off = 0;
  }
  // Sweep support: the free list is rebuilt from the top down.
  std::uint32_t highWater() const { return highWater_; }
  void resetFreeList() { firstFree_ = 0; }
  // Nodes from top on (none in use, none on the free list) count as never
  // handed out.
  void lowerHighWater(std::uint32_t top) { highWater_ = top; }
  void pushFree(std::uint32_t i) {
    recs_[i].level = firstFree_;
    recs_[i].word = 0;
    firstFree_ = i;
  }
  // Free nodes never handed out (above the high-water mark).
  std::uint32_t untouched() const { return n_ - highWater_; }

  // Words of the block of a node with this count word.
  static std::uint32_t blockSize(std::uint32_t n) {
    return n & kRunBounds ? (n & kCountMask) + 1 : 2 * (n & kCountMask) - 1;
  }

 private:
  // 0, 1, 2, ... kRunEnd - 1: the bounds of every run.
  static const std::uint32_t* const runs_;
  aux::ZeroPages recPages_;
  NodeRec* recs_ = nullptr;
  std::uint32_t n_ = 0;
  std::uint32_t highWater_ = 2;
  std::uint32_t firstFree_ = 0;
};

}  // namespace zevrin::idd
