#pragma once
// Colour classes: elements, base classes and their static subclasses, and
// the class list of a net.

#include <iosfwd>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "classes/class_limits.hpp"
#include "classes/pn_fwd.hpp"

// One colour: equal and ordered by index alone.
class Element {
 public:
  int index = 0;
  std::string name;

  // The name is the decimal form of the index.
  explicit Element(int index);
  Element(int index, std::string name);
  virtual ~Element() = default;
  Element(const Element&) = default;
  Element& operator=(const Element&) = default;

  bool operator==(const Element& e) const { return index == e.index; }
  bool operator<(const Element& e) const { return index < e.index; }

  // Appends the name; returns its length.
  int appendName(std::string& out) const;
  // Appends "num" first when the name begins with a digit; returns the
  // length of the name alone.
  int appendGspnName(std::string& out) const;
};

// "<index>:<name>".
std::ostream& printElement(std::ostream& os, const Element& e);


// True when the interval low..high (empty when low > high) has at most
// classLimits().perClass elements.
inline bool intervalFits(long long low, long long high) {
  return high < low || high - low < classLimits().perClass;
}

enum PNClassKind : unsigned { INTEGER = 0, CHAR, PARAMETRE, INTERVAL, ENUMERE, STATIC, DYNAMIC };

class PNClass {
 public:
  std::string name;
  int identifier = 0;
  PNClassKind kind = ENUMERE;
  std::vector<Element> elements;   // ascending by index
  std::list<PNClass*> subclasses;  // not owned
  PNClass* parent = nullptr;       // not owned
  std::string prefix;
  bool ordered = false;

  PNClass(int identifier, PNClassKind kind, std::string name);
  // INTERVAL class: indices v - low, names prefix + v; none when low > high.
  PNClass(int identifier, std::string name, int low, int high, std::string prefix);
  // Subclass of parent: DYNAMIC under a STATIC parent, else STATIC; linked
  // into the parent's subclasses when link is true.
  PNClass(int identifier, std::string name, PNClass* parent, bool link);
  virtual ~PNClass() = default;
  PNClass(const PNClass&) = default;
  PNClass& operator=(const PNClass&) = default;

  // Inserts a copy after every element of equal or smaller index; 1.
  int addElement(const Element& e);
  // Copies the parent's element of that name; -1 and a message when the
  // parent lacks it.
  int addElementFromParent(const std::string& name);
  void addSubclass(PNClass* sub);
  Element* findElement(const std::string& name);
  // Elements before/up to/after/from the first element equal to e.
  std::vector<Element> selectElements(const std::string& op, const Element& e) const;
  PNClass* findSubclassByElements(const std::vector<Element>& v) const;
  PNClass* findNestedSubclassByElements(const std::vector<Element>& v) const;
  ElementSets subclassElementSets() const;
  ElementSets leafElementSets() const;

  bool operator==(const PNClass& c) const { return identifier == c.identifier; }
  bool operator<(const PNClass& c) const { return identifier < c.identifier; }

  // Declaration lines (a DYNAMIC class writes none).
  // The declaration lines of the class. A DYNAMIC class writes none unless
  // declareDynamic is set: it is then written as a subclass of its parent,
  // which the model reader reads back as the same DYNAMIC class.
  void writeVexa(std::ostream& os, int& line, bool declareDynamic = false) const;
  // GreatSPN class block; a class named "S" becomes "class_S". Refused
  // kinds end the run with an error status.
  void writeGreatSpn(std::ostream& os);
};

std::ostream& printPNClass(std::ostream& os, const PNClass& c);

// The classes of a net, ascending by identifier; owns them.
class PNClasses;
// The number of elements of all the classes, subclasses included.
long long elementCount(const PNClasses& classes);
// True when n more elements keep all the classes within classLimits().perNet.
bool netHasRoomFor(const PNClasses& classes, long long n);
// The same, for classes that hold `present` elements in all.
bool netHasRoomFor(long long present, long long n);
// The expected items with which the readers refuse a class.
inline constexpr const char* kClassLimitItem = "interval class of at most 1000000 elements";
inline constexpr const char* kNetLimitItem = "colour classes of at most 2000000 elements in all";
// Why an interval class low..high cannot join these classes
// (kClassLimitItem, kNetLimitItem); null when it can.
const char* intervalRefusal(const PNClasses& classes, long long low, long long high);
const char* intervalRefusal(long long present, long long low, long long high);

class PNClasses {
 public:
  std::vector<std::unique_ptr<PNClass>> classes;

  PNClasses() = default;
  virtual ~PNClasses() = default;
  PNClasses(const PNClasses&) = delete;
  PNClasses& operator=(const PNClasses&) = delete;

  // Stores a copy after every class of equal or smaller identifier.
  PNClass* add(const PNClass& c);
  PNClass* findById(int identifier) const;
  PNClass* findByName(const std::string& name) const;
  void renumber();
  std::size_t size() const { return classes.size(); }

  bool operator==(const PNClasses& o) const;
  bool operator<(const PNClasses& o) const;

  // Every class but the DYNAMIC ones outside `named` (the subclasses the
  // net's texts write by name).
  int writeVexa(std::ostream& os, int& line, const std::set<const PNClass*>& named = {}) const;
  void writeGreatSpn(std::ostream& os);

  // Static subclasses of c from the blocks of a partition of its elements.
  void partitionClass(ElementSets& sets, PNClass& c);
  // Sub-subclasses for the sets that lie inside one subclass of c.
  void partitionSubclasses(const ElementSets& sets, PNClass& c);
  // A subclass of each base class for the elements no static subclass holds.
  void completeSubclasses();
};

std::ostream& printPNClasses(std::ostream& os, const PNClasses& classes);

// One VEXA declaration line "CM(11:declaration,1,<line>,1,<counted text>)".
void writeDeclarationLine(std::ostream& os, int& line, const std::string& text);
