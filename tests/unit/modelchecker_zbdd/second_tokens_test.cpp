// Random nets that pass pellund's structural checks (arc weights 0 and 1,
// at most one token a place, every arc kind), many of them not 1-bounded:
// the transitions and places the ZBDD search reports are exactly those of
// an explicit search over the net's own firing rule, on the reachability
// set of every algorithm; a net with none has the explicit reachable
// markings, and one with some is refused with the check's failure.
// The seed is printed; ZEVRIN_SEED=<n> repeats a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/checks.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "modelchecker/zbdd/second_tokens.hpp"
#include "tests/unit/modelchecker_reach/explicit.hpp"
#include "tests/unit/modelchecker_zbdd/zrun.hpp"
#include "tests/unit/support/seed.hpp"

using namespace zevrin;
using Cfg = ptnet_zbdd::PTNetZbddConfig;
using Itf = net_dd::ALBasedNetDDInterface<Cfg>;
using zbdd::Zbdd;

namespace {

using test_support::seedFromEnv;

// Places p<i>, transitions t<j>; each transition and place get no arc or
// one of: take, put, take and put, read, inhibit, reset, reset and put,
// take and reset, each arc of weight 1 or (rarely) 0.
std::string randomNet(std::mt19937& rng) {
  const unsigned places = 2 + rng() % 5, trans = 1 + rng() % 5;
  std::ostringstream os;
  os << "\\beginnet{random}\n";
  for (unsigned i = 0; i < places; ++i) os << "\\place{p" << i << "}{\\name{p" << i << "} \\init{" << rng() % 2 << "}}\n";
  for (unsigned t = 0; t < trans; ++t) os << "\\transition{t" << t << "}{\\name{t" << t << "}}\n";
  unsigned arc = 0;
  auto weight = [&] { return rng() % 12 == 0 ? 0 : 1; };
  auto pt = [&](unsigned p, unsigned t, const char* type) {
    os << "\\arc{a" << arc++ << "}{\\from{p" << p << "} \\to{t" << t << "} \\weight{" << weight() << "}";
    if (type) os << " \\type{" << type << "}";
    os << "}\n";
  };
  auto tp = [&](unsigned t, unsigned p) {
    os << "\\arc{a" << arc++ << "}{\\from{t" << t << "} \\to{p" << p << "} \\weight{" << weight() << "}}\n";
  };
  for (unsigned t = 0; t < trans; ++t) {
    for (unsigned p = 0; p < places; ++p) {
      switch (rng() % 14) {
        case 0: case 1: pt(p, t, nullptr); break;
        case 2: case 3: tp(t, p); break;
        case 4: pt(p, t, nullptr), tp(t, p); break;
        case 5: pt(p, t, "readarc"); break;
        case 6: pt(p, t, "inhibitor"); break;
        case 7: pt(p, t, "resetarc"); break;
        case 8: pt(p, t, "resetarc"), tp(t, p); break;
        case 9: pt(p, t, nullptr), pt(p, t, "resetarc"); break;
        default: break;
      }
    }
  }
  os << "\\endnet\n";
  return os.str();
}

// pellund's critical checks, quietly.
bool accepted(const ptnet::PTNet& net) {
  ptnet::PTNetBasicMarking m0(net);
  ptnet::PlTrCheck a(true);
  ptnet::TrWoPrePlCheck b(true);
  ptnet::BasicSafetyCheck c(true);
  testing::internal::CaptureStderr();
  const bool ok = a.checkNet(net, m0) && b.checkNet(net, m0) && c.checkNet(net, m0);
  testing::internal::GetCapturedStderr();
  return ok;
}

using Pairs = std::set<std::pair<std::string, std::string>>;  // (transition, place)

// The explicit oracle: markings with at most one token a place, from m0
// by the net's firing rule; a firing that leaves two tokens on a place is
// recorded with its transition and place and not followed.
struct SafeSearch {
  std::set<explicitbfs::Marking> reached;
  Pairs second;
  explicit SafeSearch(const ptnet::PTNet& net) {
    explicitbfs::Explicit e(net);
    explicitbfs::Marking m0;
    for (const auto* pl : net.getPlaces()) m0.push_back(pl->getTokens());
    std::vector<explicitbfs::Marking> todo{m0};
    reached.insert(m0);
    while (!todo.empty()) {
      explicitbfs::Marking m = todo.back();
      todo.pop_back();
      for (std::size_t t = 0; t < e.trans.size(); ++t) {
        if (!e.enabled(t, m)) continue;
        const explicitbfs::Marking n = e.fire(t, m);
        bool safe = true;
        for (std::size_t p = 0; p < n.size(); ++p)
          if (n[p] > 1) {
            second.emplace(net.getTrans()[t]->getName(), net.getPlaces()[p]->getName());
            safe = false;
          }
        if (safe && reached.insert(n).second) todo.push_back(n);
      }
    }
  }
};

using zbdd_test::ZRun;

}  // namespace

TEST(SecondTokens, RandomNetsAgreeWithTheNetsFiringRule) {
  const unsigned seed = seedFromEnv();
  std::cout << "seed " << seed << "\n";
  std::mt19937 rng(seed);
  const std::string path = testing::TempDir() + "/second_tokens." + std::to_string(::getpid()) + ".apnn";
  // Both kinds of net are drawn often.
  unsigned drawn = 0, unsafe = 0;
  while (drawn < 300) {
    const std::string text = randomNet(rng);
    {
      std::ofstream f(path);
      f << text;
    }
    {
      std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(path));
      if (!accepted(*net)) continue;
    }
    ++drawn;
    for (bool noack : {false, true}) {
      for (int algo = 0; algo < 3; ++algo) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " net " + std::to_string(drawn) + " algo " +
                     std::to_string(algo) + (noack ? " noack" : " plain") + "\n" + text);
        testing::internal::CaptureStderr();
        ZRun run(path, noack ? 5 : 1, noack ? 5 : 1);
        const SafeSearch want(*run.net);
        std::unique_ptr<dd_alg::ReachAlgo<Itf>> a;
        if (algo == 0) a = std::make_unique<dd_alg::BFSReach<Itf>>(*run.itf, 10);
        if (algo == 1) a = std::make_unique<dd_alg::SatReach<Itf>>(*run.itf, 1000);
        if (algo == 2) a = std::make_unique<dd_alg::SingleFireSatReach<Itf>>(*run.itf, 1000);
        const Zbdd rs = a->fwdReach(Cfg::makeDD(ptnet::PTNetBasicMarking(*run.net), *run.net));
        Pairs got;
        for (const auto& s : ptnet_zbdd::findSecondTokens(rs, *run.net, *run.po))
          for (const auto* p : s.places) got.emplace(s.trans->getName(), p->getName());
        bool refused = false;
        try {
          ptnet_zbdd::refuseSecondTokens(rs, *run.net, *run.po);
        } catch (const exc::Exc& e) {
          refused = e.getMsg() == "Net check failed on the test:\n"
                                  "   \"check if the net is 1-bounded on its reachable markings\".\n";
        }
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(got, want.second);
        if (!noack && algo == 0 && !want.second.empty()) ++unsafe;
        EXPECT_EQ(refused, !want.second.empty());
        if (want.second.empty()) {
          // The encoding's reachability set is then the net's own.
          EXPECT_EQ(getStateNr(rs).toString(), std::to_string(want.reached.size()));
          for (const auto& m : want.reached) ASSERT_TRUE(run.member(rs, m));
        } else {
          for (const auto& [t, p] : want.second) EXPECT_NE(err.find(t + " (" + t + ")"), std::string::npos);
        }
      }
    }
  }
  EXPECT_GE(unsafe, drawn / 5);
  EXPECT_GE(drawn - unsafe, drawn / 5);
  std::remove(path.c_str());
}
