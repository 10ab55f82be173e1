// Guard predicates: variable and operand resolution, equalities, order
// comparisons, memberships and domain predicates.

#include "classes/guard_predicates.hpp"

#include <iostream>
#include <iterator>
#include <sstream>

#include "classes/parse_context.hpp"

namespace {

const char* const kFatal = "Parse Error!  Fatal, Sorry ! \n";

PNet& net() { return *parseContext().net; }

std::string printed(const Variable& v) {
  std::ostringstream os;
  printVariable(os, v);
  return os.str();
}

std::string printed(const PNClass& c) {
  std::ostringstream os;
  printPNClass(os, c);
  return os.str();
}

// The class whose elements a reference takes: the variable's class, but a
// shifted reference steps round the base class (the successor of a static
// subclass's last element is the next element of its parent), so its
// colours, and the elements it is compared with, are the base class's.
PNClass* stepClass(VarRef r) {
  PNClass* k = r.variable ? r.variable->colourClass : nullptr;
  if (r.offset != 0)
    while (k && k->parent) k = k->parent;
  return k;
}

// The base class of a class (itself when it has no parent).
PNClass* baseOf(PNClass* k) {
  while (k && k->parent) k = k->parent;
  return k;
}

void complain(const GuardVariant& g, const std::string& message) {
  std::cerr << message << std::flush;
  if (!g.gspn) g.report(kFatal);
}

// The operand as an element of v's class, else as a variable; neither:
// the message (naming the prefixed name when asked) and false.
bool resolveOperand(const GuardVariant& g, VarRef ref, const std::string& operand, bool prefixedName, Element*& e,
                    Variable*& w) {
  Variable* v = ref.variable;
  PNClass* k = stepClass(ref);
  e = k ? k->findElement(operand) : nullptr;
  w = nullptr;
  if (e) return true;
  const std::string name = g.gspn ? parseContext().transitionName + operand : operand;
  w = net().variables.findByName(name);
  if (w) return true;
  complain(g, "Error parsing expression; Comparing variable " + printed(*v) + " to unknown " +
                  (prefixedName ? name : operand) + "\n");
  return false;
}

// Leaves ordered by variable number; equal numbers put w first.
GuardPtr orderedEquality(VarRef v, VarRef w) {
  if (*v.variable < *w.variable) return std::make_shared<Guard>(v.variable, "=", w.variable, v.offset, w.offset);
  return std::make_shared<Guard>(w.variable, "=", v.variable, w.offset, v.offset);
}

GuardPtr equality(const GuardVariant& g, VarRef v, const std::string& operand, bool prefixedName) {
  if (!v.variable) return nullptr;
  Element* e = nullptr;
  Variable* w = nullptr;
  if (!resolveOperand(g, v, operand, prefixedName, e, w)) return nullptr;
  if (e) return std::make_shared<Guard>(v.variable, e, v.offset);
  return orderedEquality(v, VarRef{w, 0});
}

GuardPtr negation(GuardPtr g) { return g ? std::make_shared<Guard>("NOT", g, nullptr) : nullptr; }

std::vector<Element> range(const std::vector<Element>& e, std::size_t from, std::size_t to) {
  return std::vector<Element>(e.begin() + static_cast<long>(from), e.begin() + static_cast<long>(to));
}

// L < R over the elements of the class: a disjunction over the split points,
// built from the last split inwards. The memberships keep the references'
// shifts: x++1 < y holds where the successor of x comes before y.
GuardPtr strictOrder(VarRef l, VarRef r, const std::vector<Element>& e) {
  const std::size_t n = e.size();
  if (n < 2) return std::make_shared<Guard>("FALSE", nullptr, nullptr);
  auto split = [&](std::size_t k) {
    return std::make_shared<Guard>("AND", std::make_shared<Guard>(l.variable, range(e, 0, k), l.offset),
                                   std::make_shared<Guard>(r.variable, range(e, k, n), r.offset));
  };
  GuardPtr built = split(n - 1);
  for (std::size_t k = n - 1; k-- > 1;) built = std::make_shared<Guard>("OR", split(k), built);
  return built;
}

GuardPtr classMembership(Variable* v, const PNClass& c, int offset) {
  return std::make_shared<Guard>(v, c.elements, offset);
}

// v op w of two variable references, over the elements of v's class (or of
// the base class both step round).
GuardPtr variableOrder(const GuardVariant& g, VarRef v, const std::string& op, VarRef w) {
  PNClass* k = v.variable->colourClass;
  if (w.variable->colourClass != k)
    complain(g, "Error parsing expression; Comparing variable " + printed(*v.variable) + " to variable " +
                    printed(*w.variable) + ". Classes of compared variables do not match!\n");
  // Colours are ordered by their place in the class they step round; two
  // classes of one base (a static subclass and its parent), or a shifted
  // reference, compare their colours in the base class, so that every
  // value either side can take has its place in the order.
  PNClass* other = w.variable->colourClass;
  if (v.offset != 0 || w.offset != 0 || (k && other != k && baseOf(k) == baseOf(other))) k = baseOf(k);
  // The order of two variables is a disjunction of n - 1 pairs of
  // memberships, n(n - 1) elements in all: past classLimits().ordered that
  // tree would take too long to build, so the comparison is refused.
  const long long ordered = classLimits().ordered;
  if (k && static_cast<long long>(k->elements.size()) > ordered) {
    complain(g, "Error parsing expression; Comparing variable " + printed(*v.variable) + " to variable " +
                    printed(*w.variable) + " by order is refused: the class has more than " +
                    std::to_string(ordered) + " elements\n");
    return nullptr;
  }
  const bool lessSide = op == "<" || op == "<=";
  const VarRef l = lessSide ? v : w;
  const VarRef r = lessSide ? w : v;
  GuardPtr strict = strictOrder(l, r, k ? k->elements : std::vector<Element>());
  if (op == "<" || op == ">") return strict;
  return std::make_shared<Guard>("OR", std::make_shared<Guard>(l.variable, "=", r.variable, l.offset, r.offset),
                                 strict);
}

}  // namespace

Variable* resolveGuardVariable(const GuardVariant& g, const std::string& identifier) {
  const std::string name = g.gspn ? parseContext().transitionName + identifier : identifier;
  Variable* v = net().variables.findByName(name);
  if (v) return v;
  if (g.gspn) {
    std::cerr << " Unknown variable named:" << identifier << "\n" << std::flush;
  } else {
    g.report((" Unknown variable named:" + identifier).c_str());
  }
  return nullptr;
}

GuardPtr buildEquality(const GuardVariant& g, VarRef v, const std::string& operand) {
  return equality(g, v, operand, g.gspn);
}

GuardPtr buildShiftedEquality(VarRef v, VarRef w) {
  if (!v.variable || !w.variable) return nullptr;
  return orderedEquality(v, w);
}

GuardPtr buildInequality(const GuardVariant& g, VarRef v, const std::string& operand) {
  return negation(equality(g, v, operand, false));
}

GuardPtr buildShiftedInequality(VarRef v, VarRef w) { return negation(buildShiftedEquality(v, w)); }

GuardPtr buildOrder(const GuardVariant& g, VarRef v, const std::string& op, const std::string& operand) {
  if (!v.variable) return nullptr;
  if (g.gspn && v.offset != 0) {
    // GreatSPN forbids it: reported, and built on the variable itself
    std::cerr << " Comparison <, <= , > , >= is forbidden on ordered classe \n" << std::flush;
    g.report("FATAL PARSE ERROR");
    v.offset = 0;
  }
  Element* e = nullptr;
  Variable* w = nullptr;
  if (!resolveOperand(g, v, operand, false, e, w)) return nullptr;
  // A shift of a plain reference stays in the membership: x++1 < b holds
  // where the successor of x comes before b, in the class x steps round.
  if (e) return std::make_shared<Guard>(v.variable, stepClass(v)->selectElements(op, *e), v.offset);
  return variableOrder(g, v, op, VarRef{w, 0});
}

GuardPtr buildShiftedOrder(const GuardVariant& g, VarRef v, const std::string& op, VarRef w) {
  if (!v.variable || !w.variable) return nullptr;
  return variableOrder(g, v, op, w);
}

GuardPtr buildMembership(const GuardVariant& g, VarRef v, const std::vector<std::string>& names) {
  if (!v.variable) return nullptr;
  std::vector<Element> list(names.size(), Element(-1));
  PNClass* k = stepClass(v);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (Element* e = k ? k->findElement(names[i]) : nullptr) {
      list[i] = *e;
    } else {
      complain(g, "Element " + names[i] + " is not a member of class" + (k ? printed(*k) : std::string()) + "\n");
    }
  }
  // The shift of a reference stays in the membership.
  return std::make_shared<Guard>(v.variable, list, v.offset);
}

GuardPtr buildClassMembership(const GuardVariant& g, VarRef v, const std::string& className) {
  PNClass* c = net().classes.findByName(className);
  if (!c) {
    g.report((" Unknown Color domain named:" + className).c_str());
    return nullptr;
  }
  if (!v.variable) return nullptr;
  return classMembership(v.variable, *c, v.offset);
}

GuardPtr buildDomainByName(const GuardVariant& g, VarRef v, const std::string& className) {
  if (!v.variable) return nullptr;
  if (v.offset != 0) {
    std::cerr << "Illegal predicate d(X) using successor.\n" << std::flush;
    g.report("FATAL!");
  }
  const std::string& t = parseContext().transitionName;
  PNClass* d = net().classes.findByName(className);
  if (!d) {
    std::cerr << "Unknown class " << className << " referenced in guard of transition " << t << "\n" << std::flush;
    g.report("Fatal parse error ! ");
    return nullptr;
  }
  PNClass* k = v.variable->colourClass;
  bool fits = d == k;
  if (k)
    for (PNClass* s : k->subclasses) fits = fits || s == d;
  if (!fits) {
    std::cerr << "Variable domain predicate of guard of transition " << t
              << " has mismatch between variable type and domain mentionned\n"
              << std::flush;
    g.report("FATAL PARSE ERROR !");
  }
  return classMembership(v.variable, *d, 0);
}

GuardPtr buildDomainByNumber(const GuardVariant& g, VarRef v, const std::string& number) {
  if (!v.variable) return nullptr;
  PNClass* k = v.variable->colourClass;
  const long n = std::strtol(number.c_str(), nullptr, 10);
  if (!k || n < 1 || static_cast<std::size_t>(n) > k->subclasses.size() || number.size() > 9) {
    std::cerr << "Guard predicate references unknown subclass number " << number << ".\n" << std::flush;
    g.report("Fatal parse error ! ");
    return nullptr;
  }
  if (v.offset != 0) {
    std::cerr << "Illegal predicate d(X) using successor.\n" << std::flush;
    g.report("FATAL!");
  }
  PNClass* s = *std::next(k->subclasses.begin(), n - 1);
  return classMembership(v.variable, *s, 0);
}
