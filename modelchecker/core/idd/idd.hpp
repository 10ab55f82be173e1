// Idd: a handle on a node of the process-wide IDD store (store.hpp). A
// handle on an index >= 2 owns one external reference to it; handles on
// the terminals 0 (empty set) and 1 (all states) own none.
#pragma once

#include <cstdint>
#include <ostream>

#include "modelchecker/core/idd/store.hpp"

namespace zevrin::idd {

class Idd {
 public:
  enum Const : std::uint32_t { ZERO = 0, ONE = 1 };
  // Comparison of one variable with a value.
  enum EqType : std::uint32_t { EQ = 0, NE = 1, LT = 2, GT = 3, GE = 4, LE = 5 };

  Idd(Const c) : index_(c) {}
  explicit Idd(std::uint32_t i) : index_(i) { incRef(); }
  // The states whose variable var compares as t with val, every other
  // variable free; one reference taken, no garbage-collection retry.
  Idd(EqType t, std::uint32_t var, std::uint32_t val);
  // The node of that comparison set, without a reference.
  static std::uint32_t mkIdd_(EqType t, std::uint32_t var, std::uint32_t val);
  Idd(const Idd& o) : index_(o.index_) { incRef(); }
  Idd& operator=(const Idd& o) {
    if (index_ == o.index_) return *this;
    decRef();
    index_ = o.index_;
    incRef();
    return *this;
  }
  // Throws Exc "Error in external idds references" when the count is gone.
  ~Idd() noexcept(false) { decRef(); }

  std::uint32_t getIndex() const { return index_; }
  void incRef() const { Store::refs().inc(index_); }
  void decRef() const { Store::decRef(index_); }
  bool operator<(const Idd& o) const { return index_ < o.index_; }

  static void init(const dd::DDDictionary* d, const IDDInit& p) { Store::init(d, p); }
  static void done() { Store::done(); }
  static void gc() { Store::gc(); }
  static const dd::DDDictionary* getDDDicitonary() { return Store::dict(); }
  static std::uint32_t getVarNr() { return Store::varNr(); }
  static std::uint32_t insert(std::uint32_t level, const ulist::UList& c, const ulist::UList& b) {
    return Store::insert(level, c, b);
  }
  static void mark(std::uint32_t i) { Store::mark(i); }
  static void unMark(std::uint32_t i) { Store::unMark(i); }
  static void printStatistics(std::ostream& os) { Store::printStatistics(os); }
  static void analyseUniqueHash(std::ostream& os) { Store::analyseUniqueHash(os); }

 private:
  std::uint32_t index_;
};

inline bool equal(const Idd& a, const Idd& b) { return a.getIndex() == b.getIndex(); }
inline bool empty(const Idd& a) { return a.getIndex() == 0; }

}  // namespace zevrin::idd
