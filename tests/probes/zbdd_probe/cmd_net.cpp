// Net commands on ZBDDs: action lists, dead states, reachability, terminal
// components and witnesses.
#include "tests/probes/zbdd_probe/zprobe.hpp"

namespace probe {

int zAL(const Args& a) { return netAL<ZKind>(a); }
int zDead(const Args& a) { return netDead<ZKind>(a); }
int zReach(const Args& a) { return netReach<ZKind>(a); }
int zScc(const Args& a) { return netScc<ZKind>(a); }
int zWitness(const Args& a) { return netWitness<ZKind>(a); }

}  // namespace probe
