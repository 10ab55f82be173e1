// Set operations, firing and inspection of IDDs. Each operation that can
// create nodes comes as an inner function on node indices (namespace
// inner, trailing underscore) and a public function on handles that
// follows the retry rule (retry.hpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "modelchecker/core/idd/alel.hpp"
#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/core/longint/longint.hpp"

namespace zevrin::idd {

// Comparison of one variable with a value (the store's own codes).
using EqType = Idd::EqType;
inline constexpr EqType EQ = Idd::EQ, NE = Idd::NE, LT = Idd::LT, GT = Idd::GT, GE = Idd::GE, LE = Idd::LE;

namespace inner {
std::uint32_t unio_(std::uint32_t a, std::uint32_t b);
std::uint32_t intsec_(std::uint32_t a, std::uint32_t b);
std::uint32_t diff_(std::uint32_t a, std::uint32_t b);
std::uint32_t neg_(std::uint32_t a);
std::uint32_t mkIdd_(EqType t, std::uint32_t var, std::uint32_t val);
std::uint32_t pickState_(std::uint32_t index, std::uint32_t depth);
bool isSingleState_(std::uint32_t index);
aux::LongInt getStateNr_(std::uint32_t a);
// Nodes the state counts have computed so far (not found in the cache); a
// count that would compute more than stateNrBudget of them in all throws.
inline std::uint64_t stateNrVisits = 0;
inline std::uint64_t stateNrBudget = ~std::uint64_t(0);
std::uint32_t fireAL_(std::uint32_t a, const ALEl* e);
std::uint32_t fireUnioAL_(std::uint32_t s, std::uint32_t r, const ALEl* e);
std::uint32_t fireFixpAL_(std::uint32_t a, const ALEl* e);
std::uint32_t unbFireAL_(std::uint32_t a, const ALEl* e);
std::uint32_t fireUnioALCut_(std::uint32_t s, std::uint32_t r, std::uint32_t l, const ALEl* e);
std::uint32_t fireFixpALCut_(std::uint32_t a, std::uint32_t l, const ALEl* e);
}  // namespace inner

Idd unio(const Idd& a, const Idd& b);
Idd intsec(const Idd& a, const Idd& b);
// a minus b.
Idd diff(const Idd& a, const Idd& b);
// Complement within all states.
Idd neg(const Idd& a);
// The states whose variable var compares as t with val (no retry).
Idd mkIdd(EqType t, std::uint32_t var, std::uint32_t val);
// The smallest state of s in variable order, as a one-state set.
Idd pickState(const Idd& s);
bool isSingleState(const Idd& s);
// Number of states; Exc "unbounded place met in getStateNr\n" for an
// infinite set.
aux::LongInt getStateNr(const Idd& s);
// One line per path, at most max lines ("()" for the empty set).
void printStates(const Idd& s, std::ostream& os, std::uint32_t max);
// The set as a disjunction of conjunctions ("false", "true").
void printFormula(const Idd& s, std::ostream& os);

// Successors of s; the empty set for a list that never fires.
Idd fireAL(const Idd& s, const IddAL* al);
// r united with the successors of s.
Idd fireUnioAL(const Idd& s, const Idd& r, const IddAL* al);
// The smallest superset of s closed under the transition.
Idd fireFixpAL(const Idd& s, const IddAL* al);
// The same for a closure the caller cuts to a limit: it holds at most
// budget runs of values at a node (closureBudget of the limit), else it
// throws Exc "closure beyond its limit" (the caller's rounds cut to the
// limit are then the way); no collection is tried for it.
Idd fireFixpALWithin(const Idd& s, const IddAL* al, std::size_t budget);
std::size_t closureBudget(const Idd& limit);
// At most this many runs for closureBudget (tests lower it; 0: no cap).
void setClosureBudgetCap(std::size_t runs);
// s becomes the smallest superset of s closed under the transition;
// changed: whether it differs. The caller lets s go: on a large set, once
// the store runs short of room, its nodes are freed as the closure passes
// them (store.hpp), so on a failure s is left empty when it was taken
// apart.
void fireFixpALGivingUp(Idd& s, const IddAL* al, bool& changed);
// The nodes in use from which operands are given up (tests lower it).
void setGiveUpFrom(std::uint32_t nodes);
// After a closure that gave its operand up failed and left it empty: true,
// and counted tells whether the node and state counts of a complete set
// were taken before (then given), so that a failure still reports one;
// false when no set was lost.
bool lastSetGivenUp(const Idd& lost, std::uint32_t& nodes, aux::LongInt& states, bool& counted);
// Forgets the counts (a new run).
void forgetGivenUp();
// Firing cut to a limit l, in one pass (fire_cut.cpp): r united with the
// successors of s that l holds, which is (r | fire(s)) & l for r within
// l; and the least superset of s holding every successor of its states
// that l holds, which for s within l is the fixpoint of the rounds
// R := (R | fire(R)) & l from s.
Idd fireUnioALCut(const Idd& s, const Idd& r, const IddAL* al, const Idd& l);
Idd fireFixpALCut(const Idd& s, const IddAL* al, const Idd& l);
// The saturation fires cut to its limit in one pass on these sets.
inline constexpr bool cutsInOnePass(const Idd*) { return true; }
// Whether the store's caches are large enough for it (a firing cache of
// 2^20 slots or more): in smaller ones a cut closure loses and refires far
// more than a closure and an intersection apart, which then go first.
bool cutsPayOff(const Idd*);
// The firing-cache slots from which cutsPayOff holds (tests: 0, always).
void setCutsFromSlots(std::size_t slots);
// Successors of s where variables may be unconstrained.
Idd unbFireAL(const Idd& s, const IddAL* al);

}  // namespace zevrin::idd
