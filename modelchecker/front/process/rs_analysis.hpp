// The analysis driver of the model checkers: one run from the command line
// through the reachability set, the selected net analyses and the CTL model
// checking. A build configuration type names the net, marking, ordering,
// decision-diagram and atom types; a concrete subclass supplies the net
// reader, the formula reader, the net checks, the alternatives of the
// choice options and the analyses.
#pragma once

#include <cstdlib>
#include <iostream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/auxi/ordering.hpp"
#include "modelchecker/core/auxi/sh_ptr.hpp"
#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/dd_alg/last_set.hpp"
#include "modelchecker/core/longint/longint.hpp"
#include "modelchecker/front/ctl/ctl_checker.hpp"
#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/options/dd_analysis.hpp"
#include "modelchecker/front/options/one_of.hpp"
#include "modelchecker/front/options/option.hpp"
#include "modelchecker/front/options/order_makers.hpp"
#include "modelchecker/front/options/reach_gens.hpp"

namespace zevrin::process {

// Exit statuses of a run that ended without an exception.
enum RunStatus : int {
  RUN_DONE = 0,  // computed, or only help and explanations were asked for
  RUN_USAGE = 2  // a command-line problem stopped the run before computing
};

template <class Cfg>
class RSBasedAnalysis {
 public:
  using Net = typename Cfg::Net;
  using Marking = typename Cfg::Marking;
  using PlOrd = typename Cfg::PlOrdering;
  using TrOrd = typename Cfg::TrOrdering;
  using DD = typename Cfg::DD;
  using NetDDConfig = typename Cfg::NetDDConfig;
  using NetDD = typename Cfg::NetDD;
  using Dict = typename Cfg::Dict;
  using Atom = typename Cfg::Atom;
  using CTL = ctl::CTLFormula<Atom>;
  using Analysis = options::DDAnalysisOption<NetDD>;
  using Checker = ctl::CtlModelChecker<NetDD, Atom>;

  using TrMaker = options::TransOrderMaker<Net, PlOrd, TrOrd, Marking>;
  using PlMaker = options::PlaceOrderMaker<Net, PlOrd, TrOrd, Marking>;
  using AlgoGen = options::ReachAlgoGen<NetDD>;
  using InitParams = options::DDInitParams<DD>;
  using InitOption = options::OneOfOption<aux::Sh_ptr<InitParams>, false>;
  using TrOption = options::OneOfOption<aux::Sh_ptr<TrMaker>, true>;
  using PlOption = options::OneOfOption<aux::Sh_ptr<PlMaker>, true>;
  using AlgoOption = options::OneOfOption<aux::Sh_ptr<AlgoGen>, true>;

  RSBasedAnalysis()
      : rs_(NetDDConfig::emptySet()), init_(NetDDConfig::emptySet()),
        help_("help", "show help", false, ""),
        sortedHelp_("Help", "show lexicographically sorted options", false, ""),
        explainSet_("explain-set", "explain explicitly set options", false, ""),
        netFile_("net-file", "input net file"),
        initialFile_("initial-file", "file containing a formula describing the initial marking(s)"),
        useReadInitial_("use-read-initial",
                        "enable usage of the read initial marking(s) in the\ncomputation of the place ordering", false,
                        ""),
        memory_("memory-dd", "memory requirements selection"),
        trOrder_("trans-order", "transition ordering algorithm"),
        trOrderWrite_("Torder-write", "file to write transition ordering"),
        plOrder_("place-order", "place ordering algorithm"),
        plOrderWrite_("Porder-write", "file to write place ordering"),
        rsAlgo_("rs-algorithm", "reachability algorithm"),
        showIt_("show-it", "show current statistics after n iterations"),
        ctlFile_("Ctl-file", "file containing ctl formulas"),
        ctlAlgo_("ctl-rs-algorithm", "ctl reachability algorithm"),
        ctlShowIt_("ctl-show-it", "show current ctl statistics after n iterations"),
        dotFile_("dotFile", "export of the DD representing RS to dot") {}

  virtual ~RSBasedAnalysis() {
    net_.reset();
    m0_.reset();
    po_.reset();
    to_.reset();
    dict_.reset();
  }
  RSBasedAnalysis(const RSBasedAnalysis&) = delete;
  RSBasedAnalysis& operator=(const RSBasedAnalysis&) = delete;

  // The whole run; the result is a RunStatus.
  int doProcess(int argc, char** argv) {
    options::OptionsRegistry reg;
    reg.registerOption(&netFile_);
    required_.push_back(&netFile_);
    addInitParams(memory_);
    registerChoice(reg, memory_);
    reg.registerOption(&initialFile_);
    addTrOrderAlgos(trOrder_);
    registerChoice(reg, trOrder_);
    reg.registerOption(&trOrderWrite_);
    addPlOrderAlgos(plOrder_);
    registerChoice(reg, plOrder_);
    reg.registerOption(&plOrderWrite_);
    reg.registerOption(&useReadInitial_);
    addReachAlgos(rsAlgo_);
    registerChoice(reg, rsAlgo_);
    reg.registerOption(&showIt_);
    addDDAnalysisOpts(analyses_);
    for (const aux::Sh_ptr<Analysis>& a : analyses_) {
      reg.registerOption(a.get());
      checks_.push_back(a.get());
    }
    reg.registerOption(&ctlFile_);
    reg.registerOption(&ctlShowIt_);
    addCTLReachAlgos(ctlAlgo_);
    registerChoice(reg, ctlAlgo_);
    reg.registerOption(&explainSet_);
    reg.registerOption(&help_);
    reg.registerOption(&sortedHelp_);
    reg.registerOption(&dotFile_);

    reg.parse(argc, argv, std::cerr);

    if (explainSet_.getValue()) {
      std::cout << "explicitly set options:\n";
      reg.explainSetOpts(std::cout);
    }

    // Help and explanations succeed; a faulty command line does not.
    const int helpStatus = reg.errorDetected() || reg.repeatDetected() ? RUN_USAGE : RUN_DONE;
    if (sortedHelp_.getValue()) {
      std::cerr << "\n";
      reg.outputSortedHelp(std::cerr);
      return helpStatus;
    }
    if (help_.getValue() || reg.errorDetected()) {
      std::cerr << "\n";
      reg.outputHelp(std::cerr);
      return helpStatus;
    }
    if (reg.explainRequested()) {
      reg.outputHelpOnUsage(std::cerr);
      return helpStatus;
    }

    std::vector<options::Option*> missing;
    bool ok = true;
    for (options::Option* o : checks_)
      if (!o->onCheck(std::cerr, missing)) ok = false;
    for (options::Option* o : required_)
      if (!o->hasValue()) missing.push_back(o);
    if (!missing.empty()) {
      std::cerr << "\nThe following options must be additionally specified:\n";
      options::outputOptions(missing, std::cerr);
      std::cerr << "\n\n";
      ok = false;
    }
    if (!ok) return RUN_USAGE;

    // Each step is named for the report of memory running out.
    {
      aux::MemoryStep step("reading the net");
      net_.reset(readNet(netFile_.getValue()));
      m0_ = std::make_unique<Marking>(*net_);
    }
    {
      aux::MemoryStep step("the net checks");
      aux::AutoTimer t(std::cout, "", "net check time: ", "\n\n");
      checkNet(*net_, *m0_);
    }

    bool compatible = true;
    {
      aux::MemoryStep step("the place and transition orderings");
      aux::AutoTimer t(std::cout, "", "place and transition orderings generation:", "\n\n");
      aux::Sh_ptr<PlMaker> p = plOrder_.getValue();
      aux::Sh_ptr<TrMaker> tr = trOrder_.getValue();
      if (p->requiresTrOrder() && tr->requiresPlOrder()) {
        std::cerr << "--" << plOrder_.getShortcut() << "=" << p->getId() << "  and --" << trOrder_.getShortcut()
                  << "=" << tr->getId() << " are not compatible!\n\n";
        compatible = false;
      } else if (!p->requiresTrOrder()) {
        po_.reset(p->genOrder(*net_, m0_.get(), nullptr));
        to_.reset(tr->genOrder(*net_, m0_.get(), po_.get()));
      } else {
        to_.reset(tr->genOrder(*net_, m0_.get(), nullptr));
        po_.reset(p->genOrder(*net_, m0_.get(), to_.get()));
      }
    }
    if (!compatible) return RUN_USAGE;

    if (plOrderWrite_.hasValue())
      aux::outputToFile(plOrderWrite_.getValue(), aux::MembOut<PlOrd>(*po_, &PlOrd::outputNames));
    if (trOrderWrite_.hasValue())
      aux::outputToFile(trOrderWrite_.getValue(), aux::MembOut<TrOrd>(*to_, &TrOrd::outputNames));

    {
      aux::MemoryStep step("the decision-diagram store");
      dict_.reset(NetDDConfig::genDict(*po_));
      aux::AutoTimer t(std::cout, "", "init dd package: ", "\n\n");
      // The listed presets stay as they are; small tables get a floor.
      DD::init(dict_.get(), options::floored(memory_.getValue()->params));
    }
    {
      aux::MemoryStep step("the initial marking");
      init_ = NetDDConfig::makeDD(*m0_, *net_);
    }

    if (ctlFile_.hasValue()) {
      aux::MemoryStep step("reading the ctl file");
      try {
        readCTL(ctlFile_.getValue(), formulas_);
      } catch (const exc::ParseExc& e) {
        std::cout.flush();
        std::cerr << "\nerror parsing the ctl file '" << ctlFile_.getValue() << "': " << e.getMsg() << "\n\n";
        std::exit(1);
      }
      // A pre-walk: unknown places and forward operators are reported once,
      // and the walk stops at the first such formula.
      for (const CTL& f : formulas_) {
        if (!Checker::namesCheck_(f, std::cout)) break;
        if (ctl::hasFwdOp(f)) {
          std::cout << "forward operators are not supported in this version\n";
          break;
        }
      }
    }

    if (!lastCheck()) return RUN_USAGE;
    generateRS();
    if (dotFile_.hasValue()) {
      aux::MemoryStep step("the dot file of the reachability set");
      writeDot(dotFile_.getValue(), rs_);
    }
    if (ctlFile_.hasValue()) {
      aux::MemoryStep step("the ctl model checking");
      modelChecking();
    }
    aux::MemoryStep step("the store statistics");
    DD::printStatistics(std::cout);
    DD::done();
    return RUN_DONE;
  }

  // The reachability set with the chosen algorithm, then handed to the net
  // interface.
  void generateRS() {
    // The transitions' relations and the algorithm's tables are part of it.
    aux::MemoryStep step("the reachability set");
    aux::Sh_ptr<AlgoGen> g = rsAlgo_.getValue();
    aux::Sh_ptr<TrOrd> own;
    if (g->hasOwnTrOrdering()) own = g->calcTransOrdering(*net_, *po_, *to_);
    NetDD itf(*net_, *po_, own ? *own : *to_);
    const unsigned interval =
        showIt_.hasValue() ? static_cast<unsigned>(showIt_.getValue()) : g->getDefaultInterval();
    std::unique_ptr<typename AlgoGen::Algo> algo(g->getReachAlgorithm(itf, interval));
    {
      try {
        aux::AutoTimer t(std::cout, "", "\nRS generation: ", "\n\n");
        rs_ = algo->fwdReach(init_);
      } catch (...) {
        writeSet("last computed set", itf.lastComputedSet);
        throw;
      }
      {
        aux::MemoryStep check("the check of the reachability set");
        checkRS(itf, rs_);
      }
      writeSet("reachability set", rs_);
      itf.setRS(rs_);
    }
    for (const aux::Sh_ptr<Analysis>& a : analyses_) {
      if (!a->isSelected()) continue;
      aux::MemoryStep step("the analysis \"" + a->getDesc() + "\"");
      aux::AutoTimer t(std::cout, "", a->getDesc() + ": ", "\n\n");
      a->analyze(init_, rs_, *algo, std::cout);
    }
  }

  // The formulas checked on the reachability set with the CTL algorithm.
  void modelChecking() {
    aux::Sh_ptr<AlgoGen> g = ctlAlgo_.getValue();
    aux::Sh_ptr<TrOrd> own;
    if (g->hasOwnTrOrdering()) own = g->calcTransOrdering(*net_, *po_, *to_);
    NetDD itf(*net_, *po_, own ? *own : *to_);
    const unsigned interval =
        ctlShowIt_.hasValue() ? static_cast<unsigned>(ctlShowIt_.getValue()) : g->getDefaultInterval();
    std::unique_ptr<typename AlgoGen::Algo> algo(g->getReachAlgorithm(itf, interval));
    itf.setRS(rs_);
    Checker checker(init_, rs_, *algo, std::cout);
    checker.check(formulas_);
  }

 protected:
  virtual Net* readNet(const std::string& file) const = 0;
  virtual void checkNet(const Net& net, const Marking& m0) const = 0;
  virtual void addInitParams(InitOption& o) const = 0;
  virtual void addTrOrderAlgos(TrOption& o) const = 0;
  virtual void addPlOrderAlgos(PlOption& o) const = 0;
  virtual void addReachAlgos(AlgoOption& o) const = 0;
  virtual void addCTLReachAlgos(AlgoOption& o) const = 0;
  virtual void addDDAnalysisOpts(std::vector<aux::Sh_ptr<Analysis>>& v) const = 0;
  // Parses a formula file into the list; ParseExc on a faulty file.
  virtual void readCTL(const std::string& file, std::list<CTL>& formulas) const = 0;
  // A check of the reachability set as soon as it is built, before it is
  // reported; a failure throws Exc. None by default.
  virtual void checkRS(const NetDD& itf, const DD& rs) const {
    (void)itf;
    (void)rs;
  }
  // Final checks of every checked option, all of them run.
  virtual bool lastCheck() {
    bool ok = true;
    for (options::Option* o : checks_)
      if (!o->onLastCheck(std::cerr)) ok = false;
    return ok;
  }

 private:
  // Choice options are required (a default counts) and checked.
  void registerChoice(options::OptionsRegistry& reg, options::Option& o) {
    reg.registerOption(&o);
    required_.push_back(&o);
    checks_.push_back(&o);
  }
  // A set a failed closure took apart is reported by the counts of the
  // last complete one; where none was counted before, that is said.
  static void writeSet(const char* what, const DD& s) {
    std::uint32_t n = 0;
    aux::LongInt states;
    if (!dd_alg::reportedCounts(s, n, states)) {
      std::cout << "\n-> " << what << ": none, the store was full before a complete set was counted\n\n\n";
      return;
    }
    std::cout << "\n-> " << what << ": #nodes " << n << " (" << aux::Sci(static_cast<double>(n), 1)
              << ") #states " << states << "\n\n\n";
  }

  std::unique_ptr<Net> net_;
  std::unique_ptr<Marking> m0_;
  std::unique_ptr<PlOrd> po_;
  std::unique_ptr<TrOrd> to_;
  std::unique_ptr<Dict> dict_;
  DD rs_;
  DD init_;
  std::vector<aux::Sh_ptr<Analysis>> analyses_;
  std::list<CTL> formulas_;

  options::BasicOption<bool> help_;
  options::BasicOption<bool> sortedHelp_;
  options::BasicOption<bool> explainSet_;
  options::BasicOption<std::string> netFile_;
  options::BasicOption<std::string> initialFile_;
  options::BasicOption<bool> useReadInitial_;
  InitOption memory_;
  TrOption trOrder_;
  options::BasicOption<std::string> trOrderWrite_;
  PlOption plOrder_;
  options::BasicOption<std::string> plOrderWrite_;
  AlgoOption rsAlgo_;
  options::BasicOption<int> showIt_;
  options::BasicOption<std::string> ctlFile_;
  AlgoOption ctlAlgo_;
  options::BasicOption<int> ctlShowIt_;
  options::BasicOption<std::string> dotFile_;

  std::vector<options::Option*> required_;
  std::vector<options::Option*> checks_;
};

}  // namespace zevrin::process
