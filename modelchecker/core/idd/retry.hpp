// The rule every public IDD operation follows: run the inner function on
// node indices; if it runs out of IDD or list nodes (NoFreeExc), collect
// garbage and run it once more with the same arguments; a second failure,
// like any other exception, passes on. The result gets a new handle.
#pragma once

#include <cstdint>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/idd.hpp"

namespace zevrin::idd {

template <class Inner>
Idd withRetry(Inner&& inner) {
  std::uint32_t r;
  Store::reclaimIfDue();
  try {
    r = inner();
  } catch (const exc::NoFreeExc&) {
    Store::gc();
    r = inner();
  }
  return Idd(r);
}

}  // namespace zevrin::idd
