// Breadth-first reachability: every iteration unites the successors (or
// predecessors) of the whole set, until nothing changes.
#pragma once

#include "modelchecker/core/dd_alg/reach_algo.hpp"

namespace zevrin::dd_alg {

template <class NetDD>
class BFSReach : public IterativeReach<NetDD, BFSReach<NetDD>> {
 public:
  using DD = typename NetDD::DD;
  BFSReach(NetDD& itf, unsigned period)
      : IterativeReach<NetDD, BFSReach<NetDD>>(itf, 54, 84, 112, 139), period_(period) {}
  unsigned getInterval() const override { return period_; }

  // One iteration: R := R u img(R) (or preImg), then n L; interrupt first.
  void run(DD& r, const DD* l, bool backward, int line) {
    unsigned long i = 0;
    for (;;) {
      DD p = r;
      testInterrupt("./dd_alg/bfs_reach", line);
      r = unio(r, backward ? this->itf_.preImg(r) : this->itf_.img(r));
      if (l) r = intsec(r, *l);
      reportProgress(++i, period_, r, [](const DD& x) { return getNodeNr(x); });
      if (equal(r, p)) return;
    }
  }

 private:
  unsigned period_;
};

}  // namespace zevrin::dd_alg
