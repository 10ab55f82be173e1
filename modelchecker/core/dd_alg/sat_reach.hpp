// Saturation: transitions are closed one at a time in the interface's
// order; when transition i added markings, work restarts at FirstDep[i],
// the first transition sharing a place with i.
//
// Step rule, with R the current set and i the current position:
//  1. P := R; apply transition i (fixpoint or single firing).
//  2. Next is i + 1, or FirstDep[i] when R changed and FirstDep[i] < i
//     (an effective application). Single firing does not close R under
//     i, so there a change at i also restarts when FirstDep[i] == i.
//  3. Count the application; every period-th, " <nodes>" on stderr.
//  4. Stop when the next position is T.
// Then "\niterations count:A (A/T), effective:E (E/T)\n" on stderr.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/dd_alg/reach_algo.hpp"

namespace zevrin::dd_alg {

template <class NetDD>
class BaseSatReach : public ReachAlgo<NetDD> {
 public:
  using DD = typename NetDD::DD;

  // Computes FirstDep from each place's first transition position.
  BaseSatReach(NetDD& itf, unsigned period) : ReachAlgo<NetDD>(itf), period_(period), trNr_(itf.getTrNr()) {
    aux::AutoTimer timer(std::cerr, "\niniting FirstDep: ", "", "\n\n");
    const auto& net = itf.getNet();
    std::unordered_map<const void*, unsigned> firstUse;
    firstDep_.resize(trNr_);
    for (unsigned i = 0; i < trNr_; ++i) {
      unsigned dep = i;
      auto places = net.getSetOfTrPlaces(itf.getRecord(i).trans);
      for (const auto* p : *places) {
        auto [it, fresh] = firstUse.emplace(p, i);
        if (!fresh) dep = std::min(dep, it->second);
      }
      firstDep_[i] = dep;
    }
  }
  unsigned getInterval() const override { return period_; }

  const std::vector<unsigned>& getFirstDep() const { return firstDep_; }

 protected:
  // The saturation loop; apply(R, i) replaces R by transition i's result.
  template <class Apply>
  DD saturate(const DD& s, Apply apply, bool single = false) {
    DD r = s;
    unsigned long count = 0, effective = 0;
    unsigned i = 0;
    while (i < trNr_) {
      DD p = r;
      apply(r, i);
      unsigned next = i + 1;
      if (!equal(r, p)) {
        ++effective;
        if (firstDep_[i] < i || (single && firstDep_[i] == i)) next = firstDep_[i];
      }
      if (++count, period_ != 0 && count % period_ == 0) std::cerr << " " << getNodeNr(r);
      i = next;
    }
    const unsigned long t = trNr_ ? trNr_ : 1;
    std::cerr << "\niterations count:" << count << " (" << (trNr_ ? count / t : 0) << "), effective:" << effective
              << " (" << (trNr_ ? effective / t : 0) << ")\n";
    return r;
  }

  // Forward (keeping R on exceptions) or backward closure, limited to *l
  // when given; single fires each transition once per visit.
  DD limFwdReachSup(const DD& s, const DD* l, bool single) {
    DD r = s;
    try {
      r = saturate(s, [&](DD& x, unsigned i) {
        try {
          step(x, l, single, this->itf_.getRecord(i).al.get(), single ? 85 : 91);
        } catch (...) {
          r = x;
          throw;
        }
      }, single);
    } catch (...) {
      this->itf_.lastComputedSet = r;
      throw;
    }
    return r;
  }
  DD limBwdReachSup(const DD& s, const DD* l, bool single) {
    return saturate(s, [&](DD& x, unsigned i) {
      step(x, l, single, this->itf_.getRecord(i).revAL.get(), single ? 153 : 159);
    }, single);
  }

  unsigned period_;
  unsigned trNr_;

 private:
  template <class AL>
  static void step(DD& x, const DD* l, bool single, const AL* al, int line) {
    for (;;) {
      DD before = x;
      x = fireUnioAL(x, x, al);
      if (l) x = intsec(x, *l);
      testInterrupt("./dd_alg/sat_reach", line);
      if (single || equal(x, before)) return;
    }
  }
  std::vector<unsigned> firstDep_;
};

template <class NetDD>
class SatReach : public BaseSatReach<NetDD> {
 public:
  using DD = typename NetDD::DD;
  using BaseSatReach<NetDD>::BaseSatReach;

  // Each transition closed inside the store (fireFixpAL).
  DD fwdReach(const DD& s) override {
    if (empty(s)) return s;
    DD r = s;
    try {
      return this->saturate(s, [&](DD& x, unsigned i) {
        testInterrupt("./dd_alg/sat_reach", 222);
        r = x;
        x = fireFixpAL(x, this->itf_.getRecord(i).al.get());
        r = x;
      });
    } catch (...) {
      this->itf_.lastComputedSet = r;
      throw;
    }
  }
  DD limFwdReach(const DD& s, const DD& l) override {
    if (empty(s)) return s;
    if (empty(l)) return l;
    return this->limFwdReachSup(s, &l, false);
  }
  DD bwdReach(const DD& s) override {
    if (empty(s)) return s;
    return this->limBwdReachSup(s, nullptr, false);
  }
  DD limBwdReach(const DD& s, const DD& l) override {
    if (empty(s)) return s;
    if (empty(l)) return l;
    return this->limBwdReachSup(s, &l, false);
  }
};

template <class NetDD>
class SingleFireSatReach : public BaseSatReach<NetDD> {
 public:
  using DD = typename NetDD::DD;
  using BaseSatReach<NetDD>::BaseSatReach;

  DD fwdReach(const DD& s) override { return this->limFwdReachSup(s, nullptr, true); }
  DD limFwdReach(const DD& s, const DD& l) override {
    if (empty(s)) return s;
    if (empty(l)) return l;
    return this->limFwdReachSup(s, &l, true);
  }
  DD bwdReach(const DD& s) override { return this->limBwdReachSup(s, nullptr, true); }
  DD limBwdReach(const DD& s, const DD& l) override {
    if (empty(s)) return s;
    if (empty(l)) return l;
    return this->limBwdReachSup(s, &l, true);
  }
};

}  // namespace zevrin::dd_alg
