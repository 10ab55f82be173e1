// Action lists: one action per touched variable in ascending order, ended
// by an element whose variable is INFTY (set by T::setEnd, so each element
// type keeps its own field names). A list made for a transition that can
// never fire carries the never-fires flag and enables nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::dd {

// The next identifier of the process-wide counter; Exc "too many AL
// elements\n" once it reaches INFTY.
std::uint32_t genId();

template <class T>
class AL {
 public:
  // n default actions with fresh ids, then the end element.
  explicit AL(std::uint32_t n, bool neverFires = false)
      : size_(n), rep_(new T[std::size_t(n) + 1]), neverFires_(neverFires) {
    rep_[n].setEnd();
    for (std::uint32_t i = 0; i < n; ++i) rep_[i].setId(genId());
  }
  AL(const AL&) = delete;
  AL& operator=(const AL&) = delete;

  std::uint32_t size() const { return size_; }
  T& operator[](std::uint32_t i) { return rep_[i]; }
  const T& operator[](std::uint32_t i) const { return rep_[i]; }
  const T* getRep() const { return rep_.get(); }
  // The transition can never fire: the list enables no marking.
  bool neverFires() const { return neverFires_; }

 private:
  std::uint32_t size_;
  std::unique_ptr<T[]> rep_;
  bool neverFires_;
};

// A new list (fresh ids) whose action i reverses al's action i; the
// never-fires flag is kept. The caller owns it.
template <class T>
AL<T>* genRevAL(const AL<T>& al) {
  auto* rev = new AL<T>(al.size(), al.neverFires());
  for (std::uint32_t i = 0; i < al.size(); ++i) al[i].initRevAL((*rev)[i]);
  return rev;
}

}  // namespace zevrin::dd
