// Transitions and the transition list.

#include "classes/pn_transition.hpp"

#include <algorithm>
#include <limits>
#include <ostream>
#include <set>

#include "classes/coloured_parsers.hpp"
#include "classes/counted.hpp"
#include "classes/pn_arc.hpp"
#include "classes/pn_sets.hpp"

namespace {

// Keeps the rule that a transition's guard is a head node: the predicate becomes the left child of
// a fresh node of kind 'h'.
GuardPtr headOver(GuardPtr predicate) {
  auto head = std::make_shared<Guard>("TRUE", nullptr, nullptr);
  head->kind = 'h';
  head->left = std::move(predicate);
  return head;
}

}  // namespace

Transition::Transition(int identifier, int ParvisNum, std::string name, int priority)
    : identifier(identifier),
      ParvisNum(ParvisNum),
      name(std::move(name)),
      guard(headOver(std::make_shared<Guard>("TRUE", nullptr, nullptr))),
      priority(priority) {}

// The guard gets a node of its own, but the arc lists copy pointers, so both transitions refer to
// the same Arc objects. The layouts are missing from the list and so start as defaults.
Transition::Transition(const Transition& t)
    : identifier(t.identifier),
      ParvisNum(t.ParvisNum),
      name(t.name),
      guard(t.guard ? std::make_shared<Guard>(*t.guard) : nullptr),
      priority(t.priority),
      serverCount(t.serverCount),
      inputArcs(t.inputArcs),
      outputArcs(t.outputArcs) {}

Transition& Transition::operator=(const Transition& t) {
  if (this == &t) return *this;
  // Copying first gives this transition a guard of its own; assigning t.guard directly would share
  // one tree between two transitions.
  Transition copy(t);
  identifier = copy.identifier;
  ParvisNum = copy.ParvisNum;
  name = copy.name;
  guard = copy.guard;
  priority = copy.priority;
  serverCount = copy.serverCount;
  inputArcs = copy.inputArcs;
  outputArcs = copy.outputArcs;
  // Assignment would otherwise keep the target's old layouts; the reset makes it agree with the
  // copy constructor.
  objectLayout = guardLayout = nameLayout = LayoutRecord();
  return *this;
}

void Transition::setGuard(const std::string& guardText, bool secondGrammar) {
  // The parser gets the transition's name only with the second grammar, and an empty string with
  // the first.
  GuardPtr parsed = parseGuard(guardText, secondGrammar ? name : std::string(), secondGrammar, nullptr);
  if (parsed) guard = headOver(parsed);
}

// Stores the pointer without taking ownership or looking for duplicates. Any nonzero direction
// counts as input, and the result is 1 in both cases.
int Transition::addArc(Arc* arc) {
  if (arc->direction != 0)
    inputArcs.push_back(arc);
  else
    outputArcs.push_back(arc);
  return 1;
}

void Transition::markSuccessorClasses() const {
  if (guard) guard->markSuccessorClasses();
}

void Transition::rewriteGuard() {
  if (guard) guard->rewriteWithSubclasses();
}

std::ostream& printTransition(std::ostream& os, const Transition& t) {
  os << "Transition " << t.name << " internal id=" << t.identifier << " ParvisNum=" << t.ParvisNum;
  if (t.priority != 0) os << " Immediate of priority " << t.priority;
  os << " guard :\"";
  if (t.guard) printGuard(os, *t.guard);
  return os << "\"";
}

// Records are tied together by ParvisNum, so numberObjects has to replace a -1 before this is
// called. With ParvisNum 7 and priority 0 the first record is CN(10:transition,7).
void Transition::writeVexa(std::ostream& os) const {
  const int n = ParvisNum;
  os << (priority != 0 ? "CN(20:immediate transition," : "CN(10:transition,") << n << ")\n"
     << objectLayout.positionCommand(n) << "\n";
  if (!name.empty())
    os << "CT(4:name," << n << "," << countedText(name) << ")\n" << nameLayout.textPositionCommand(n, "name") << "\n";
  // A null guard is treated like the trivial one, and neither gets a guard record.
  const std::string g = guard ? guard->toText() : std::string("[TRUE]");
  if (g != "[TRUE]")
    os << "CT(5:guard," << n << "," << countedText(g) << ")\n" << guardLayout.textPositionCommand(n, "guard") << "\n";
  if (priority != 0) os << "CT(8:priority," << n << "," << countedNumber(priority) << ")\n";
}

void Transition::writeSmart(std::ostream& os) const {
  os << "     trans " << name << " ; \n";
  os << "     firing (" << name << ":expo(1.0)) ;\n";
  os << "     arcs (";
  bool first = true;
  for (Arc* a : inputArcs) {
    // Skipping before first is touched means a leading inhibitor arc leaves no stray comma.
    if (a->inhibitor) continue;
    if (!first) os << ", ";
    first = false;
    a->writeSmart(os);
  }
  for (Arc* a : outputArcs) {
    if (!first) os << ", ";
    first = false;
    a->writeSmart(os);
  }
  os << "  ); \n";
  bool anyInhibitor = false;
  for (Arc* a : inputArcs) anyInhibitor = anyInhibitor || a->inhibitor;
  // The inhibit clause is left out altogether when there is nothing to list in it.
  if (!anyInhibitor) return;
  os << " inhibit(";
  first = true;
  for (Arc* a : inputArcs) {
    if (!a->inhibitor) continue;
    if (!first) os << ", ";
    first = false;
    a->writeSmart(os);
  }
  os << "  ); \n";
}

void Transition::writeGreatSpn(std::ostream& os) {
  std::vector<Arc*> inputs, inhibitors;
  // Each group is written after its count, so the arcs are split beforehand, keeping their order.
  // Inputs a, b, c with b an inhibitor give count 2 with a and c, then the outputs, then count 1
  // with b.
  for (Arc* a : inputArcs) (a->inhibitor ? inhibitors : inputs).push_back(a);
  // The fallback name is only written out; the name field stays empty.
  os << (name.empty() ? "T_" + std::to_string(identifier) : name);
  os << "  " << "1.0   " << serverCount << "   " << priority << "   ";
  os << inputs.size() << " " << "0 ";
  os << objectLayout.scaleText() << " " << nameLayout.scaleText() << " " << "1.0 1.0 ";
  if (guard)
    guard->writeGreatSpn(os);
  else
    os << "0\n";
  for (Arc* a : inputs) a->writeGreatSpn(os);
  os << "   " << outputArcs.size() << "\n";
  for (Arc* a : outputArcs) a->writeGreatSpn(os);
  os << "   " << inhibitors.size() << "\n";
  for (Arc* a : inhibitors) a->writeGreatSpn(os);
}

Transitions& Transitions::operator=(const Transitions& o) {
  // Without this check, self-assignment would clear the list it is about to copy. For any other
  // source, pointers obtained earlier from this list dangle afterwards.
  if (this == &o) return *this;
  transitions.clear();
  for (auto& t : o.transitions) transitions.push_back(std::make_unique<Transition>(*t));
  return *this;
}

// Relies on the list being ascending by identifier and keeps it so; an equal identifier goes after
// those present. With 1, 3, 5, a second 3 lands before 5. The list holds a copy, so later changes
// must go through the returned pointer, which further insertions leave valid.
Transition* Transitions::add(const Transition& t) {
  auto pos = std::upper_bound(transitions.begin(), transitions.end(), t.identifier,
                              [](int id, const std::unique_ptr<Transition>& x) { return id < x->identifier; });
  return transitions.insert(pos, std::make_unique<Transition>(t))->get();
}

Transition* Transitions::findById(int identifier) const {
  for (auto& t : transitions)
    if (t->identifier == identifier) return t.get();
  return nullptr;
}

Transition* Transitions::findByParvisNum(int n) const {
  for (auto& t : transitions)
    if (t->ParvisNum == n) return t.get();
  return nullptr;
}

// The first match wins, so an empty name finds the first unnamed transition.
Transition* Transitions::findByName(const std::string& name) const {
  for (auto& t : transitions)
    if (t->name == name) return t.get();
  return nullptr;
}

void Transitions::nameUnnamed() {
  // Existing names are gathered first so that names further down the list are avoided too. For "",
  // "T_1", "" the results are T_2, T_1, T_3. The counter only rises, so new names need not be
  // added to the set.
  std::set<std::string> used;
  for (auto& t : transitions)
    if (!t->name.empty()) used.insert(t->name);
  int counter = 1;
  for (auto& t : transitions) {
    if (!t->name.empty()) continue;
    std::string candidate;
    do candidate = "T_" + std::to_string(counter++);
    while (used.count(candidate));
    t->name = candidate;
  }
}

// Identifiers become list positions, which keeps the order add depends on. A missing ParvisNum
// takes the incremented next, while a present one at or above next pushes it past itself. Starting
// from 5 with -1, 9, -1, the numbers become 6, 9, 11 and 11 is returned.
int Transitions::numberObjects(int next) {
  int p = 0;
  for (auto& t : transitions) {
    t->identifier = p++;
    if (t->ParvisNum == -1)
      t->ParvisNum = ++next;
    else if (t->ParvisNum >= next)
      next = t->ParvisNum < std::numeric_limits<int>::max() ? t->ParvisNum + 1 : t->ParvisNum;
  }
  return next;
}

void Transitions::markSuccessorClasses() const {
  for (auto& t : transitions) t->markSuccessorClasses();
}

void Transitions::rewriteGuards() {
  for (auto& t : transitions) t->rewriteGuard();
}

ElementSets Transitions::elementSetsOf(const Variable& v) {
  ElementSets sets;
  if (transitions.empty()) return sets;
  // Sets from all guards are pooled before partitioning, so the blocks suit every guard at once:
  // {1,2,3} from one and {3,4} from another give {3}, {4}, {1,2}.
  for (auto& t : transitions)
    if (t->guard) sets.splice(sets.end(), t->guard->elementSetsOf(v));
  return partitionSets(sets);
}

// Compares identifiers only, not names, guards or arcs. Straight after numberObjects, any two
// lists of the same length are therefore equal.
bool Transitions::operator==(const Transitions& o) const {
  if (transitions.size() != o.transitions.size()) return false;
  for (std::size_t i = 0; i < transitions.size(); ++i)
    if (transitions[i]->identifier != o.transitions[i]->identifier) return false;
  return true;
}

// The shorter list comes first, whatever its identifiers: 0, 5 precedes 0, 1, 2. At equal length
// the first differing identifier decides, which agrees with operator==.
bool Transitions::operator<(const Transitions& o) const {
  if (transitions.size() != o.transitions.size()) return transitions.size() < o.transitions.size();
  for (std::size_t i = 0; i < transitions.size(); ++i)
    if (transitions[i]->identifier != o.transitions[i]->identifier)
      return transitions[i]->identifier < o.transitions[i]->identifier;
  return false;
}

std::ostream& printTransitions(std::ostream& os, const Transitions& list) {
  os << "Transitions: {\n";
  for (auto& t : list.transitions) printTransition(os, *t) << "\n";
  return os << "} End Transitions\n";
}

void Transitions::writeVexa(std::ostream& os) const {
  for (auto& t : transitions) t->writeVexa(os);
}

void Transitions::writeSmart(std::ostream& os) const {
  for (auto& t : transitions) t->writeSmart(os);
}

void Transitions::writeGreatSpn(std::ostream& os) {
  for (auto& t : transitions) t->writeGreatSpn(os);
}
