// A witness: a firing sequence, possibly ending in a repeated part (a
// lasso); a null step stays in a dead marking and prints as "<dead>".
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::witness {

template <class T>
class Witness {
 public:
  std::uint32_t size() const { return static_cast<std::uint32_t>(steps_.size()); }
  // Throws Exc "No cycle in the witness" without a cycle.
  std::uint32_t getCycStart() const {
    if (!hasCycle_) throw exc::Exc({"./witness/witness", 60}, "No cycle in the witness");
    return cycStart_;
  }
  // Throws Exc "False cycle start" for i >= size().
  void setCycStart(std::uint32_t i) {
    if (i >= size()) throw exc::Exc({"./witness/witness", 70}, "False cycle start");
    cycStart_ = i;
    hasCycle_ = true;
  }
  bool hasCycle() const { return hasCycle_; }
  const T& operator[](std::uint32_t i) const { return steps_[i]; }
  // A one-step witness (its single flag set).
  static Witness one(T step) {
    Witness w;
    w.steps_.push_back(step);
    w.single_ = true;
    return w;
  }
  // Puts w in front of this witness.
  void prepend(const Witness& w) {
    if (w.steps_.empty()) return;
    if (w.single_) {
      bool wasEmpty = steps_.empty();
      steps_.push_front(w.steps_.front());
      if (hasCycle_) ++cycStart_;
      single_ = wasEmpty;
      return;
    }
    if (hasCycle_ && w.hasCycle_)
      throw exc::Exc({"./witness/witness", 186}, "Can not append witnesses with cycles");
    steps_.insert(steps_.begin(), w.steps_.begin(), w.steps_.end());
    if (w.hasCycle_) {
      cycStart_ = w.cycStart_;
      hasCycle_ = true;
    } else if (hasCycle_) {
      cycStart_ += w.size();
    }
    single_ = false;
  }
  // Appends one step (tests and builders).
  void push(T step) {
    steps_.push_back(step);
    single_ = false;
  }

 private:
  std::deque<T> steps_;
  bool hasCycle_ = false;
  std::uint32_t cycStart_ = 0;
  bool single_ = false;
};

// One step a line ("<dead>" for a null step); the repeated part between a
// line "(" and a line ")".
template <class T>
std::ostream& operator<<(std::ostream& os, const Witness<T>& w) {
  for (std::uint32_t i = 0; i < w.size(); ++i) {
    if (w.hasCycle() && i == w.getCycStart()) os << "(\n";
    if (w[i])
      w[i]->infoOutput(os);
    else
      os << "<dead>";
    os << (w.hasCycle() && i + 1 == w.size() ? "\n)\n" : "\n");
  }
  return os;
}

}  // namespace zevrin::witness
