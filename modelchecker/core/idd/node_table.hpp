// The node array of the IDD store.
//
// Layout: index 0 is the empty set, index 1 the set of all states; both
// have level = varNr and stay marked. Per node, two parallel arrays:
//   meta:  level (32 bits), one word with the mark in bit 0 and the next
//          index of the node's unique-table chain in bits 1-31, and
//          content hashes of both lists;
//          a free node's level holds the next free index (0 ends the list).
//   lists: the children and bounds lists (UList, 8 bytes each).
// Both arrays are zero pages. Nodes at or above the high-water mark were
// never handed out: they are free, follow the explicit free list in
// ascending order, and their lists are not constructed yet.
#pragma once

#include <cstdint>
#include <new>

#include "modelchecker/core/auxi/zero_pages.hpp"
#include "modelchecker/core/ulist/ulist.hpp"

namespace zevrin::idd {

struct NodeMeta {
  std::uint32_t level;
  std::uint32_t word;
  // Content hashes of the children and of the bounds: a chain walk skips
  // a list comparison that cannot succeed without touching the lists.
  std::uint32_t childHash;
  std::uint32_t boundHash;
};

struct NodeLists {
  ulist::UList children;
  ulist::UList bounds;
};

class NodeTable {
 public:
  // n entries in all (terminals included); false when memory is refused.
  bool allocate(std::uint32_t n, std::uint32_t varNr);
  // Releases every constructed list (from the top down) and the arrays.
  void release();

  std::uint32_t size() const { return n_; }
  NodeMeta& meta(std::uint32_t i) { return meta_[i]; }
  NodeLists& lists(std::uint32_t i) { return lists_[i]; }
  const NodeLists& lists(std::uint32_t i) const { return lists_[i]; }
  std::uint32_t level(std::uint32_t i) const { return meta_[i].level; }
  bool marked(std::uint32_t i) const { return meta_[i].word & 1u; }
  void setMark(std::uint32_t i) { meta_[i].word |= 1u; }
  void clearMark(std::uint32_t i) { meta_[i].word &= ~1u; }
  std::uint32_t hashNext(std::uint32_t i) const { return meta_[i].word >> 1; }
  void setHashNext(std::uint32_t i, std::uint32_t next) { meta_[i].word = (next << 1) | (meta_[i].word & 1u); }

  // Head of the free list, 0 when no node is free.
  std::uint32_t take() {
    if (firstFree_ != 0) {
      std::uint32_t i = firstFree_;
      firstFree_ = meta_[i].level;
      return i;
    }
    if (highWater_ < n_) {
      std::uint32_t i = highWater_++;
      new (&lists_[i]) NodeLists();
      return i;
    }
    return 0;
  }
  // Sweep support: the free list is rebuilt from the top down.
  std::uint32_t highWater() const { return highWater_; }
  void resetFreeList() { firstFree_ = 0; }
  void pushFree(std::uint32_t i) {
    meta_[i].level = firstFree_;
    meta_[i].word = 0;
    firstFree_ = i;
  }
  // Free nodes never handed out (above the high-water mark).
  std::uint32_t untouched() const { return n_ - highWater_; }

 private:
  aux::ZeroPages metaPages_, listPages_;
  NodeMeta* meta_ = nullptr;
  NodeLists* lists_ = nullptr;
  std::uint32_t n_ = 0;
  std::uint32_t highWater_ = 2;
  std::uint32_t firstFree_ = 0;
};

}  // namespace zevrin::idd
