// Net analyses run on the reachability set. Each analysis is a command-line
// option switched on by its name; its dependent options (mostly result
// files) register right after it, and giving one of them switches the
// analysis on as well. The driver runs the selected ones in creation order.
//
// A result file that cannot be opened, or whose writing fails, is reported
// on the report stream by a "could not write ..." line; the analysis goes on.
#pragma once

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "modelchecker/core/dd_alg/reach_algo.hpp"
#include "modelchecker/core/dd_alg/scc_decomp.hpp"
#include "modelchecker/core/dd_alg/scc_observers.hpp"
#include "modelchecker/core/net/net.hpp"
#include "modelchecker/core/net/ptnet.hpp"
#include "modelchecker/core/witness/witness_gen.hpp"
#include "modelchecker/front/options/option.hpp"

namespace zevrin::options {

// Common part of the analyses: the switch, its dependent options and the file writing; a derived
// class supplies analyze and, where it has dependent options, an onCheck that calls select(). The
// pointers in deps_ are not owned. The derived classes pass addresses of their own members, so
// such an object must stay where it is while it is registered.
template <class NetDD>
class DDAnalysisOption : public Option {
 public:
  using DD = typename NetDD::DD;
  using Algo = dd_alg::ReachAlgo<NetDD>;

  explicit DDAnalysisOption(std::string shortcut) : shortcut_(std::move(shortcut)) {}

  std::string getShortcut() const override { return shortcut_; }
  void explain(std::ostream& out) const override {
    out << "--" << shortcut_ << "\t" << getDesc() << "\n";
    if (deps_.empty()) return;
    out << "Dependent option(s):\n";
    outputOptions(deps_, out);
    out << "\n";
  }
  bool hasArgument() const override { return false; }
  bool allowMultiple() const override { return true; }
  void onParse(const char*) override { selected_ = true; }
  void onRegister(OptionsRegistry& reg) override {
    // OptionsRegistry::registerOption has already appended this analysis when it calls the hook,
    // so the dependents land directly behind it. A dependent whose shortcut is already taken makes
    // the registry throw.
    for (Option* o : deps_) reg.registerOption(o);
  }
  bool onCheck(std::ostream&, std::vector<Option*>&) override { return true; }
  bool onLastCheck(std::ostream&) override { return true; }
  void onUnRegister(OptionsRegistry& reg) override {
    for (Option* o : deps_) reg.unRegisterOption(o);
  }
  bool hasValue() const override { return true; }
  // Also true after select(), so explainSetOpts lists an analysis that was switched on only
  // through one of its files.
  bool explicitlySet() const override { return selected_; }

  bool isSelected() const { return selected_; }
  // rs is the reachability set and initial the set of starting markings, of which there may be
  // several (DDCheckRev picks one). Verdicts go to out, longer lists to the files named by the
  // dependent options.
  virtual void analyze(const DD& initial, const DD& rs, Algo& algo, std::ostream& out) = 0;

 protected:
  void addDependent(Option* o) { deps_.push_back(o); }
  // For the onCheck hooks of derived classes. They look at the values of the dependent options, so
  // they give the right answer only once the command line has been parsed.
  void select() { selected_ = true; }

  // Opens name for writing, lets write fill it and reports a failed open or
  // write with what + name.
  template <class W>
  static void writeFile(const std::string& name, const char* what, std::ostream& out, W write) {
    // Truncation makes the file exist and be empty even if write puts nothing into it; the empty
    // list of live transitions relies on this.
    std::ofstream f(name, std::ios::out | std::ios::trunc);
    if (f.is_open()) {
      write(static_cast<std::ostream&>(f));
      // Closing flushes the buffer, and an error there, such as a full disk, shows up only in the
      // stream state. Testing fail() before close() would miss it.
      f.close();
      if (!f.fail()) return;
    }
    // Reached after a failed open as well as after a failed write, so both give the same line.
    out << what << name << "\n";
  }

 private:
  std::string shortcut_;
  bool selected_ = false;
  std::vector<Option*> deps_;
};

// The largest token count of any reachable marking.
template <class NetDD>
class DDMaxAnalysis : public DDAnalysisOption<NetDD> {
  using Base = DDAnalysisOption<NetDD>;

 public:
  using DD = typename Base::DD;
  DDMaxAnalysis(std::string shortcut, std::string fileShortcut, std::string fileDesc)
      : Base(std::move(shortcut)), file_(std::move(fileShortcut), std::move(fileDesc)) {
    this->addDependent(&file_);
  }
  std::string getDesc() const override { return "analyze the maximal possible values of tokens"; }
  bool onCheck(std::ostream&, std::vector<Option*>&) override {
    if (file_.hasValue()) this->select();
    return true;
  }
  void analyze(const DD&, const DD& rs, typename Base::Algo&, std::ostream& out) override {
    out << "-> maximal tokens value: ";
    // An unbounded set has no largest value, so boundedness is settled before getMaxVal is called.
    // The file below is written in both cases.
    if (isBounded(rs))
      out << getMaxVal(rs);
    else
      out << "\\infty";
    out << "\n\n";
    if (file_.hasValue())
      Base::writeFile(file_.getValue(), "could not write maximal possible tokens to the file: ", out,
                      [&](std::ostream& f) { writeMaxVals(f, rs); });
  }

 private:
  BasicOption<std::string> file_;
};

// Reachable dead markings: written to a file (at most 500) with a shortest
// firing sequence to one of them.
template <class NetDD>
class DDCheckDead : public DDAnalysisOption<NetDD> {
  using Base = DDAnalysisOption<NetDD>;

 public:
  using DD = typename Base::DD;
  DDCheckDead(std::string shortcut, std::string statesShortcut, std::string statesDesc, std::string traceShortcut,
              std::string traceDesc)
      : Base(std::move(shortcut)), states_(std::move(statesShortcut), std::move(statesDesc)),
        trace_(std::move(traceShortcut), std::move(traceDesc)) {
    this->addDependent(&states_);
    this->addDependent(&trace_);
  }
  std::string getDesc() const override { return "check if the net has reachable dead states"; }
  bool onCheck(std::ostream&, std::vector<Option*>&) override {
    if (states_.hasValue() || trace_.hasValue()) this->select();
    return true;
  }
  void analyze(const DD& initial, const DD& rs, typename Base::Algo& algo, std::ostream& out) override {
    NetDD& itf = algo.getInterface();
    const DD dead = itf.getReachableDeadStates();
    if (empty(dead)) {
      out << "-> no reachable dead states\n\n";
      return;
    }
    out << "-> dead states are reachable\n\n";
    if (states_.hasValue())
      Base::writeFile(states_.getValue(), "could not write dead states to the file: ", out,
                      [&](std::ostream& f) { printStates(dead, f, 500); });
    if (trace_.hasValue()) {
      // The file is opened before the witness search, so a path that cannot be written is reported
      // without first paying for the search.
      std::ofstream f(trace_.getValue(), std::ios::out | std::ios::trunc);
      if (!f.is_open()) {
        out << "could not write a trace to dead states to the file: " << trace_.getValue() << "\n";
        return;
      }
      // The generator looks for a path that starts in initial, stays inside rs and ends in dead,
      // the "exists until" pattern of temporal logic.
      witness::BasicEUWitnessGen<NetDD, const ptnet::Trans*> gen(itf, initial, rs, dead);
      DD reached = gen.checkEU();
      // genWitness needs a state found by checkEU to work from, so it is skipped on an empty
      // result; getWitness is written either way.
      if (!empty(reached)) gen.genWitness(reached);
      f << gen.getWitness();
      f.close();
      if (f.fail()) out << "could not write a trace to dead states to the file: " << trace_.getValue() << "\n";
    }
  }

 private:
  BasicOption<std::string> states_;
  BasicOption<std::string> trace_;
};

// Whether one initial marking can be reached back from every reachable one.
template <class NetDD>
class DDCheckRev : public DDAnalysisOption<NetDD> {
  using Base = DDAnalysisOption<NetDD>;

 public:
  using DD = typename Base::DD;
  explicit DDCheckRev(std::string shortcut) : Base(std::move(shortcut)) {}
  std::string getDesc() const override { return "check if the net is reversible"; }
  void analyze(const DD& initial, const DD& rs, typename Base::Algo& algo, std::ostream& out) override {
    // A reachable dead marking settles the answer here, and the backward search is not run.
    if (!empty(algo.getInterface().getReachableDeadStates())) {
      out << "-> not reversible: dead states are reachable\n\n";
      return;
    }
    DD m = pickState(initial);
    // back collects the markings of rs from which m can be reached. If rs is {m, a, b} and b has
    // no way back to m, back is {m, a}, which differs from rs, and the net is reported as not
    // reversible.
    DD back = algo.limBwdReach(m, rs);
    out << "-> the net is " << (equal(back, rs) ? "reversible\n\n" : "not reversible\n\n");
  }
};

// Terminal strongly connected components of the reachability set: listed,
// and used to decide reversibility and liveness.
template <class NetDD>
class DDAnalyzeTerSCCs : public DDAnalysisOption<NetDD> {
  using Base = DDAnalysisOption<NetDD>;

 public:
  using DD = typename Base::DD;
  // The three switches start with the default false, so getValue can be asked although they were
  // not given. The two file options get no default, so hasValue tells whether a file was named.
  DDAnalyzeTerSCCs(std::string shortcut, std::string enumName, std::string revName, std::string liveName,
                   std::string liveFile, std::string notLiveFile)
      : Base(std::move(shortcut)), enum_(std::move(enumName), "enumerate terminal SCCs", false, ""),
        rev_(std::move(revName), "analyze net's reversibility using decomposition\ninto terminal SCCs", false, ""),
        live_(std::move(liveName), "check net's liveness", false, ""),
        liveFile_(std::move(liveFile), "file to write live transitions"),
        notLiveFile_(std::move(notLiveFile), "file to write not live transitions") {
    this->addDependent(&enum_);
    this->addDependent(&rev_);
    this->addDependent(&live_);
    this->addDependent(&liveFile_);
    this->addDependent(&notLiveFile_);
  }
  std::string getDesc() const override { return "analysis based on terminal SCCs"; }

  bool onCheck(std::ostream&, std::vector<Option*>&) override {
    const bool anyBool = enum_.getValue() || rev_.getValue() || live_.getValue();
    const bool anyFile = liveFile_.hasValue() || notLiveFile_.hasValue();
    // The analysis switched on by itself, with no dependent option, falls back to enumerating the
    // components; otherwise it would have nothing to do.
    if (this->isSelected() && !anyBool && !anyFile) enum_.setValue(true);
    if (!this->isSelected() && (anyBool || anyFile)) this->select();
    // The files are filled from the liveness check, so naming one turns that check on. With only
    // the live file given, the analysis is selected and live_ becomes true, while enum_ stays
    // false and no component is listed.
    if (anyFile) live_.setValue(true);
    return true;
  }

  // One decomposition serves all requested questions: each registers an observer on dec, decompose
  // runs once, and the verdicts are read from the observers afterwards. Reachable dead markings
  // answer reversibility and liveness beforehand, leaving only the enumeration to the
  // decomposition.
  void analyze(const DD&, const DD& rs, typename Base::Algo& algo, std::ostream& out) override {
    NetDD& itf = algo.getInterface();
    const ptnet::PTNet& net = itf.getNet();
    const bool rev = rev_.getValue(), live = live_.getValue();
    const bool findAll = liveFile_.hasValue() || notLiveFile_.hasValue();

    bool hasDead = false;
    // The enumeration does not depend on dead markings, so they are computed only when
    // reversibility or liveness is asked for.
    if ((rev || live) && !empty(itf.getReachableDeadStates())) {
      hasDead = true;
      if (rev) out << "-> not reversible: dead states are reachable\n\n";
      if (live) out << "-> not live: dead states are reachable\n\n";
      // No transition can fire from a dead marking, so none is live: the live file is left empty
      // and the other one lists every transition of the net.
      if (liveFile_.hasValue())
        Base::writeFile(liveFile_.getValue(), "could not write live transitions to the file: ", out,
                        [](std::ostream&) {});
      if (notLiveFile_.hasValue())
        Base::writeFile(notLiveFile_.getValue(), "could not write not live transitions to the file: ", out,
                        [&](std::ostream& f) {
                          for (const ptnet::Trans* t : net.getTrans()) {
                            t->infoOutput(f);
                            f << "\n";
                          }
                        });
    }

    dd_alg::TerSCCDecomposer<NetDD> dec;
    // The decomposer is handed raw pointers. The owners are declared at function level so that the
    // observers outlive the blocks that create them and can still be queried after decompose.
    std::unique_ptr<dd_alg::BasicSCCObserver<NetDD>> printer;
    std::unique_ptr<dd_alg::RevSCCObserver<NetDD>> revObs;
    std::unique_ptr<dd_alg::LivenessSCCObserver<NetDD>> liveObs;
    bool any = false;
    if (enum_.getValue()) {
      printer = std::make_unique<dd_alg::BasicSCCObserver<NetDD>>(out);
      dec.registerObserver(printer.get());
      any = true;
    }
    if (!hasDead && rev) {
      revObs = std::make_unique<dd_alg::RevSCCObserver<NetDD>>();
      dec.registerObserver(revObs.get());
      any = true;
    }
    if (!hasDead && live) {
      // findAll is true just when a file was named; isNotLive is read per transition only for
      // those files.
      liveObs = std::make_unique<dd_alg::LivenessSCCObserver<NetDD>>(itf, findAll);
      dec.registerObserver(liveObs.get());
      any = true;
    }
    // With dead markings and no enumeration no observer is registered, and the decomposition is
    // skipped.
    if (any) dec.decompose(rs, algo);
    // Must come before the verdicts: with dead markings revObs and liveObs are null, and their
    // answers have already been printed.
    if (hasDead) return;

    if (rev) out << "-> the net is " << (revObs->isReversible() ? "reversible\n\n" : "not reversible\n\n");
    if (live) out << "-> the net is " << (liveObs->isLive() ? "live\n\n" : "not live\n\n");
    // onCheck turns live_ on whenever a file is named, so without a liveness observer there is no
    // file to write.
    if (!liveObs) return;
    // Liveness is known per position of the interface's ordering; the
    // files list the transitions in the net's order.
    std::map<const ptnet::Trans*, unsigned> pos;
    for (unsigned i = 0; i < itf.getTrNr(); ++i) pos[itf.getRecord(i).trans] = i;
    // Builds the writer for one of the two files. wantLive is captured by value because the
    // parameter is gone once the outer lambda returns; the locals captured by reference still
    // exist, as writeFile runs the writer before analyze ends.
    auto list = [&](bool wantLive) {
      return [&, wantLive](std::ostream& f) {
        for (const ptnet::Trans* t : net.getTrans()) {
          auto it = pos.find(t);
          // A transition without a position in the interface's ordering counts as not live.
          const bool notLive = it == pos.end() || liveObs->isNotLive(it->second);
          // Equal flags mean the transition belongs in the other file: with wantLive = true a
          // transition with notLive = true is skipped.
          if (notLive == wantLive) continue;
          t->infoOutput(f);
          f << "\n";
        }
      };
    };
    if (liveFile_.hasValue())
      Base::writeFile(liveFile_.getValue(), "could not write live transitions to the file: ", out, list(true));
    if (notLiveFile_.hasValue())
      Base::writeFile(notLiveFile_.getValue(), "could not write not live transitions to the file: ", out,
                      list(false));
  }

 private:
  BasicOption<bool> enum_;
  BasicOption<bool> rev_;
  BasicOption<bool> live_;
  BasicOption<std::string> liveFile_;
  BasicOption<std::string> notLiveFile_;
};

}  // namespace zevrin::options
