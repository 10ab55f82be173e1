// Arcs and the arc set.

#include "classes/pn_arc.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>

#include "classes/coloured_parsers.hpp"
#include "classes/counted.hpp"
#include "classes/pn_domain.hpp"
#include "classes/pn_sets.hpp"
#include "classes/pn_transition.hpp"

// Builds, orders, numbers and prints the arcs that join places to transitions. An arc's valuation
// text is parsed against its place's domain, and questions about colours are passed on to the
// resulting function; Arcs repeats the same calls over its members. The list stays sorted by
// identifier, place and transition, and add searches it by halving, so code that changes one of
// these keys must keep the order. The VEXA writer puts out ParvisNum as it stands, so number has
// to run first where arcs still hold -1.
Arc::Arc(int identifier, Place* place, Transition* transition, int direction, const std::string& valuationText,
         int ParvisNum, bool inhibitor, bool secondGrammar)
    : identifier(identifier),
      ParvisNum(ParvisNum),
      place(place),
      transition(transition),
      inhibitor(inhibitor),
      direction(direction) {
  // The initialiser list has set both ends and the direction before the parser is handed this arc.
  // Without a place the parser gets a null domain.
  std::unique_ptr<CFunc> parsed =
      parseColourFunction(valuationText, place ? place->domain : nullptr, secondGrammar, this, nullptr);
  if (parsed) valuation.terms = parsed->terms;
}

// Overwrites all three sort keys, so assigning to an arc held in Arcs can break the order that
// Arcs::add searches by.
Arc& Arc::operator=(const Arc& a) {
  identifier = a.identifier;
  ParvisNum = a.ParvisNum;
  place = a.place;
  transition = a.transition;
  direction = a.direction;
  valuation.terms = a.valuation.terms;
  return *this;
}

bool Arc::operator<(const Arc& a) const {
  if (identifier != a.identifier) return identifier < a.identifier;
  // std::less gives a total order even for pointers into unrelated objects, which a bare < does
  // not promise.
  if (place != a.place) return std::less<Place*>()(place, a.place);
  return std::less<Transition*>()(transition, a.transition);
}

// Tests the same three keys as operator<; add needs the two to agree to recognise a duplicate.
bool Arc::operator==(const Arc& a) const {
  return identifier == a.identifier && place == a.place && transition == a.transition;
}

void Arc::setValuation(const std::string& valuationText) {
  std::unique_ptr<CFunc> parsed =
      parseColourFunction(valuationText, place ? place->domain : nullptr, false, nullptr, nullptr);
  if (parsed) valuation.terms = parsed->terms;
}

void Arc::markSuccessorClasses() const { valuation.markSuccessorClasses(); }

// Compares class addresses, not names, so a copy of a class is not found.
bool Arc::placeHolds(const PNClass& c) const {
  return place && place->domain &&
         std::find(place->domain->classes.begin(), place->domain->classes.end(), &c) != place->domain->classes.end();
}

ElementSets Arc::elementSetsOf(const PNClass& c) const {
  if (placeHolds(c)) return valuation.elementSetsOf(c);
  return {};
}

void Arc::splitConstantSets() { valuation.splitConstantSets(); }

std::ostream& printArc(std::ostream& os, const Arc& a) {
  os << (a.inhibitor ? "Inhibitor Arc id=" : "Arc id=") << a.identifier << " ParvisNum=" << a.ParvisNum
     << " connects ";
  const std::string placeName = a.place ? a.place->name : std::string();
  const std::string transName = a.transition ? a.transition->name : std::string();
  if (a.direction != 0)
    os << "Place: " << placeName << " to Transition:" << transName;
  else
    os << "Transition :" << transName << " to Place: " << placeName;
  os << "; valuation ";
  return printCFunc(os, a.valuation) << ";";
}

void Arc::writeVexa(std::ostream& os) const {
  const int n = ParvisNum;
  const int placeNum = place ? place->ParvisNum : -1;
  const int transNum = transition ? transition->ParvisNum : -1;
  // The source end comes first. With arc 9, place 4 and transition 7, a non-zero direction writes
  // 9,4,7 and a zero one 9,7,4; a missing end is written as -1.
  os << (inhibitor ? "CA(13:inhibitor arc," : "CA(3:arc,") << n << ","
     << (direction != 0 ? placeNum : transNum) << "," << (direction != 0 ? transNum : placeNum) << ")\n";
  const std::string v = valuation.toVexa();
  // A valuation of plain 1, or one with no terms, gets neither the text command nor its layout.
  if (!v.empty() && v != "1")
    os << "CT(9:valuation," << n << "," << countedText(v) << ")\n"
       << valuationLayout.textPositionCommand(n, "valuation") << "\n";
}

int Arc::writeGreatSpn(std::ostream& os) const {
  if (place && place->isColoured()) {
    os << "   1   " << place->identifier + 1 << "   " << points.size() << " 0 " << valuationLayout.scaleText()
       << valuation.toGreatSPN() << "\n";
  } else {
    // Place identifiers count from 0 and are written from 1, which leaves 0 for a missing place.
    // firstCoefficient needs at least one term, hence the test for the zero function.
    os << "   " << (valuation.terms.empty() ? 0 : valuation.firstCoefficient()) << "   "
       << (place ? place->identifier + 1 : 0) << "   " << points.size() << " 0\n";
  }
  for (const LayoutRecord& p : points) os << p.gspnX << " " << p.gspnY << "\n";
  return 1;
}

void Arc::writeSmart(std::ostream& os) const {
  const std::string placeName = place ? place->name : std::string();
  const std::string transName = transition ? transition->name : std::string();
  if (inhibitor || direction != 0)
    os << placeName << ":" << transName;
  else
    os << transName << ":" << placeName;
  const std::string v = valuation.toVexa();
  if (v != "1") os << ":" << v << "\n";
}

Arcs& Arcs::operator=(const Arcs& o) {
  if (this == &o) return *this;
  arcs.clear();
  // Copy construction also carries the inhibitor flag, points and layout, which Arc::operator=
  // leaves alone. The source is already sorted, so appending keeps the order.
  for (auto& a : o.arcs) arcs.push_back(std::make_unique<Arc>(*a));
  return *this;
}

Arc* Arcs::add(const Arc& a) {
  auto pos = std::lower_bound(arcs.begin(), arcs.end(), a,
                              [](const std::unique_ptr<Arc>& x, const Arc& y) { return *x < y; });
  // lower_bound stops at the first arc not less than a, the one spot where an equal arc can be.
  // The stored arc is then returned unchanged.
  if (pos != arcs.end() && **pos == a) return pos->get();
  return arcs.insert(pos, std::make_unique<Arc>(a))->get();
}

// The list is not sorted by ParvisNum, so this has to walk it.
Arc* Arcs::findByParvisNum(int n) const {
  for (auto& a : arcs)
    if (a->ParvisNum == n) return a.get();
  return nullptr;
}

Arc* Arcs::findById(int identifier) const {
  for (auto& a : arcs)
    if (a->identifier == identifier) return a.get();
  return nullptr;
}

// Identifiers become list positions, which keeps the sort order. Arcs holding -1 take the next
// number, and a larger number already present moves the count past itself: from last = 0, the
// numbers -1, 5, -1 become 1, 5, 7.
int Arcs::number(int last) {
  int running = last, position = 0;
  for (auto& a : arcs) {
    a->identifier = position++;
    if (a->ParvisNum == -1)
      a->ParvisNum = ++running;
    else if (a->ParvisNum >= running)
      running = a->ParvisNum < std::numeric_limits<int>::max() ? a->ParvisNum + 1 : a->ParvisNum;
  }
  return running;
}

void Arcs::markSuccessorClasses() const {
  for (auto& a : arcs) a->markSuccessorClasses();
}

void Arcs::splitConstantSets() {
  for (auto& a : arcs) a->splitConstantSets();
}

ElementSets Arcs::elementSetsOf(const PNClass& c) const {
  // The whole class goes in first, so elements that no valuation mentions are part of the
  // partition too.
  ElementSets sets{c.elements};
  for (auto& a : arcs) sets.splice(sets.end(), a->elementSetsOf(c));
  return partitionSets(sets);
}

int Arcs::writeVexa(std::ostream& os) const {
  for (auto& a : arcs) a->writeVexa(os);
  return 0;
}

std::ostream& printArcs(std::ostream& os, const Arcs& list) {
  os << "Arcs: {\n";
  for (auto& a : list.arcs) printArc(os, *a) << "\n";
  return os << "} End Arcs\n";
}
