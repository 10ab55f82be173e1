/*
 * Folds a transition's input arcs into one record per place, so that parallel arcs are judged
 * together, then compares the bounds in each record. Both tests start from a fresh accumulator;
 * isEnabled also consults a marking, while canNeverFire needs none.
 */
#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet {

aux::Sh_ptr<WeightsAccu::PWeights> WeightsAccu::getPWeights(const Place* p) {
  auto it = map_.find(p);
  if (it == map_.end()) it = map_.emplace(p, aux::Sh_ptr<PWeights>(new PWeights)).first;
  return it->second;
}

void WeightsAccu::operator()(const TPArc* a) { getPWeights(a->getPlace())->in += a->getWeight(); }

void WeightsAccu::operator()(const PTArc* a) {
  auto w = getPWeights(a->getPlace());
  switch (a->getArcType()) {
    case PTArc::ordinary: w->ordinary += a->getWeight(); break;
    case PTArc::inhibitor:
      if (a->getWeight() < w->inhibitor) w->inhibitor = a->getWeight();
      break;
    case PTArc::readarc:
      if (a->getWeight() > w->read) w->read = a->getWeight();
      break;
    case PTArc::resetarc: w->reset = true; break;
  }
}

bool isEnabled(const Trans& t, const PTNetMarking& m) {
  const auto* pre = t.getNet()->getPreArcs(&t);
  if (!pre) return true;
  EnChecker acc;
  for (const PTArc* a : *pre) acc(a);
  for (const auto& [p, w] : acc.records()) {
    if (w->ordinary >= w->inhibitor || w->read >= w->inhibitor) return false;
    std::uint32_t k = m.getNrTokens(p);
    // With ordinary arcs of 1 and 2, a read arc of 4 and an inhibitor of 6, the place must hold 4
    // or 5 tokens: ordinary and read needs are not added together.
    if (k < w->ordinary || k < w->read || k >= w->inhibitor) return false;
  }
  return true;
}

bool canNeverFire(const Trans& t) {
  const auto* pre = t.getNet()->getPreArcs(&t);
  if (!pre) return false;
  EmptChecker acc;
  for (const PTArc* a : *pre) acc(a);
  // Ordinary 2 with inhibitor 2 asks for at least 2 and fewer than 2 tokens at once, so one such
  // place settles it.
  for (const auto& [p, w] : acc.records())
    if (w->ordinary >= w->inhibitor || w->read >= w->inhibitor) return true;
  return false;
}

}  // namespace zevrin::ptnet
