// Guard trees: construction, printing, negation, restriction,
// simplification and the rewritings behind class refinement.

#include "classes/pn_guard.hpp"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <unordered_map>

#include "classes/coloured_parsers.hpp"
#include "classes/pn_domain.hpp"
#include "classes/pn_sets.hpp"

namespace {

// The copy constructor copies its children through this function in turn, so the result is a whole
// tree that shares no node with g; null stays null.
GuardPtr copyOf(const GuardPtr& g) { return g ? std::make_shared<Guard>(*g) : nullptr; }

// Unlike the "AND" constructor this takes no notice of head operands: the children are linked as
// given and shared with whoever else holds them.
GuardPtr makeNode(char kind, GuardPtr a, GuardPtr b) {
  auto g = std::make_shared<Guard>("TRUE", nullptr, nullptr);
  g->kind = kind;
  g->left = std::move(a);
  g->right = std::move(b);
  return g;
}

// The node is rewritten in place, so all who point at it see the new content. The children come by
// value and may therefore be g's own former children: they stay alive while the links are
// replaced.
void setNode(Guard& g, char kind, GuardPtr a, GuardPtr b) {
  g.kind = kind;
  g.variable = nullptr;
  g.elements.clear();
  g.offset = 0;
  g.left = std::move(a);
  g.right = std::move(b);
}

bool isConst(const GuardPtr& g, char k) { return g && g->kind == k; }

// x++k IN S holds where x IN pred^k(S) does: successors go round the base
// class. Every membership of the tree (comparisons aside) is rewritten to
// offset 0, so that memberships of one variable speak of the same colour,
// and cut to the variable's class: a colour of a static subclass's variable
// is never one of the parent's other elements.
void membershipsToOffsetZero(Guard* g) {
  if (!g || g->isComparison()) return;
  if (g->kind == 'd' && g->offset == 0 && g->variable && g->variable->colourClass) {
    const std::vector<Element>& own = g->variable->colourClass->elements;
    std::erase_if(g->elements, [&](const Element& e) { return !std::binary_search(own.begin(), own.end(), e); });
  }
  if (g->kind == 'd' && g->offset != 0 && g->variable && g->variable->colourClass) {
    const PNClass* base = g->variable->colourClass;
    while (base->parent) base = base->parent;
    const std::vector<Element>& all = base->elements;
    const long long n = static_cast<long long>(all.size());
    // An empty base class would make the modulo below divide by zero.
    if (n == 0) return;
    std::vector<Element> shifted;
    for (const Element& e : g->elements) {
      // the class's elements ascend by index
      auto at = std::lower_bound(all.begin(), all.end(), e);
      if (at == all.end() || at->index != e.index) continue;
      // The step is counted in positions, so gaps between indices do not matter. With five
      // elements, position 1 and offset 3 give (1 - 3 + 5) % 5 = 3, and three steps on from 3 lead
      // round to 1. Without the added n, the remainder of 1 - 3 would be negative.
      const long long p = ((at - all.begin()) - static_cast<long long>(g->offset) % n + n) % n;
      shifted.push_back(all[static_cast<std::size_t>(p)]);
    }
    // Going round the end breaks the ascending order that sets must keep: of five elements,
    // positions 0 and 1 under offset 1 become 4 and 0.
    std::sort(shifted.begin(), shifted.end());
    const std::vector<Element>& own = g->variable->colourClass->elements;
    std::erase_if(shifted, [&](const Element& e) { return !std::binary_search(own.begin(), own.end(), e); });
    g->elements = std::move(shifted);
    g->offset = 0;
  }
  membershipsToOffsetZero(g->left.get());
  membershipsToOffsetZero(g->right.get());
}

// The elements of a that b holds too, ascending by index.
std::vector<Element> commonElements(const std::vector<Element>& a, const std::vector<Element>& b) {
  std::vector<Element> out;
  for (const Element& e : a)
    if (std::find(b.begin(), b.end(), e) != b.end()) out.push_back(e);
  std::sort(out.begin(), out.end());
  return out;
}

void writeOffsetName(std::ostream& os, const Guard& g) {
  os << (g.variable ? g.variable->name : std::string());
  if (g.offset > 0) os << "++" << g.offset;
  // Widened before the sign changes, as the negation of the smallest int does not fit an int.
  // Offset -2 of x gives "x--2".
  if (g.offset < 0) os << "--" << -static_cast<long long>(g.offset);
}

void writeGspnOffsetName(std::ostream& os, const Guard& g) {
  // Here the step stands before the name: offset 2 gives "2!x" and offset -1 gives "1^x".
  if (g.offset > 0) os << g.offset << "!";
  if (g.offset < 0) os << -static_cast<long long>(g.offset) << "^";
  os << (g.variable ? g.variable->gspnName() : std::string());
}

// The subclass of k, or of one of its subclasses further down, whose
// elements are the set.
PNClass* nestedSubclass(const PNClass& k, const std::vector<Element>& set) {
  if (PNClass* s = k.findSubclassByElements(set)) return s;
  // All direct subclasses were tried above, so a match on this level wins over one further down.
  for (const PNClass* s : k.subclasses)
    if (PNClass* t = s->subclasses.empty() ? nullptr : nestedSubclass(*s, set)) return t;
  return nullptr;
}

// The subclass a membership names: one of the variable's class, else one
// further down (a piece of a declared subclass that refinement split), else
// the variable's class itself when that is a subclass and the set all of it.
PNClass* subclassOf(const Guard& g) {
  if (!g.variable || !g.variable->colourClass) return nullptr;
  PNClass* k = g.variable->colourClass;
  if (PNClass* s = nestedSubclass(*k, g.elements)) return s;
  return k->parent && sameElements(k->elements, g.elements) ? k : nullptr;
}

void writeText(std::ostream& os, const Guard* g) {
  if (!g) return;
  switch (g->kind) {
    case 'h': os << "["; writeText(os, g->left.get()); os << "]"; break;
    case 'T': os << "TRUE"; break;
    case 'F': os << "FALSE"; break;
    case '.': os << "("; writeText(os, g->left.get()); os << ") AND ("; writeText(os, g->right.get()); os << ")"; break;
    case '+': os << "("; writeText(os, g->left.get()); os << ") OR ("; writeText(os, g->right.get()); os << ")"; break;
    case '-': os << "NOT ("; writeText(os, g->left.get()); os << ")"; break;
    case '=': os << "("; writeText(os, g->left.get()); os << "="; writeText(os, g->right.get()); os << ")"; break;
    case '!': os << "("; writeText(os, g->left.get()); os << "<>"; writeText(os, g->right.get()); os << ")"; break;
    case 'v': writeOffsetName(os, *g); break;
    case 'd':
      writeOffsetName(os, *g);
      if (PNClass* s = subclassOf(*g)) {
        os << " IN " << s->name;
      } else {
        os << " IN {";
        printElementSet(os, g->elements, false);
        os << "} ";
      }
      break;
    default: break;
  }
}

// Uses the same choice as writeText, through subclassOf, so that the classes gathered are the ones
// the text writes by name. The two must stay in step, or a text could name a subclass left out of
// the declarations.
void collectNamed(const Guard* g, std::set<const PNClass*>& out) {
  if (!g) return;
  if (g->kind == 'd') {
    if (PNClass* s = subclassOf(*g)) out.insert(s);
    return;
  }
  collectNamed(g->left.get(), out);
  collectNamed(g->right.get(), out);
}

void writeGspn(std::ostream& os, const Guard* g) {
  if (!g) return;
  switch (g->kind) {
    // A head writes only its child; the brackets and the figures before the predicate come from
    // Guard::writeGreatSpn.
    case 'h': writeGspn(os, g->left.get()); break;
    case 'T': os << "TRUE"; break;
    case 'F': os << "FALSE"; break;
    case '.': os << "("; writeGspn(os, g->left.get()); os << ") and ("; writeGspn(os, g->right.get()); os << ")"; break;
    case '+': os << "("; writeGspn(os, g->left.get()); os << ") or ("; writeGspn(os, g->right.get()); os << ")"; break;
    case '-': os << "! ("; writeGspn(os, g->left.get()); os << ")"; break;
    case '=': os << "("; writeGspn(os, g->left.get()); os << "="; writeGspn(os, g->right.get()); os << ")"; break;
    case '!': os << "("; writeGspn(os, g->left.get()); os << "<>"; writeGspn(os, g->right.get()); os << ")"; break;
    case 'v': writeGspnOffsetName(os, *g); break;
    case 'd':
      os << "d(";
      writeGspnOffsetName(os, *g);
      os << ")=";
      if (PNClass* s = subclassOf(*g)) {
        os << s->name;
      } else {
        os << "{";
        for (std::size_t i = 0; i < g->elements.size(); ++i) os << (i ? "," : "") << g->elements[i].name;
        os << "} ";
      }
      break;
    default: break;
  }
}

void collectMembershipVariables(const Guard* g, std::list<Variable*>& out) {
  if (!g) return;
  // Variables are told apart by pointer and each is entered once. Comparisons hold 'v' nodes,
  // which do not count here.
  if (g->kind == 'd' && g->variable && std::find(out.begin(), out.end(), g->variable) == out.end())
    out.push_back(g->variable);
  collectMembershipVariables(g->left.get(), out);
  collectMembershipVariables(g->right.get(), out);
}

}  // namespace

// Children are released from a list and not by nested destructor calls, whose depth would be that
// of the tree: a very long chain of operands could exhaust the stack.
Guard::~Guard() {
  std::vector<GuardPtr> pending;
  if (left) pending.push_back(std::move(left));
  if (right) pending.push_back(std::move(right));
  while (!pending.empty()) {
    GuardPtr g = std::move(pending.back());
    pending.pop_back();
    // Only the last owner takes the children away; g then goes with none.
    if (g.use_count() == 1) {
      if (g->left) pending.push_back(std::move(g->left));
      if (g->right) pending.push_back(std::move(g->right));
    }
  }
}

// The walk stops once the limit is passed, so the result is exact only up to the limit: a tree ten
// levels deep gives 4 under limit 3. Null has depth 0 and a single node depth 1.
std::size_t guardDepth(const Guard* g, std::size_t limit) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Guard*, std::size_t>> pending;
  if (g) pending.emplace_back(g, 1);
  while (!pending.empty() && deepest <= limit) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    if (node->left) pending.emplace_back(node->left.get(), depth + 1);
    if (node->right) pending.emplace_back(node->right.get(), depth + 1);
  }
  return deepest;
}

Guard::Guard(Variable* v, int offset) : variable(v), kind('v'), offset(offset) {}

// Any operator text other than "=" makes the inequality '!'.
Guard::Guard(Variable* first, const std::string& op, Variable* second, int firstOffset, int secondOffset)
    : kind(op == "=" ? '=' : '!'),
      left(std::make_shared<Guard>(first, firstOffset)),
      right(std::make_shared<Guard>(second, secondOffset)) {}

// The set is kept in class order, each element once, so that equal sets
// compare equal whatever the order they were written in.
Guard::Guard(Variable* v, const std::vector<Element>& set, int offset)
    : variable(v), kind('d'), elements(set), offset(offset) {
  // As the sort is stable, the first written of several elements with one index is the one that
  // unique keeps.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const Element& a, const Element& b) { return a.index < b.index; });
  elements.erase(std::unique(elements.begin(), elements.end(),
                             [](const Element& a, const Element& b) { return a.index == b.index; }),
                 elements.end());
}

// Without an element this is a plain reference 'v', not a membership in an empty set.
Guard::Guard(Variable* v, Element* e, int offset) : variable(v), kind(e ? 'd' : 'v'), offset(offset) {
  if (e) elements.push_back(*e);
}

// A null operand is reported but the node is still built, so code that walks a tree has to test
// its children.
Guard::Guard(const std::string& op, GuardPtr a, GuardPtr b) {
  if (op == "TRUE") {
    kind = 'T';
  } else if (op == "FALSE") {
    kind = 'F';
  } else if (op == "NOT") {
    if (!a) std::cerr << "NOT operation with NULL son \n ";
    kind = '-';
    left = std::move(a);
  } else if (op == "OR") {
    if (!a || !b) std::cerr << "OR operation with NULL son \n ";
    kind = '+';
    left = std::move(a);
    right = std::move(b);
  } else if (op == "AND") {
    if (!a || !b) std::cerr << "AND operation with NULL son \n ";
    const bool headA = a && a->kind == 'h', headB = b && b->kind == 'h';
    if (!headA && !headB) {
      kind = '.';
      left = std::move(a);
      right = std::move(b);
      return;
    }
    // A head operand: the result is a head over the two predicates.
    GuardPtr pa = headA ? a->left : a, pb = headB ? b->left : b;
    // The predicates are copied, so the new head shares no node with its operands, whereas the
    // plain conjunction above links them as they are. A head without a predicate sets no
    // condition, and the result takes the other predicate alone.
    kind = 'h';
    if (headA && !a->left)
      left = copyOf(pb);
    else if (headB && !b->left)
      left = copyOf(pa);
    else
      left = makeNode('.', copyOf(pa), copyOf(pb));
  }
}

Guard::Guard(const std::string& kindText, const std::string& guardText, const std::string& transitionName,
             bool secondGrammar)
    : kind('h') {
  (void)kindText;
  left = parseGuard(guardText, secondGrammar ? transitionName : std::string(), secondGrammar, nullptr);
}

// The enable_shared_from_this base is built afresh, so the copy belongs to no shared pointer until
// one takes it. The children are copied in depth, and later changes in place to one tree leave the
// other alone.
Guard::Guard(const Guard& g)
    : std::enable_shared_from_this<Guard>(),
      variable(g.variable),
      kind(g.kind),
      elements(g.elements),
      left(copyOf(g.left)),
      right(copyOf(g.right)),
      offset(g.offset) {}

Guard& Guard::operator=(const Guard& g) {
  if (&g == this) return *this;
  // Everything is taken before this node changes: g may be one of its
  // children.
  Variable* v = g.variable;
  const char k = g.kind;
  std::vector<Element> e = g.elements;
  const int off = g.offset;
  GuardPtr l = copyOf(g.left), r = copyOf(g.right);
  variable = v;
  kind = k;
  elements = std::move(e);
  offset = off;
  // Replacing the children can destroy g when it was one of them, so from here on only the locals
  // are read.
  left = std::move(l);
  right = std::move(r);
  return *this;
}

// Equality follows the shape of the tree: a AND b differs from b AND a. Variables are compared as
// pointers and sets by their elements.
bool Guard::operator==(const Guard& g) const {
  if (kind != g.kind || !sameElements(elements, g.elements) || variable != g.variable || offset != g.offset)
    return false;
  auto same = [](const GuardPtr& a, const GuardPtr& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
  };
  return same(left, g.left) && same(right, g.right);
}

std::ostream& printGuard(std::ostream& os, const Guard& g) {
  writeText(os, &g);
  return os;
}

std::string Guard::toText() const {
  std::ostringstream os;
  writeText(os, this);
  return os.str();
}

void Guard::subclassesNamed(std::set<const PNClass*>& out) const { collectNamed(this, out); }

void Guard::writeGreatSpn(std::ostream& os) {
  if (kind != 'h') {
    writeGspn(os, this);
    return;
  }
  // This alters the guard itself and needs it to be held by a shared pointer, since the rewriting
  // calls shared_from_this.
  rewriteWithSubclasses();
  os << "0";
  // Only a guard that always holds goes without a predicate: one that never
  // holds is written as FALSE, so that the transition is never enabled.
  if (left && left->kind != 'T') {
    os << "   " << "1.0 1.0   " << "[";
    writeGspn(os, left.get());
    os << "]";
  }
  os << "\n";
}

void Guard::negate() {
  switch (kind) {
    case '=': kind = '!'; break;
    case '!': kind = '='; break;
    case 'T': kind = 'F'; break;
    case 'F': kind = 'T'; break;
    case '.':
    case '+':
      // By De Morgan's law NOT (a AND b) becomes NOT a OR NOT b. The children are negated in
      // place, so anyone who shares them sees the change.
      kind = kind == '.' ? '+' : '.';
      if (left) left->negate();
      if (right) right->negate();
      break;
    case '-':
      if (left) {
        // The local keeps the child alive while its content replaces this node, whose link to it
        // goes.
        GuardPtr child = left;
        *this = *child;
      }
      break;
    case 'd': {
      // The complement is taken among the colours the reference can take:
      // those of the variable's class, or, for a shifted reference, those
      // of the base class it steps round.
      std::vector<Element> rest;
      const PNClass* k = variable ? variable->colourClass : nullptr;
      if (offset != 0)
        while (k && k->parent) k = k->parent;
      if (k)
        for (const Element& e : k->elements)
          if (std::find(elements.begin(), elements.end(), e) == elements.end()) rest.push_back(e);
      // In a class {1,2,3,4} the set {1,3} becomes {2,4}. A set that was the whole class leaves an
      // empty one, which simplify later turns into FALSE.
      elements = std::move(rest);
      break;
    }
    case 'h':
      if (left) left->negate();
      break;
    default: break;
  }
}

void Guard::pushDownNegations() {
  // This is a loop because the content that moves up may be a negation again. For NOT (NOT (NOT
  // a)), negating the child leaves NOT a, which replaces this node; the next round negates a and
  // puts that here.
  while (kind == '-' && left) {
    GuardPtr child = left;
    child->negate();
    *this = *child;
  }
  if (left) left->pushDownNegations();
  if (right) right->pushDownNegations();
}

bool Guard::mentions(Variable* v) const {
  // A comparison such as x = y does not count as a mention of x, so the normalisation carries it
  // along as part of the rest of a conjunction.
  if (isComparison()) return false;
  if (variable == v) return true;
  return (left && left->mentions(v)) || (right && right->mentions(v));
}

// Variables are matched with Variable's own comparison, normally by number, where mentions goes by
// pointer. The results point into the tree; rewriting such a node in place keeps them usable,
// replacing it does not.
std::list<Guard*>& Guard::findMemberships(const Variable& v, std::list<Guard*>& out) {
  if (isComparison()) return out;
  if (left) left->findMemberships(v, out);
  if (right) right->findMemberships(v, out);
  if (kind == 'd' && variable && *variable == v) out.push_back(this);
  return out;
}

std::list<Variable*> Guard::membershipVariables() const {
  std::list<Variable*> out;
  collectMembershipVariables(this, out);
  // Creation order: the variables' numbers.
  out.sort([](const Variable* a, const Variable* b) { return a->number < b->number; });
  return out;
}

// The guard stays as it is, but the base class it refers to is changed. The walk enters
// comparisons too, since x++1 = y also steps round the class.
void Guard::markSuccessorClasses() const {
  // A step goes round the base class: that class is the ordered one.
  if (variable && offset != 0 && variable->colourClass) {
    PNClass* k = variable->colourClass;
    while (k->parent) k = k->parent;
    k->ordered = true;
  }
  if (left) left->markSuccessorClasses();
  if (right) right->markSuccessorClasses();
}

// Gives what is left of g where m is known to hold. Conjunctions and disjunctions pass m on to
// their operands; negations and comparisons are copied unchanged, so a membership below a NOT
// keeps its set.
GuardPtr restrictGuard(GuardPtr g, const Guard* m) {
  if (!g) return nullptr;
  if (!m || m->kind != 'd') return g;
  if (*g == *m) return std::make_shared<Guard>("TRUE", nullptr, nullptr);
  // Only a membership of the same variable under the same offset speaks of
  // the colour that m names; under m its set is what it shares with m's.
  if (g->kind == 'd' && g->variable && g->variable == m->variable && g->offset == m->offset) {
    // With m on {2,3}, a set {1,2,3} gives TRUE, {1,2} gives {2} and {1} gives FALSE. The size
    // test relies on each element occurring once in a set.
    std::vector<Element> common = commonElements(g->elements, m->elements);
    if (common.empty()) return std::make_shared<Guard>("FALSE", nullptr, nullptr);
    if (common.size() == m->elements.size()) return std::make_shared<Guard>("TRUE", nullptr, nullptr);
    return std::make_shared<Guard>(g->variable, common, g->offset);
  }
  if (g->kind == '+' || g->kind == '.')
    return std::make_shared<Guard>(g->kind == '+' ? "OR" : "AND", restrictGuard(g->left, m),
                                   restrictGuard(g->right, m));
  if (g->kind == 'h') {
    g->left = restrictGuard(g->left, m);
    return g;
  }
  return std::make_shared<Guard>(*g);
}

// When m is not a membership the restriction returns this same node and only the simplification
// remains; the conjunction case of simplify reaches its operands that way.
GuardPtr Guard::restrictBy(const Guard& m) {
  GuardPtr r = restrictGuard(shared_from_this(), &m);
  return r ? r->simplify() : r;
}

// The result may be a different node, so callers must store the returned pointer, while some cases
// also change this node in place. The node must be held by a shared pointer.
GuardPtr Guard::simplify() {
  GuardPtr self = shared_from_this();
  if (kind == 'h') {
    if (left) left = left->simplify();
    return self;
  }
  if (isComparison()) return self;
  if (kind == '.') {
    // The right side must be restricted by the new left one. For {1,2} and {2,3} the left becomes
    // {2}, under which the right is TRUE, and {2} is returned. Restricting both by the old sides
    // would turn two equal memberships into TRUE and lose the condition.
    if (left && right) left = left->restrictBy(*right);
    if (right && left) right = right->restrictBy(*left);
  } else if (kind == '+') {
    if (left) left = left->simplify();
    if (right) right = right->simplify();
    std::vector<GuardPtr> ops;
    collectOrOperands(left, ops);
    collectOrOperands(right, ops);
    // The later of two equal operands becomes FALSE, which adds nothing to a disjunction: x IN {1}
    // OR x IN {1} ends as its left operand through the constant tests below.
    for (std::size_t i = 0; i < ops.size(); ++i)
      for (std::size_t j = i + 1; j < ops.size(); ++j)
        if (ops[i]->kind != 'F' && *ops[i] == *ops[j]) setNode(*ops[j], 'F', nullptr, nullptr);
    if (ops.size() == 1) {
      // This happens when both sides are the same node, which collectOrOperands enters once. The
      // local holds it while this node takes over its content.
      GuardPtr only = ops[0];
      *this = *only;
    } else if (ops.size() == 2) {
      left = ops[0];
      right = ops[1];
    } else if (ops.size() > 2) {
      GuardPtr chain = ops.back();
      // The loop runs from the last operand but one down to index 1. Operands a, b, c, d give c OR
      // d, then b OR (c OR d), and a becomes the left child of this node.
      for (std::size_t i = ops.size() - 1; i-- > 1;) chain = makeNode('+', ops[i], chain);
      left = ops[0];
      right = chain;
    }
  } else if (kind == 'd' && elements.empty()) {
    // no colour belongs to an empty set
    return std::make_shared<Guard>("FALSE", nullptr, nullptr);
  } else {
    // Negations end here too, with nothing below them simplified; pushDownNegations must have run
    // if their operands are to be reached.
    return self;
  }
  if (kind == '+') {
    if (isConst(left, 'T') || isConst(right, 'F')) return left;
    if (isConst(left, 'F') || isConst(right, 'T')) return right;
  } else if (kind == '.') {
    if (isConst(left, 'F') || isConst(right, 'T')) return left;
    if (isConst(left, 'T') || isConst(right, 'F')) return right;
  }
  if (kind == '+' || kind == '.') {
    // Both a OR a and a AND a are just a, whether the sides are one shared node or two equal ones.
    if (left == right) return left;
    if (left && right && *left == *right) return right;
  }
  return self;
}

// Only the sets are joined; the result keeps this node's variable and offset, so callers must
// first check that the other membership has the same. Working on a copy leaves a node shared
// elsewhere with its old set.
GuardPtr Guard::unionMembership(const Guard& other) const {
  auto g = std::make_shared<Guard>(*this);
  for (const Element& e : other.elements)
    if (std::find(g->elements.begin(), g->elements.end(), e) == g->elements.end()) g->elements.push_back(e);
  std::sort(g->elements.begin(), g->elements.end());
  return g;
}

void Guard::RewritePredWithPart(const ElementSets& partition) {
  if (kind != 'd') return;
  // Set {1,2,3} with blocks {1} and {2,3} becomes {1} OR {2,3}: the first block lies inside the
  // set and is split off, then the rest goes through the partition again, passes over {1} and
  // stops at the block equal to it.
  for (const ElementSet& block : partition) {
    std::vector<ElementSet> parts = splitSets(elements, block);
    if (parts[0].empty() && parts[1].empty()) return;
    if (parts[1].empty()) {
      // The block lies inside the set: one membership per block.
      Variable* v = variable;
      const int off = offset;
      auto first = std::make_shared<Guard>(v, block, off);
      auto rest = std::make_shared<Guard>(v, parts[0], off);
      // This node itself becomes the disjunction, so its parent's link stays good. Variable and
      // offset were saved first because both new memberships need them.
      kind = '+';
      variable = nullptr;
      elements.clear();
      left = first;
      right = rest;
      rest->RewritePredWithPart(partition);
      return;
    }
    // A set that lies strictly inside one block cannot be written as a union of blocks, so the
    // partition was not made from this set. That is reported and the loop goes on.
    if (!parts[2].empty() && parts[0].empty()) {
      std::cerr << "argument list:";
      printPartition(std::cerr, partition);
      std::cerr << "set:";
      printElementSet(std::cerr, elements, true);
      std::cerr << "PROBLEM in Guard::RewritePredWithPart " << std::endl;
    }
  }
}

void Guard::refineMemberships(const Variable& v) {
  std::list<Guard*> nodes;
  findMemberships(v, nodes);
  ElementSets sets;
  for (Guard* n : nodes) sets.push_back(n->elements);
  // One partition is built from all the sets together: {1,2} and {2,3} give the blocks {1}, {2}
  // and {3}, so two memberships afterwards have equal or disjoint sets. Offsets are not looked at,
  // which is why elementSetsOf clears them first.
  const ElementSets partition = partitionSets(sets);
  for (Guard* n : nodes) n->RewritePredWithPart(partition);
}

void Guard::refineAllMemberships() {
  for (Variable* v : membershipVariables()) refineMemberships(*v);
}

namespace {

// The pieces of a set among the subclasses of k, in subclass order: the part
// of the set in one subclass is one piece, or, when it is not the whole
// subclass and that subclass has subclasses of its own (a declared subclass
// that refinement split), the pieces of that part among them; elements no
// subclass holds make one last piece.
void piecesAmongSubclasses(const ElementSet& set, const PNClass& k, ElementSets& out) {
  if (k.subclasses.empty()) {
    if (!set.empty()) out.push_back(set);
    return;
  }
  // Each element goes to the subclass that holds it, found by its index:
  // the class's size and the set's, not their product.
  std::unordered_map<int, std::size_t> owner;
  std::vector<const PNClass*> subs(k.subclasses.begin(), k.subclasses.end());
  // emplace keeps an earlier entry, so an element held by two subclasses belongs to the first of
  // them.
  for (std::size_t i = 0; i < subs.size(); ++i)
    for (const Element& e : subs[i]->elements) owner.emplace(e.index, i);
  std::vector<ElementSet> inside(subs.size());
  ElementSet left;
  for (const Element& e : set) {
    const auto at = owner.find(e.index);
    (at == owner.end() ? left : inside[at->second]).push_back(e);
  }
  for (std::size_t i = 0; i < subs.size(); ++i) {
    if (inside[i].empty()) continue;
    std::sort(inside[i].begin(), inside[i].end());
    // With subclasses {1,2} and {3,4}, the set {1,2,3} gives {1,2} and {3}; {3} is only part of
    // its subclass and is divided further if that has subclasses of its own.
    if (inside[i].size() < subs[i]->elements.size() && !subs[i]->subclasses.empty())
      piecesAmongSubclasses(inside[i], *subs[i], out);
    else
      out.push_back(std::move(inside[i]));
  }
  if (!left.empty()) {
    std::sort(left.begin(), left.end());
    out.push_back(std::move(left));
  }
}

// A membership as the disjunction of the memberships of its pieces among the
// subclasses of the variable's class, right-nested in subclass order; one
// piece leaves it as it is.
void rewriteInSubclasses(Guard& m) {
  if (m.kind != 'd' || !m.variable || !m.variable->colourClass) return;
  ElementSets pieces;
  piecesAmongSubclasses(m.elements, *m.variable->colourClass, pieces);
  if (pieces.size() < 2) return;
  Variable* v = m.variable;
  const int off = m.offset;
  // Built from the last piece backwards: pieces p, q, r give q OR r first and then p OR (q OR r).
  GuardPtr chain = std::make_shared<Guard>(v, pieces.back(), off);
  for (auto it = std::next(pieces.rbegin()); it != pieces.rend(); ++it)
    chain = makeNode('+', std::make_shared<Guard>(v, *it, off), chain);
  m.kind = '+';
  m.variable = nullptr;
  m.elements.clear();
  // With two pieces or more the top of the chain is a disjunction, and m takes over its children.
  // Keeping m's own address leaves the links from its parent valid.
  m.left = chain->left;
  m.right = chain->right;
}

}  // namespace

void Guard::rewriteWithSubclasses() {
  for (Variable* v : membershipVariables()) {
    if (!v->colourClass) continue;
    std::list<Guard*> nodes;
    // The nodes are gathered before any is rewritten, so the new memberships made along the way
    // are not visited again.
    findMemberships(*v, nodes);
    for (Guard* n : nodes) rewriteInSubclasses(*n);
  }
  GuardPtr self = shared_from_this();
  GuardPtr g = simplify();
  // Simplifying may yield another node, whose content is copied into this one so that holders of
  // this guard see the result. The local self keeps this node alive meanwhile.
  if (g != self) *this = *g;
}

ElementSets Guard::elementSetsOf(const Variable& v) {
  // The order matters: offsets must be zero before sets can be compared, and the sets must be
  // refined before the normal form is built. All of it changes this guard, so a caller that still
  // needs the original must pass a copy.
  membershipsToOffsetZero(this);
  refineAllMemberships();
  Variable* var = const_cast<Variable*>(&v);
  GuardPtr g = normaliseForVariable(shared_from_this(), var);
  ElementSets sets;
  std::list<Guard*> nodes;
  if (g) g->findMemberships(v, nodes);
  for (Guard* n : nodes) sets.push_back(n->elements);
  // The whole class goes in as well, so colours that no membership names get a block too: with
  // class {1,2,3,4} and x IN {1,2} the result is {1,2} and {3,4}.
  if (v.colourClass) sets.push_back(v.colourClass->elements);
  return partitionSets(sets);
}

// Disjuncts with a membership come first, by the smallest index in their set, then those with an
// empty set, then those with no membership. Reading front as the smallest relies on sets being
// ascending.
bool Disjunct::operator<(const Disjunct& o) const {
  if (!membership || membership == o.membership) return false;
  if (!o.membership) return true;
  if (membership->elements.empty()) return false;
  if (o.membership->elements.empty()) return true;
  return membership->elements.front().index < o.membership->elements.front().index;
}

void collectOrOperands(GuardPtr g, std::vector<GuardPtr>& out) {
  if (!g) return;
  if (g->kind == '+') {
    collectOrOperands(g->left, out);
    collectOrOperands(g->right, out);
    return;
  }
  // Only the same node is dropped here, found by pointer; distinct nodes that are equal both go
  // in, and simplify deals with them.
  if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
}

void collectDisjuncts(GuardPtr g, Variable* v, std::list<Disjunct>& out) {
  // upper_bound keeps the list sorted by Disjunct's order and leaves equal disjuncts in the order
  // they were met.
  auto put = [&out](Disjunct d) { out.insert(std::upper_bound(out.begin(), out.end(), d), d); };
  if (!g) return;
  if (!g->mentions(v)) {
    put({nullptr, nullptr, g});
  } else if (g->kind == '+') {
    collectDisjuncts(g->left, v, out);
    collectDisjuncts(g->right, v, out);
  } else if (g->kind == '.') {
    if (g->left && g->left->variable == v) {
      put({g->left, g, g->right});
    } else if (g->right && g->right->variable == v) {
      // The membership is moved to the left in the tree itself: normaliseForVariable later writes
      // a new membership to the left child and a new rest to the right one.
      std::swap(g->left, g->right);
      put({g->left, g, g->right});
    } else {
      put({nullptr, nullptr, g});
    }
  } else if (g->kind == 'd' && g->variable == v) {
    put({g, nullptr, nullptr});
  } else if (g->kind == 'h') {
    collectDisjuncts(g->left, v, out);
  } else {
    put({nullptr, nullptr, g});
  }
}

std::optional<MembershipPath> findDeepMembership(GuardPtr g, Variable* v, int depth) {
  if (!g) return std::nullopt;
  // A head is no level of its own, so counting starts at 0 below it and it is not entered among
  // the ancestors.
  if (g->kind == 'h') return findDeepMembership(g->left, v, 0);
  if (g->kind == 'd' && g->variable == v && depth > 1) {
    MembershipPath p;
    p.membership = g;
    p.depth = depth;
    return p;
  }
  if (g->kind != '.' && g->kind != '+') return std::nullopt;
  // Disjunctions at the top are free; counting starts at the first conjunction. In a OR (x AND b)
  // the membership x has depth 1 and is in place, while in (x OR a) AND b it has depth 2 and has
  // to be lifted.
  const int d = (g->kind == '.' || depth > 0) ? depth + 1 : depth;
  if (auto p = findDeepMembership(g->left, v, d)) {
    // Entries are added as the recursion returns, so index 0 is the membership's parent and higher
    // indices lie nearer the top. siblings[i] is the other operand of ancestors[i].
    p->ancestors.push_back(g);
    p->siblings.push_back(g->right);
    return p;
  }
  if (auto p = findDeepMembership(g->right, v, d)) {
    p->ancestors.push_back(g);
    p->siblings.push_back(g->left);
    return p;
  }
  return std::nullopt;
}

// Each round rewrites the two or three levels above the membership and reuses their nodes. The
// topmost node of the group keeps its address, so whatever points at it from above needs no
// change.
void MembershipPath::lift() {
  for (;;) {
    if (ancestors.size() < 2) return;
    GuardPtr m = membership, P = ancestors[0], Q = ancestors[1], a = siblings[0], b = siblings[1];
    GuardPtr U = ancestors.size() > 2 ? ancestors[2] : nullptr;
    GuardPtr c = siblings.size() > 2 ? siblings[2] : nullptr;
    // Gives a sibling as it stands where the membership holds. For the kinds of node met here the
    // restriction builds new nodes, so the unrestricted sibling can still be used in the other
    // operand.
    auto r = [&m](const GuardPtr& x) { return x ? x->restrictBy(*m) : x; };
    auto dropFirstLevel = [this](GuardPtr newSibling) {
      ancestors.erase(ancestors.begin());
      siblings.erase(siblings.begin());
      siblings[0] = std::move(newSibling);
    };
    // (m OR a) OR b becomes m OR (a OR b), which brings m one level up.
    if (P->kind == '+' && Q->kind == '+') {
      setNode(*P, '+', a, b);
      setNode(*Q, '+', m, P);
      dropFirstLevel(P);
      --depth;
    } else if (P->kind == '+' && Q->kind == '.') {
      // (m OR a) AND b becomes (m AND b) OR (b AND a). Only the copy of b beside m is restricted,
      // since m need not hold in the other operand. P and Q stay m's ancestors with their kinds
      // exchanged, so the siblings are replaced but no level is dropped.
      GuardPtr rb = r(b);
      GuardPtr other = makeNode('.', b, a);
      setNode(*P, '.', m, rb);
      setNode(*Q, '+', P, other);
      siblings[0] = rb;
      siblings[1] = other;
      if (depth < 3) return;
    } else if (P->kind == '.' && Q->kind == '.') {
      // (m AND a) AND b becomes m AND (a AND b), with both siblings restricted as m holds for
      // them.
      GuardPtr ra = r(a), rb = r(b);
      setNode(*P, '.', ra, rb);
      setNode(*Q, '.', m, P);
      dropFirstLevel(P);
      if (--depth < 2) return;
    } else if (P->kind == '.' && Q->kind == '+' && U && U->kind == '.') {
      // ((m AND a) OR b) AND c becomes (m AND (a AND c)) OR (b AND c). Q now holds m and U is the
      // disjunction above it, so P leaves the path.
      GuardPtr ra = r(a), rc = r(c);
      GuardPtr other = makeNode('.', b, c);
      setNode(*P, '.', ra, rc);
      setNode(*Q, '.', m, P);
      setNode(*U, '+', Q, other);
      if (depth < 4) return;
      ancestors.erase(ancestors.begin());
      siblings.erase(siblings.begin());
      siblings[0] = P;
      siblings[1] = other;
      --depth;
    } else if (P->kind == '.' && Q->kind == '+' && U && U->kind == '+') {
      // ((m AND a) OR b) OR c becomes (m AND a) OR (b OR c): m moves up past one disjunction and P
      // is reused for the part without m.
      GuardPtr ra = r(a);
      setNode(*P, '+', b, c);
      setNode(*Q, '.', m, ra);
      setNode(*U, '+', Q, P);
      ancestors.erase(ancestors.begin());
      siblings.erase(siblings.begin());
      siblings[0] = ra;
      siblings[1] = P;
      --depth;
    } else {
      return;
    }
  }
}

GuardPtr normaliseForVariable(GuardPtr g, Variable* v) {
  if (!g) return nullptr;
  if (g->kind == 'h') {
    g->left = normaliseForVariable(g->left, v);
    return g;
  }
  // The search starts again from the top after every lift, because simplify may replace or remove
  // nodes and the old path would no longer fit the tree.
  while (auto path = findDeepMembership(g, v, 0)) {
    path->lift();
    g = g->simplify();
  }
  std::list<Disjunct> D;
  collectDisjuncts(g, v, D);
  for (Disjunct& d : D) {
    if (!d.rest) continue;
    std::list<Variable*> vars = d.rest->membershipVariables();
    if (vars.empty()) continue;
    // The rest is brought into the same form for its lowest-numbered membership variable, and the
    // recursion goes on to further variables. Equal rests then have a better chance of the same
    // shape, which the comparison below needs.
    d.rest = normaliseForVariable(d.rest, vars.front());
    // The conjunction holds the rest as its right child.
    if (d.conjunction) d.conjunction->right = d.rest;
  }
  for (auto t = D.begin(); t != D.end(); ++t) {
    for (auto u = std::next(t); u != D.end();) {
      const bool equalRests = (!t->rest && !u->rest) || (t->rest && u->rest && *t->rest == *u->rest);
      // (x IN {1} AND r) OR (x IN {2} AND r) is x IN {1,2} AND r. Under different offsets the sets
      // speak of different colours, so those are not joined.
      if (equalRests && t->membership && u->membership && t->membership->offset == u->membership->offset) {
        t->membership = t->membership->unionMembership(*u->membership);
        // The union is a new node, so the conjunction must be linked to it or the rebuilt tree
        // would still hold the old set.
        if (t->conjunction) t->conjunction->left = t->membership;
        u = D.erase(u);
      } else {
        ++u;
      }
    }
  }
  if (D.empty()) return g->simplify();
  auto representative = [](const Disjunct& d) {
    if (d.conjunction) return d.conjunction;
    if (d.membership) return d.membership;
    return d.rest;
  };
  // The disjunction is rebuilt from the back: d1, d2, d3 give d1 OR (d2 OR d3). A conjunction
  // stands for its membership and rest together, so it is taken before either alone.
  GuardPtr result = representative(D.back());
  if (D.size() > 1)
    for (auto it = std::prev(D.end()); it != D.begin();) {
      --it;
      result = makeNode('+', representative(*it), result);
    }
  return result ? result->simplify() : result;
}
