// Witnesses for E[phi U psi]: a breadth-first search from start n phi,
// layer by layer, until psi is met; then the transitions are picked
// backwards, one step at a time.
#pragma once

#include <vector>

#include "modelchecker/core/witness/witness.hpp"

namespace zevrin::witness {

// One step: the markings of from that lead into to, through a dead stay
// (null step, tried first) or the first transition in ordering order.
template <class NetDD, class T>
class EXWitnessGen {
 public:
  using DD = typename NetDD::DD;
  explicit EXWitnessGen(NetDD& itf) : itf_(itf), dead_(NetDD::Config::emptySet()) {}
  void setDead(const DD& d) {
    dead_ = d;
    hasDead_ = true;
  }
  DD checkEX(const DD& to, const DD& from) {
    step_ = nullptr;
    if (empty(to) || empty(from)) return NetDD::Config::emptySet();
    DD a = NetDD::Config::emptySet();
    if (hasDead_) a = intsec(intsec(to, from), dead_);
    if (empty(a)) {
      for (unsigned i = 0; i < itf_.getTrNr(); ++i) {
        const auto& rec = itf_.getRecord(i);
        a = intsec(fireAL(to, rec.revAL.get()), from);
        if (!empty(a)) {
          step_ = rec.trans;
          break;
        }
      }
    }
    return a;
  }
  Witness<T> getWitness() const { return Witness<T>::one(step_); }

 private:
  NetDD& itf_;
  DD dead_;
  bool hasDead_ = false;
  T step_ = nullptr;
};

template <class NetDD, class T>
class EUWitnessGen {
 public:
  using DD = typename NetDD::DD;
  virtual DD checkEU() = 0;
  virtual DD genWitness(const DD& x) = 0;
  virtual const Witness<T>& getWitness() = 0;
  virtual ~EUWitnessGen() noexcept(false) = default;
};

template <class NetDD, class T>
class BasicEUWitnessGen : public EUWitnessGen<NetDD, T> {
 public:
  using DD = typename NetDD::DD;
  BasicEUWitnessGen(NetDD& itf, const DD& start, const DD& phi, const DD& psi)
      : itf_(itf), start_(start), phi_(phi), psi_(psi), reached_(NetDD::Config::emptySet()), witnessStart_(NetDD::Config::emptySet()), ex_(itf) {}

  // The psi-markings reached (computed once); empty when psi cannot be
  // reached through phi.
  DD checkEU() override {
    if (evaluated_) return reached_;
    evaluated_ = true;
    reached_ = intsec(start_, psi_);
    if (!empty(reached_)) return reached_;
    DD f = intsec(start_, phi_);
    DD visited = NetDD::Config::emptySet();
    while (!empty(f)) {
      layers_.push_back(f);
      visited = unio(visited, f);
      DD n = itf_.img(f);
      reached_ = intsec(n, psi_);
      if (!empty(reached_)) break;
      f = diff(intsec(n, phi_), visited);
    }
    if (empty(reached_)) {
      layers_.clear();
      return reached_;
    }
    DD dead = itf_.hasRS() ? itf_.getReachableDeadStates() : itf_.getPotDeadStates();
    ex_.setDead(intsec(dead, phi_));
    return reached_;
  }

  // Walks the layers backwards from x; returns the start markings.
  DD genWitness(const DD& x) override {
    if (generated_) return witnessStart_;
    generated_ = true;
    if (!evaluated_) checkEU();
    if (layers_.empty() || empty(x)) return layers_.empty() ? witnessStart_ : x;
    DD cur = x;
    while (!layers_.empty()) {
      cur = ex_.checkEX(cur, layers_.back());
      layers_.pop_back();
      witness_.prepend(ex_.getWitness());
    }
    witnessStart_ = cur;
    return witnessStart_;
  }

  const Witness<T>& getWitness() override {
    if (!evaluated_) checkEU();
    if (!generated_ && !empty(reached_)) genWitness(reached_);
    return witness_;
  }

 private:
  NetDD& itf_;
  DD start_, phi_, psi_, reached_, witnessStart_;
  EXWitnessGen<NetDD, T> ex_;
  std::vector<DD> layers_;
  Witness<T> witness_;
  bool evaluated_ = false, generated_ = false;
};

}  // namespace zevrin::witness
