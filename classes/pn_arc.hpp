#pragma once
// Arcs between a place and a transition, with their valuations, and the
// arc set of a net.

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "classes/pn_cfunc.hpp"
#include "classes/pn_place.hpp"

class Arc {
 public:
  int identifier = 0;
  int ParvisNum = -1;
  Place* place = nullptr;            // not owned
  Transition* transition = nullptr;  // not owned
  bool inhibitor = false;
  CFunc valuation;
  std::list<LayoutRecord> points;
  LayoutRecord valuationLayout;
  int direction = 1;  // non-zero: place to transition

  // Parses the valuation against the place's domain; no result gives the
  // zero function.
  Arc(int identifier, Place* place, Transition* transition, int direction, const std::string& valuation,
      int ParvisNum, bool inhibitor, bool secondGrammar);
  Arc(const Arc&) = default;
  // Keeps the inhibitor flag, the points and the valuation layout.
  Arc& operator=(const Arc& a);
  virtual ~Arc() = default;

  bool operator<(const Arc& a) const;
  bool operator==(const Arc& a) const;

  // First grammar; keeps the previous function when the parser gives none.
  void setValuation(const std::string& valuationText);
  void markSuccessorClasses() const;
  ElementSets elementSetsOf(const PNClass& c) const;
  void splitConstantSets();
  bool placeHolds(const PNClass& c) const;

  void writeVexa(std::ostream& os) const;
  int writeGreatSpn(std::ostream& os) const;
  void writeSmart(std::ostream& os) const;
};

std::ostream& printArc(std::ostream& os, const Arc& a);

// Ordered by (identifier, place, transition); equal arcs stored once.
class Arcs {
 public:
  std::vector<std::unique_ptr<Arc>> arcs;

  Arcs() = default;
  virtual ~Arcs() = default;
  Arcs(const Arcs&) = delete;
  Arcs& operator=(const Arcs& o);

  Arc* add(const Arc& a);
  Arc* findByParvisNum(int n) const;
  Arc* findById(int identifier) const;
  int number(int last);
  void markSuccessorClasses() const;
  void splitConstantSets();
  ElementSets elementSetsOf(const PNClass& c) const;
  std::size_t size() const { return arcs.size(); }
  int writeVexa(std::ostream& os) const;
};

std::ostream& printArcs(std::ostream& os, const Arcs& a);
