// The declaration language: CLASS, DOMAIN and VAR sections, one statement a
// line, read into the net's classes, domains and variables.

#include "classes/declaration_reader.hpp"

#include <strings.h>

#include <algorithm>
#include <iostream>
#include <istream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/line_parser.hpp"
#include "classes/pn_net.hpp"

namespace {

constexpr std::size_t kMaxNames = 32;

enum class Section { Initial, Class, Domain, Var };

bool sameWord(const std::string& a, const char* keyword) { return strcasecmp(a.c_str(), keyword) == 0; }

// An interval bound: a word that converts to an int (a bound out of the
// int range, or no number, is no bound).
bool readBound(LineParser& lp, int& value) {
  std::string word;
  return lp.readWord(word, '\0') > 0 && convertInteger(word, value);
}

const char* const kWithinParentItem = "an interval within the elements of the parent class in STATIC(ParentClass) definition";

// The parent's element named prefix + v: found at its place when the
// parent's names count up from its first one (an interval, or a subclass
// in one), else by a walk over the parent.
const Element* parentElement(PNClass& parent, const std::string& prefix, long long v) {
  const std::string name = prefix + std::to_string(v);
  if (!parent.elements.empty()) {
    const std::string& first = parent.elements.front().name;
    int v0 = 0;
    if (first.compare(0, prefix.size(), prefix) == 0 && leadingInteger(first.c_str() + prefix.size(), v0) &&
        first == prefix + std::to_string(v0) && v >= v0 &&
        v - v0 < static_cast<long long>(parent.elements.size())) {
      const Element& e = parent.elements[static_cast<std::size_t>(v - v0)];
      if (e.name == name) return &e;
    }
  }
  return parent.findElement(name);
}

// The next non-blank character, not taken; the zero character at the end.
char peek(LineParser& lp) {
  lp.skipBlanks();
  return lp.current();
}

class Reader {
 public:
  explicit Reader(PNet& net) : net_(net), elements_(elementCount(net.classes)) {
    for (const auto& c : net.classes.classes) byName_.emplace(c->name, c.get());
  }

  void line(const std::string& text);

 private:
  void readNames(LineParser& lp, std::vector<std::string>& names);
  void classStatement(LineParser& lp);
  void domainStatement(LineParser& lp);
  void variableStatement(LineParser& lp);
  PNClass* storeClass(PNClass& c, PNClass* parent, bool registerWithParent);
  // The first class of that name (the net's findByName, by an index).
  PNClass* classNamed(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }

  PNet& net_;
  // The elements of the net's classes, and the classes by name, kept as the
  // reader stores classes: a statement costs its own size, not the net's.
  long long elements_;
  std::unordered_map<std::string, PNClass*> byName_;
  Section section_ = Section::Initial;
  int nextClass_ = 0;
  int nextVariable_ = 0;
};

void Reader::readNames(LineParser& lp, std::vector<std::string>& names) {
  names.clear();
  std::string word;
  lp.readWord(word, '\0');
  names.push_back(word);
  while (names.size() < kMaxNames && peek(lp) == ',') {
    lp.expect(',');
    lp.readWord(word, '\0');
    names.push_back(word);
  }
}

PNClass* Reader::storeClass(PNClass& c, PNClass* parent, bool registerWithParent) {
  PNClass* stored = net_.classes.add(c);
  elements_ += static_cast<long long>(stored->elements.size());
  byName_.emplace(stored->name, stored);
  // The parent lists the class as the net stores it.
  if (parent && registerWithParent) parent->addSubclass(stored);
  return stored;
}

void Reader::classStatement(LineParser& lp) {
  std::vector<std::string> names;
  readNames(lp, names);
  lp.setSeparators(" \t;()");
  std::string word;
  lp.readWord(word, '\0');
  PNClass* parent = nullptr;
  if (sameWord(word, "STATIC")) {
    if (lp.atEnd() || lp.expect('\0') != '(')
      lp.raiseError("Opening paren before parent class name in STATIC(ParentClass) definition");
    lp.readWord(word, '\0');
    parent = classNamed(word);
    if (!parent)
      lp.raiseError(
          "Name of an already defined non static class in definition of parent class in STATIC(ParentClass) "
          "definition");
    if (lp.atEnd() || lp.expect('\0') != ')')
      lp.raiseError("Closing paren after parent class name in STATIC(ParentClass) definition");
    lp.readWord(word, '\0');
  }
  if (!sameWord(word, "IS")) lp.raiseError("keyword IS after class name and parent declaration");

  const int id = nextClass_++;
  PNClass* stored = nullptr;
  if (peek(lp) == '[') {
    lp.expect('[');
    lp.setSeparators(", \t]");
    if (!parent) {
      PNClass c(id, ENUMERE, names[0]);
      std::string element;
      for (int i = 0; lp.readWord(element, '\0') > 0; ++i) {
        c.addElement(Element(i, element));
        if (lp.atEnd() || lp.expect('\0') == ']') break;
      }
      stored = storeClass(c, nullptr, false);
    } else {
      PNClass c(id, names[0], parent, false);
      std::string element;
      while (lp.readWord(element, '\0') > 0) {
        c.addElementFromParent(element);
        if (lp.atEnd() || lp.expect('\0') == ']') break;
      }
      stored = storeClass(c, parent, true);
    }
  } else {
    lp.readWord(word, '\0');
    if (sameWord(word, "INTEGER") || sameWord(word, "CHAR")) {
      PNClass c(id, sameWord(word, "INTEGER") ? INTEGER : CHAR, names[0]);
      stored = storeClass(c, nullptr, false);
    } else {
      lp.setSeparators(";");
      std::string rest;
      lp.readWord(rest, '\0');
      LineParser ip(word + rest);
      std::string prefix;
      ip.setSeparators("0123456789.");
      ip.readWord(prefix, '\0');
      ip.setSeparators(". ");
      int low = 0;
      if (!readBound(ip, low)) ip.raiseError("integer");
      ip.expect('.');
      ip.expect('.');
      if (!prefix.empty()) {
        std::string second;
        ip.setSeparators("0123456789.");
        ip.readWord(second, '\0');
        ip.setSeparators(". )");
        if (second != prefix)
          lp.raiseError("same prefix:\"" + prefix + "\" in interval class specification but found \"" + second +
                        "\" ");
      }
      int high = 0;
      if (!readBound(ip, high)) ip.raiseError("integer");
      if (const char* refusal = intervalRefusal(elements_, low, high)) ip.raiseError(refusal);
      if (!parent) {
        PNClass c(id, names[0], low, high, prefix);
        stored = storeClass(c, nullptr, false);
      } else {
        // The elements of a subclass are its parent's, with the indices they
        // have there (a colour is its place in the base class), as for an
        // enumerated subclass; an interval past the parent's elements is no
        // subclass of it.
        PNClass c(id, names[0], parent, false);
        for (long long v = low; v <= high; ++v) {
          const Element* e = parentElement(*parent, prefix, v);
          if (e == nullptr) ip.raiseError(kWithinParentItem);
          c.elements.push_back(*e);
        }
        std::sort(c.elements.begin(), c.elements.end());
        stored = storeClass(c, parent, true);
      }
    }
  }

  Domain first(names[0]);
  first.addClass(net_.classes.findById(stored->identifier));
  net_.domains.add(first);
  const PNClass model = *stored;
  for (std::size_t k = 1; k < names.size(); ++k) {
    if (!netHasRoomFor(elements_, static_cast<long long>(model.elements.size()))) lp.raiseError(kNetLimitItem);
    PNClass copy(model);
    copy.name = names[k];
    copy.identifier = nextClass_++;
    PNClass* c = storeClass(copy, nullptr, false);
    Domain d(names[k]);
    d.addClass(c);
    net_.domains.add(d);
  }
}

void Reader::domainStatement(LineParser& lp) {
  std::string name;
  lp.readWord(name, '\0');
  lp.setSeparators(" \t");
  std::string word;
  lp.readWord(word, '\0');
  if (!sameWord(word, "IS")) lp.raiseError("keyword IS after domain name declaration");
  lp.expect('<');
  lp.setSeparators(",> ");
  std::vector<std::string> classNames;
  readNames(lp, classNames);
  lp.expect('>');
  lp.expect(';');
  Domain d(name);
  for (std::size_t k = 0; k < classNames.size(); ++k) {
    PNClass* c = classNamed(classNames[k]);
    if (!c)
      lp.raiseError("element number " + std::to_string(k + 1) + " of domain " + name +
                    " to be name of a class; class named " + classNames[k] + " is undefined");
    d.addClass(c);
  }
  net_.domains.add(d);
}

void Reader::variableStatement(LineParser& lp) {
  std::vector<std::string> names;
  readNames(lp, names);
  lp.setSeparators(" \t;");
  std::string word;
  lp.readWord(word, '\0');
  if (!sameWord(word, "IN")) lp.raiseError("keyword IN after variable name declaration");
  lp.readWord(word, '\0');
  PNClass* c = classNamed(word);
  if (!c) lp.raiseError("valid class name in variable domain definition");
  for (const std::string& n : names) net_.variables.add(Variable(nextVariable_++, n, c));
}

void Reader::line(const std::string& text) {
  LineParser lp(text);
  lp.setSeparators(", ");
  if (lp.atEnd()) return;
  // A statement that does not follow a section keyword is read from the
  // start of the line.
  auto fromStart = [&](void (Reader::*statement)(LineParser&)) {
    LineParser again(text);
    again.setSeparators(", ");
    (this->*statement)(again);
  };
  std::string word;
  switch (section_) {
    case Section::Initial:
      lp.readWord(word, '\0');
      if (sameWord(word, "CLASS")) section_ = Section::Class;
      if (!lp.atEnd()) classStatement(lp);
      break;
    case Section::Class:
      lp.readWord(word, '\0');
      if (sameWord(word, "DOMAIN")) {
        section_ = Section::Domain;
        if (!lp.atEnd()) domainStatement(lp);
      } else if (sameWord(word, "VAR")) {
        section_ = Section::Var;
        if (!lp.atEnd()) variableStatement(lp);
      } else {
        fromStart(&Reader::classStatement);
      }
      break;
    case Section::Domain:
      lp.readWord(word, '\0');
      if (sameWord(word, "VAR")) {
        section_ = Section::Var;
        if (!lp.atEnd()) variableStatement(lp);
      } else {
        fromStart(&Reader::domainStatement);
      }
      break;
    case Section::Var:
      variableStatement(lp);
      break;
  }
}

// The object a node or arc line makes ("CN(5:place,2)", "CA(3:arc,5,2,4)"):
// its number, or none when the line is not one of them.
bool objectMade(const std::string& line, int& object) {
  if (line.rfind("CN(", 0) != 0 && line.rfind("CA(", 0) != 0) return false;
  int length = 0;
  std::size_t used = 0;
  if (!leadingInteger(line.c_str() + 3, length, &used) || length < 0 || line.compare(3 + used, 1, ":") != 0)
    return false;
  const std::size_t comma = 3 + used + 1 + static_cast<std::size_t>(length);
  if (comma >= line.size() || line[comma] != ',') return false;
  return leadingInteger(line.c_str() + comma + 1, object);
}

}  // namespace

void readDeclarations(std::istream& in, PNet& net) {
  Reader reader(net);
  // The objects made so far: a declaration line on an object that is none
  // of them is refused, as the checker refuses it; one on another object
  // (a place, a transition, an arc) is not the net's and is passed over.
  std::unordered_set<int> objects{1};
  std::string text;
  while (std::getline(in, text)) {
    int made = 0;
    if (objectMade(text, made)) objects.insert(made);
    LineParser lp(text);
    lp.setSeparators("(");
    std::string word;
    lp.readWord(word, '\0');
    if (word == "FB") break;
    if (word != "CM") continue;
    lp.expect('(');
    lp.setSeparators(",");
    std::string name;
    lp.readCounted(name);
    lp.expect(',');
    std::string objectText;
    lp.readWord(objectText, '\0');
    int object = -1;
    std::size_t used = 0;
    const bool fits = leadingInteger(objectText.c_str(), object, &used);
    if (!fits) object = -1;
    // A declaration on an object number no object can have is refused, as
    // the checker refuses it, rather than left out.
    if (name == "declaration" && !fits && used > 0) {
      const std::string message = "Object number out of range: " + objectText;
      std::cerr << message << std::endl;
      VtResultSendOneMessage(3, message.c_str(), 0, nullptr);
      VtExit(kVt_EndOnError);
    }
    if (name == "declaration" && fits && !objects.count(object)) {
      const std::string message = "Unknown object " + objectText + ": a declaration line belongs to the net (object 1)";
      std::cerr << message << std::endl;
      VtResultSendOneMessage(3, message.c_str(), object, "declaration");
      VtExit(kVt_EndOnError);
    }
    if (name != "declaration" || object != 1) continue;
    int number = 0;
    lp.expect(',');
    lp.readInteger(number);
    lp.expect(',');
    lp.readInteger(number);
    lp.expect(',');
    std::string declaration;
    lp.readCounted(declaration);
    lp.expect(')');
    reader.line(declaration);
  }
}
