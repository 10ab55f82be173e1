// Chaining: each iteration fires the transitions one after the other on
// the set already grown by those before, until nothing changes.
#pragma once

#include "modelchecker/core/dd_alg/reach_algo.hpp"

namespace zevrin::dd_alg {

template <class NetDD>
class ChainReach : public IterativeReach<NetDD, ChainReach<NetDD>> {
 public:
  using DD = typename NetDD::DD;
  ChainReach(NetDD& itf, unsigned period)
      : IterativeReach<NetDD, ChainReach<NetDD>>(itf, 62, 94, 121, 149), period_(period), trNr_(itf.getTrNr()) {}
  unsigned getInterval() const override { return period_; }

  // One iteration: R := R u fire(R, al of j) (n L) for every j, the
  // interrupt tested after each transition.
  void run(DD& r, const DD* l, bool backward, int line) {
    unsigned long i = 0;
    for (;;) {
      DD p = r;
      for (unsigned j = 0; j < trNr_; ++j) {
        const auto& rec = this->itf_.getRecord(j);
        r = fireUnioAL(r, r, backward ? rec.revAL.get() : rec.al.get());
        if (l) r = intsec(r, *l);
        testInterrupt("./dd_alg/chain_reach", line);
      }
      reportProgress(++i, period_, r, [](const DD& x) { return getNodeNr(x); });
      if (equal(r, p)) return;
    }
  }

 private:
  unsigned period_;
  unsigned trNr_;
};

}  // namespace zevrin::dd_alg
