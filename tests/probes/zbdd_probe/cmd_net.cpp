// Net commands on ZBDDs: action lists, dead states, reachability, terminal
// components and witnesses.
#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/chain_reach.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/dd_alg/scc_observers.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/witness/witness_gen.hpp"
#include "tests/probes/zbdd_probe/zprobe.hpp"

using namespace zevrin;

namespace probe {

using Cfg = ptnet_zbdd::PTNetZbddConfig;

ZNetRun::ZNetRun(const Args& a, bool (*satOrder)(const Args&)) {
  if (a.empty()) throw Usage{"missing net file"};
  std::string p = "5", t = "3";
  zbdd::ZbddInit init = smallZPreset();
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "-p" && i + 1 < a.size()) p = a[++i];
    else if (a[i] == "-t" && i + 1 < a.size()) t = a[++i];
    else if (a[i] == "-m" && i + 1 < a.size()) init = parseZInit(a[++i]);
    else rest.push_back(a[i]);
  }
  const bool own = satOrder && satOrder(rest);
  net.reset(ptnet::parseAPNN(a[0]));
  timer = std::make_unique<aux::Timer>();
  m0 = std::make_unique<ptnet::PTNetBasicMarking>(*net);
  auto isId = [](const std::string& s, char hi) { return s.size() == 1 && s[0] >= '1' && s[0] <= hi; };
  bool pNeedsT = p == "6", tNeedsP = own || t == "5";
  if (pNeedsT && tNeedsP) throw Usage{"place order 6 and transition order 5 need each other"};
  auto makeP = [&](const ptnet::TrOrdering* tro) {
    po = isId(p, '6') ? makePlOrder(*net, p[0] - '0', tro)
                      : std::unique_ptr<ptnet::PlOrdering>(ptnet::readPlOrder(p, *net));
  };
  auto makeT = [&](const ptnet::PlOrdering* plo) {
    if (own)
      to.reset(ptnet::genSaturationTrOrder(*net, *plo));
    else
      to = isId(t, '5') ? makeTrOrder(*net, t[0] - '0', *m0, plo)
                        : std::unique_ptr<ptnet::TrOrdering>(ptnet::readTrOrder(t, *net));
  };
  if (pNeedsT) {
    makeT(nullptr);
    makeP(to.get());
  } else {
    makeP(nullptr);
    makeT(po.get());
  }
  dict.reset(Cfg::genDict(*po));
  zbdd::Zbdd::init(dict.get(), init);
  iface = std::make_unique<ZInterface>(*net, *po, *to);
}

ZNetRun::~ZNetRun() {
  iface.reset();
  zbdd::Zbdd::done();
}

namespace {

using Algo = dd_alg::ReachAlgo<ZInterface>;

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
std::unique_ptr<Algo> makeAlgo(ZInterface& itf, unsigned id, bool single, const std::string& period) {
  const unsigned dflt = id == 3 ? 1000 : 10;
  unsigned p = period.empty() ? dflt : unsignedArg(period);
  switch (id) {
    case 1: return std::make_unique<dd_alg::BFSReach<ZInterface>>(itf, p);
    case 2: return std::make_unique<dd_alg::ChainReach<ZInterface>>(itf, p);
    case 3:
      if (single) return std::make_unique<dd_alg::SingleFireSatReach<ZInterface>>(itf, p);
      return std::make_unique<dd_alg::SatReach<ZInterface>>(itf, p);
    default: throw Usage{"algorithm ids are 1-3"};
  }
}

unsigned algoId(const std::string& s) {
  unsigned id = unsignedArg(s);
  if (id < 1 || id > 3) throw Usage{"algorithm ids are 1-3"};
  return id;
}

}  // namespace

int zAL(const Args& a) {
  ZNetRun run(a);
  if (!run.rest.empty()) throw Usage{"al NET [-p P] [-t T]"};
  for (std::uint32_t i = 0; i < run.iface->getTrNr(); ++i) {
    const auto& rec = run.iface->getRecord(i);
    rec.trans->infoOutput(std::cout);
    std::cout << "\n";
    if (rec.al->neverFires()) std::cout << "enables nothing\n";
    for (std::uint32_t k = 0; k < rec.al->size(); ++k) (*rec.al)[k].output(std::cout);
  }
  return 0;
}

int zDead(const Args& a) {
  ZNetRun run(a);
  bool early = run.rest.size() == 1 && run.rest[0] == "--early";
  if (!run.rest.empty() && !early) throw Usage{"dead NET [-p P] [-t T] [--early]"};
  ZInterface& itf = *run.iface;
  zbdd::Zbdd m0 = Cfg::makeDD(*run.m0, *run.net);
  std::cout << "m0: ";
  zbdd::printFormula(m0, std::cout);
  std::cout << "potential dead: ";
  zbdd::printFormula(itf.getPotDeadStates(), std::cout);
  if (early) {
    zbdd::Zbdd d = itf.getReachableDeadStates();
    return 0;
  }
  zbdd::Zbdd r = m0;
  for (;;) {
    zbdd::Zbdd next = zbdd::unio(r, itf.img(r));
    if (zbdd::equal(next, r)) break;
    r = next;
  }
  itf.setRS(r);
  std::cout << "dead: ";
  zbdd::printFormula(itf.getReachableDeadStates(), std::cout);
  return 0;
}

int zReach(const Args& a) {
  if (a.size() < 2) throw Usage{"reach NET ALGO [--single] [--noown] [-s PERIOD] [--stats]"};
  Args args(a.begin(), a.end());
  const unsigned id = algoId(args[1]);
  args.erase(args.begin() + 1);
  static unsigned satId;
  satId = id;
  ZNetRun run(args, [](const Args& rest) { return satId == 3 && !has(rest, "--noown"); });
  auto algo = makeAlgo(*run.iface, id, has(run.rest, "--single"), valueOf(run.rest, "-s", ""));
  zbdd::Zbdd m0 = Cfg::makeDD(*run.m0, *run.net);
  const std::uint64_t gcs = zbdd::Zbdd::getGcNr();
  zbdd::Zbdd rs = algo->fwdReach(m0);
  double secs = run.timer->seconds();
  // The collection report has no line feed; the report starts on a new line.
  if (zbdd::Zbdd::getGcNr() != gcs) std::cout << "\n";
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::cout << "states " << zbdd::getStateNr(rs) << "\n";
  std::cout << "nodes " << zbdd::getNodeNr(rs) << "\n";
  std::cout << "peak " << zbdd::Zbdd::peakNodes() << "\n";
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", secs);
  std::cout << "time " << t << "\n";
  std::cout << "rss " << ru.ru_maxrss << "\n";
  if (has(run.rest, "--stats")) zbdd::Zbdd::printStatistics(std::cout);
  return 0;
}

int zScc(const Args& a) {
  ZNetRun run(a);
  auto algo = makeAlgo(*run.iface, algoId(valueOf(run.rest, "-a", "3")), false, "");
  ZInterface& itf = *run.iface;
  zbdd::Zbdd rs = algo->fwdReach(Cfg::makeDD(*run.m0, *run.net));
  itf.setRS(rs);
  dd_alg::TerSCCDecomposer<ZInterface> dec;
  dd_alg::BasicSCCObserver<ZInterface> basic(std::cout);
  dd_alg::RevSCCObserver<ZInterface> rev;
  dd_alg::LivenessSCCObserver<ZInterface> live(itf, has(run.rest, "--all"));
  dec.registerObserver(&basic);
  dec.registerObserver(&rev);
  dec.registerObserver(&live);
  dec.decompose(rs, *algo);
  std::cout << "\n" << (rev.isReversible() ? "reversible" : "not reversible") << "\n"
            << (live.isLive() ? "live" : "not live") << "\n";
  return 0;
}

int zWitness(const Args& a) {
  ZNetRun run(a);
  auto algo = makeAlgo(*run.iface, algoId(valueOf(run.rest, "-a", "3")), false, "");
  ZInterface& itf = *run.iface;
  zbdd::Zbdd m0 = Cfg::makeDD(*run.m0, *run.net);
  zbdd::Zbdd rs = algo->fwdReach(m0);
  itf.setRS(rs);
  witness::BasicEUWitnessGen<ZInterface, const ptnet::Trans*> gen(itf, m0, rs, itf.getReachableDeadStates());
  std::cout << gen.getWitness();
  return 0;
}

}  // namespace probe
