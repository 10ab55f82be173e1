// Translates P/T net objects into interval diagram terms and back: a marking becomes a one-element
// set, a transition an action list with a guard and an effect per place, and a set its largest
// token counts. Places and variables are matched by name through the dictionary registered with
// Idd, which makeDD and makeMaxMarking read. The lists from makeAL feed setEnabled and
// setNotEnabled, which use just the bounds and the never-fires flag and give complementary sets.
#define ZV_SRC "net_dd/ptnet_idd"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"

#include <iostream>
#include <map>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/retry.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet_idd {

namespace {
// The limit is inclusive: 128 variables still go step by step, 129 are built bottom-up.
constexpr std::uint32_t kStepwiseMarkingVars = 128;
}  // namespace

idd::Idd PTNetIddConfig::makeDD(const ptnet::PTNetBasicMarking& m, const ptnet::PTNet& net) {
  const dd::DDDictionary* d = idd::Idd::getDDDicitonary();
  const std::uint32_t n = d->getVarNr();
  std::vector<std::uint32_t> tokens(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const ptnet::Place* p = net.findPlaceByName(d->getName(i));
    // A variable whose name matches no place of the net is fixed at 0 tokens.
    tokens[i] = p ? m.getNrTokens(p) : 0;
  }
  // The intersection of the one-value sets of the variables. Taken one by
  // one from the first variable, each rebuilds the chain above it: fine
  // for a few variables (and the node numbers, which dot output shows,
  // stay those of earlier releases). Many variables are built from the
  // last one up, one node each.
  if (n <= kStepwiseMarkingVars) {
    idd::Idd r(idd::Idd::ONE);
    for (std::uint32_t i = 0; i < n; ++i) r = idd::intsec(r, idd::mkIdd(idd::EQ, i, tokens[i]));
    return r;
  }
  return idd::withRetry([&] {
    // Kept inside the lambda, so that a repeated run starts again from terminal 1 and not from a
    // node of an abandoned attempt.
    std::uint32_t r = 1;
    for (std::uint32_t i = n; i-- > 0;) {
      // For 3 tokens the bounds 3 and 4 split the values into 0..2, exactly 3, and 4 upwards; only
      // the middle part leads on to r.
      const std::uint32_t children[3] = {0, r, 0}, bounds[2] = {tokens[i], tokens[i] + 1};
      r = idd::Store::insert(i, children, 3, bounds, 2);
    }
    return r;
  });
}

idd::IddAL* PTNetIddConfig::makeAL(const ptnet::Trans& t, const ptnet::PlOrdering& po) {
  if (ptnet::canNeverFire(t)) return new idd::IddAL(0, true);
  const ptnet::PTNet& net = *t.getNet();
  struct Sums {
    std::uint64_t pre = 0, read = 0, inhibitor = cnst::INFTY, post = 0;
    bool reset = false;
  };
  // Several arcs may join the same place and transition, so they are gathered per place first:
  // ordinary weights add up, the smallest inhibitor and the largest read weight win. INFTY means
  // no upper bound.
  std::map<const ptnet::Place*, Sums> sums;
  if (const auto* pre = net.getPreArcs(&t)) {
    for (const ptnet::PTArc* a : *pre) {
      Sums& s = sums[a->getPlace()];
      switch (a->getArcType()) {
        case ptnet::PTArc::ordinary: s.pre += a->getWeight(); break;
        case ptnet::PTArc::inhibitor: s.inhibitor = std::min<std::uint64_t>(s.inhibitor, a->getWeight()); break;
        case ptnet::PTArc::readarc: s.read = std::max<std::uint64_t>(s.read, a->getWeight()); break;
        case ptnet::PTArc::resetarc: s.reset = true; break;
      }
    }
  }
  if (const auto* post = net.getPostArcs(&t))
    for (const ptnet::TPArc* a : *post) sums[a->getPlace()].post += a->getWeight();

  const std::uint64_t limit = 0x7fffffffu;
  // The map above is ordered by pointer, so the actions are laid out from this set, which follows
  // the place ordering.
  auto places = net.getSetOfTrPlaces(&t, aux::OrderElCmp<const ptnet::Place*>(po));
  const dd::DDDictionary* d = idd::Idd::getDDDicitonary();
  if (!d) std::cerr << "Idd was not inited yet?\n";
  // Held by a smart pointer so that the throw below frees the half-filled list.
  std::unique_ptr<idd::IddAL> al(new idd::IddAL(static_cast<std::uint32_t>(places->size())));
  std::uint32_t k = 0;
  for (const ptnet::Place* p : *places) {
    const Sums& s = sums[p];
    // Signed, because consuming more than is produced must give a negative shift.
    std::int64_t shift = static_cast<std::int64_t>(s.post) - static_cast<std::int64_t>(s.pre);
    if (s.pre > limit || s.read > limit || s.post > limit || shift > static_cast<std::int64_t>(limit) ||
        -shift > static_cast<std::int64_t>(limit))
      throw exc::Exc(ZV_POS, "arc weights out of range for the transition " + t.getName());
    idd::ALEl& e = (*al)[k++];
    // Without a dictionary the position in the ordering serves as the variable, the same numbering
    // genDict uses.
    e.var = d ? d->getVar(p->getName()) : po.getIdx(p);
    // Ordinary arcs of weight 2 and 1 with a read arc of 4 need max(3, 4) = 4 tokens, though only
    // 3 are consumed.
    e.lo = static_cast<std::uint32_t>(std::max(s.pre, s.read));
    e.hi = static_cast<std::uint32_t>(s.inhibitor);
    // A reset forgets the old count, so the new value is the half-open range from post to post +
    // 1: with post 2 it is 2..3, exactly 2. The consumed weight then matters only for the guard.
    if (s.reset) {
      e.action = idd::ALEl::ASSIGN;
      e.assignLo = static_cast<std::uint32_t>(s.post);
      e.assignHi = static_cast<std::uint32_t>(s.post + 1);
    } else {
      e.shift = static_cast<std::int32_t>(shift);
      e.action = shift != 0 ? idd::ALEl::SHIFT : idd::ALEl::NOP;
    }
  }
  return al.release();
}

bool PTNetIddConfig::isRevBounded(const ptnet::Trans& t) { return t.getNet()->getNrPostArcs(&t) != 0; }

idd::Idd PTNetIddConfig::setEnabled(const idd::IddAL& al) {
  // A never-firing list has no elements, so the loop would otherwise return the full set.
  if (al.neverFires()) return idd::Idd(idd::Idd::ZERO);
  idd::Idd r(idd::Idd::ONE);
  for (std::uint32_t i = 0; i < al.size(); ++i) {
    const idd::ALEl& e = al[i];
    r = idd::intsec(r, idd::mkIdd(idd::GE, e.var, e.lo));
    if (e.hi != cnst::INFTY) r = idd::intsec(r, idd::mkIdd(idd::LT, e.var, e.hi));
  }
  return r;
}

// The complement of setEnabled by De Morgan: one violated bound is enough. With lo 2 and hi 5 it
// collects counts below 2 or from 5 up; a lo of 0 cannot be violated and adds nothing.
idd::Idd PTNetIddConfig::setNotEnabled(const idd::IddAL& al) {
  if (al.neverFires()) return idd::Idd(idd::Idd::ONE);
  idd::Idd r(idd::Idd::ZERO);
  for (std::uint32_t i = 0; i < al.size(); ++i) {
    const idd::ALEl& e = al[i];
    if (e.lo != 0) r = idd::unio(r, idd::mkIdd(idd::LT, e.var, e.lo));
    if (e.hi != cnst::INFTY) r = idd::unio(r, idd::mkIdd(idd::GE, e.var, e.hi));
  }
  return r;
}

// The maxima are taken per place, so the result need not be in s: from (1,0) and (0,1) it gives
// (1,1). The caller owns it.
ptnet::PTNetBasicMarking* makeMaxMarking(const idd::Idd& s, const ptnet::PTNet& net) {
  std::unique_ptr<ptnet::PTNetBasicMarking> m(new ptnet::PTNetBasicMarking(net));
  std::vector<std::uint32_t> vals;
  std::vector<bool> seen;
  idd::maxVals(s, vals, seen);
  const dd::DDDictionary* d = idd::Idd::getDDDicitonary();
  for (std::uint32_t i = 0; i < vals.size(); ++i)
    if (const ptnet::Place* p = net.findPlaceByName(d->getName(i))) m->setNrTokens(p, vals[i]);
  return m.release();
}

}  // namespace zevrin::ptnet_idd
