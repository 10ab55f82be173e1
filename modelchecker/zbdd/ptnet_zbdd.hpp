// How a 1-safe P/T net becomes ZBDD terms: a place is a variable (marked
// or not), a marking the set of its marked places, a transition an action
// list with one entry per adjacent place.
#pragma once

#include <functional>
#include <vector>

#include "modelchecker/core/net/marking.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/core/net_dd/ptnet_dd.hpp"
#include "modelchecker/zbdd/zbdd.hpp"

namespace zevrin::ptnet_zbdd {

struct PTNetZbddConfig : ptnet_dd::PTNetDDConfig {
  using DD = zbdd::Zbdd;
  using ALType = zbdd::ZbddAL;

  // The caller owns the list. A transition that can never fire, or whose
  // arcs leave some place no admissible value, gets an empty list flagged
  // never-fires; one without input and output arcs a plain empty list.
  static zbdd::ZbddAL* makeAL(const ptnet::Trans& t, const ptnet::PlOrdering& po);
  static zbdd::ZbddAL* makeRevAL(const zbdd::ZbddAL& al) { return dd::genRevAL(al); }
  static bool isRevBounded(const ptnet::Trans&) { return true; }
  static zbdd::Zbdd setEnabled(const zbdd::ZbddAL& al);
  static zbdd::Zbdd setNotEnabled(const zbdd::ZbddAL& al);
  // The members of s enabling none of the lists, in one descent of s
  // (dead_states.cpp); poll() runs now and then (it may throw).
  template <class Poll>
  static zbdd::Zbdd withoutEnabled(const zbdd::Zbdd& s, const std::vector<const zbdd::ZbddAL*>& als, Poll poll) {
    return withoutEnabledAll(s, als, std::function<void()>(poll));
  }
  static zbdd::Zbdd withoutEnabledAll(const zbdd::Zbdd& s, const std::vector<const zbdd::ZbddAL*>& als,
                                      const std::function<void()>& poll);
  // The family holding exactly the places m marks.
  static zbdd::Zbdd makeDD(const ptnet::PTNetBasicMarking& m, const ptnet::PTNet& net);

  static zbdd::Zbdd emptySet() { return zbdd::Zbdd(zbdd::Zbdd::EMPTY); }
  static zbdd::Zbdd fullSet() { return zbdd::Zbdd(zbdd::Zbdd::FULL); }
  static zbdd::Zbdd fireUnio(const zbdd::Zbdd& s, const zbdd::Zbdd& r, const zbdd::ZbddAL* al) {
    return zbdd::fireUnioAL(s, r, al);
  }
};

// A new marking: 1 for every place marked in some member of z, else 0.
ptnet::PTNetBasicMarking* makeMaxMarking(const zbdd::Zbdd& z, const ptnet::PTNet& net);

}  // namespace zevrin::ptnet_zbdd
