// Reports findings about a net and its initial marking on standard error and answers each check
// with a bool. PTNetCheckManager runs the checks in the order they were added; a critical failure
// throws, so the later ones do not run. Checks that list elements go on after the first finding
// and print a heading only when there is something to list. BasicSafetyCheck joins four partial
// checks, which share the net and the marking through its two pointer members.
#define ZV_SRC "net/ptnet_check"
#include "modelchecker/core/net/checks.hpp"

#include <iostream>
#include <map>
#include <set>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet {

namespace {
template <class E>
void listElem(const E* e) {
  e->infoOutput(std::cerr);
  std::cerr << "\n";
}
}  // namespace

std::string PlTrCheck::getDesc() const { return "check if there are places and transitions"; }
bool PlTrCheck::checkNet(const PTNet& net, const PTNetMarking&) {
  if (net.getNrPlaces() == 0) std::cerr << "The net has no places\n";
  if (net.getNrTrans() == 0) std::cerr << "The net has no transitions\n";
  return net.getNrPlaces() != 0 && net.getNrTrans() != 0;
}

std::string TrWoPrePlCheck::getDesc() const { return "check if there are transitions without pre-places"; }
bool TrWoPrePlCheck::checkNet(const PTNet& net, const PTNetMarking&) {
  bool ok = true;
  for (const Trans* t : net.getTrans()) {
    // The list is null when empty and holds input arcs of every type, so a transition with nothing
    // but an inhibitor arc passes.
    if (net.getPreArcs(t)) continue;
    if (ok) std::cerr << "The net has transition(s) without pre-places:\n";
    ok = false;
    listElem(t);
  }
  return ok;
}

std::string AtLeastOneTrEnCheck::getDesc() const { return "check if at least one transition is enabled in m0"; }
bool AtLeastOneTrEnCheck::checkNet(const PTNet& net, const PTNetMarking& m0) {
  for (const Trans* t : net.getTrans())
    if (isEnabled(*t, m0)) return true;
  // Also reached when the net has no transitions, so such a net fails this check too.
  std::cerr << "warning: all transitions are not enabled in the initial marking!\n";
  return false;
}

std::string NeverFireTrCheck::getDesc() const { return "check if there are transitions that can never fire"; }
bool NeverFireTrCheck::checkNet(const PTNet& net, const PTNetMarking&) {
  bool ok = true;
  for (const Trans* t : net.getTrans()) {
    if (!canNeverFire(*t)) continue;
    if (ok) std::cerr << "The net has transition(s) that can never fire:\n";
    ok = false;
    listElem(t);
  }
  return ok;
}

std::string BasicSafetyCheck::getDesc() const { return "basic check if the net can be 1-bounded"; }

bool BasicSafetyCheck::checkNet(const PTNet& net, const PTNetMarking& m0) {
  // The partial checks read both pointers, so these are set before the first of them runs. They
  // are borrowed: nothing here deletes the net or the marking.
  net_ = &net;
  m0_ = &m0;
  bool ok = checkM0();
  // The call stands to the left of && so that it runs even when ok is already false; the other way
  // round, a bad m0 would hide the weight findings.
  ok = checkTPArcsWeigts() && ok;
  ok = checkPTArcsWeigts() && ok;
  ok = advArcsCheck() && ok;
  return ok;
}

bool BasicSafetyCheck::checkM0() {
  bool ok = true;
  for (const Place* p : net_->getPlaces()) {
    if (m0_->getNrTokens(p) <= 1) continue;
    if (ok) std::cerr << "The net has place(s) with more than one token in m0:\n";
    ok = false;
    listElem(p);
  }
  return ok;
}

namespace {
template <class Arcs>
bool checkWeights(const Arcs& arcs) {
  bool ok = true;
  for (const auto* a : arcs) {
    // Weight 0 passes as well as 1; the first weight listed is 2.
    if (a->getWeight() <= 1) continue;
    if (ok) std::cerr << "The net has arc(s) with non-ordinary weights:\n";
    ok = false;
    a->apnnOutput(std::cerr);
  }
  return ok;
}
}  // namespace

bool BasicSafetyCheck::checkTPArcsWeigts() { return checkWeights(net_->getTPArcs()); }
bool BasicSafetyCheck::checkPTArcsWeigts() { return checkWeights(net_->getPTArcs()); }

bool BasicSafetyCheck::advArcsCheck() {
  // Place index in net order, so bad places list in net order.
  std::map<const Place*, std::size_t> rank;
  for (std::size_t i = 0; i < net_->getPlaces().size(); ++i) rank[net_->getPlaces()[i]] = i;
  bool ok = true;
  for (const Trans* t : net_->getTrans()) {
    struct Sums {
      // in and out add up the weights of parallel arcs, while read keeps the largest, since
      // reading twice takes no more tokens than reading once. The sums are 64 bits wide so that
      // 32-bit weights do not wrap when added.
      unsigned long long in = 0, out = 0, read = 0;
    };
    std::map<std::size_t, std::pair<const Place*, Sums>> perPlace;
    if (const auto* pre = net_->getPreArcs(t)) {
      for (const PTArc* a : *pre) {
        auto& e = perPlace[rank[a->getPlace()]];
        e.first = a->getPlace();
        if (a->getArcType() == PTArc::ordinary) e.second.in += a->getWeight();
        if (a->getArcType() == PTArc::readarc && a->getWeight() > e.second.read) e.second.read = a->getWeight();
      }
    }
    if (const auto* post = net_->getPostArcs(t)) {
      for (const TPArc* a : *post) {
        auto& e = perPlace[rank[a->getPlace()]];
        e.first = a->getPlace();
        e.second.out += a->getWeight();
      }
    }
    bool headed = false;
    for (const auto& [idx, e] : perPlace) {
      const Sums& s = e.second;
      // Two ordinary arcs of weight 1 from one place give in = 2 and are reported, although
      // checkWeights accepts both. in = 1 with out = 1 passes; read = 1 with out = 1 is reported.
      // Inhibitor and reset arcs add to none of the sums.
      if (!(s.in > 1 || s.out > 1 || s.read > 1 || (s.out > 0 && s.read > 0))) continue;
      if (!headed) {
        std::cerr << "The net has bad arcs between transition\n";
        t->infoOutput(std::cerr);
        std::cerr << "\nand place(s):\n";
        headed = true;
      }
      ok = false;
      listElem(e.first);
    }
  }
  return ok;
}

void PTNetCheckManager::addCheck(const aux::Sh_ptr<PTNetCheck>& c) {
  if (c) checks_.push_back(c);
}

void PTNetCheckManager::checkNet(const PTNet& net, const PTNetMarking& m0) {
  for (auto& c : checks_) {
    std::cerr << c->getDesc() << "\n";
    if (c->checkNet(net, m0)) {
      std::cerr << "ok\n";
      continue;
    }
    std::cerr << "\n";
    // A failed check that is not critical leaves just its findings, and the loop goes on to the
    // next.
    if (c->isCritical())
      throw exc::Exc(ZV_POS, "Net check failed on the test:\n   \"" + c->getDesc() + "\".\n");
  }
  std::cerr << "\n";
}

}  // namespace zevrin::ptnet
