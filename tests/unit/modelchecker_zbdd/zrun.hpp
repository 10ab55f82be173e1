// A net read into the ZBDD engine for a test, and whether a ZBDD of
// markings holds a marking of the test's explicit search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/dd_alg/reach_algo.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/core/net/ptnet.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "modelchecker/zbdd/zbdd.hpp"
#include "tests/unit/modelchecker_reach/explicit.hpp"

namespace zbdd_test {

// Whether s holds m, given place by place in the net's place list: a set
// variable is a marked place.
inline bool holds(const zevrin::zbdd::Zbdd& s, const zevrin::dd::BasicDictionary& dict,
                  const zevrin::ptnet::PTNet& net, const explicitbfs::Marking& m) {
  std::vector<std::uint32_t> byVar(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) byVar[dict.getVar(net.getPlaces()[i]->getName())] = m[i];
  std::uint32_t a = s.getIndex(), v = 0;
  while (a >= 2) {
    const zevrin::zbdd::Node& n = zevrin::zbdd::Zbdd::node(a);
    for (; v < n.var; ++v)
      if (byVar[v]) return false;
    a = byVar[v++] ? n.hi : n.lo;
  }
  for (; a == 1 && v < byVar.size(); ++v)
    if (byVar[v]) return false;
  return a == 1;
}

using Itf = zevrin::net_dd::ALBasedNetDDInterface<zevrin::ptnet_zbdd::PTNetZbddConfig>;

// The net of an APNN file with place order 1 (plain) or 5 (Noack 2) and
// transition order 1 (plain) or 5 (saturation), the ZBDD store set up for
// it; algo is the caller's to make.
struct ZRun {
  std::unique_ptr<zevrin::ptnet::PTNet> net;
  std::unique_ptr<zevrin::ptnet::PlOrdering> po;
  std::unique_ptr<zevrin::ptnet::TrOrdering> to;
  std::unique_ptr<zevrin::dd::BasicDictionary> dict;
  std::unique_ptr<Itf> itf;
  std::unique_ptr<zevrin::dd_alg::ReachAlgo<Itf>> algo;
  ZRun(const std::string& file, int p, int t) {
    namespace ptnet = zevrin::ptnet;
    net.reset(ptnet::parseAPNN(file));
    po.reset(p == 1 ? ptnet::genPlainPlOrder(*net) : ptnet::genNoackPlOrder2(*net));
    to.reset(t == 1 ? ptnet::genPlainTrOrder(*net) : ptnet::genSaturationTrOrder(*net, *po));
    dict.reset(zevrin::ptnet_zbdd::PTNetZbddConfig::genDict(*po));
    zevrin::zbdd::Zbdd::init(dict.get(), zevrin::zbdd::ZbddInit{200000, 14, 12, 12, 10, 10});
    itf = std::make_unique<Itf>(*net, *po, *to);
  }
  ~ZRun() {
    algo.reset();
    itf.reset();
    zevrin::zbdd::Zbdd::done();
  }
  ZRun(const ZRun&) = delete;
  ZRun& operator=(const ZRun&) = delete;
  // The explicit search of the net from its initial marking.
  void explore(explicitbfs::Explicit& e) const {
    explicitbfs::Marking m0;
    for (const auto* pl : net->getPlaces()) m0.push_back(pl->getTokens());
    e.run(m0);
  }
  bool member(const zevrin::zbdd::Zbdd& s, const explicitbfs::Marking& m) const { return holds(s, *dict, *net, m); }
};

}  // namespace zbdd_test
