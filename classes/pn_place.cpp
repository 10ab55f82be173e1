// Layout records, marks, markings and places.

#include "classes/pn_place.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/coloured_parsers.hpp"
#include "classes/counted.hpp"
#include "classes/pn_arc.hpp"
#include "classes/pn_domain.hpp"
#include "classes/pn_sets.hpp"

// Holds a marking as a sum of marks, each a multiplicity times a product of element sets, and
// writes places in the VEXA, GreatSPN and Smart forms. Class refinement passes through twice.
// First elementSetsOf goes from the place list down to the marks, expands and compacts them, and
// returns the blocks of elements that the markings tell apart. Later splitMarkings cuts the
// components along the leaf subclasses, which must exist by then. The writers look each component
// up among the subclasses and fall back to listing elements. They print ParvisNum and name as they
// stand, so numbering and naming belong before them.
std::string LayoutRecord::positionCommand(int n) const {
  return "PO(" + std::to_string(n) + "," + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::string LayoutRecord::textPositionCommand(int n, const std::string& attribute) const {
  return "PT(" + std::to_string(n) + "," + countedText(attribute) + "," + std::to_string(x) + "," +
         std::to_string(y) + ")";
}

// The trailing blank lets callers chain several records: the defaults give "1.000000 1.000000 ".
// Text beyond the buffer is cut off by snprintf, not written past its end.
std::string LayoutRecord::scaleText() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%f %f ", gspnX, gspnY);
  return buf;
}

Mark::Mark(Domain* domain, int multiplicity) : domain(domain), multiplicity(multiplicity) {}

// Decided by the domain alone; any components present are then ignored by the writers.
bool Mark::isPlainCount() const { return domain == nullptr || domain->classes.empty(); }

namespace {

// Compares neither multiplicity nor domain, so two plain counts without components are the same
// here and their counts can be added.
bool sameComponents(const Mark& a, const Mark& b) {
  if (a.components.size() != b.components.size()) return false;
  for (auto x = a.components.begin(), y = b.components.begin(); x != a.components.end(); ++x, ++y)
    if (!sameElements(*x, *y)) return false;
  return true;
}

// Gives the one position where the marks differ. -1 stands for two or more differences and also
// for none, so a caller that cares must test sameComponents first.
int singleDifference(const Mark& a, const Mark& b) {
  if (a.components.size() != b.components.size()) return -1;
  int at = -1, i = 0;
  for (auto x = a.components.begin(), y = b.components.begin(); x != a.components.end(); ++x, ++y, ++i)
    if (!sameElements(*x, *y)) {
      if (at >= 0) return -1;
      at = i;
    }
  return at;
}

// One mark per combination of the choices of each position.
std::list<Mark> combinations(const Mark& m, const std::vector<std::vector<ElementSet>>& choices) {
  std::list<Mark> out;
  std::list<Counter> counters;
  for (const auto& c : choices) {
    // A position without a choice leaves no combination at all; going on would index into an empty
    // vector below.
    if (c.empty()) return out;
    counters.emplace_back(0, static_cast<int>(c.size()));
  }
  // The body runs before the first advance, so the all-zero combination is included. With no
  // positions it runs once and yields one mark without components.
  do {
    Mark r(m.domain, m.multiplicity);
    std::size_t p = 0;
    for (const Counter& c : counters) r.components.push_back(choices[p++][c.first]);
    out.push_back(r);
  } while (!advanceCounters(counters));
  return out;
}

PNClass* classAt(const Domain* d, std::size_t i) {
  if (d == nullptr || i >= d->classes.size()) return nullptr;
  return *std::next(d->classes.begin(), static_cast<long>(i));
}

void writeComponent(std::ostream& os, const ElementSet& c) {
  // A single element is written by its bare name, since printElementSet would turn it into a range
  // such as a..a.
  if (c.size() == 1) {
    os << c.front().name;
  } else {
    os << "{";
    printElementSet(os, c, false);
    os << "}.ALL";
  }
}

}  // namespace

// Every combination keeps the full multiplicity: 2 of <{a,b},{c}> becomes 2 of <a,c> and 2 of
// <b,c>. An element listed twice in a component gives two equal marks, which
// Marking::elementSetsOf adds up.
std::list<Mark> Mark::expand() const {
  if (isPlainCount()) return {*this};
  std::vector<std::vector<ElementSet>> choices;
  for (const auto& c : components) {
    std::vector<ElementSet> singles;
    for (const Element& e : c) singles.push_back({e});
    choices.push_back(singles);
  }
  return combinations(*this, choices);
}

// Takes the front mark of w, merges into it whatever it can, then moves it to r. Four marks of
// multiplicity 1, <a,x>, <a,y>, <b,x> and <b,y>, become <a,{x,y}> and <b,{x,y}>, and finally
// <{a,b},{x,y}>.
std::list<Mark> compactMarks(const std::list<Mark>& marks) {
  std::list<Mark> w = marks, r;
  while (!w.empty()) {
    auto x = w.begin();
    for (auto u = std::next(x); u != w.end();) {
      if (sameComponents(*x, *u)) {
        x->multiplicity += u->multiplicity;
        u = w.erase(u);
        continue;
      }
      // One multiplicity applies to the whole product, so marks of different multiplicity cannot
      // share a component.
      const int k = x->multiplicity == u->multiplicity ? singleDifference(*x, *u) : -1;
      if (k >= 0) {
        auto xc = std::next(x->components.begin(), k);
        auto uc = std::next(u->components.begin(), k);
        *xc = mergeElementSets(*xc, *uc);
        // The widened mark may now match marks already finished, so these return to the work list
        // and the scan restarts. In the example above, <a,{x,y}> meets <b,{x,y}> only because of
        // this. Each merge removes a mark, so the loop ends.
        w.splice(w.end(), r);
        w.erase(u);
        u = std::next(x);
        continue;
      }
      ++u;
    }
    r.splice(r.end(), w, x);
  }
  return r;
}

// A class may occur at several positions of the domain; the components at all of them are
// collected and then cut into disjoint blocks.
ElementSets Mark::elementSetsOf(const PNClass& c) const {
  ElementSets sets;
  if (domain == nullptr) return sets;
  auto cls = domain->classes.begin();
  for (auto comp = components.begin(); comp != components.end() && cls != domain->classes.end(); ++comp, ++cls)
    if (*cls == &c) sets.push_back(*comp);
  if (sets.empty()) return sets;
  return partitionSets(sets);
}

// Replaces a mark by one mark per combination of leaf subclasses. The pieces are whole leaf sets,
// not intersections, so the leaves must already tile each component; otherwise the result covers
// other elements than the mark did.
std::list<Mark> Mark::splitBySubclasses() const {
  if (isPlainCount()) return {*this};
  std::vector<std::vector<ElementSet>> choices;
  std::size_t i = 0;
  for (const auto& comp : components) {
    PNClass* c = classAt(domain, i++);
    std::vector<ElementSet> pieces;
    // A single element cannot be divided, so only larger components are looked up.
    if (comp.size() >= 2 && c) pieces = coverBySets(comp, c->leafElementSets());
    // A component no leaf subclass meets is kept whole.
    if (pieces.empty()) pieces.push_back(comp);
    choices.push_back(pieces);
  }
  return combinations(*this, choices);
}

// The index i walks the domain's classes in step with the components, so each set is sought in its
// own class. A multiplicity of 1 is left out.
void Mark::toVexa(std::ostream& os) const {
  if (isPlainCount()) {
    os << multiplicity;
    return;
  }
  if (multiplicity != 1) os << multiplicity << "*";
  os << "<";
  std::size_t i = 0;
  for (const auto& comp : components) {
    if (i) os << ",";
    PNClass* c = classAt(domain, i++);
    PNClass* sub = c ? c->findSubclassByElements(comp) : nullptr;
    if (sub)
      os << sub->name << ".ALL";
    else
      writeComponent(os, comp);
  }
  os << ">";
}

// Must use the same lookup as toVexa, or the collected set stops matching the names written there.
void Mark::subclassesNamed(std::set<const PNClass*>& out) const {
  if (isPlainCount()) return;
  std::size_t i = 0;
  for (const auto& comp : components) {
    PNClass* c = classAt(domain, i++);
    if (PNClass* sub = c ? c->findSubclassByElements(comp) : nullptr) out.insert(sub);
  }
}

// Differs from toVexa in three ways: a blank follows the multiplicity instead of "*", nested
// subclasses are searched, and static ones get the prefix "S ".
void Mark::toGreatSpn(std::ostream& os) const {
  if (isPlainCount()) {
    os << multiplicity;
    return;
  }
  if (multiplicity != 1) os << multiplicity << " ";
  os << "<";
  std::size_t i = 0;
  for (const auto& comp : components) {
    if (i) os << ",";
    PNClass* c = classAt(domain, i++);
    PNClass* sub = c ? c->findNestedSubclassByElements(comp) : nullptr;
    if (sub)
      os << (sub->kind == STATIC ? "S " : "") << sub->name;
    else
      writeComponent(os, comp);
  }
  os << ">";
}

std::ostream& printMark(std::ostream& os, const Mark& m) {
  if (m.isPlainCount()) return os << m.multiplicity;
  if (m.multiplicity != 1) os << m.multiplicity << "*";
  os << "<";
  bool first = true;
  for (const auto& comp : m.components) {
    if (!first) os << ",";
    first = false;
    writeComponent(os, comp);
  }
  return os << ">";
}

std::ostream& printMarking(std::ostream& os, const Marking& m) {
  bool first = true;
  for (const Mark& k : m.marks) {
    if (!first) os << ", ";
    first = false;
    printMark(os, k);
  }
  return os;
}

void Marking::addMark(const Mark& m) { marks.push_front(m); }

// With marks <{a,b}> and <b>, expansion gives a once and b twice; the counts differ, so compaction
// keeps them apart and the blocks are {a} and {b}.
ElementSets Marking::elementSetsOf(const PNClass& c) {
  std::list<Mark> expanded;
  for (const Mark& m : marks)
    for (Mark& e : m.expand()) {
      // Equal single-element marks must be added up before compaction, so that multiplicities are
      // the true token counts of each combination.
      auto same = std::find_if(expanded.begin(), expanded.end(), [&e](const Mark& x) { return sameComponents(x, e); });
      if (same != expanded.end())
        same->multiplicity += e.multiplicity;
      else
        expanded.push_back(e);
    }
  marks = compactMarks(expanded);
  ElementSets sets;
  for (const Mark& m : marks) sets.splice(sets.end(), m.elementSetsOf(c));
  return partitionSets(sets);
}

void Marking::splitBySubclasses() {
  std::list<Mark> out;
  for (const Mark& m : marks) out.splice(out.end(), m.splitBySubclasses());
  marks = std::move(out);
}

std::string Marking::toVexa() const {
  std::ostringstream os;
  bool first = true;
  for (const Mark& m : marks) {
    if (!first) os << ", ";
    first = false;
    m.toVexa(os);
  }
  return os.str();
}

std::string Marking::toGreatSpn() const {
  std::ostringstream os;
  bool first = true;
  for (const Mark& m : marks) {
    if (!first) os << " + ";
    first = false;
    m.toGreatSpn(os);
  }
  return os.str();
}

Place::Place(int identifier, int ParvisNum, std::string name, Domain* domain)
    : identifier(identifier), ParvisNum(ParvisNum), name(std::move(name)), domain(domain) {}

// Installs a new Marking object instead of changing the old one, so copies of this place made
// earlier keep the former marking.
Marking* Place::setMarking(const std::string& markingText, bool secondGrammar) {
  std::unique_ptr<Marking> parsed = parseMarking(markingText, domain, secondGrammar, nullptr);
  if (!parsed) return nullptr;
  marking = std::shared_ptr<Marking>(std::move(parsed));
  return marking.get();
}

int Place::addArc(Arc* arc) {
  if (arc->direction != 0)
    outputArcs.push_back(arc);
  else
    inputArcs.push_back(arc);
  return 1;
}

// Though const, this rewrites the marking into compacted form, and copies of the place sharing it
// see the change. A class outside the domain leaves it untouched.
ElementSets Place::elementSetsOf(const PNClass& c) const {
  if (domain && marking &&
      std::find(domain->classes.begin(), domain->classes.end(), &c) != domain->classes.end())
    return marking->elementSetsOf(c);
  return {};
}

void Place::splitMarking() {
  if (marking) marking->splitBySubclasses();
}

// Goes by the domain's name, not by its classes as Mark::isPlainCount does.
bool Place::isColoured() const { return domain != nullptr && domain->name != "null"; }

std::ostream& printPlace(std::ostream& os, const Place& p) {
  os << "Place " << p.name << " internal id=" << p.identifier << " ParvisNum=" << p.ParvisNum;
  if (p.domain) printDomain(os << " ", *p.domain);
  if (p.marking) printMarking(os << " marking:\"", *p.marking) << "\"";
  return os;
}

// The figure before each literal keyword is its length, as in 4:name or 7:marking, and has to
// change with the word.
void Place::writeVexa(std::ostream& os) const {
  const int n = ParvisNum;
  os << "CN(5:place," << n << ")\n" << objectLayout.positionCommand(n) << "\n";
  if (!name.empty())
    os << "CT(4:name," << n << "," << countedText(name) << ")\n" << nameLayout.textPositionCommand(n, "name") << "\n";
  if (domain && !domain->classes.empty())
    os << "CT(6:domain," << n << "," << countedText(domain->name) << ")\n"
       << domainLayout.textPositionCommand(n, "domain") << "\n";
  if (marking)
    os << "CT(7:marking," << n << "," << countedText(marking->toVexa()) << ")\n"
       << markingLayout.textPositionCommand(n, "marking") << "\n";
}

// Raises count only when a definition is written; writeGreatSpnNet relies on that to refer to it.
void Place::writeGreatSpnMarking(std::ostream& os, int& count) const {
  if (!marking || !isColoured()) return;
  os << "(M_" << name << " m " << markingLayout.scaleText() << " (@m\n" << marking->toGreatSpn() << "\n))\n";
  ++count;
}

// A coloured marking appears as a negative reference, -10001 when count is 1, so count must
// already include this place's definition.
void Place::writeGreatSpnNet(std::ostream& os, int count) const {
  os << name << "    ";
  if (!marking)
    os << "0 ";
  else if (isColoured())
    os << "-" << count + 10000 << " ";
  else
    printMarking(os, *marking) << " ";
  os << objectLayout.scaleText() << nameLayout.scaleText() << "0 ";
  if (isColoured()) {
    os << domainLayout.scaleText();
    domain->writeClassNames(os);
  }
}

// The binary search needs the list sorted by identifier. The stored copy shares its marking with
// p.
int Places::add(const Place& p) {
  auto pos = std::upper_bound(places.begin(), places.end(), p.identifier,
                              [](int id, const std::unique_ptr<Place>& x) { return id < x->identifier; });
  places.insert(pos, std::make_unique<Place>(p));
  return 1;
}

Place* Places::findById(int identifier) const {
  for (auto& p : places)
    if (p->identifier == identifier) return p.get();
  return nullptr;
}

Place* Places::findByParvisNum(int n) const {
  for (auto& p : places)
    if (p->ParvisNum == n) return p.get();
  return nullptr;
}

Place* Places::findByName(const std::string& name) const {
  for (auto& p : places)
    if (p->name == name) return p.get();
  return nullptr;
}

void Places::nameUnnamed() {
  std::set<std::string> used;
  for (auto& p : places)
    if (!p->name.empty()) used.insert(p->name);
  int counter = 1;
  for (auto& p : places) {
    if (!p->name.empty()) continue;
    std::string candidate;
    // The counter never goes back, so generated names need no entry in used. With P_1 taken, two
    // unnamed places become P_2 and P_3.
    do candidate = "P_" + std::to_string(counter++);
    while (used.count(candidate));
    p->name = candidate;
  }
}

// Starting from last = 2, ParvisNum values -1, 7, -1 become 3, 7, 9, and 9 is returned for the
// next list to continue from. Identifiers are replaced by list positions, so earlier ones no
// longer serve for findById.
int Places::number(int last) {
  int running = last, position = 0;
  for (auto& p : places) {
    p->identifier = position++;
    if (p->ParvisNum == -1)
      p->ParvisNum = ++running;
    else if (p->ParvisNum >= running)
      running = p->ParvisNum < std::numeric_limits<int>::max() ? p->ParvisNum + 1 : p->ParvisNum;
  }
  return running;
}

// Starting with the whole class makes the blocks cover every element; those no marking mentions
// stay together in one block.
ElementSets Places::elementSetsOf(const PNClass& c) const {
  ElementSets sets{c.elements};
  for (auto& p : places) sets.splice(sets.end(), p->elementSetsOf(c));
  return partitionSets(sets);
}

void Places::splitMarkings() {
  for (auto& p : places) p->splitMarking();
}

// Only identifiers count, so after number() two lists of equal length compare equal.
bool Places::operator==(const Places& o) const {
  if (places.size() != o.places.size()) return false;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i]->identifier != o.places[i]->identifier) return false;
  return true;
}

bool Places::operator<(const Places& o) const {
  if (places.size() != o.places.size()) return places.size() < o.places.size();
  for (std::size_t i = 0; i < places.size(); ++i)
    if (places[i]->identifier != o.places[i]->identifier) return places[i]->identifier < o.places[i]->identifier;
  return false;
}

std::ostream& printPlaces(std::ostream& os, const Places& list) {
  os << "Places: {\n";
  for (auto& p : list.places) printPlace(os, *p) << "\n";
  return os << "} End Places\n";
}

void Places::writeVexa(std::ostream& os) const {
  for (auto& p : places) p->writeVexa(os);
}

// The definition goes first because it advances the count that the net line then refers to.
void Places::writeGreatSpn(std::ostream& definition, std::ostream& net, int& count) const {
  for (auto& p : places) {
    p->writeGreatSpnMarking(definition, count);
    p->writeGreatSpnNet(net, count);
    net << "\n";
  }
}

void Places::writeSmart(std::ostream& os) const {
  auto names = [this](std::ostream& out) {
    bool first = true;
    for (auto& p : places) {
      if (p->domain && !p->domain->classes.empty()) {
        // Reached in the first pass over the names, when part of the model is already in the
        // stream.
        out.flush();
        std::cerr << " Smart output is only possible for GSPN. Colored nets are not currently supported. Error is "
                     "fatal sorry. "
                  << std::endl;
        VtExit(kVt_EndOnError);
      }
      if (!first) out << ", ";
      first = false;
      out << p->name;
    }
  };
  os << "     place ";
  names(os);
  os << "; \n";
  os << "     partition ( ";
  names(os);
  os << "); \n";
  os << "     init( ";
  bool first = true;
  for (auto& p : places) {
    // Places without marks are skipped, so the separator depends on a flag and not on the position
    // in the list.
    if (!p->marking || p->marking->marks.empty()) continue;
    if (!first) os << ", ";
    first = false;
    os << p->name << ":" << p->marking->marks.front().multiplicity;
  }
  os << "); \n";
}
