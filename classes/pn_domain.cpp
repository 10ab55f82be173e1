// Domains and variables.

#include "classes/pn_domain.hpp"

#include <algorithm>
#include <ostream>

#include "classes/pn_class.hpp"

Domain::Domain(std::string name) : name(std::move(name)) {}

// The pointer is kept as it is, and the same class may be added twice, as in a product of a class
// with itself.
int Domain::addClass(PNClass* c) {
  classes.push_back(c);
  return 1;
}

// The counter advances only when a product of two classes or more is named: with counter 1 it
// becomes "dom1" and the counter is left at 2. A name already given is kept.
void Domain::makeName(int& counter) {
  if (!name.empty()) return;
  if (classes.empty())
    name = "null";
  else if (classes.size() == 1)
    name = classes.front()->name;
  else
    name = "dom" + std::to_string(counter++);
}

// Classes are compared as pointers, in order, and the name counts too, so the same product under
// another name is a different domain.
bool Domain::operator==(const Domain& d) const { return name == d.name && classes == d.classes; }

bool Domain::operator<(const Domain& d) const {
  if (classes.size() != d.classes.size()) return classes.size() < d.classes.size();
  // The sizes are equal here, so b cannot run past its end while only a is tested.
  for (auto a = classes.begin(), b = d.classes.begin(); a != classes.end(); ++a, ++b)
    if ((*a)->identifier != (*b)->identifier) return (*a)->identifier < (*b)->identifier;
  return name < d.name;
}

bool Domain::matchesClassNames(const std::list<std::string>& names) const {
  if (names.size() != classes.size()) return false;
  auto n = names.begin();
  for (PNClass* c : classes)
    if (c->name != *n++) return false;
  return true;
}

void Domain::writeClassNames(std::ostream& os) const {
  bool first = true;
  for (PNClass* c : classes) {
    if (!first) os << ",";
    first = false;
    os << c->name;
  }
}

void Domain::writeVexa(std::ostream& os, int& line) const {
  // A domain of no class or one takes no line and leaves the line counter alone; classes A and B
  // under the name dom1 give "dom1 IS <A,B>;".
  if (classes.size() < 2) return;
  std::string text = name + " IS <";
  bool first = true;
  for (PNClass* c : classes) {
    if (!first) text += ",";
    first = false;
    text += c->name;
  }
  writeDeclarationLine(os, line, text + ">;");
}

std::ostream& printDomain(std::ostream& os, const Domain& d) {
  os << "Domain " << d.name << ": <";
  d.writeClassNames(os);
  return os << ">";
}

// makeName turns this nameless empty product into "null" without using up a number, and having no
// classes it sorts before every domain that has some.
Domains::Domains() { add(Domain("")); }

namespace {

// The order of domains on their classes alone (size, then identifiers): the
// list is sorted on it, as add keeps it so and names only break ties.
bool classesBefore(const Domain& x, const Domain& y) {
  if (x.classes.size() != y.classes.size()) return x.classes.size() < y.classes.size();
  for (auto a = x.classes.begin(), b = y.classes.begin(); a != x.classes.end(); ++a, ++b)
    if ((*a)->identifier != (*b)->identifier) return (*a)->identifier < (*b)->identifier;
  return false;
}

}  // namespace

Domain* Domains::add(const Domain& d) {
  // An equal domain has the same classes: it lies among those of d's classes.
  auto from = std::lower_bound(domains.begin(), domains.end(), d,
                               [](const std::unique_ptr<Domain>& x, const Domain& y) { return classesBefore(*x, y); });
  for (auto s = from; s != domains.end() && !classesBefore(d, **s); ++s)
    if (**s == d) return s->get();
  // The place is found under d's name as it came in, since makeName runs only after the insertion.
  // Names among domains of the same classes therefore need not ascend, and the search above goes
  // by the classes and then tests each candidate.
  auto pos = std::upper_bound(domains.begin(), domains.end(), d,
                              [](const Domain& x, const std::unique_ptr<Domain>& y) { return x < *y; });
  // The vector holds owning pointers, so an insertion moves those and not the domains: pointers
  // returned earlier stay valid.
  Domain* stored = domains.insert(pos, std::make_unique<Domain>(d))->get();
  stored->makeName(counter);
  return stored;
}

Domain* Domains::findByName(const std::string& name) const {
  for (auto& d : domains)
    if (d->name == name) return d.get();
  return nullptr;
}

Domain* Domains::findByClassNames(const std::list<std::string>& names) const {
  for (auto& d : domains)
    if (d->matchesClassNames(names)) return d.get();
  return nullptr;
}

int Domains::writeVexa(std::ostream& os, int& line) const {
  // A domain of one class counts here although it writes no line of its own; the heading is left
  // out only when every domain is "null".
  bool named = false;
  for (auto& d : domains)
    if (d->name != "null") named = true;
  if (!named) return 0;
  writeDeclarationLine(os, line, "Domain");
  for (auto& d : domains) d->writeVexa(os, line);
  return 0;
}

std::ostream& printDomains(std::ostream& os, const Domains& list) {
  os << "Domains: {\n";
  for (auto& d : list.domains) printDomain(os, *d) << "\n";
  return os << "} End Domains\n";
}

Variable::Variable(int number, const std::string& name, PNClass* colourClass)
    : number(number), name(name), colourClass(colourClass) {}

bool Variable::operator==(const Variable& v) const {
  // With -1 on either side the names decide, which lets this one comparison serve the lookups by
  // name and by number.
  if (number != -1 && v.number != -1) return number == v.number;
  return name == v.name;
}

std::string Variable::gspnName() const { return name == "S" ? "varS" : name; }

std::ostream& printVariable(std::ostream& os, const Variable& v) {
  return os << "Variable number " << v.number << " name \"" << v.name << "\" of class "
            << (v.colourClass ? v.colourClass->name : std::string());
}

Variable* Variables::add(const Variable& v) {
  // A variable goes after those of the same number and no duplicate is refused, so findByNumber
  // returns the one added first.
  auto pos = std::upper_bound(variables.begin(), variables.end(), v.number,
                              [](int n, const std::unique_ptr<Variable>& p) { return n < p->number; });
  return variables.insert(pos, std::make_unique<Variable>(v))->get();
}

Variable* Variables::findByName(const std::string& name) const {
  const Variable probe(-1, name, nullptr);
  for (auto& v : variables)
    if (*v == probe) return v.get();
  return nullptr;
}

Variable* Variables::findByNumber(int number) const {
  const Variable probe(number, "", nullptr);
  for (auto& v : variables)
    if (*v == probe) return v.get();
  return nullptr;
}

std::list<Variable*> Variables::ofClass(PNClass* c) const {
  std::list<Variable*> out;
  for (auto& v : variables)
    if (v->colourClass == c) out.push_back(v.get());
  return out;
}

void Variables::writeVexa(std::ostream& os, int& lineCounter) const {
  if (variables.empty()) return;
  writeDeclarationLine(os, lineCounter, "Var");
  // Classes come in the order of their first variable, one line each: x and y of class A and z of
  // class B give "x,y in A;" and "z in B;".
  std::vector<PNClass*> order;
  for (auto& v : variables)
    if (std::find(order.begin(), order.end(), v->colourClass) == order.end()) order.push_back(v->colourClass);
  for (PNClass* c : order) {
    std::string text;
    for (auto& v : variables)
      if (v->colourClass == c) text += (text.empty() ? "" : ",") + v->name;
    text += " in " + (c ? c->name : std::string()) + ";";
    writeDeclarationLine(os, lineCounter, text);
  }
}

std::ostream& printVariables(std::ostream& os, const Variables& list) {
  os << "Variables: {\n";
  for (auto& v : list.variables) printVariable(os, *v) << ",\n";
  return os << "} End Variables\n";
}
