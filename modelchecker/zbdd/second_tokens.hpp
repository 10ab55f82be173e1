// Firings the 1-safe encoding cannot show. A variable holds one token, so
// a transition that puts a token on a place without taking one from it
// (no ordinary arc, no reset) is encoded as enabled only while the place
// is empty. In the net itself it is enabled there too, and its firing
// leaves two tokens: the net is not 1-bounded, and every set computed from
// then on would silently lack markings. Until such a firing, the encoded
// reachability set is exactly the net's, so the net is 1-bounded exactly
// when no marking of that set enables such a transition with the place
// marked.
#pragma once

#include <vector>

#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/core/net/ptnet.hpp"
#include "modelchecker/zbdd/zbdd.hpp"

namespace zevrin::ptnet_zbdd {

struct SecondToken {
  const ptnet::Trans* trans;
  std::vector<const ptnet::Place*> places;  // in the net's place order
};

// The transitions (in the net's order) that some marking of rs enables
// while a place they put a token on, and neither take from nor reset, is
// marked; with each, those places. Variable i is the place at position i
// of po. Makes no diagram nodes.
std::vector<SecondToken> findSecondTokens(const zbdd::Zbdd& rs, const ptnet::PTNet& net, const ptnet::PlOrdering& po);

// When findSecondTokens finds any: writes the check's name and, per
// transition, the transition and its places to the standard error stream
// (as the net checks report), then throws Exc "Net check failed on the
// test:\n   \"check if the net is 1-bounded on its reachable markings\".\n".
void refuseSecondTokens(const zbdd::Zbdd& rs, const ptnet::PTNet& net, const ptnet::PlOrdering& po);

}  // namespace zevrin::ptnet_zbdd
