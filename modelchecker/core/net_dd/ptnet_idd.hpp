// How a P/T net becomes IDD terms: markings as sets, transitions as action
// lists, enabling sets, and the maximal marking of a set.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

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
  // The markings of s enabling none of the lists; poll() runs between the
  // steps (it may throw).
  template <class Poll>
  static idd::Idd withoutEnabled(const idd::Idd& s, const std::vector<const idd::IddAL*>& als, Poll poll) {
    return idd::diff(s, enabledByAny(als, poll));
  }
  // The markings enabling some list: the enabled sets, each over the
  // variables of its list alone, united pairwise in the order of their
  // first variables, so that each union meets sets on nearby variables
  // (one set grown by every list in turn would be rebuilt above each).
  template <class Poll>
  static idd::Idd enabledByAny(const std::vector<const idd::IddAL*>& als, Poll poll);

  static idd::Idd emptySet() { return idd::Idd(idd::Idd::ZERO); }
  static idd::Idd fullSet() { return idd::Idd(idd::Idd::ONE); }
  static idd::Idd fireUnio(const idd::Idd& s, const idd::Idd& r, const idd::IddAL* al) {
    return idd::fireUnioAL(s, r, al);
  }
};

template <class Poll>
idd::Idd PTNetIddConfig::enabledByAny(const std::vector<const idd::IddAL*>& als, Poll poll) {
  std::vector<std::pair<std::uint32_t, const idd::IddAL*>> byVar;
  for (const idd::IddAL* al : als) byVar.emplace_back(al->size() ? (*al)[0].var : 0, al);
  std::stable_sort(byVar.begin(), byVar.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<idd::Idd> sets;
  for (const auto& [v, al] : byVar) {
    poll();
    sets.push_back(setEnabled(*al));
  }
  if (sets.empty()) return idd::Idd(idd::Idd::ZERO);
  while (sets.size() > 1) {
    std::vector<idd::Idd> next;
    for (std::size_t k = 0; k + 1 < sets.size(); k += 2) {
      poll();
      next.push_back(idd::unio(sets[k], sets[k + 1]));
    }
    if (sets.size() % 2) next.push_back(sets.back());
    sets.swap(next);
  }
  return sets.front();
}

// A new marking with every place's largest token count in s.
ptnet::PTNetBasicMarking* makeMaxMarking(const idd::Idd& s, const ptnet::PTNet& net);

}  // namespace zevrin::ptnet_idd
