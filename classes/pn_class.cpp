// Colour classes, their subclasses and the class list.

#include <algorithm>
#include <iostream>
#include <ostream>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/counted.hpp"
#include "classes/pn_class.hpp"
#include "classes/pn_sets.hpp"

// Holds the colour classes of a net: builds them, divides them into subclasses, checks size limits
// and writes them as VEXA declarations or GreatSPN definitions. PNClasses owns the classes in
// identifier order, while parent and subclass links are plain pointers between them, so a subclass
// is stored with add first and only the stored copy is linked to its parent. For a base class,
// partitionClass makes STATIC subclasses, partitionSubclasses makes DYNAMIC ones inside those, and
// completeSubclasses gathers the elements that no STATIC subclass holds.
Element::Element(int index) : index(index), name(std::to_string(index)) {}
Element::Element(int index, std::string name) : index(index), name(std::move(name)) {}

int Element::appendName(std::string& out) const {
  out += name;
  return static_cast<int>(name.size());
}

int Element::appendGspnName(std::string& out) const {
  // A name that starts with a digit gets a prefix: 3 is written as num3.
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') out += "num";
  out += name;
  return static_cast<int>(name.size());
}

std::ostream& printElement(std::ostream& os, const Element& e) { return os << e.index << ":" << e.name; }

namespace {

const char* kindWord(PNClassKind k) {
  switch (k) {
    case INTEGER: return "INTEGER";
    case CHAR: return "CHAR";
    case PARAMETRE: return "PARAMETRE";
    case INTERVAL: return "INTERVAL";
    case ENUMERE: return "ENUMERE";
    case STATIC: return "STATIC";
    case DYNAMIC: return "DYNAMIC";
  }
  return "";
}

// Empty and one-element lists count as consecutive; callers that read front() or back() have to
// test for empty themselves.
bool consecutiveIndices(const std::vector<Element>& v) {
  for (std::size_t i = 1; i < v.size(); ++i)
    if (v[i].index != v[i - 1].index + 1) return false;
  return true;
}

bool meets(const std::vector<Element>& a, const std::vector<Element>& b) {
  for (const Element& x : a)
    for (const Element& y : b)
      if (x.index == y.index) return true;
  return false;
}

bool includesAll(const std::vector<Element>& whole, const std::vector<Element>& part) {
  for (const Element& p : part)
    if (std::find(whole.begin(), whole.end(), p) == whole.end()) return false;
  return true;
}

// Ends the run and does not return, which is why the cases that call it have no break.
[[noreturn]] void refuseGreatSpn(const char* message) {
  std::cerr << message << std::endl;
  VtExit(kVt_EndOnError);
}

}  // namespace

// Moves the caller's line counter on, so successive calls number the declaration lines without
// gaps.
void writeDeclarationLine(std::ostream& os, int& line, const std::string& text) {
  os << "CM(11:declaration,1," << line << ",1," << countedText(text) << ")\n";
  ++line;
}

PNClass::PNClass(int identifier, PNClassKind kind, std::string name)
    : name(std::move(name)), identifier(identifier), kind(kind) {}

PNClass::PNClass(int identifier, std::string name, int low, int high, std::string prefix)
    : name(std::move(name)), identifier(identifier), kind(INTERVAL), prefix(std::move(prefix)) {
  // The counter is a long long so that the loop still ends when high is the largest int. Indices
  // start at 0 whatever low is: 3 to 5 with prefix p gives p3, p4, p5 at indices 0, 1, 2. The
  // member prefix is read because the parameter has been moved from. If low is above high the
  // class stays empty.
  for (long long v = low; v <= high; ++v)
    elements.emplace_back(static_cast<int>(v - low), this->prefix + std::to_string(v));
}

// The kind follows from the parent: below a STATIC class the new one is DYNAMIC, otherwise STATIC.
PNClass::PNClass(int identifier, std::string name, PNClass* parent, bool link)
    : name(std::move(name)),
      identifier(identifier),
      kind(parent && parent->kind == STATIC ? DYNAMIC : STATIC),
      parent(parent),
      prefix(parent ? parent->prefix : std::string()) {
  // Linking stores the address of this very object. A temporary that PNClasses::add will copy must
  // pass link as false, or the parent would keep a pointer to a dead object.
  if (link && parent) parent->addSubclass(this);
}

// Keeps the elements sorted; an equal element is not refused but goes in after the one already
// there.
int PNClass::addElement(const Element& e) {
  auto pos = std::upper_bound(elements.begin(), elements.end(), e);
  elements.insert(pos, e);
  return 1;
}

// Copies the parent's element, so the index stays that of the parent. An unknown name, or a class
// without a parent, is reported on the error stream and returns -1 with nothing inserted.
int PNClass::addElementFromParent(const std::string& elementName) {
  Element* e = parent ? parent->findElement(elementName) : nullptr;
  if (e == nullptr) {
    std::cerr << "\n Element \"" << elementName << "\"  of ";
    printPNClass(std::cerr, *this) << " should be a member of parent class :\n";
    if (parent) printPNClass(std::cerr, *parent);
    std::cerr << ";\n Insert Failed!!";
    return -1;
  }
  return addElement(*e);
}

void PNClass::addSubclass(PNClass* sub) { subclasses.push_back(sub); }

// The pointer leads into the element vector, so a later addElement may invalidate it.
Element* PNClass::findElement(const std::string& elementName) {
  for (Element& e : elements)
    if (e.name == elementName) return &e;
  return nullptr;
}

// Selects by position in the sorted list. For the elements a, b, c and the element b, < gives a,
// <= gives a and b, > gives c, and >= gives b and c. An unknown operator gives an empty list.
std::vector<Element> PNClass::selectElements(const std::string& op, const Element& e) const {
  auto p = std::find(elements.begin(), elements.end(), e);
  if (op == "<") return {elements.begin(), p};
  // std::next must not be applied to the end iterator, which is what p is when the element is not
  // in the class.
  if (op == "<=") return {elements.begin(), p == elements.end() ? p : std::next(p)};
  if (op == ">") return {p == elements.end() ? p : std::next(p), elements.end()};
  if (op == ">=") return {p, elements.end()};
  return {};
}

PNClass* PNClass::findSubclassByElements(const std::vector<Element>& v) const {
  // A DYNAMIC class never reports a subclass, so callers fall back to listing the elements.
  if (kind == DYNAMIC) return nullptr;
  for (PNClass* s : subclasses)
    if (sameElements(s->elements, v)) return s;
  return nullptr;
}

// Only leaves are matched: a subclass that is itself divided is passed over in favour of its own
// subclasses. The search goes two levels down, no further.
PNClass* PNClass::findNestedSubclassByElements(const std::vector<Element>& v) const {
  for (PNClass* s : subclasses) {
    if (s->subclasses.empty()) {
      if (sameElements(s->elements, v)) return s;
    } else {
      for (PNClass* t : s->subclasses)
        if (sameElements(t->elements, v)) return t;
    }
  }
  return nullptr;
}

ElementSets PNClass::subclassElementSets() const {
  ElementSets out;
  for (PNClass* s : subclasses) out.push_back(s->elements);
  return out;
}

// A divided subclass is replaced by its parts, so a class with the subclass {a} and a subclass
// split into {b} and {c} gives three sets.
ElementSets PNClass::leafElementSets() const {
  ElementSets out;
  for (PNClass* s : subclasses) {
    if (s->subclasses.empty())
      out.push_back(s->elements);
    else
      for (PNClass* t : s->subclasses) out.push_back(t->elements);
  }
  return out;
}

std::ostream& printPNClass(std::ostream& os, const PNClass& c) {
  os << "Class " << c.name << " is " << kindWord(c.kind);
  if (c.kind == STATIC || c.kind == DYNAMIC) {
    os << "(of parent ";
    if (c.parent)
      os << c.parent->name;
    else
      os << "0x0";
    os << ")";
  }
  if (!c.subclasses.empty()) {
    os << " of subclasses : ";
    bool first = true;
    for (PNClass* s : c.subclasses) {
      if (!first) os << ",";
      first = false;
      os << s->name;
    }
    os << "  ;";
  }
  os << "(id : " << c.identifier << ")" << "{";
  for (std::size_t i = 0; i < c.elements.size(); ++i) {
    if (i) os << ",";
    printElement(os, c.elements[i]);
  }
  return os << "}";
}

void PNClass::writeVexa(std::ostream& os, int& line, bool declareDynamic) const {
  // A DYNAMIC class is declared only on request, which PNClasses::writeVexa makes for the classes
  // that are named in the output.
  if (kind == DYNAMIC && !declareDynamic) return;
  std::string text = name + " IS ";
  bool enumerated = false;
  switch (kind) {
    case INTEGER:
    case CHAR:
    case PARAMETRE:
      text += kindWord(kind);
      break;
    case INTERVAL:
      if (!elements.empty()) text += elements.front().name + ".." + elements.back().name;
      break;
    case STATIC:
    case DYNAMIC:
      // The short first..last form is used only for more than two consecutive elements of an
      // interval parent. Two elements, or a list with a gap such as 1, 2, 4, are enumerated.
      text = name + " STATIC(" + (parent ? parent->name : std::string()) + ")" + " IS ";
      if (parent && parent->kind == INTERVAL && elements.size() > 2 && consecutiveIndices(elements))
        text += elements.front().name + ".." + elements.back().name;
      else
        enumerated = true;
      break;
    default:
      enumerated = true;
      break;
  }
  if (enumerated) {
    // Long lists go over several lines: the count is tested after each name.
    text += "[";
    int count = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      text += elements[i].name;
      if (i + 1 < elements.size()) text += ",";
      count += static_cast<int>(elements[i].name.size()) + 1;
      // The count covers names and commas since the last break, not the heading. The comma is
      // already in the text, so a list can be cut after it; a break after the last name leaves the
      // closing bracket for the next line.
      if (count > 130) {
        writeDeclarationLine(os, line, text);
        text.clear();
        count = 0;
      }
    }
    text += "]";
  }
  text += ";";
  writeDeclarationLine(os, line, text);
}

void PNClass::writeGreatSpn(std::ostream& os) {
  // The rename is permanent and shows in later output as well. A bare S would clash with the S
  // that CFunc::toGreatSPN writes in front of a subclass name.
  if (name == "S") name = "class_S";
  const bool dynamic = kind == DYNAMIC;
  os << "(" << name << (dynamic ? " m " : " c ") << "1.0 1.0 (@" << (dynamic ? "m" : "c") << "\n";
  if (kind != STATIC && kind != DYNAMIC) {
    os << (ordered ? "o" : "u") << " ";
    bool first = true;
    for (PNClass* s : subclasses) {
      if (!first) os << ",";
      first = false;
      os << s->name;
    }
  } else if (dynamic) {
    os << "(" << (parent ? parent->name : std::string()) << ":" << elements.size() << ")";
  } else if (parent) {
    switch (parent->kind) {
      case INTERVAL:
        // Consecutive elements of an interval are written as a range: p3 to p5 with prefix p gives
        // p{3-5}, and 3 to 5 without a prefix gives num{3-5}, the same num that appendGspnName
        // adds.
        if (consecutiveIndices(elements) && !elements.empty()) {
          const std::string& p = parent->prefix;
          // substr throws when the start lies beyond the end, hence the length test for names
          // shorter than the prefix.
          auto cut = [&p](const std::string& n) { return n.size() >= p.size() ? n.substr(p.size()) : std::string(); };
          os << (p.empty() ? std::string("num") : p) << "{" << cut(elements.front().name) << "-"
             << cut(elements.back().name) << "}";
          break;
        }
        // An interval subclass with gaps has no range form and is listed element by element like
        // an enumerated one.
        [[fallthrough]];
      case ENUMERE: {
        std::string list;
        for (std::size_t i = 0; i < elements.size(); ++i) {
          if (i) list += ",";
          elements[i].appendGspnName(list);
        }
        os << "{" << list << "}";
        break;
      }
      case INTEGER:
        // The text written so far is pushed out before the run ends in the next call.
        os.flush();
        refuseGreatSpn(" Your model uses integer classes which are not compatible with GSPN. Sorry. ");
      case CHAR:
        os.flush();
        refuseGreatSpn(" Your model uses CHAR classes which are not compatible with GSPN. Sorry. ");
      case PARAMETRE:
        os.flush();
        refuseGreatSpn(" Your model uses PARAMETRE  classes which are not yet supported by this tool. Sorry. ");
      case STATIC:
        os.flush();
        refuseGreatSpn(" Your static subclass has a subclass ??? Fatal error. Sorry. ");
      case DYNAMIC:
        break;
    }
  }
  os << "\n))\n";
}

// Subclasses are in the list too, so an element counts once for its class and again for each
// subclass that holds it.
long long elementCount(const PNClasses& classes) {
  long long n = 0;
  for (const auto& c : classes.classes) n += static_cast<long long>(c->elements.size());
  return n;
}

bool netHasRoomFor(const PNClasses& classes, long long n) { return netHasRoomFor(elementCount(classes), n); }

// The limit itself is still allowed: with 10 elements present and a limit of 12, two more fit and
// three do not.
bool netHasRoomFor(long long present, long long n) { return present + n <= classLimits().perNet; }

const char* intervalRefusal(const PNClasses& classes, long long low, long long high) {
  return intervalRefusal(elementCount(classes), low, high);
}

// Returns null when the interval is acceptable, otherwise the item naming the limit it breaks. The
// class limit is tested first. Bounds 3 to 5 ask for 5 - 3 + 1 = 3 elements; a low above high asks
// the net for none.
const char* intervalRefusal(long long present, long long low, long long high) {
  if (!intervalFits(low, high)) return kClassLimitItem;
  if (high >= low && !netHasRoomFor(present, high - low + 1)) return kNetLimitItem;
  return nullptr;
}

PNClass* PNClasses::add(const PNClass& c) {
  // upper_bound puts a class after those with the same identifier, so findById keeps returning the
  // earliest one added. The list holds owning pointers, so the address returned stays valid
  // through later insertions, until that class is erased.
  auto pos = std::upper_bound(classes.begin(), classes.end(), c.identifier,
                              [](int id, const std::unique_ptr<PNClass>& p) { return id < p->identifier; });
  return classes.insert(pos, std::make_unique<PNClass>(c))->get();
}

// The list is in identifier order (add keeps it so, renumber too): the first
// class of the identifier is found by halving.
PNClass* PNClasses::findById(int identifier) const {
  auto at = std::lower_bound(classes.begin(), classes.end(), identifier,
                             [](const std::unique_ptr<PNClass>& p, int id) { return p->identifier < id; });
  return at != classes.end() && (*at)->identifier == identifier ? at->get() : nullptr;
}

PNClass* PNClasses::findByName(const std::string& name) const {
  for (const auto& c : classes)
    if (c->name == name) return c.get();
  return nullptr;
}

// Numbers by position, which leaves the list in the order that findById searches.
void PNClasses::renumber() {
  int i = 0;
  for (auto& c : classes) c->identifier = i++;
}

// Compares the identifiers alone; two lists with different names or elements can be equal.
bool PNClasses::operator==(const PNClasses& o) const {
  if (classes.size() != o.classes.size()) return false;
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (classes[i]->identifier != o.classes[i]->identifier) return false;
  return true;
}

bool PNClasses::operator<(const PNClasses& o) const {
  // Size decides first, so a shorter list is smaller whatever its identifiers are.
  if (classes.size() != o.classes.size()) return classes.size() < o.classes.size();
  for (std::size_t i = 0; i < classes.size(); ++i)
    if (classes[i]->identifier != o.classes[i]->identifier)
      return classes[i]->identifier < o.classes[i]->identifier;
  return false;
}

std::ostream& printPNClasses(std::ostream& os, const PNClasses& list) {
  os << "Classes: {\n";
  for (const auto& c : list.classes) printPNClass(os, *c) << ",\n";
  return os << "} End Classes\n";
}

int PNClasses::writeVexa(std::ostream& os, int& line, const std::set<const PNClass*>& named) const {
  // An empty list writes nothing, not even the heading line.
  if (classes.empty()) return 0;
  writeDeclarationLine(os, line, "Class");
  for (const auto& c : classes) c->writeVexa(os, line, named.count(c.get()) != 0);
  return 0;
}

void PNClasses::writeGreatSpn(std::ostream& os) {
  for (auto& c : classes) c->writeGreatSpn(os);
}

// Brings the subclasses of c into line with the given sets. Sets that already are a subclass are
// taken out of the caller's list, a subclass found to overlap a set without matching it is
// dropped, and the sets that remain become new subclasses.
void PNClasses::partitionClass(ElementSets& sets, PNClass& c) {
  if (!c.subclasses.empty()) {
    for (auto set = sets.begin(); set != sets.end();) {
      bool removed = false;
      for (auto sub = c.subclasses.begin(); sub != c.subclasses.end(); ++sub) {
        if (sameElements((*sub)->elements, *set)) {
          set = sets.erase(set);
          removed = true;
          break;
        }
        if (meets((*sub)->elements, *set)) {
          // An overlapping subclass no longer fits the partition.
          PNClass* gone = *sub;
          // The link has to go before the class is erased below, since the erase destroys the
          // object that the link points to. The name is copied for the same reason: it must
          // outlast that object.
          c.subclasses.erase(sub);
          const std::string goneName = gone->name;
          for (auto it = classes.begin(); it != classes.end(); ++it)
            if ((*it)->name == goneName) {
              classes.erase(it);
              break;
            }
          break;
        }
      }
      if (!removed) ++set;
    }
  }
  auto make = [this, &c](const std::vector<Element>& members) {
    // Built unlinked because add stores a copy; the stored copy is what gets the elements and the
    // link. The suffix is the current number of subclasses, so a class C without any starts with
    // C_0.
    PNClass sub(static_cast<int>(classes.size()) + 1, c.name + "_" + std::to_string(c.subclasses.size()), &c, false);
    PNClass* stored = add(sub);
    for (const Element& e : members) stored->addElement(e);
    c.addSubclass(stored);
  };
  // A step in an ordered class can split a set: from {a,b} in the order a, b, c, one step takes a
  // to b, inside the set, and b to c, outside it. Single-element subclasses avoid this, so each
  // free element gets its own.
  if (c.ordered && sets.size() > 1) {
    // Elements of a subclass the class keeps stay in it.
    std::vector<Element> all;
    for (const Element& e : c.elements) {
      bool held = false;
      for (const PNClass* s : c.subclasses) held = held || std::find(s->elements.begin(), s->elements.end(), e) != s->elements.end();
      if (!held) all.push_back(e);
    }
    for (const Element& e : all) make({e});
  } else {
    for (const ElementSet& s : sets) make(s);
  }
}

// Each set becomes a subclass of the first subclass of c that contains all of it. A set spread
// over two subclasses is passed over, so the sets should already respect the division of c.
void PNClasses::partitionSubclasses(const ElementSets& sets, PNClass& c) {
  for (const ElementSet& set : sets) {
    for (PNClass* s : c.subclasses) {
      if (!includesAll(s->elements, set)) continue;
      PNClass sub(static_cast<int>(classes.size()) + 1, s->name + "_" + std::to_string(s->subclasses.size()), s,
                  false);
      PNClass* stored = add(sub);
      for (const Element& e : set) stored->addElement(e);
      s->addSubclass(stored);
      break;
    }
  }
}

void PNClasses::completeSubclasses() {
  // add inserts into the list being walked, which would invalidate its iterators. The copied
  // pointers stay good, and subclasses made here are not visited themselves.
  std::vector<PNClass*> snapshot;
  for (auto& c : classes) snapshot.push_back(c.get());
  for (PNClass* c : snapshot) {
    if (c->kind == STATIC) continue;
    std::vector<Element> left;
    for (const Element& e : c->elements) {
      bool held = false;
      // Looks through the whole class list by parent identifier and not through c's own links, so
      // a STATIC subclass counts even if it was never linked. Parent identifiers must be distinct
      // for this to hold.
      for (auto& s : classes)
        if (s->kind == STATIC && s->parent && s->parent->identifier == c->identifier &&
            std::find(s->elements.begin(), s->elements.end(), e) != s->elements.end()) {
          held = true;
          break;
        }
      if (!held) left.push_back(e);
    }
    if (left.empty()) continue;
    // After a renumber the identifiers run from 0 to size - 1, so the size is the next free one:
    // with four classes in the list, the remainder of C becomes C_4 with identifier 4.
    const int n = static_cast<int>(classes.size());
    PNClass sub(n, c->name + "_" + std::to_string(n), c, false);
    // sub has its parent set although it is not linked yet, so the lookup by name works and the
    // elements keep their indices.
    for (const Element& e : left) sub.addElementFromParent(e.name);
    PNClass* stored = add(sub);
    c->addSubclass(stored);
  }
}
