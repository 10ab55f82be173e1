// Reachable markings by fixpoint loops, and one-sweep steps.
#include <iostream>

#include "nettools/kaltrop/kaltrop.hpp"
#include "nettools/kaltrop/sat_count.hpp"

namespace kaltrop {
namespace {

void Report(double start) {
  std::cout << std::endl;
  const double end = getTime();
  std::cout << "-----------------------------------------------------\n";
  std::cout << "Construction time     " << end - start << std::endl;
  std::cout << "Max intermediary BDDs " << MaxIntBdd << std::endl;
  std::cout << "Number of iterations: " << NbIt << std::endl;
}

// The reachable markings by sweeps over all transitions: chained (each image
// of the set as grown so far in the sweep) or breadth first (all images of
// the set the sweep started with).
bdd Sweeps(const bdd& M0, const std::vector<Trans>& relation, bool chained) {
  // Old starts empty so that the first sweep runs. If M0 is itself empty, the loop is skipped and
  // the empty set is returned after 0 iterations.
  bdd R = M0, Old = bddfalse;
  const double start = getTime();
  NbIt = 0;
  MaxIntBdd = bdd_nodecount(M0);
  while (R != Old) {
    Old = R;
    bdd New = bddfalse;
    for (const Trans& t : relation) {
      if (chained) {
        // Later transitions see what earlier ones added. For a chain a to b to c with its
        // transitions in that order, one sweep finds all and a second confirms it; breadth first
        // needs three.
        R = t(R) | R;
      } else {
        New = t(R) | New;
      }
    }
    ++NbIt;
    R = R | New;
    // Sampled once per sweep, so larger sets built within a sweep do not show.
    if (bdd_nodecount(R) > MaxIntBdd) MaxIntBdd = bdd_nodecount(R);
  }
  Report(start);
  return R;
}

}  // namespace

bdd Kaltrop::ReachableBDD1() { return Sweeps(M0, relation, true); }

bdd Kaltrop::ReachableBDD2() { return Sweeps(M0, relation, false); }

// Fires only from the markings found in the previous round, not from the whole set. Taking R out
// of the images keeps From free of markings already expanded, and the loop ends when a round
// brings nothing new. That last, empty round is counted in NbIt.
bdd Kaltrop::ReachableBDD3() {
  const double start = getTime();
  bdd From = M0, R = From, New;
  NbIt = 0;
  do {
    ++NbIt;
    bdd Img = bddfalse;
    for (const Trans& t : relation) Img = t(From) | Img;
    New = bdd_apply(Img, R, bddop_diff);
    From = New;
    R = R | New;
    std::cout << "Iteration number " << NbIt << " nb of reached nodes :" << bdd_nodecount(R)
              << std::endl;
  } while (New != bddfalse);
  std::cout << "Construction time: " << getTime() - start << std::endl;
  return R;
}

// One chained sweep over the unobservable transitions, not a fixpoint: the result contains From
// and depends on their order.
bdd Kaltrop::StepForward(bdd From) {
  bdd R = From;
  for (int t : NonObservable) R = relation[static_cast<size_t>(t)](R) | R;
  return R;
}

// Direct images of From alone; From itself is in the result only where some transition leads back
// into it.
bdd Kaltrop::StepForward2(bdd From) {
  bdd R = bddfalse;
  for (int t : NonObservable) R = relation[static_cast<size_t>(t)](From) | R;
  return R;
}

// Goes through all transitions, observable ones included, and applies each to the set as grown so
// far, so From is part of the result.
bdd Kaltrop::StepBackward(bdd From) {
  bdd R = From;
  for (const Trans& t : relation) R = R | t[R];
  return R;
}

bdd Kaltrop::StepBackward2(bdd From) {
  std::cout << "Here Step Back : From.id() = " << From.id() << std::endl;
  bdd R = bddfalse;
  for (const Trans& t : relation) R = R | t[From];
  std::cout << "Res.id() = " << R.id() << std::endl;
  return R;
}

double StateCount(const Kaltrop& k, const bdd& R) {
  // A net without places has a single, empty marking, so the count is 1 unless R is empty.
  if (k.nbPlaces == 0) return R == bddfalse ? 0.0 : 1.0;
  return static_cast<double>(CountOver(R, k.currentvar));
}

bdd Kaltrop::get_successor(bdd From, int t) { return relation[static_cast<size_t>(t)](From); }

}  // namespace kaltrop
