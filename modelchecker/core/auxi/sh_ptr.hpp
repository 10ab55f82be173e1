// Sh_ptr: a shared owning pointer whose count lives in a separate record
// (the object pointer and a 32-bit count); the object carries no count.
// Copies share the record; the last release deletes the object, then the
// record. Not thread-safe, no weak references.
#pragma once

#include <cstdint>

namespace zevrin::aux {

template <class T>
class Sh_ptr {
  struct Rec {
    T* obj;
    std::uint32_t count;
  };

 public:
  // Takes ownership (count 1); null is allowed. If the record cannot be
  // made the object is deleted and the failure passes on.
  explicit Sh_ptr(T* p = nullptr) {
    try {
      rec_ = new Rec{p, 1};
    } catch (...) {
      delete p;
      throw;
    }
  }
  Sh_ptr(const Sh_ptr& o) : rec_(o.rec_) { ++rec_->count; }
  Sh_ptr& operator=(const Sh_ptr& o) {
    Rec* r = o.rec_;
    ++r->count;
    release();
    rec_ = r;
    return *this;
  }
  ~Sh_ptr() { release(); }

  T* operator->() const { return rec_->obj; }
  T& operator*() const { return *rec_->obj; }
  T* get() const { return rec_->obj; }
  explicit operator bool() const { return rec_->obj != nullptr; }
  // Two pointers denote the same object when they share the record.
  bool operator==(const Sh_ptr& o) const { return rec_ == o.rec_; }
  std::uint32_t useCount() const { return rec_->count; }

 private:
  // Out of line: g++ 12 at -O3 reports a false use-after-free when it
  // inlines this into a sequence of assignments.
  __attribute__((noinline)) void release() {
    if (--rec_->count == 0) {
      delete rec_->obj;
      delete rec_;
    }
  }
  Rec* rec_;
};

}  // namespace zevrin::aux
