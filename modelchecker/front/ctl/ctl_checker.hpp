// CTL model checking on decision diagrams: a normalised formula evaluates to
// the reachable markings satisfying it, by set operations, backward steps
// over the transitions and fixpoints; a formula is true when an initial
// marking satisfies it. A dead marking counts as its own successor.
//
// The atom type offers makeDD(atom) (its markings) and checkVarNames(atom)
// (whether it names only places of the net), found by argument lookup.
#pragma once

#include <list>
#include <optional>
#include <ostream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/dd_alg/reach_algo.hpp"
#include "modelchecker/front/ctl/ctl_formula.hpp"

namespace zevrin::ctl {

template <class NetDD, class A>
class CtlModelChecker {
 public:
  using DD = typename NetDD::DD;
  using F = CTLFormula<A>;
  using Algo = dd_alg::ReachAlgo<NetDD>;

  CtlModelChecker(const DD& initial, const DD& rs, Algo& algo, std::ostream& out)
      : initial_(initial), rs_(rs), algo_(algo), out_(out) {}

  // The markings of rs satisfying f, which must be normalised. A kind the
  // checker does not evaluate gives Exc; check(list) never passes one.
  DD check(const F& f) {
    switch (f.getKind()) {
      case F::ATOMIC: return intsec(makeDD(f.getAtomic()), rs_);
      case F::NOT: return diff(rs_, check(f.getDown()));
      case F::AND: {
        DD r = check(f.getRight());
        return intsec(r, check(f.getDown()));
      }
      case F::OR: {
        DD r = check(f.getRight());
        return unio(r, check(f.getDown()));
      }
      case F::EX: return exStep(check(f.getDown()));
      case F::EU: {
        DD t = check(f.getRight());
        DD p = check(f.getDown());
        return algo_.limBwdReach(t, unio(p, t));
      }
      case F::EG: return egStep(check(f.getDown()));
      default: throw exc::Exc({"front/ctl/ctl_checker", __LINE__}, "operator not supported by the model checker");
    }
  }

  // Reports every formula in list order. A formula whose normal form holds
  // an operator the checker does not evaluate gets a warning instead of a
  // verdict; when there was one, Exc after the last formula.
  void check(const std::list<F>& formulas) {
    bool skipped = false;
    for (const F& f : formulas) {
      out_ << "checking: " << f << "\n";
      F n = normalize(f);
      out_ << "normalized: " << n << "\n";
      {
        aux::AutoTimer t(out_, "\n", "mc time: ", "\n\n");
        if (!isCheckable(n)) {
          out_.flush();
          WARNING("this formula contains operators which are not supported yet\n");
          skipped = true;
        } else {
          DD s = check(n);
          out_ << (empty(intsec(s, initial_)) ? "-> the formula is FALSE\n" : "-> the formula is TRUE\n");
        }
      }
      dd_alg::testInterrupt("front/ctl/ctl_checker", __LINE__);
    }
    if (skipped)
      throw exc::Exc({"front/ctl/ctl_checker", __LINE__},
                     "formulas with operators which are not supported yet were not checked");
  }

  // Every atom of f names only places of the net; down operand first, the
  // first refused atom answers false (its names are reported by the test).
  static bool namesCheck_(const F& f, std::ostream& out) {
    if (f.getKind() == F::ATOMIC) return checkVarNames(f.getAtomic());
    if (f.hasDown() && !namesCheck_(f.getDown(), out)) return false;
    return !f.hasRight() || namesCheck_(f.getRight(), out);
  }

  // The markings of rs with a successor in s, plus the dead ones in s.
  DD exStep(const DD& s) {
    NetDD& itf = algo_.getInterface();
    DD pre = NetDD::Config::emptySet();
    for (std::uint32_t i = 0; i < itf.getTrNr(); ++i) {
      dd_alg::testInterrupt("front/ctl/ctl_checker", __LINE__);
      pre = NetDD::Config::fireUnio(s, pre, itf.getRecord(i).revAL.get());
    }
    pre = intsec(pre, rs_);
    out_ << ".";
    if (!dead_) dead_ = deadOf(itf, rs_);
    return unio(pre, intsec(s, *dead_));
  }

  // Greatest fixpoint of Z = s n EX Z; progress every statistics interval
  // (none for an interval of 0).
  DD egStep(const DD& s) {
    DD z = s;
    DD prev = rs_;
    unsigned long i = 0;
    const unsigned period = algo_.getInterval();
    while (!equal(z, prev)) {
      prev = z;
      z = intsec(s, exStep(z));
      dd_alg::testInterrupt("front/ctl/ctl_checker", __LINE__);
      ++i;
      if (period != 0 && i % period == 0) out_ << i << ":" << getNodeNr(z);
    }
    out_ << "\nEG iterations: " << i << "\n";
    return z;
  }

 private:
  static DD deadOf(NetDD& itf, const DD& rs) {
    if (itf.hasRS() && equal(itf.getRS(), rs)) return itf.getReachableDeadStates();
    return intsec(itf.getPotDeadStates(), rs);
  }

  DD initial_;
  DD rs_;
  std::optional<DD> dead_;  // the dead markings of rs, made by the first EX step
  Algo& algo_;
  std::ostream& out_;
};

}  // namespace zevrin::ctl
