#pragma once
// Layout records, marks and markings, places and the place list.

#include <iosfwd>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "classes/pn_class.hpp"

struct LayoutRecord {
  int x = 100;
  int y = 100;
  double gspnX = 1.0;
  double gspnY = 1.0;

  // "PO(n,x,y)".
  std::string positionCommand(int objectNumber) const;
  // "PT(n,L:attribute,x,y)".
  std::string textPositionCommand(int objectNumber, const std::string& attribute) const;
  // "%f %f ".
  std::string scaleText() const;
};

class Mark {
 public:
  Domain* domain = nullptr;                  // null or class-less: a plain count
  std::list<std::vector<Element>> components;  // one per class of the domain
  int multiplicity = 1;

  Mark() = default;
  Mark(Domain* domain, int multiplicity);
  virtual ~Mark() = default;
  Mark(const Mark&) = default;
  Mark& operator=(const Mark&) = default;

  bool isPlainCount() const;
  // One mark per combination of single elements, the last position fastest;
  // a mark with an empty component gives none.
  std::list<Mark> expand() const;
  ElementSets elementSetsOf(const PNClass& c) const;
  std::list<Mark> splitBySubclasses() const;
  void toVexa(std::ostream& os) const;
  // Adds the subclasses that toVexa writes by name.
  void subclassesNamed(std::set<const PNClass*>& out) const;
  void toGreatSpn(std::ostream& os) const;
};

// Merges marks of equal components, and marks of equal multiplicity that
// differ at one position.
std::list<Mark> compactMarks(const std::list<Mark>& marks);

class Marking {
 public:
  std::list<Mark> marks;

  Marking() = default;
  virtual ~Marking() = default;
  Marking(const Marking&) = default;
  Marking& operator=(const Marking&) = default;

  // Inserts a copy at the front.
  void addMark(const Mark& m);
  // Rewrites the marks into compacted form; the blocks of class c.
  ElementSets elementSetsOf(const PNClass& c);
  void splitBySubclasses();
  std::string toVexa() const;
  std::string toGreatSpn() const;
};

std::ostream& printMark(std::ostream& os, const Mark& m);
std::ostream& printMarking(std::ostream& os, const Marking& m);

class Place {
 public:
  int identifier = 0;
  int ParvisNum = -1;
  std::string name;
  Domain* domain = nullptr;           // not owned
  LayoutRecord objectLayout;
  std::shared_ptr<Marking> marking;   // shared by copies
  std::list<Arc*> inputArcs;          // not owned
  std::list<Arc*> outputArcs;         // not owned
  LayoutRecord markingLayout;
  LayoutRecord nameLayout;
  LayoutRecord domainLayout;

  Place(int identifier, int ParvisNum, std::string name, Domain* domain);
  virtual ~Place() = default;
  Place(const Place&) = default;
  Place& operator=(const Place&) = default;

  bool operator==(const Place& p) const { return identifier == p.identifier; }
  bool operator<(const Place& p) const { return identifier < p.identifier; }

  // Parses the text against the place's domain; keeps the marking it had
  // (and returns null) when the parser gives no result.
  Marking* setMarking(const std::string& markingText, bool secondGrammar);
  int addArc(Arc* arc);
  ElementSets elementSetsOf(const PNClass& c) const;
  void splitMarking();
  bool isColoured() const;

  void writeVexa(std::ostream& os) const;
  void writeGreatSpnMarking(std::ostream& os, int& count) const;
  void writeGreatSpnNet(std::ostream& os, int count) const;
};

std::ostream& printPlace(std::ostream& os, const Place& p);

class Places {
 public:
  std::vector<std::unique_ptr<Place>> places;

  Places() = default;
  virtual ~Places() = default;
  Places(const Places&) = delete;
  Places& operator=(const Places&) = delete;

  // Stores a copy after every place of equal or smaller identifier; 1.
  int add(const Place& p);
  Place* findById(int identifier) const;
  Place* findByParvisNum(int n) const;
  Place* findByName(const std::string& name) const;
  void nameUnnamed();
  int number(int last);
  ElementSets elementSetsOf(const PNClass& c) const;
  void splitMarkings();
  std::size_t size() const { return places.size(); }

  bool operator==(const Places& o) const;
  bool operator<(const Places& o) const;

  void writeVexa(std::ostream& os) const;
  void writeGreatSpn(std::ostream& definition, std::ostream& net, int& count) const;
  // Refuses a coloured net: message, end of the run with an error status.
  void writeSmart(std::ostream& os) const;
};

std::ostream& printPlaces(std::ostream& os, const Places& p);
