// Observers of a terminal-SCC decomposition: printing, reversibility and
// liveness.
#pragma once

#include <ostream>
#include <vector>

#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/dd_alg/scc_decomp.hpp"

namespace zevrin::dd_alg {

// The printer answers true to every callback, so while it is registered the decomposition runs to
// its end. The other two start from a positive verdict and look for a counterexample, answering
// false once they need no further component. Their verdicts are read after decompose returns.
// Nothing resets their fields, so each decomposition needs a new observer.
template <class NetDD>
class BasicSCCObserver : public SCCObserver<NetDD> {
 public:
  using DD = typename NetDD::DD;
  explicit BasicSCCObserver(std::ostream& os) : os_(os) {}
  bool onSCCFound(const DD& s, SCCDecomposer<NetDD>&) override { return report("\n-> Found SCC: ", s); }
  bool onTermSCCFound(const DD& s, SCCDecomposer<NetDD>&) override {
    return report("\n-> Found terminal SCC: ", s);
  }
  bool onTrivialTermSCCsFound(const DD& s, SCCDecomposer<NetDD>&) override {
    return report("\n-> Found trivial terminal SCCs: ", s);
  }
  bool onTrivialSCCsFound(const DD&, SCCDecomposer<NetDD>&) override {
    os_ << ".";
    return true;
  }

 private:
  bool report(const char* title, const DD& s) {
    auto nodes = getNodeNr(s);
    os_ << title << "#nodes " << nodes << " (" << aux::Sci(static_cast<double>(nodes), 1) << ") #states "
        << getStateNr(s) << "\n\n";
    return true;
  }
  // Held by reference: the stream must outlive the observer.
  std::ostream& os_;
};

// Reversible exactly when the set is one terminal SCC.
template <class NetDD>
class RevSCCObserver : public SCCObserver<NetDD> {
 public:
  using DD = typename NetDD::DD;
  bool onSCCFound(const DD&, SCCDecomposer<NetDD>&) override { return true; }
  bool onTermSCCFound(const DD&, SCCDecomposer<NetDD>&) override {
    // The first terminal SCC proves nothing yet, since another may follow; a second one, with the
    // count at 2, settles it.
    if (++termSCCs_ == 1) return true;
    reversible_ = false;
    return false;
  }
  bool onTrivialTermSCCsFound(const DD&, SCCDecomposer<NetDD>&) override { return notReversible(); }
  bool onTrivialSCCsFound(const DD&, SCCDecomposer<NetDD>&) override { return notReversible(); }
  bool isReversible() const { return reversible_; }

 private:
  // One dead marking is enough to end here, even when it is the whole set.
  bool notReversible() {
    reversible_ = false;
    return false;
  }
  bool reversible_ = true;
  unsigned termSCCs_ = 0;
};

// A transition is live when every terminal SCC holds a marking enabling it.
template <class NetDD>
class LivenessSCCObserver : public SCCObserver<NetDD> {
 public:
  using DD = typename NetDD::DD;
  LivenessSCCObserver(NetDD& itf, bool findAll) : findAll_(findAll), trNr_(itf.getTrNr()) {
    notLive_.assign(trNr_, false);
    for (unsigned i = 0; i < trNr_; ++i) {
      enabled_.push_back(NetDD::Config::setEnabled(*itf.getRecord(i).al));
      if (empty(enabled_.back())) markNotLive(i);
    }
  }
  bool onSCCFound(const DD&, SCCDecomposer<NetDD>&) override { return true; }
  bool onTrivialSCCsFound(const DD&, SCCDecomposer<NetDD>&) override { return true; }
  bool onTrivialTermSCCsFound(const DD&, SCCDecomposer<NetDD>&) override {
    // A dead marking enables no transition, so all are refuted at once. Set here as well because
    // with trNr_ 0 the loop marks nothing.
    live_ = false;
    for (unsigned i = 0; i < trNr_; ++i)
      if (!notLive_[i]) markNotLive(i);
    return false;
  }
  bool onTermSCCFound(const DD& c, SCCDecomposer<NetDD>&) override {
    for (unsigned i = 0; i < trNr_; ++i) {
      if (notLive_[i] || !empty(intsec(c, enabled_[i]))) continue;
      markNotLive(i);
      if (!findAll_) return false;
    }
    // With 3 transitions and 2 marked, refuting the third gives 3 < 3, and the search ends.
    return notLiveNr_ < trNr_;
  }
  bool isLive() const { return live_; }
  // False may only mean not refuted yet: without findAll_ the search stops at the first transition
  // a terminal SCC refutes.
  bool isNotLive(unsigned i) const { return notLive_[i]; }

 private:
  // Call at most once per transition: a repeat would raise notLiveNr_ again and end the search too
  // early.
  void markNotLive(unsigned i) {
    notLive_[i] = true;
    ++notLiveNr_;
    live_ = false;
  }
  bool findAll_;
  unsigned trNr_;
  std::vector<DD> enabled_;
  std::vector<bool> notLive_;
  unsigned notLiveNr_ = 0;
  bool live_ = true;
};

}  // namespace zevrin::dd_alg
