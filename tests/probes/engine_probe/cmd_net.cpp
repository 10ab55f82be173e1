// Net commands: reading, printing, orderings and checks.
#include <iostream>
#include <memory>

#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/checks.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "tests/probes/engine_probe/probe.hpp"

using namespace zevrin;

namespace probe {

namespace {

std::unique_ptr<ptnet::PTNet> readNet(const Args& a) {
  if (a.empty()) throw Usage{"missing net file"};
  return std::unique_ptr<ptnet::PTNet>(ptnet::parseAPNN(a[0]));
}

int number(const std::string& s, int lo, int hi) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < lo || v > hi) throw Usage{"bad order id: " + s};
  return static_cast<int>(v);
}

}  // namespace

int cmdNet(const Args& a) {
  auto net = readNet(a);
  net->output(std::cout);
  return 0;
}

int cmdMarking(const Args& a) {
  auto net = readNet(a);
  ptnet::PTNetBasicMarking m0(*net);
  std::cout << m0;
  return 0;
}

// Place order ids: 1 plain, 2 reversed, 3 random, 4 Noack, 5 Noack 2,
// 6 from the transition order. Transition ids: 1 plain, 2 random, 3 Noack,
// 4 Noack 2, 5 saturation.
std::unique_ptr<ptnet::PlOrdering> makePlOrder(const ptnet::PTNet& net, int id,
                                               const ptnet::TrOrdering* to) {
  switch (id) {
    case 1: return std::unique_ptr<ptnet::PlOrdering>(ptnet::genPlainPlOrder(net));
    case 2: {
      std::unique_ptr<ptnet::PlOrdering> o(ptnet::genPlainPlOrder(net));
      o->reverseOrdering();
      return o;
    }
    case 3: return std::unique_ptr<ptnet::PlOrdering>(ptnet::genRandomPlOrder(net));
    case 4: return std::unique_ptr<ptnet::PlOrdering>(ptnet::genNoackPlOrder(net));
    case 5: return std::unique_ptr<ptnet::PlOrdering>(ptnet::genNoackPlOrder2(net));
    default: return std::unique_ptr<ptnet::PlOrdering>(ptnet::genPlOrderUsingTro(net, *to));
  }
}

std::unique_ptr<ptnet::TrOrdering> makeTrOrder(const ptnet::PTNet& net, int id,
                                               const ptnet::PTNetMarking& m0,
                                               const ptnet::PlOrdering* po) {
  switch (id) {
    case 1: return std::unique_ptr<ptnet::TrOrdering>(ptnet::genPlainTrOrder(net));
    case 2: return std::unique_ptr<ptnet::TrOrdering>(ptnet::genRandomTrOrder(net));
    case 3: return std::unique_ptr<ptnet::TrOrdering>(ptnet::genNoackTrOrder(net, m0));
    case 4: return std::unique_ptr<ptnet::TrOrdering>(ptnet::genNoackTrOrder2(net, m0));
    default: return std::unique_ptr<ptnet::TrOrdering>(ptnet::genSaturationTrOrder(net, *po));
  }
}

int cmdOrder(const Args& a) {
  if (a.size() != 5) throw Usage{"order takes NET P T PFILE TFILE"};
  int p = number(a[1], 1, 6), t = number(a[2], 1, 5);
  if (p == 6 && t == 5) throw Usage{"place order 6 and transition order 5 need each other"};
  auto net = readNet(a);
  ptnet::PTNetBasicMarking m0(*net);
  std::unique_ptr<ptnet::PlOrdering> po;
  std::unique_ptr<ptnet::TrOrdering> to;
  if (p == 6) {
    to = makeTrOrder(*net, t, m0, nullptr);
    po = makePlOrder(*net, p, to.get());
  } else {
    po = makePlOrder(*net, p, nullptr);
    to = makeTrOrder(*net, t, m0, po.get());
  }
  aux::outputToFile(a[3], aux::MembOut<ptnet::PlOrdering>(*po, &ptnet::PlOrdering::outputNames));
  aux::outputToFile(a[4], aux::MembOut<ptnet::TrOrdering>(*to, &ptnet::TrOrdering::outputNames));
  return 0;
}

int cmdReadOrder(const Args& a) {
  if (a.size() != 3 || (a[1] != "places" && a[1] != "transitions"))
    throw Usage{"readorder takes NET places|transitions FILE"};
  auto net = readNet(a);
  if (a[1] == "places") {
    std::unique_ptr<ptnet::PlOrdering> o(ptnet::readPlOrder(a[2], *net));
    o->outputNames(std::cout);
  } else {
    std::unique_ptr<ptnet::TrOrdering> o(ptnet::readTrOrder(a[2], *net));
    o->outputNames(std::cout);
  }
  return 0;
}

// orvask's list of checks; with --safety the ZBDD program's, which adds
// the critical safety check.
int cmdCheck(const Args& a) {
  if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "--safety"))
    throw Usage{"check takes NET [--safety]"};
  auto net = readNet(a);
  ptnet::PTNetBasicMarking m0(*net);
  ptnet::PTNetCheckManager mgr;
  mgr.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::PlTrCheck(true)));
  mgr.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::TrWoPrePlCheck(true)));
  mgr.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::AtLeastOneTrEnCheck(false)));
  mgr.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::NeverFireTrCheck(false)));
  if (a.size() == 2) mgr.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::BasicSafetyCheck(true)));
  mgr.checkNet(*net, m0);
  return 0;
}

}  // namespace probe
