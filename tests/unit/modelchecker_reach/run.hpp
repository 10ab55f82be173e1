// A net read from a fixture, ordered, encoded and ready for the algorithms.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/chain_reach.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"

namespace testrun {

using namespace zevrin;
using Cfg = ptnet_idd::PTNetIddConfig;
using Itf = net_dd::ALBasedNetDDInterface<Cfg>;
using Algo = dd_alg::ReachAlgo<Itf>;

enum AlgoId { BFS, CHAIN, SAT, SAT_SINGLE };
inline const char* algoName(AlgoId a) {
  static const char* const names[] = {"BFS", "chaining", "saturation", "single-fire saturation"};
  return names[a];
}

// The firing-cache slots from which the runs' closures cut to a limit in
// one pass (idd::setCutsFromSlots); the cut cache's lookups of the runs.
inline std::size_t cutsFromSlotsOfRuns = 0;
inline std::uint64_t cutLookups = 0;

struct NetCase {
  std::unique_ptr<ptnet::PTNet> net;
  std::unique_ptr<ptnet::PlOrdering> po;
  std::unique_ptr<ptnet::TrOrdering> to;
  std::unique_ptr<dd::BasicDictionary> dict;
  std::unique_ptr<Itf> itf;
  std::unique_ptr<Algo> algo;

  // Place order 1 plain or 5 Noack 2; transition order 1 plain or 5 saturation.
  NetCase(const std::string& file, int p, int t, AlgoId a) {
    net.reset(ptnet::parseAPNN(file));
    po.reset(p == 1 ? ptnet::genPlainPlOrder(*net) : ptnet::genNoackPlOrder2(*net));
    to.reset(t == 1 ? ptnet::genPlainTrOrder(*net) : ptnet::genSaturationTrOrder(*net, *po));
    dict.reset(Cfg::genDict(*po));
    idd::Idd::init(dict.get(), idd::IDDInit{200000, 14, 12, 12, 10, 10, 65536, 256});
    // Closures cut to a limit in one pass, as with the presets' caches
    // (cutsFromSlotsOfRuns: 0), or as with the smallest preset's.
    idd::setCutsFromSlots(cutsFromSlotsOfRuns);
    itf = std::make_unique<Itf>(*net, *po, *to);
    switch (a) {
      case BFS: algo = std::make_unique<dd_alg::BFSReach<Itf>>(*itf, 10); break;
      case CHAIN: algo = std::make_unique<dd_alg::ChainReach<Itf>>(*itf, 10); break;
      case SAT: algo = std::make_unique<dd_alg::SatReach<Itf>>(*itf, 1000); break;
      case SAT_SINGLE: algo = std::make_unique<dd_alg::SingleFireSatReach<Itf>>(*itf, 1000); break;
    }
  }
  ~NetCase() {
    cutLookups += idd::Store::cutCache().hits() + idd::Store::cutCache().misses();
    algo.reset();
    itf.reset();
    idd::Idd::done();
  }
  idd::Idd m0() const { return Cfg::makeDD(ptnet::PTNetBasicMarking(*net), *net); }
  // Whether the marking (by the net's place order) lies in s.
  bool member(const idd::Idd& s, const std::vector<std::uint32_t>& m) const {
    std::vector<std::uint32_t> byVar(m.size());
    for (std::size_t i = 0; i < m.size(); ++i) byVar[dict->getVar(net->getPlaces()[i]->getName())] = m[i];
    std::uint32_t a = s.getIndex();
    while (a >= 2) {
      idd::view::Intervals in(a);
      in.seek(byVar[idd::view::level(a)]);
      a = in.child();
    }
    return a == 1;
  }
};

}  // namespace testrun
