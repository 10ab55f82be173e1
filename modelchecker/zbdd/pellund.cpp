// pellund: reachability-based analysis of 1-bounded P/T nets with
// zero-suppressed BDDs. The build configuration binds the driver to the
// ZBDD store and boolean-logic atoms; it refuses nets that are not safe by
// construction and offers its memory presets, orderings, algorithms and
// net analyses.
#define ZV_SRC "zbdd/pellund"
#include <cstdlib>
#include <iostream>

#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/checks.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "modelchecker/zbdd/zbdd.hpp"
#include "modelchecker/zbdd/zbdd_bl.hpp"
#include "modelchecker/front/process/rs_analysis.hpp"

#ifndef PELLUND_BUILD
#define PELLUND_BUILD "local"
#endif

namespace zevrin::options {
template <>
struct DDInitOf<zbdd::Zbdd> {
  using type = zbdd::ZbddInit;
};
}  // namespace zevrin::options

namespace {

using namespace zevrin;

struct RSBasedPTNetZbddCfg {
  using Net = ptnet::PTNet;
  using Marking = ptnet::PTNetBasicMarking;
  using PlOrdering = ptnet::PlOrdering;
  using TrOrdering = ptnet::TrOrdering;
  using DD = zbdd::Zbdd;
  using NetDDConfig = ptnet_zbdd::PTNetZbddConfig;
  using NetDD = net_dd::ALBasedNetDDInterface<NetDDConfig>;
  using Dict = dd::DDDictionary;
  using Atom = bl::BLFormula;
};

class ZbddRSBased : public process::RSBasedAnalysis<RSBasedPTNetZbddCfg> {
  using Base = process::RSBasedAnalysis<RSBasedPTNetZbddCfg>;
  using NetDD = RSBasedPTNetZbddCfg::NetDD;

 protected:
  Net* readNet(const std::string& file) const override { return ptnet::parseAPNN(file); }

  // The first two checks stop the run, the next two only report; a net
  // that is not safe by construction stops it too.
  void checkNet(const Net& net, const Marking& m0) const override {
    ptnet::PTNetCheckManager m;
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::PlTrCheck(true)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::TrWoPrePlCheck(true)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::AtLeastOneTrEnCheck(false)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::NeverFireTrCheck(false)));
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::BasicSafetyCheck(true)));
    m.checkNet(net, m0);
  }

  void addInitParams(InitOption& o) const override {
    struct Preset {
      const char* id;
      const char* name;
      zbdd::ZbddInit init;
    };
    static const Preset presets[] = {
        {"0", "small", {1000000, 19, 15, 8, 8, 10}},
        {"1", "medium", {2000000, 21, 21, 19, 10, 17}},
        {"2", "large", {4000000, 21, 21, 19, 10, 17}},
        {"3", "xlarge", {8000000, 22, 22, 20, 13, 18}},
        {"4", "xxlarge", {16000000, 23, 23, 21, 14, 19}},
        {"5", "xxxlarge", {120000000, 25, 25, 23, 15, 20}},
    };
    for (const Preset& p : presets)
      o.add(aux::Sh_ptr<InitParams>(new InitParams(p.init, p.id, p.name)), std::string(p.id) == "2");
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

  // No maximal-token analysis: every place holds at most one token.
  void addDDAnalysisOpts(std::vector<aux::Sh_ptr<Analysis>>& v) const override {
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDCheckDead<NetDD>(
        "dead-check", "Dead-states", "file to write dead states", "Dead-trace", "file to write a trace to dead states")));
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDCheckRev<NetDD>("rev-check")));
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDAnalyzeTerSCCs<NetDD>(
        "terminal-sccs", "enum-term-sccs", "tsccs-rev-check", "live-net-check", "Live-trans", "Not-live-trans")));
  }

  void readCTL(const std::string& file, std::list<CTL>& formulas) const override {
    ctl_bl::parseCTLFile(file.c_str(), formulas);
  }
};

}  // namespace

int main(int argc, char** argv) {
  aux::AutoTimer total(std::cout, "", "\ntotal processing time: ", "\n\n");
  registerCtrlCHandler();
  int status = 0;
  try {
    MESSAGE("\nPELLUND rev. %s (build: %s)\n", "8M", PELLUND_BUILD);
    MESSAGE("Reachability-based analysis of 1-bounded P/T nets with ZBDDs\n");
    MESSAGE("Corvane model checker\n");
    MESSAGE("called as: ");
    for (int i = 0; i < argc; ++i) MESSAGE("%s ", argv[i]);
    MESSAGE("\n\n");
    ZbddRSBased analysis;
    status = analysis.doProcess(argc, argv);
  } catch (const exc::Exc& e) {
    std::cerr << e << "\n";
    std::exit(1);
  } catch (...) {
    std::cerr << "An unexpected error occured\n\n";
    std::exit(1);
  }
  return status;
}
