// How a P/T net becomes IDD terms: markings as sets, transitions as action
// lists, enabling sets, and the maximal marking of a set.
#pragma once

#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/net/marking.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/core/net_dd/ptnet_dd.hpp"

namespace zevrin::ptnet_idd {

struct PTNetIddConfig : ptnet_dd::PTNetDDConfig {
  using DD = idd::Idd;
  using ALType = idd::IddAL;

  // The set holding exactly the marking.
  static idd::Idd makeDD(const ptnet::PTNetBasicMarking& m, const ptnet::PTNet& net);
  // One action per touched place in place-order; a transition that can
  // never fire gets an empty list flagged never-fires. Weights are summed
  // in 64 bits; pre, read, post or a shift beyond 31 bits throw Exc "arc
  // weights out of range for the transition <name>".
  static idd::IddAL* makeAL(const ptnet::Trans& t, const ptnet::PlOrdering& po);
  static idd::IddAL* makeRevAL(const idd::IddAL& al) { return dd::genRevAL(al); }
  // The transition has an output arc.
  static bool isRevBounded(const ptnet::Trans& t);
  static idd::Idd setEnabled(const idd::IddAL& al);
  static idd::Idd setNotEnabled(const idd::IddAL& al);

  static idd::Idd emptySet() { return idd::Idd(idd::Idd::ZERO); }
  static idd::Idd fullSet() { return idd::Idd(idd::Idd::ONE); }
  static idd::Idd fireUnio(const idd::Idd& s, const idd::Idd& r, const idd::IddAL* al) {
    return idd::fireUnioAL(s, r, al);
  }
};

// A new marking with every place's largest token count in s.
ptnet::PTNetBasicMarking* makeMaxMarking(const idd::Idd& s, const ptnet::PTNet& net);

}  // namespace zevrin::ptnet_idd
