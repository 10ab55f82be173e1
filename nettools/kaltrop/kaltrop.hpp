#pragma once
// Kaltrop: the symbolic encoding of a net on BuDDy BDDs, and the set
// operations built on it (reachability, steps, aggregates, graphs).
//
// Encoding:
//  1. Place i owns finite domain 2i (current marking) and 2i+1 (next
//     marking), each with a contiguous block of variables, low bit first;
//     blocks are not interleaved (each domain declared by its own
//     fdd_extdomain call, or, for domains of one bit, several in one call,
//     which orders them alike). Domains are addressed absolutely: objects
//     built in one package (modules) share the variables of places of equal
//     index.
//  2. A transition is a Trans: a relation over the places it touches only.
//     One renaming (every next domain to its current one) serves all.
//     Amounts, sums and comparisons are computed on a width wide enough that
//     nothing wraps; capacities and inhibitor thresholds are exact.
//  3. Markings where a transition fires yet a place would exceed its domain
//     are kept per transition; an image meeting them reports, for the first
//     such place, "Bound <limit> exceeded in place <name>" and ends the
//     process (status 1).
#include <bdd.h>
#include <fdd.h>
#include <bvec.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "nettools/kaltrop/kaltrop_net.hpp"

namespace kaltrop {

class MDGraph;
class Modular_Obs_Graph;

class Trans {
 public:
  struct Overflow {
    int place;          // index of the place that would exceed its domain
    int limit;          // its largest value (domain size - 1)
    std::string name;   // its name
    bdd past;           // markings after the firing that exceed it
  };

  Trans(const bdd& var, bddPair* pair, const bdd& rel, const bdd& prerel, const bdd& precond);

  // Successors of the markings of S by the transition.
  bdd operator()(const bdd& S) const;
  // Predecessors of the markings of S.
  bdd operator[](const bdd& S) const;

  bdd var;
  bddPair* pair;
  bdd precond;  // token demand only
  bdd rel;
  bdd prerel;
  bdd enabled;  // markings where it fires: rel with its next domains quantified out
  std::vector<Overflow> overflows;  // the places it can overflow, by increasing index
  bdd overflowing = bddfalse;       // current markings where the firing exceeds one
};

// Process-wide counters of the loops and graph constructions.
extern int NbIt;
extern int MaxIntBdd;
extern int nbmetastate;
// BDDs a graph construction keeps alive; grows on demand.
std::vector<bdd>& TabMeta();
// Records M as the scratch entry after the kept ones and updates MaxIntBdd.
void NotePeak(const bdd& M);

// Processor seconds (clock() / 1000000).
double getTime();

class Kaltrop {
 public:
  Kaltrop(const net& R, int bound, bool initialised = false);
  Kaltrop(const Kaltrop&) = delete;
  Kaltrop& operator=(const Kaltrop&) = delete;

  // Reachability loops and steps.
  bdd ReachableBDD1();
  bdd ReachableBDD2();
  bdd ReachableBDD3();
  bdd StepForward(bdd From);
  bdd StepForward2(bdd From);
  bdd StepBackward(bdd From);
  bdd StepBackward2(bdd From);
  bdd get_successor(bdd From, int t);

  // Aggregates.
  bdd Accessible_epsilon(bdd From);
  bdd Accessible_epsilon2(bdd From);
  std::set<int> firable_obs(bdd State);
  bool Set_Bloc(bdd& S) const;
  bool Set_Div(bdd& S) const;
  bdd FrontiereNodes(bdd From) const;
  bdd CanonizeR(bdd s, unsigned int i);
  bdd EmersonLey(bdd S, bool trace);

  // Graphs.
  void compute_canonical_deterministic_graph_Opt(MDGraph& g);
  void GeneralizedSynchProduct1(Modular_Obs_Graph& g, int nbsubnets, Kaltrop** subnets, int);

  std::vector<Transition> transitions;
  std::set<int> Observable;
  std::set<int> NonObservable;
  std::map<std::string, int> transitionNames;
  std::set<int> InterfaceTrans;
  std::set<int> FormulaTrans;
  unsigned int nbPlaces;
  bdd M0;
  bdd currentvar;
  std::vector<Trans> relation;

 private:
  // The dead markings, made by the first deadlock test: every aggregate is
  // tested, and the conjunction over all transitions costs as much each
  // time as the net is large.
  mutable bdd dead_;
  mutable bool deadMade_ = false;
};

// Number of markings in R (a set over the current domains). BuDDy counts
// nothing over an empty variable set, so a net without places has its one
// (empty) marking counted here.
double StateCount(const Kaltrop& k, const bdd& R);

// Error hook of the package: "BDD error: <text>" on stderr, exit 1.
void my_error_handler(int e);
// Starts the BDD package with 1,000,000 nodes and 10,000 cache entries; a
// failed start ends the process as a package error does.
void StartPackage();

}  // namespace kaltrop
