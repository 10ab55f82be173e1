// The net commands both decision-diagram probes offer, written once over a
// kind: the run over a net (orderings -p/-t by id or order file, dictionary,
// store -m, net interface) and the al, dead, reach, scc and witness
// commands. A kind names the net DD configuration, the DD, its store sizes
// and how the probe reads and defaults them.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/dd_alg/bfs_reach.hpp"
#include "modelchecker/core/dd_alg/chain_reach.hpp"
#include "modelchecker/core/dd_alg/last_set.hpp"
#include "modelchecker/core/dd_alg/sat_reach.hpp"
#include "modelchecker/core/dd_alg/scc_observers.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/witness/witness_gen.hpp"
#include "tests/probes/engine_probe/probe.hpp"

namespace probe {

template <class K>
struct NetRunOf {
  using Interface = zevrin::net_dd::ALBasedNetDDInterface<typename K::Cfg>;
  std::unique_ptr<zevrin::ptnet::PTNet> net;
  std::unique_ptr<zevrin::ptnet::PTNetBasicMarking> m0;
  std::unique_ptr<zevrin::ptnet::PlOrdering> po;
  std::unique_ptr<zevrin::ptnet::TrOrdering> to;
  std::unique_ptr<zevrin::dd::BasicDictionary> dict;
  std::unique_ptr<Interface> iface;
  // Started when the net has been read, before the orderings.
  std::unique_ptr<zevrin::aux::Timer> timer;
  Args rest;

  // With satOrder the transitions follow genSaturationTrOrder instead of -t.
  explicit NetRunOf(const Args& a, bool (*satOrder)(const Args&) = nullptr) {
    using namespace zevrin;
    if (a.empty()) throw Usage{"missing net file"};
    std::string p = "5", t = "3";
    typename K::Init init = K::defaultInit();
    for (std::size_t i = 1; i < a.size(); ++i) {
      if (a[i] == "-p" && i + 1 < a.size()) p = a[++i];
      else if (a[i] == "-t" && i + 1 < a.size()) t = a[++i];
      else if (a[i] == "-m" && i + 1 < a.size()) init = K::parseInit(a[++i]);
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
    dict.reset(K::Cfg::genDict(*po));
    K::DD::init(dict.get(), init);
    iface = std::make_unique<Interface>(*net, *po, *to);
  }
  ~NetRunOf() {
    iface.reset();
    K::DD::done();
  }
  NetRunOf(const NetRunOf&) = delete;
  NetRunOf& operator=(const NetRunOf&) = delete;

  typename K::DD initial() const { return K::Cfg::makeDD(*m0, *net); }
};

inline bool has(const Args& a, const char* flag) {
  for (const auto& x : a)
    if (x == flag) return true;
  return false;
}

inline std::string valueOf(const Args& a, const char* flag, const std::string& dflt) {
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i] == flag) return a[i + 1];
  return dflt;
}

inline unsigned algoId(const std::string& s) {
  unsigned id = unsignedArg(s);
  if (id < 1 || id > 3) throw Usage{"algorithm ids are 1-3"};
  return id;
}

// 1 BFS, 2 chaining, 3 saturation (single: single firing).
template <class Itf>
std::unique_ptr<zevrin::dd_alg::ReachAlgo<Itf>> makeAlgo(Itf& itf, unsigned id, bool single,
                                                         const std::string& period) {
  using namespace zevrin;
  const unsigned dflt = id == 3 ? 1000 : 10;
  unsigned p = period.empty() ? dflt : unsignedArg(period);
  switch (id) {
    case 1: return std::make_unique<dd_alg::BFSReach<Itf>>(itf, p);
    case 2: return std::make_unique<dd_alg::ChainReach<Itf>>(itf, p);
    case 3:
      if (single) return std::make_unique<dd_alg::SingleFireSatReach<Itf>>(itf, p);
      return std::make_unique<dd_alg::SatReach<Itf>>(itf, p);
    default: throw Usage{"algorithm ids are 1-3"};
  }
}

template <class K>
int netAL(const Args& a) {
  NetRunOf<K> run(a);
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

template <class K>
int netDead(const Args& a) {
  using DD = typename K::DD;
  NetRunOf<K> run(a);
  bool early = run.rest.size() == 1 && run.rest[0] == "--early";
  if (!run.rest.empty() && !early) throw Usage{"dead NET [-p P] [-t T] [--early]"};
  auto& itf = *run.iface;
  DD m0 = run.initial();
  std::cout << "m0: ";
  printFormula(m0, std::cout);
  std::cout << "potential dead: ";
  printFormula(itf.getPotDeadStates(), std::cout);
  if (early) {
    DD d = itf.getReachableDeadStates();
    return 0;
  }
  DD r = m0;
  for (;;) {
    DD next = unio(r, itf.img(r));
    if (equal(next, r)) break;
    r = next;
  }
  itf.setRS(r);
  std::cout << "dead: ";
  printFormula(itf.getReachableDeadStates(), std::cout);
  return 0;
}

template <class K>
int netReach(const Args& a) {
  using DD = typename K::DD;
  if (a.size() < 2) throw Usage{"reach NET ALGO [--single] [--noown] [-s PERIOD] [--stats]"};
  Args args(a.begin(), a.end());
  const unsigned id = algoId(args[1]);
  args.erase(args.begin() + 1);
  static unsigned satId;
  satId = id;
  NetRunOf<K> run(args, [](const Args& rest) { return satId == 3 && !has(rest, "--noown"); });
  auto algo = makeAlgo(*run.iface, id, has(run.rest, "--single"), valueOf(run.rest, "-s", ""));
  if (has(run.rest, "--give-up")) K::giveUpAlways();
  DD m0 = run.initial();
  const auto gcs = K::gcCount();
  DD rs = m0;
  try {
    rs = algo->fwdReach(m0);
  } catch (const zevrin::exc::Exc&) {
    // What the checkers report of the last computed set.
    std::uint32_t n = 0;
    zevrin::aux::LongInt states;
    if (zevrin::dd_alg::reportedCounts(run.iface->lastComputedSet, n, states))
      std::cout << "\nlast computed set: nodes " << n << " states " << states << "\n";
    else
      std::cout << "\nlast computed set: none counted\n";
    throw;
  }
  double secs = run.timer->seconds();
  // A collection report has no line feed; the report starts on a new line.
  if (K::gcCount() != gcs) std::cout << "\n";
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::cout << "states " << getStateNr(rs) << "\n";
  std::cout << "nodes " << getNodeNr(rs) << "\n";
  std::cout << "peak " << K::peakNodes() << "\n";
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", secs);
  std::cout << "time " << t << "\n";
  std::cout << "rss " << ru.ru_maxrss << "\n";
  if (has(run.rest, "--stats")) DD::printStatistics(std::cout);
  return 0;
}

template <class K>
int netScc(const Args& a) {
  using namespace zevrin;
  using Itf = typename NetRunOf<K>::Interface;
  NetRunOf<K> run(a);
  auto algo = makeAlgo(*run.iface, algoId(valueOf(run.rest, "-a", "3")), false, "");
  Itf& itf = *run.iface;
  typename K::DD rs = algo->fwdReach(run.initial());
  itf.setRS(rs);
  dd_alg::TerSCCDecomposer<Itf> dec;
  dd_alg::BasicSCCObserver<Itf> basic(std::cout);
  dd_alg::RevSCCObserver<Itf> rev;
  dd_alg::LivenessSCCObserver<Itf> live(itf, has(run.rest, "--all"));
  dec.registerObserver(&basic);
  dec.registerObserver(&rev);
  dec.registerObserver(&live);
  dec.decompose(rs, *algo);
  std::cout << "\n" << (rev.isReversible() ? "reversible" : "not reversible") << "\n"
            << (live.isLive() ? "live" : "not live") << "\n";
  return 0;
}

template <class K>
int netWitness(const Args& a) {
  using namespace zevrin;
  using Itf = typename NetRunOf<K>::Interface;
  NetRunOf<K> run(a);
  auto algo = makeAlgo(*run.iface, algoId(valueOf(run.rest, "-a", "3")), false, "");
  Itf& itf = *run.iface;
  typename K::DD m0 = run.initial();
  typename K::DD rs = algo->fwdReach(m0);
  itf.setRS(rs);
  witness::BasicEUWitnessGen<Itf, const ptnet::Trans*> gen(itf, m0, rs, itf.getReachableDeadStates());
  std::cout << gen.getWitness();
  return 0;
}

}  // namespace probe
