// What the two reachability drivers of P/T nets have in common: the net
// checks every run makes, the orderings, reachability algorithms and the
// dead-state, reversibility and terminal-component analyses they offer, and
// the program frame (banner, handler, failures and exit status). A driver
// adds its decision-diagram presets, its extra checks and analyses and its
// formula reader.
#pragma once

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/deep_stack.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/checks.hpp"
#include "modelchecker/front/process/rs_analysis.hpp"

namespace zevrin::process {

template <class Cfg>
class PTNetRSDriver : public RSBasedAnalysis<Cfg> {
  using Base = RSBasedAnalysis<Cfg>;

 protected:
  using typename Base::Analysis;
  using typename Base::AlgoGen;
  using typename Base::AlgoOption;
  using typename Base::Marking;
  using typename Base::Net;
  using typename Base::NetDD;
  using typename Base::PlMaker;
  using typename Base::PlOption;
  using typename Base::TrMaker;
  using typename Base::TrOption;

  Net* readNet(const std::string& file) const override { return ptnet::parseAPNN(file); }

  // The first two checks stop the run, the next two only report; a driver
  // appends its own after them.
  virtual void addExtraChecks(ptnet::PTNetCheckManager&) const {}
  void checkNet(const Net& net, const Marking& m0) const override {
    ptnet::PTNetCheckManager m;
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::PlTrCheck(true)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::TrWoPrePlCheck(true)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::AtLeastOneTrEnCheck(false)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::NeverFireTrCheck(false)));
    addExtraChecks(m);
    m.checkNet(net, m0);
  }

  void addTrOrderAlgos(TrOption& o) const override {
    o.add(aux::Sh_ptr<TrMaker>(new options::PlainTrOrderMaker("1")), false);
    o.add(aux::Sh_ptr<TrMaker>(new options::RandomTrOrderMaker("2")), false);
    o.add(aux::Sh_ptr<TrMaker>(new options::NoackTrOrderMaker("3")), true);
    o.add(aux::Sh_ptr<TrMaker>(new options::NoackTrOrderMaker2("4")), false);
    o.add(aux::Sh_ptr<TrMaker>(new options::SatTrOrderMaker("5")), false);
    o.add(aux::Sh_ptr<TrMaker>(new options::ReadTrOrderMaker("6")), false);
  }

  void addPlOrderAlgos(PlOption& o) const override {
    o.add(aux::Sh_ptr<PlMaker>(new options::PlainPlOrderMaker("1")), false);
    o.add(aux::Sh_ptr<PlMaker>(new options::RevPlOrderMaker("2")), false);
    o.add(aux::Sh_ptr<PlMaker>(new options::RandomPlOrderMaker("3")), false);
    o.add(aux::Sh_ptr<PlMaker>(new options::NoackPlOrderMaker("4")), false);
    o.add(aux::Sh_ptr<PlMaker>(new options::NoackPlOrderMaker2("5")), true);
    o.add(aux::Sh_ptr<PlMaker>(new options::TrOBasedPlOrderMaker("6")), false);
    o.add(aux::Sh_ptr<PlMaker>(new options::ReadPlOrderMaker("7")), false);
  }

  static void addAlgos(AlgoOption& o, const char* prefix) {
    const std::string p = prefix;
    o.add(aux::Sh_ptr<AlgoGen>(new options::RAlgBFS<NetDD>("1", 10)), false);
    o.add(aux::Sh_ptr<AlgoGen>(new options::RAlgChain<NetDD>("2", 10)), false);
    o.add(aux::Sh_ptr<AlgoGen>(new options::RAlgSat<NetDD>("3", 1000, p + "sat-rs-noown", p + "sat-single")), true);
  }
  void addReachAlgos(AlgoOption& o) const override { addAlgos(o, ""); }
  void addCTLReachAlgos(AlgoOption& o) const override { addAlgos(o, "ctl-"); }

  // Dead states, reversibility and terminal components, in this order.
  static void addStateAnalyses(std::vector<aux::Sh_ptr<Analysis>>& v) {
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDCheckDead<NetDD>(
        "dead-check", "Dead-states", "file to write dead states", "Dead-trace", "file to write a trace to dead states")));
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDCheckRev<NetDD>("rev-check")));
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDAnalyzeTerSCCs<NetDD>(
        "terminal-sccs", "enum-term-sccs", "tsccs-rev-check", "live-net-check", "Live-trans", "Not-live-trans")));
  }
};

// Memory ran out: what for and the limit, on the standard error stream.
inline void outOfMemory() {
  std::cout.flush();
  std::cerr << "\n" << aux::notEnoughMemoryText() << "\n\n";
}

// The program around a driver: the banner (name in capitals, build, what it
// analyses), the command line echoed, the run, and exit status 1 after a
// failure.
template <class Driver>
int runPTNetDriver(int argc, char** argv, const char* name, const char* build, const char* what) {
  aux::AutoTimer total(std::cout, "", "\ntotal processing time: ", "\n\n");
  registerCtrlCHandler();
  // The run goes on a stack large enough for the deepest nets and formulas
  // (deep_stack.hpp); an exit from a failure ends the process from there.
  return aux::runOnDeepStack([&]() -> int {
    try {
      MESSAGE("\n%s rev. %s (build: %s)\n", name, "8M", build);
      MESSAGE("%s\n", what);
      MESSAGE("Corvane model checker\n");
      MESSAGE("called as: ");
      for (int i = 0; i < argc; ++i) MESSAGE("%s ", argv[i]);
      MESSAGE("\n\n");
      Driver analysis;
      return analysis.doProcess(argc, argv);
    } catch (const exc::NoFreeExc& e) {
      // A store the system refused memory to grow is short of memory, not
      // of the nodes its preset allows.
      if (aux::memoryWasRefused())
        outOfMemory();
      else
        std::cerr << e << "\n";
      std::exit(1);
    } catch (const exc::Exc& e) {
      std::cerr << e << "\n";
      // A store the system refused its tables: its "Out of memory" says
      // which limit.
      if (aux::memoryWasRefused()) outOfMemory();
      std::exit(1);
    } catch (const std::bad_alloc&) {
      outOfMemory();
      std::exit(1);
    } catch (...) {
      std::cerr << "An unexpected error occured\n\n";
      std::exit(1);
    }
  });
}

}  // namespace zevrin::process
