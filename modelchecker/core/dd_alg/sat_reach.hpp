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
//
// Skipping the transitions before FirstDep[i] rests on this: a marking i
// adds differs from one already in R just on i's places, so a transition j
// on other places takes it to i's image of j's image of the old marking,
// which R holds. In a closure limited to L, j's image of the old marking
// may lie outside L and so outside R while the new one's lies inside; that
// cannot happen where L is closed under undoing i's step (L = RS for a
// backward closure, say). After an effective application of any other i
// the loop wraps around at T to 0 and stops only once T applications in a
// row left R as it was.
//
// Where an application closes R under its transition (every application
// but single firing), R stays closed under
// transition i until an effective application of a transition j sharing a
// place with i that may enable i or be disabled by it there (keepsClosed
// of the two lists, reversed for a backward closure): a transition on
// other places commutes with i and
// leaves i's enabledness as it was, and so does one that on every shared
// place only moves markings where i's enabledness stays and i's step keeps
// it enabled (a consumer of what i produces, say). In a closure limited to
// L this needs L closed under undoing j's step (a marking j's firings lead
// from into L lies in L, and i's image of it too): after an effective
// application of a j without that, every transition counts as open again.
// An application of a
// transition R is known to be closed under is then counted, reported and
// left at R without firing.
// Only from a finite start set: every set met is then finite, and firing a
// transition on a finite set closed under it gives the set back. A set open
// in some place can be made open in a place of i by another transition, and
// the firing of i then reports the untested place. Nor where a firing of i
// could shift a bound of the set past the largest value
// (firingStaysInRange): that is reported even where i is not enabled.
#pragma once

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/dd_alg/reach_algo.hpp"

namespace zevrin::dd_alg {

// Rounds of a limited closure before it closes cut to its limit in one
// pass (BaseSatReach::step; tests: fewer, at least one is made).
inline unsigned roundsBeforeClosing = 32;

template <class NetDD>
class BaseSatReach : public ReachAlgo<NetDD> {
 public:
  using DD = typename NetDD::DD;

  // Computes FirstDep from each place's first transition position.
  BaseSatReach(NetDD& itf, unsigned period) : ReachAlgo<NetDD>(itf), period_(period), trNr_(itf.getTrNr()) {
    aux::AutoTimer timer(std::cerr, "\niniting FirstDep: ", "", "\n\n");
    const auto& net = itf.getNet();
    std::unordered_map<const void*, unsigned> placeNr;
    std::vector<unsigned> firstUse, placeVar;
    // Places of each transition and transitions of each place, by number.
    std::vector<std::vector<unsigned>> trPlaces(trNr_), placeTrs;
    firstDep_.resize(trNr_);
    for (unsigned i = 0; i < trNr_; ++i) {
      unsigned dep = i;
      auto places = net.getSetOfTrPlaces(itf.getRecord(i).trans);
      for (const auto* p : *places) {
        auto [it, fresh] = placeNr.emplace(p, static_cast<unsigned>(firstUse.size()));
        if (fresh) {
          firstUse.push_back(i);
          placeVar.push_back(itf.getPlOrder().getIdx(p));
          placeTrs.emplace_back();
        }
        dep = std::min(dep, firstUse[it->second]);
        trPlaces[i].push_back(it->second);
        placeTrs[it->second].push_back(i);
      }
      firstDep_[i] = dep;
    }
    // What an effective closure under i reopens: the transitions t sharing
    // a place with it where keepsClosed(i, t) fails, forward and backward.
    // keepsClosed holds on every shared place or fails on one, so the
    // transitions of each place are put in classes that every closure
    // weighs alike there (closesAlikeAt), and i keeps the classes of each
    // of its places it reopens: memory in the arcs times the classes of a
    // place, not in the square of the transitions of a place they share
    // (a pair list per transition). A place of more than kClasses classes
    // is one class, reopened whole. The classes of a direction lie one
    // after the other in one array, a class's transitions together.
    for (int dir = 0; dir < 2; ++dir) {
      auto al = [&](unsigned t) -> const auto& {
        return dir == 0 ? *itf.getRecord(t).al : *itf.getRecord(t).revAL;
      };
      std::vector<unsigned>& trs = classTrs_[dir];
      trs.clear();
      // Per place: its classes' representatives (none: one whole class)
      // and where its classes' ranges start in ranges.
      std::vector<std::vector<unsigned>> reps(placeTrs.size());
      std::vector<Range> ranges;
      std::vector<unsigned> firstRange(placeTrs.size() + 1, 0);
      for (unsigned q = 0; q < placeTrs.size(); ++q) {
        firstRange[q] = static_cast<unsigned>(ranges.size());
        std::vector<std::vector<unsigned>> members;
        for (unsigned t : placeTrs[q]) {
          unsigned k = 0;
          while (k < reps[q].size() && !closesAlikeAt(al(reps[q][k]), al(t), placeVar[q])) ++k;
          if (k == reps[q].size()) {
            if (k == kClasses) {
              reps[q].clear();
              members.clear();
              break;
            }
            reps[q].push_back(t);
            members.emplace_back();
          }
          members[k].push_back(t);
        }
        if (reps[q].empty()) members = {placeTrs[q]};
        for (const std::vector<unsigned>& m : members) {
          ranges.push_back({static_cast<unsigned>(trs.size()), static_cast<unsigned>(trs.size() + m.size())});
          trs.insert(trs.end(), m.begin(), m.end());
        }
      }
      std::vector<unsigned>& start = reopenStart_[dir];
      std::vector<Range>& at = reopenAt_[dir];
      start.assign(trNr_ + 1, 0);
      at.clear();
      for (unsigned i = 0; i < trNr_; ++i) {
        start[i] = static_cast<unsigned>(at.size());
        for (unsigned q : trPlaces[i]) {
          if (reps[q].empty()) {
            at.push_back(ranges[firstRange[q]]);
            continue;
          }
          for (unsigned k = 0; k < reps[q].size(); ++k)
            if (!keepsClosedAt(al(i), al(reps[q][k]), placeVar[q])) at.push_back(ranges[firstRange[q] + k]);
        }
      }
      start[trNr_] = static_cast<unsigned>(at.size());
      trs.shrink_to_fit();
      at.shrink_to_fit();
    }
  }
  unsigned getInterval() const override { return period_; }

  const std::vector<unsigned>& getFirstDep() const { return firstDep_; }

 protected:
  // The saturation loop; apply(R, i) replaces R by transition i's result
  // and tells whether it changed (the loop keeps no copy of R, so that an
  // application may take its operand apart). closes: apply(R, i) leaves R
  // closed under transition i; before(i) runs ahead of every application,
  // skipped ones included. lastOnThrow, when given, gets R when an
  // exception leaves the loop.
  // keepsLimit(i): apply works unlimited, or within a limit closed under
  // undoing transition i's step; after an effective application of an i
  // without it the loop wraps around (see above).
  // dir: 0 for the forward lists, 1 for the reversed ones (what an
  // effective application reopens); one of an i without keepsLimit(i)
  // reopens every transition.
  template <class Apply, class KeepsLimit, class Before>
  DD saturate(const DD& s, Apply apply, bool single, bool closes, KeepsLimit keepsLimit, Before before, int dir,
              DD* lastOnThrow) {
    DD r = s;
    try {
      loop(r, apply, single, closes, keepsLimit, before, dir);
    } catch (...) {
      if (lastOnThrow) *lastOnThrow = r;
      throw;
    }
    return r;
  }

 private:
  template <class Apply, class KeepsLimit, class Before>
  void loop(DD& r, Apply& apply, bool single, bool closes, KeepsLimit& keepsLimit, Before& before, int dir) {
    unsigned long count = 0, effective = 0;
    unsigned i = 0;
    bool wrap = false;
    unsigned quiet = 0;  // applications since R last changed
    // closed[i]: R is known to be closed under transition i.
    std::vector<char> closed(closes ? trNr_ : 0, 0);
    while (wrap ? quiet < trNr_ : i < trNr_) {
      before(i);
      unsigned next = i + 1;
      ++quiet;
      if (!closes || !closed[i] || !firingStaysInRange(*this->itf_.getRecord(i).al)) {
        if (apply(r, i)) {
          ++effective;
          quiet = 0;
          const bool keeps = keepsLimit(i);
          if (!wrap && !keeps) wrap = true;
          if (firstDep_[i] < i || (single && firstDep_[i] == i)) next = firstDep_[i];
          if (closes && !keeps)
            std::fill(closed.begin(), closed.end(), 0);
          else if (closes)
            reopen(closed, i, dir);
        }
        if (closes) closed[i] = 1;
      }
      if (++count, period_ != 0 && count % period_ == 0) std::cerr << " " << getNodeNr(r);
      i = wrap && next == trNr_ ? 0 : next;
    }
    const unsigned long t = trNr_ ? trNr_ : 1;
    std::cerr << "\niterations count:" << count << " (" << (trNr_ ? count / t : 0) << "), effective:" << effective
              << " (" << (trNr_ ? effective / t : 0) << ")\n";
  }

 protected:
  // Forward (keeping R on exceptions) or backward closure, limited to *l
  // when given; single fires each transition once per visit.
  DD limFwdReachSup(const DD& s, const DD* l, bool single) {
    LimitKeeper keeps{l, this->itf_, false, limitsSeen_[0]};
    bool inside = within(s, l);
    return saturate(s, [&](DD& x, unsigned i) {
      DD p = x;
      if (single)
        step(x, l, true, this->itf_.getRecord(i).al.get(), 85, inside);
      else
        close(x, l, keeps(i), this->itf_.getRecord(i).al.get(), 91, keeps.budget(), inside);
      return !equal(x, p);
    }, single, !single && isFinite(s), keeps, [](unsigned) {}, 0, &this->itf_.lastComputedSet);
  }
  DD limBwdReachSup(const DD& s, const DD* l, bool single) {
    LimitKeeper keeps{l, this->itf_, true, limitsSeen_[1]};
    bool inside = within(s, l);
    return saturate(s, [&](DD& x, unsigned i) {
      DD p = x;
      if (single)
        step(x, l, true, this->itf_.getRecord(i).revAL.get(), 153, inside);
      else
        close(x, l, keeps(i), this->itf_.getRecord(i).revAL.get(), 159, keeps.budget(), inside);
      return !equal(x, p);
    }, single, !single && isFinite(s), keeps, [](unsigned) {}, 1, nullptr);
  }

  unsigned period_;
  unsigned trNr_;

 private:
  // A range of classTrs_: the transitions of a class.
  struct Range {
    unsigned begin, end;
  };
  static constexpr unsigned kClasses = 64;
  // The transitions whose closedness an effective closure under i (dir 0
  // forward, 1 backward) may end count as open again.
  void reopen(std::vector<char>& closed, unsigned i, int dir) const {
    const std::vector<unsigned>& trs = classTrs_[dir];
    for (unsigned k = reopenStart_[dir][i]; k < reopenStart_[dir][i + 1]; ++k) {
      const Range r = reopenAt_[dir][k];
      for (unsigned j = r.begin; j < r.end; ++j) closed[trs[j]] = 0;
    }
  }
  // Per direction: the transitions of every class, and for transition i
  // the classes it reopens, reopenAt_[reopenStart_[i] .. reopenStart_[i+1]).
  std::vector<unsigned> classTrs_[2];
  std::vector<unsigned> reopenStart_[2];
  std::vector<Range> reopenAt_[2];

 protected:

 private:
  // The answers for the last limit met, forward and backward: the checker
  // closes several sets within the same limit (the reachable markings).
  struct LimitSeen {
    std::optional<DD> limit;
    std::vector<signed char> known;  // -1 unknown, else the answer
  };
  LimitSeen limitsSeen_[2];
  // Whether the limit (none: true) is closed under undoing transition i's
  // step: under its firing for a backward closure, under its reverse
  // firing for a forward one. Weighed once per transition; a firing the
  // store refuses (a limit open in a place of i) answers false, which only
  // costs the wrap-around.
  struct LimitKeeper {
    const DD* l;
    NetDD& itf;
    bool backward;
    LimitSeen& seen;
    std::size_t budget_ = ~std::size_t(0);
    // The closures' budget for the limit, weighed once.
    std::size_t budget() {
      if (budget_ == ~std::size_t(0)) budget_ = l ? closureBudget(*l) : 0;
      return budget_;
    }
    bool operator()(unsigned i) {
      if (!l) return true;
      std::vector<signed char>& known = seen.known;
      if (!seen.limit || !equal(*seen.limit, *l)) {
        seen.limit = *l;
        known.assign(itf.getTrNr(), -1);
      }
      if (known[i] < 0) {
        const auto& rec = itf.getRecord(i);
        try {
          known[i] = equal(fireUnioAL(*l, *l, backward ? rec.al.get() : rec.revAL.get()), *l);
        } catch (const exc::NoFreeExc&) {
          throw;
        } catch (const exc::InterruptExc&) {
          throw;
        } catch (const exc::Exc&) {
          known[i] = 0;
        }
      }
      return known[i] != 0;
    }
  };

  // Whether the store fires cut to the limit in one pass and s lies in
  // *l: the cut operations then give what firing and intersecting give.
  // Once an application cut a set to *l it lies there.
  static bool within(const DD& s, const DD* l) {
    return l && cutting() && equal(intsec(s, *l), s);
  }
  // Whether the store cuts in one pass, with caches large enough for it.
  static bool cutting() {
    if constexpr (cutsInOnePass(static_cast<const DD*>(nullptr)))
      return cutsPayOff(static_cast<const DD*>(nullptr));
    else
      return false;
  }

  // The closure of x under the list, within *l when given. With x inside
  // *l (inside), the store's closure cut to the limit in one pass: the
  // chains from x that stay in the limit, which the rounds give. Where l
  // (none: everything) is closed under undoing the list's step, a chain of
  // firings from x that ends in l lies in l all along, so the closure
  // within l is the store's closure of x cut to l: one fixpoint firing and
  // at most one intersection instead of rounds of both, where that closure
  // is finite (closureStaysFinite). Elsewhere, and where the store's
  // closures fail (one may outgrow the store far outside l), the rounds.
  // The closure is held within a budget of the limit's size (budget: 0
  // none), so that one far outside it gives way to the rounds early
  // instead of filling the memory left.
  template <class AL>
  static void close(DD& x, const DD* l, bool keeps, const AL* al, int line, std::size_t budget, bool& inside) {
    if constexpr (cutsInOnePass(static_cast<const DD*>(nullptr))) {
      if (l && inside) {
        try {
          x = fireFixpALCut(x, al, *l);
          testInterrupt("./dd_alg/sat_reach", line);
          return;
        } catch (const exc::InterruptExc&) {
          throw;
        } catch (const exc::Exc&) {
        }
      }
    }
    if (keeps && closureStaysFinite(*al)) {
      try {
        DD y = l ? fireFixpALWithin(x, al, budget) : fireFixpAL(x, al);
        if (l && !equal(y, x)) y = intsec(y, *l), inside = cutting();
        x = y;
        testInterrupt("./dd_alg/sat_reach", line);
        return;
      } catch (const exc::InterruptExc&) {
        throw;
      } catch (const exc::Exc&) {
      }
    }
    step(x, l, false, al, line, inside);
  }
  // Rounds of x united with its successors, cut to *l when given; single:
  // one round. Inside *l, each round is one cut firing. Rounds that go on
  // past roundsBeforeClosing (one value a round, say, up to a count near
  // 2^31) give way to the store's closure cut to *l, in which x lies after
  // a round cut to it, whatever the caches: it adds every value in one
  // pass.
  template <class AL>
  static void step(DD& x, const DD* l, bool single, const AL* al, int line, bool& inside) {
    for (unsigned round = 0;; ++round) {
      DD before = x;
      if (!l) {
        x = fireUnioAL(x, x, al);
      } else if (!single && round >= std::max(1u, roundsBeforeClosing) && closeCut(x, *l, al)) {
        testInterrupt("./dd_alg/sat_reach", line);
        return;
      } else if (!cutRound(x, *l, al, inside)) {
        x = fireUnioAL(x, x, al);
        x = intsec(x, *l);
        inside = cutting();
      }
      testInterrupt("./dd_alg/sat_reach", line);
      if (single || equal(x, before)) return;
    }
  }
  // The closure of x (inside l) cut to l in one pass; false when not done
  // (the rounds go on, failures included).
  template <class AL>
  static bool closeCut(DD& x, const DD& l, const AL* al) {
    if constexpr (cutsInOnePass(static_cast<const DD*>(nullptr))) {
      try {
        x = fireFixpALCut(x, al, l);
        return true;
      } catch (const exc::InterruptExc&) {
        throw;
      } catch (const exc::Exc&) {
        return false;
      }
    } else {
      (void)x, (void)l, (void)al;
      return false;
    }
  }
  // One round cut to l in one pass, when x lies in l; false when not done
  // (the plain round decides, failures included).
  template <class AL>
  static bool cutRound(DD& x, const DD& l, const AL* al, bool inside) {
    if constexpr (cutsInOnePass(static_cast<const DD*>(nullptr))) {
      if (!inside) return false;
      try {
        x = fireUnioALCut(x, x, al, l);
        return true;
      } catch (const exc::InterruptExc&) {
        throw;
      } catch (const exc::Exc&) {
        return false;
      }
    } else {
      (void)x, (void)l, (void)al, (void)inside;
      return false;
    }
  }
  std::vector<unsigned> firstDep_;
};

template <class NetDD>
class SatReach : public BaseSatReach<NetDD> {
 public:
  using DD = typename NetDD::DD;
  using BaseSatReach<NetDD>::BaseSatReach;

  // Each transition closed inside the store, which on a large set frees
  // the operand's nodes as the closure passes them (fireFixpALGivingUp).
  DD fwdReach(const DD& s) override {
    if (empty(s)) return s;
    return this->saturate(s, [&](DD& x, unsigned i) {
      bool changed;
      fireFixpALGivingUp(x, this->itf_.getRecord(i).al.get(), changed);
      return changed;
    }, false, isFinite(s), [](unsigned) { return true; }, [](unsigned) { testInterrupt("./dd_alg/sat_reach", 222); },
       0, &this->itf_.lastComputedSet);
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
