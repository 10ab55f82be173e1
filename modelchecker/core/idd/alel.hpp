// One action of an IDD action list: enabled when lo <= value < hi; firing
// keeps the value (NOP), adds shift (SHIFT) or sets any value of
// [assignLo, assignHi) (ASSIGN).
#pragma once

#include <cstdint>
#include <ostream>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/dd/al.hpp"

namespace zevrin::idd {

struct ALEl {
  enum Action : std::uint32_t { NOP = 0, SHIFT = 1, ASSIGN = 2 };

  std::uint32_t var = 0;
  std::uint32_t lo = 0;
  std::uint32_t hi = cnst::INFTY;
  Action action = NOP;
  std::int32_t shift = 0;
  std::uint32_t assignLo = 0;
  std::uint32_t assignHi = 0;
  std::uint32_t id = cnst::INFTY;
  // A step backwards (initRevAL): predecessors with a count past what the
  // store holds are left out, as no reachable marking holds such a count
  // (every backward result is cut to reachable markings). A step forwards
  // that reaches such a count fails.
  bool dropsPastTop = false;

  void setId(std::uint32_t i) { id = i; }
  void swap(ALEl& o) { std::swap(*this, o); }
  // The backward action; rev's id is left alone.
  void initRevAL(ALEl& rev) const;
  bool checkIntegrity() const;
  // "<name> (<var>): [lo, hi) SHIFT k" and the like, with a line feed.
  void output(std::ostream& os) const;
  bool isEnd() const { return var == cnst::INFTY; }
  // Makes this the terminating element of a list.
  void setEnd() { var = cnst::INFTY; }
};

using IddAL = dd::AL<ALEl>;

// Whether a set closed under other stays closed under it when united with
// its successors under done, repeatedly: on every variable both lists act
// on, where done is enabled and other is enabled after done's step, other
// was enabled before it and done is still enabled after other's step (both
// shift or keep the value, so the steps commute). A list that assigns a
// shared variable answers false. Near the largest value the firing of
// other may still report a bound done raised: see firingStaysInRange.
bool keepsClosed(const IddAL& done, const IddAL& other);
// keepsClosed on the one variable var: true where a list does not act on
// it, false for a list that never fires; keepsClosed is this on every
// variable.
bool keepsClosedAt(const IddAL& done, const IddAL& other, std::uint32_t var);
// Whether keepsClosedAt(x, a, var) and keepsClosedAt(x, b, var) agree for
// every list x (the same action on var, or none, and the same firing).
bool closesAlikeAt(const IddAL& a, const IddAL& b, std::uint32_t var);
// Whether no firing of al can shift a bound of a set in the store past the
// largest value. The rounds of single firings report such a bound even
// where the rest of the list disables the step, so an application found
// closed by keepsClosed may be left out only where this holds.
bool firingStaysInRange(const IddAL& al);
// Whether the closure of a finite set under al is finite: no assignment
// of every value from some value on, and a firing either takes a token
// somewhere (a marking fires it finitely often) or raises values only
// below a bound of its own.
bool closureStaysFinite(const IddAL& al);

}  // namespace zevrin::idd
