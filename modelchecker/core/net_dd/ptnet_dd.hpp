// Mapping of a P/T net onto diagram variables by a place ordering.
#pragma once

#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/net/orders.hpp"

namespace zevrin::ptnet_dd {

struct PTNetDDConfig {
  // Variable i is named after the place at position i; the caller owns it.
  static dd::BasicDictionary* genDict(const ptnet::PlOrdering& po);
  // Whether d names the ordering's places in the same order; the first
  // difference is reported on standard error.
  static bool checkPoDict(const ptnet::PlOrdering& po, const dd::DDDictionary& d);
};

}  // namespace zevrin::ptnet_dd
