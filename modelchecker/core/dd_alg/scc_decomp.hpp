// Decomposition of a set of markings into its terminal strongly connected
// components, reported to observers:
//   type 0 onSCCFound           (not used by the terminal decomposer)
//   type 1 onTrivialSCCsFound   markings in no terminal SCC, in bulk
//   type 2 onTermSCCFound       one terminal SCC
//   type 3 onTrivialTermSCCsFound  dead markings
// An observer answering false gets nothing more; when none listens the
// decomposition stops (StopRecursion, swallowed only by decompose).
#pragma once

#include <set>

#include "modelchecker/core/dd_alg/reach_algo.hpp"

namespace zevrin::dd_alg {

template <class NetDD>
class SCCDecomposer;

template <class NetDD>
class SCCObserver {
 public:
  using DD = typename NetDD::DD;
  virtual bool onSCCFound(const DD& s, SCCDecomposer<NetDD>& d) = 0;
  virtual bool onTermSCCFound(const DD& s, SCCDecomposer<NetDD>& d) = 0;
  virtual bool onTrivialTermSCCsFound(const DD& s, SCCDecomposer<NetDD>& d) = 0;
  virtual bool onTrivialSCCsFound(const DD& s, SCCDecomposer<NetDD>& d) = 0;
  virtual ~SCCObserver() noexcept(false) = default;
};

template <class NetDD>
class SCCDecomposer {
 public:
  using DD = typename NetDD::DD;
  virtual void registerObserver(SCCObserver<NetDD>* o) = 0;
  virtual void unRegisterObserver(SCCObserver<NetDD>* o) = 0;
  virtual ReachAlgo<NetDD>* getReachAlgo() = 0;
  virtual void decompose(const DD& s, ReachAlgo<NetDD>& algo) = 0;
  virtual ~SCCDecomposer() noexcept(false) = default;
};

template <class NetDD>
class BaseSCCDecomposer : public SCCDecomposer<NetDD> {
 public:
  using DD = typename NetDD::DD;
  enum SCCType { SCC = 0, TRIVIAL = 1, TERM = 2, TRIVIAL_TERM = 3 };

  void registerObserver(SCCObserver<NetDD>* o) override { registered_.insert(o); }
  void unRegisterObserver(SCCObserver<NetDD>* o) override { registered_.erase(o); }
  ReachAlgo<NetDD>* getReachAlgo() override { return algo_; }

  // Nothing is computed when no observer is registered.
  void decompose(const DD& s, ReachAlgo<NetDD>& algo) override {
    if (registered_.empty()) return;
    algo_ = &algo;
    itf_ = &algo.getInterface();
    active_ = registered_;
    try {
      decompose_(s);
    } catch (const StopRecursion&) {
    }
  }

 protected:
  struct StopRecursion {};
  virtual void decompose_(const DD& s) = 0;

  void foundSCC(const DD& x, SCCType type) {
    for (auto it = active_.begin(); it != active_.end();) {
      SCCObserver<NetDD>* o = *it;
      bool more = true;
      switch (type) {
        case SCC: more = o->onSCCFound(x, *this); break;
        case TRIVIAL: more = o->onTrivialSCCsFound(x, *this); break;
        case TERM: more = o->onTermSCCFound(x, *this); break;
        case TRIVIAL_TERM: more = o->onTrivialTermSCCsFound(x, *this); break;
      }
      it = more ? std::next(it) : active_.erase(it);
    }
    if (active_.empty()) throw StopRecursion{};
  }

  NetDD& itf() { return *itf_; }
  ReachAlgo<NetDD>& algo() { return *algo_; }

 private:
  std::set<SCCObserver<NetDD>*> registered_, active_;
  ReachAlgo<NetDD>* algo_ = nullptr;
  NetDD* itf_ = nullptr;
};

template <class NetDD>
class TerSCCDecomposer : public BaseSCCDecomposer<NetDD> {
 public:
  using DD = typename NetDD::DD;
  using Base = BaseSCCDecomposer<NetDD>;

 protected:
  void decompose_(const DD& s) override {
    if (empty(s)) return;
    if (isSingleState(s)) {
      checkSCC(s);
      return;
    }
    NetDD& itf = this->itf();
    DD dead = itf.hasRS() ? itf.getReachableDeadStates() : itf.getPotDeadStates();
    DD e = intsec(dead, s);
    DD r = s;
    if (!empty(e)) {
      this->foundSCC(e, Base::TRIVIAL_TERM);
      DD h = this->algo().limBwdReach(e, s);
      DD rest = diff(h, e);
      if (!empty(rest)) this->foundSCC(rest, Base::TRIVIAL);
      r = diff(s, h);
    }
    while (!empty(r)) {
      DD one = pickState(r);
      DD b = this->algo().limBwdReach(one, r);
      if (equal(b, one)) {
        checkSCC(one);
        r = diff(r, b);
        testInterrupt("./dd_alg/scc_decomp_impl", 686);
        continue;
      }
      testInterrupt("./dd_alg/scc_decomp_impl", 693);
      DD c = this->algo().limFwdReach(one, b);
      DD g = itf.img(c);
      this->foundSCC(c, !empty(g) && empty(diff(g, c)) ? Base::TERM : Base::TRIVIAL);
      if (!equal(b, c)) this->foundSCC(diff(b, c), Base::TRIVIAL);
      r = diff(r, b);
    }
  }

  // One marking: a terminal SCC when it only loops to itself, a dead
  // marking when it has no successor, else in no terminal SCC.
  void checkSCC(const DD& s) {
    DD g = this->itf().img(s);
    if (empty(g))
      this->foundSCC(s, Base::TRIVIAL_TERM);
    else if (empty(diff(g, s)))
      this->foundSCC(s, Base::TERM);
    else
      this->foundSCC(s, Base::TRIVIAL);
  }
};

}  // namespace zevrin::dd_alg
