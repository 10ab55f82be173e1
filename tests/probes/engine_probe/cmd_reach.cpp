// Action lists, dead states, reachability, terminal SCCs and witnesses on a
// net, with IDDs.
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "tests/probes/engine_probe/net_run.hpp"

namespace probe {

int cmdAL(const Args& a) { return netAL<IddKind>(a); }
int cmdDead(const Args& a) { return netDead<IddKind>(a); }
int cmdReach(const Args& a) { return netReach<IddKind>(a); }
int cmdScc(const Args& a) { return netScc<IddKind>(a); }
int cmdWitness(const Args& a) { return netWitness<IddKind>(a); }

}  // namespace probe
