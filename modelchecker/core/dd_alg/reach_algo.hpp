// The reachability contract: forward and backward closure of a set, each
// also limited to a second set. Written once over the net DD interface.
#pragma once

#include <iostream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"

namespace zevrin::dd_alg {

template <class NetDD>
class ReachAlgo {
 public:
  using DD = typename NetDD::DD;
  explicit ReachAlgo(NetDD& itf) : itf_(itf) {}
  virtual ~ReachAlgo() noexcept(false) = default;
  // Least superset of s closed under successors.
  virtual DD fwdReach(const DD& s) = 0;
  // Fixpoint of R -> (R u successors of R) n l from R = s.
  virtual DD limFwdReach(const DD& s, const DD& l) = 0;
  virtual DD bwdReach(const DD& s) = 0;
  virtual DD limBwdReach(const DD& s, const DD& l) = 0;
  NetDD& getInterface() const { return itf_; }
  // Iterations between two statistics lines (0: none).
  virtual unsigned getInterval() const { return 0; }

 protected:
  NetDD& itf_;
};

// The four operations of an algorithm that grows R step by step until it
// stops changing: Impl::run(R, limit or null, backward, interrupt line).
// Only fwdReach keeps R in the interface's lastComputedSet on an exception.
template <class NetDD, class Impl>
class IterativeReach : public ReachAlgo<NetDD> {
 public:
  using DD = typename NetDD::DD;
  // Interrupt lines of fwdReach, limFwdReach, bwdReach, limBwdReach.
  IterativeReach(NetDD& itf, int fwd, int limFwd, int bwd, int limBwd)
      : ReachAlgo<NetDD>(itf), lines_{fwd, limFwd, bwd, limBwd} {}

  DD fwdReach(const DD& s) override {
    DD r = s;
    try {
      impl().run(r, nullptr, false, lines_[0]);
    } catch (...) {
      this->itf_.lastComputedSet = r;
      throw;
    }
    return r;
  }
  DD limFwdReach(const DD& s, const DD& l) override { return go(s, &l, false, lines_[1]); }
  DD bwdReach(const DD& s) override { return go(s, nullptr, true, lines_[2]); }
  DD limBwdReach(const DD& s, const DD& l) override { return go(s, &l, true, lines_[3]); }

 private:
  DD go(const DD& s, const DD* l, bool backward, int line) {
    DD r = s;
    impl().run(r, l, backward, line);
    return r;
  }
  Impl& impl() { return static_cast<Impl&>(*this); }
  int lines_[4];
};

// Throws InterruptExc "caught CTRL-C" at file:line when Ctrl-C was pressed.
inline void testInterrupt(const char* file, int line) {
  if (PROG_WAS_INTERRUPTED) throw exc::InterruptExc({file, line}, "caught CTRL-C");
}

// After iteration i on stderr: "." or, every period-th, "<i> <nodes>";
// a period of 0 prints only dots.
template <class DD, class NodeNr>
void reportProgress(unsigned long i, unsigned period, const DD& r, NodeNr nodeNr) {
  if (period != 0 && i % period == 0)
    std::cerr << i << " " << nodeNr(r);
  else
    std::cerr << ".";
}

}  // namespace zevrin::dd_alg
