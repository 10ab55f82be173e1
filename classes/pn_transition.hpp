#pragma once
// Transitions with their guards, priorities and arcs, and the transition
// list of a net.

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "classes/pn_guard.hpp"
#include "classes/pn_place.hpp"

class Transition {
 public:
  int identifier = 0;
  int ParvisNum = -1;
  std::string name;
  GuardPtr guard;  // always a head node
  int priority = 0;
  int serverCount = 1;
  std::list<Arc*> inputArcs;   // place to transition, inhibitor arcs included
  std::list<Arc*> outputArcs;
  LayoutRecord objectLayout;
  LayoutRecord guardLayout;
  LayoutRecord nameLayout;

  // Guard head(TRUE).
  Transition(int identifier, int ParvisNum, std::string name, int priority);
  // Deep copy of the guard; the layouts of the copy are the defaults.
  Transition(const Transition& t);
  Transition& operator=(const Transition& t);
  virtual ~Transition() = default;

  bool operator==(const Transition& t) const { return identifier == t.identifier; }
  bool operator<(const Transition& t) const { return identifier < t.identifier; }

  // A head over the parsed text; the guard stays as it was when the parser
  // gives nothing.
  void setGuard(const std::string& guardText, bool secondGrammar);
  int addArc(Arc* arc);
  void markSuccessorClasses() const;
  void rewriteGuard();

  void writeVexa(std::ostream& os) const;
  void writeSmart(std::ostream& os) const;
  void writeGreatSpn(std::ostream& os);
};

std::ostream& printTransition(std::ostream& os, const Transition& t);

class Transitions {
 public:
  std::vector<std::unique_ptr<Transition>> transitions;

  Transitions() = default;
  virtual ~Transitions() = default;
  Transitions(const Transitions&) = delete;
  Transitions& operator=(const Transitions& o);

  Transition* add(const Transition& t);
  Transition* findById(int identifier) const;
  Transition* findByParvisNum(int n) const;
  Transition* findByName(const std::string& name) const;
  void nameUnnamed();
  int numberObjects(int next);
  void markSuccessorClasses() const;
  void rewriteGuards();
  // Rewrites every guard (normal form for v).
  ElementSets elementSetsOf(const Variable& v);
  std::size_t size() const { return transitions.size(); }

  bool operator==(const Transitions& o) const;
  bool operator<(const Transitions& o) const;

  void writeVexa(std::ostream& os) const;
  void writeSmart(std::ostream& os) const;
  void writeGreatSpn(std::ostream& os);
};

std::ostream& printTransitions(std::ostream& os, const Transitions& t);
