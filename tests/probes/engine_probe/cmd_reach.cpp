// Reachability, terminal SCCs and witnesses on a net.
#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/chain_reach.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/dd_alg/scc_observers.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/witness/witness_gen.hpp"
#include "tests/probes/engine_probe/net_run.hpp"

using namespace zevrin;

namespace probe {

namespace {

using Algo = dd_alg::ReachAlgo<Interface>;

bool has(const Args& a, const char* flag) {
  for (const auto& x : a)
    if (x == flag) return true;
  return false;
}

std::string valueOf(const Args& a, const char* flag, const std::string& dflt) {
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i] == flag) return a[i + 1];
  return dflt;
}

// 1 BFS, 2 chaining, 3 saturation (--single: single firing).
std::unique_ptr<Algo> makeAlgo(Interface& itf, unsigned id, bool single, const std::string& period) {
  const unsigned dflt = id == 3 ? 1000 : 10;
  unsigned p = period.empty() ? dflt : unsignedArg(period);
  switch (id) {
    case 1: return std::make_unique<dd_alg::BFSReach<Interface>>(itf, p);
    case 2: return std::make_unique<dd_alg::ChainReach<Interface>>(itf, p);
    case 3:
      if (single) return std::make_unique<dd_alg::SingleFireSatReach<Interface>>(itf, p);
      return std::make_unique<dd_alg::SatReach<Interface>>(itf, p);
    default: throw Usage{"algorithm ids are 1-3"};
  }
}

unsigned algoId(const std::string& s) {
  unsigned id = unsignedArg(s);
  if (id < 1 || id > 3) throw Usage{"algorithm ids are 1-3"};
  return id;
}

}  // namespace

int cmdReach(const Args& a) {
  if (a.size() < 2) throw Usage{"reach NET ALGO [--single] [--noown] [-s PERIOD] [--stats]"};
  Args args(a.begin(), a.end());
  const unsigned id = algoId(args[1]);
  args.erase(args.begin() + 1);
  static unsigned satId;
  satId = id;
  NetRun run(args, [](const Args& rest) { return satId == 3 && !has(rest, "--noown"); });
  auto algo = makeAlgo(*run.iface, id, has(run.rest, "--single"), valueOf(run.rest, "-s", ""));
  idd::Idd m0 = ptnet_idd::PTNetIddConfig::makeDD(*run.m0, *run.net);
  idd::Idd rs = algo->fwdReach(m0);
  double secs = run.timer->seconds();
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::cout << "states " << idd::getStateNr(rs) << "\n";
  std::cout << "nodes " << idd::getNodeNr(rs) << "\n";
  std::cout << "peak " << idd::Store::peakNodes() << "\n";
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", secs);
  std::cout << "time " << t << "\n";
  std::cout << "rss " << ru.ru_maxrss << "\n";
  if (has(run.rest, "--stats")) idd::Idd::printStatistics(std::cout);
  return 0;
}

int cmdScc(const Args& a) {
  NetRun run(a);
  auto algo = makeAlgo(*run.iface, algoId(valueOf(run.rest, "-a", "3")), false, "");
  Interface& itf = *run.iface;
  idd::Idd rs = algo->fwdReach(ptnet_idd::PTNetIddConfig::makeDD(*run.m0, *run.net));
  itf.setRS(rs);
  dd_alg::TerSCCDecomposer<Interface> dec;
  dd_alg::BasicSCCObserver<Interface> basic(std::cout);
  dd_alg::RevSCCObserver<Interface> rev;
  dd_alg::LivenessSCCObserver<Interface> live(itf, has(run.rest, "--all"));
  dec.registerObserver(&basic);
  dec.registerObserver(&rev);
  dec.registerObserver(&live);
  dec.decompose(rs, *algo);
  std::cout << "\n" << (rev.isReversible() ? "reversible" : "not reversible") << "\n"
            << (live.isLive() ? "live" : "not live") << "\n";
  return 0;
}

int cmdWitness(const Args& a) {
  NetRun run(a);
  auto algo = makeAlgo(*run.iface, algoId(valueOf(run.rest, "-a", "3")), false, "");
  Interface& itf = *run.iface;
  idd::Idd m0 = ptnet_idd::PTNetIddConfig::makeDD(*run.m0, *run.net);
  idd::Idd rs = algo->fwdReach(m0);
  itf.setRS(rs);
  witness::BasicEUWitnessGen<Interface, const ptnet::Trans*> gen(itf, m0, rs, itf.getReachableDeadStates());
  std::cout << gen.getWitness();
  return 0;
}

}  // namespace probe
