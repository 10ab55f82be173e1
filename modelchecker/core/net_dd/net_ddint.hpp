// The net as the algorithms see it: one record per transition (in the
// transition ordering) with its action list and reversed list, image and
// pre-image, potential dead states and, once a reachability set is
// assigned, its dead states (computed on first use). Written once over a
// configuration (IDDs here, ZBDDs in the second program).
#pragma once

#include <memory>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/net/orders.hpp"

namespace zevrin::net_dd {

template <class Cfg>
class ALBasedNetDDInterface {
 public:
  using DD = typename Cfg::DD;
  using ALType = typename Cfg::ALType;
  using Config = Cfg;

  struct TransRecord {
    const ptnet::Trans* trans;
    std::unique_ptr<ALType> al;
    std::unique_ptr<ALType> revAL;
    bool revBounded;
  };

  // One record per position of the transition ordering.
  ALBasedNetDDInterface(const ptnet::PTNet& net, const ptnet::PlOrdering& po, const ptnet::TrOrdering& to)
      : net_(net), po_(po), to_(to), potDead_(Cfg::emptySet()), rs_(Cfg::emptySet()),
        rsDead_(Cfg::emptySet()), lastComputedSet(Cfg::emptySet()) {
    records_.reserve(to.size());
    for (std::uint32_t i = 0; i < to.size(); ++i) {
      const ptnet::Trans* t = to[i];
      std::unique_ptr<ALType> al(Cfg::makeAL(*t, po));
      std::unique_ptr<ALType> rev(Cfg::makeRevAL(*al));
      records_.push_back(TransRecord{t, std::move(al), std::move(rev), Cfg::isRevBounded(*t)});
    }
  }

  std::uint32_t getTrNr() const { return static_cast<std::uint32_t>(records_.size()); }
  const TransRecord& getRecord(std::uint32_t i) const { return records_[i]; }
  const ptnet::PTNet& getNet() const { return net_; }
  const ptnet::PlOrdering& getPlOrder() const { return po_; }
  const ptnet::TrOrdering& getTrOrder() const { return to_; }

  // Successors of s, folded over the records from the empty set.
  DD img(const DD& s) const { return fold(s, false, 479); }
  // Predecessors of s through the reversed lists.
  DD preImg(const DD& s) const { return fold(s, true, 495); }

  // All markings enabling no transition, computed once.
  const DD& getPotDeadStates() {
    if (!potDeadComputed_) {
      potDead_ = withoutEnabled(Cfg::fullSet(), 283);
      potDeadComputed_ = true;
    }
    return potDead_;
  }

  // Stores rs; its dead states (the markings of rs enabling no
  // transition: rs minus its predecessors, rs being closed) are computed
  // when first asked for, so a run that needs none never pays for them.
  void setRS(const DD& rs) {
    if (hasRS_ && equal(rs, rs_)) return;
    hasRS_ = true;
    rs_ = rs;
    rsDead_ = Cfg::emptySet();
    deadKnown_ = false;
  }
  bool hasRS() const { return hasRS_; }
  const DD& getRS() const { return rs_; }
  // Throws Exc "may not be called before assigning of rs" before setRS;
  // polls the interrupt flag while it computes them.
  const DD& getReachableDeadStates() const {
    if (!hasRS_)
      throw exc::Exc({"./net_dd/net_ddint", 341}, "may not be called before assigning of rs");
    if (!deadKnown_) {
      rsDead_ = withoutEnabled(rs_, 283);
      deadKnown_ = true;
    }
    return rsDead_;
  }

 private:
  static void checkInterrupt(int line) {
    if (PROG_WAS_INTERRUPTED) throw exc::InterruptExc({"./net_dd/net_ddint", line}, "caught CTRL-C");
  }
  // The markings of s enabling no transition, by the configuration's own
  // operation (no set grown transition by transition, which would rebuild
  // its upper part once per transition); the interrupt flag is polled.
  DD withoutEnabled(const DD& s, int line) const {
    std::vector<const ALType*> als;
    for (const auto& rec : records_) als.push_back(rec.al.get());
    return Cfg::withoutEnabled(s, als, [line] { checkInterrupt(line); });
  }
  DD fold(const DD& s, bool backward, int line) const {
    DD acc = Cfg::emptySet();
    for (const auto& rec : records_) {
      checkInterrupt(line);
      acc = Cfg::fireUnio(s, acc, backward ? rec.revAL.get() : rec.al.get());
    }
    return acc;
  }

  const ptnet::PTNet& net_;
  const ptnet::PlOrdering& po_;
  const ptnet::TrOrdering& to_;
  std::vector<TransRecord> records_;
  DD potDead_;
  bool potDeadComputed_ = false;
  DD rs_;
  mutable DD rsDead_;
  mutable bool deadKnown_ = false;
  bool hasRS_ = false;

 public:
  // The set a reachability algorithm held when an exception left it.
  DD lastComputedSet;
};

}  // namespace zevrin::net_dd
