// UList: a list of unsigned 32-bit values in pooled nodes, shared by
// reference counting and copied only when a shared list is about to change.
//
// Layout of a non-empty list of n elements (n + 2 nodes):
//   first -> header  (val = n,        next = first element)
//   last  -> tail    (val = refcount, next = last element)
//   elements chained through next, the last one's next null.
// An empty list has both pointers null. A count with all bits set is
// sticky (never changed, never returned); a count of 0 is never lowered.
#pragma once

#include <cstdint>

#include "modelchecker/core/ulist/pool.hpp"

namespace zevrin::ulist {

// A position in a list: an element node (or the header, "before the first").
// A list holds its header and tail as links (8 bytes in all); a node is two
// words of the pool.
using ULItor = Node*;

class UList {
 public:
  UList() { ++statistic_.created; }
  explicit UList(std::uint32_t v);
  UList(const UList& o) : first_(o.first_), last_(o.last_) { addRef(); }
  UList& operator=(const UList& o) {
    if (first_ == o.first_) return *this;
    release();
    first_ = o.first_;
    last_ = o.last_;
    addRef();
    return *this;
  }
  ~UList() { release(); }

  bool empty() const { return first_ == nullptr; }
  std::uint32_t length() const { return first_ ? first_->val : 0; }
  std::uint32_t refCount() const { return last_ ? last_->val : 0; }
  // First element node (null for an empty list); step with ->next.
  ULItor begin() const { return first_ ? static_cast<Node*>(first_->next) : nullptr; }
  ULItor lastElem() const { return last_ ? static_cast<Node*>(last_->next) : nullptr; }
  std::uint32_t front() const { return first_->next->val; }
  std::uint32_t back() const { return last_->next->val; }
  // Same chain (pointer test only).
  bool sameChain(const UList& o) const { return first_ == o.first_; }

  // Drops one reference; the last one returns the chain (the list is then
  // empty), otherwise the list still points at the chain.
  void decRef();
  // decRef, then empty.
  void clear() {
    release();
    first_ = last_ = nullptr;
  }
  // Returns the whole chain to the pool, whatever the count.
  void putList();

  void prepend(std::uint32_t v) { addElement(v, true); }
  void append(std::uint32_t v) { addElement(v, false); }
  // Removes the first element (not on an empty list).
  void delFirst();
  // Removes the element after it (it must have a successor); it stays on
  // the node before, carried over into a private copy.
  void delNext(ULItor& it);
  void setVal(ULItor& it, std::uint32_t v);
  // Adds d to every element, modulo 2^32.
  void shift(int d);
  // This becomes the sorted union with other (both ascending, no duplicates).
  void merge(UList& other);
  // Makes the chain private; returns the node standing where n stood.
  Node* prepareForChange(Node* n);

  static void setChunkSize(std::uint32_t n) { pool_.setChunkSize(n); }
  static void setLimit(std::uint32_t mb) { pool_.setLimit(mb); }
  static std::size_t getNrFreeNodes() { return pool_.getNrFreeNodes(); }
  // The pool, whose blocks also hold the IDD store's node contents.
  static NodesPool& pool() { return pool_; }
  void print() const;
  void checkList() const;
  static void printStatistic();

  friend bool operator==(UList& a, UList& b);

 private:
  static constexpr std::uint32_t sticky = 0xffffffffu;
  void addRef() {
    if (last_ && last_->val != sticky) ++last_->val;
  }
  void release();
  void addElement(std::uint32_t v, bool atFront);
  // Adopts the chain of a fresh list (count 1) without touching counters.
  void adopt(UList& fresh) {
    first_ = fresh.first_;
    last_ = fresh.last_;
    fresh.first_ = fresh.last_ = nullptr;
  }

  Link first_;
  Link last_;

  struct Statistic {
    std::uint64_t created = 0, fastEqual = 0, lengthNotEqual = 0, notEqual = 0, slowEqual = 0;
  };
  static NodesPool pool_;
  static Statistic statistic_;
};

// Equal value sequences; equal lists end up sharing one chain (the one
// with the larger reference count).
bool operator==(UList& a, UList& b);

}  // namespace zevrin::ulist
