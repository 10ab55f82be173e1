// Folding of all arcs between one transition and its places into one
// weight record per place, and the two tests built on it: whether a
// transition is enabled in a marking and whether it can never fire.
#pragma once

#include <cstdint>
#include <map>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/auxi/sh_ptr.hpp"
#include "modelchecker/core/net/marking.hpp"

namespace zevrin::ptnet {

class WeightsAccu {
 public:
  struct PWeights {
    std::uint32_t ordinary = 0;           // sum of ordinary weights from the place
    std::uint32_t in = 0;                 // sum of weights into the place
    std::uint32_t inhibitor = cnst::INFTY;  // smallest inhibitor weight
    std::uint32_t read = 0;               // largest read weight
    bool reset = false;
  };
  using Map = std::map<const Place*, aux::Sh_ptr<PWeights>>;

  virtual ~WeightsAccu() = default;
  // The place's record, made with the start values on first use.
  aux::Sh_ptr<PWeights> getPWeights(const Place* p);
  // Adds the arc's weight to its place's in-sum.
  void operator()(const TPArc* a);
  // By arc type: ordinary sum, inhibitor minimum, read maximum, reset flag.
  void operator()(const PTArc* a);
  const Map& records() const { return map_; }

 private:
  Map map_;
};

class EnChecker : public WeightsAccu {};
class EmptChecker : public WeightsAccu {};

// t's input arcs allow it to fire in m (no input arcs: enabled).
bool isEnabled(const Trans& t, const PTNetMarking& m);
// Some place needs at least as many tokens as its inhibitor bound allows.
bool canNeverFire(const Trans& t);

}  // namespace zevrin::ptnet
