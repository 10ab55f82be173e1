// Orderings: for one net, a bijection between positions 0..n-1 and its
// places or its transitions. Also the comparator by position, the member
// output adaptor and the order-file writer.
#pragma once

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::aux {

template <class T>
class Ordering {
 public:
  explicit Ordering(std::uint32_t n) : slots_(n, nullptr) {}

  std::uint32_t size() const { return static_cast<std::uint32_t>(slots_.size()); }
  // The element at position i (i < size(), not checked); null if unassigned.
  T operator[](std::uint32_t i) const { return slots_[i]; }
  // Position of e; throws Exc "getting unordered element" if e is not here.
  std::uint32_t getIdx(T e) const {
    auto it = index_.find(e);
    if (it == index_.end()) throw exc::Exc(ZV_AT("auxi/ordering"), "getting unordered element");
    return it->second;
  }
  // Slot i := e, index[e] := i; nothing is checked.
  void assign(std::uint32_t i, T e) {
    slots_[i] = e;
    index_[e] = i;
  }
  // Exchanges positions i and n-1-i and rebuilds the index.
  void reverseOrdering() {
    std::uint32_t n = size();
    for (std::uint32_t i = 0; i < n / 2; ++i) std::swap(slots_[i], slots_[n - 1 - i]);
    for (std::uint32_t i = 0; i < n; ++i) index_[slots_[i]] = i;
  }
  // The names in position order, one a line.
  void outputNames(std::ostream& os) const {
    for (T e : slots_) os << e->getName() << "\n";
  }

 private:
  std::vector<T> slots_;
  std::unordered_map<T, std::uint32_t> index_;
};

// Orders elements by their positions in one ordering.
template <class T>
class OrderElCmp {
 public:
  explicit OrderElCmp(const Ordering<T>& o) : o_(&o) {}
  bool operator()(T a, T b) const { return o_->getIdx(a) < o_->getIdx(b); }

 private:
  const Ordering<T>* o_;
};

// Binds an object and one of its const output members.
template <class O>
class MembOut {
 public:
  using Member = void (O::*)(std::ostream&) const;
  MembOut(const O& obj, Member m) : obj_(obj), m_(m) {}
  void operator()(std::ostream& os) const { (obj_.*m_)(os); }

 private:
  const O& obj_;
  Member m_;
};

// Writes a file through w; a file that cannot be opened, written or closed
// throws Exc "Could not write to the file: <path>\n".
template <class W>
void outputToFile(const std::string& path, W w) {
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  if (!out) throw exc::Exc(ZV_AT("auxi/ordering"), "Could not write to the file: " + path + "\n");
  w(static_cast<std::ostream&>(out));
  out.close();
  if (out.fail())
    throw exc::Exc(ZV_AT("auxi/ordering"), "Could not write to the file: " + path + "\n");
}

}  // namespace zevrin::aux
