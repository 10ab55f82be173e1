#pragma once
// Transition guards as predicate trees over colour variables.
//
// Node kinds (the byte codes the tree stores):
//   'h' head (left: the predicate)   'T' TRUE   'F' FALSE
//   '.' AND   '+' OR   '-' NOT (left)   '=' equal   '!' different
//   'v' leaf (variable, offset)   'd' membership (variable, offset, elements)
//
// Nodes are shared: rewrites reuse subtrees, and several operations change
// a node in place (kind and children) so that its parents keep pointing at
// it. Always create nodes with std::make_shared.

#include <iosfwd>
#include <list>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "classes/pn_class.hpp"

class Guard : public std::enable_shared_from_this<Guard> {
 public:
  Variable* variable = nullptr;
  char kind = 'T';
  std::vector<Element> elements;
  GuardPtr left;
  GuardPtr right;
  int offset = 0;

  // Leaf.
  Guard(Variable* v, int offset);
  // Comparison of two new leaves: '=' for "=", '!' for any other text.
  Guard(Variable* first, const std::string& op, Variable* second, int firstOffset, int secondOffset);
  // Membership of a copy of the set.
  Guard(Variable* v, const std::vector<Element>& set, int offset);
  // Membership of one element; a leaf when e is null.
  Guard(Variable* v, Element* e, int offset);
  // "TRUE", "FALSE", "NOT" a, "OR" a b, "AND" a b (a head operand makes the
  // result a head).
  Guard(const std::string& op, GuardPtr a, GuardPtr b);
  // "head": a head over the parsed guard text (no child when the parser
  // gives nothing).
  Guard(const std::string& kind, const std::string& guardText, const std::string& transitionName,
        bool secondGrammar);
  // Deep copy.
  Guard(const Guard& g);
  // Copies the fields and deep copies of g's children.
  Guard& operator=(const Guard& g);
  // Releases the children one by one, not recursively, so that a deep tree
  // takes no stack frame per level.
  virtual ~Guard();

  bool operator==(const Guard& g) const;

  std::string toText() const;
  // Adds the subclasses that toText writes by name.
  void subclassesNamed(std::set<const PNClass*>& out) const;
  // Rewrites a head with the static subclasses first.
  void writeGreatSpn(std::ostream& os);
  void pushDownNegations();
  void negate();
  bool mentions(Variable* v) const;
  std::list<Guard*>& findMemberships(const Variable& v, std::list<Guard*>& out);
  std::list<Variable*> membershipVariables() const;
  void markSuccessorClasses() const;
  GuardPtr restrictBy(const Guard& m);
  GuardPtr simplify();
  GuardPtr unionMembership(const Guard& other) const;
  void RewritePredWithPart(const ElementSets& partition);
  void refineMemberships(const Variable& v);
  void refineAllMemberships();
  void rewriteWithSubclasses();
  ElementSets elementSetsOf(const Variable& v);

  bool isComparison() const { return kind == '=' || kind == '!'; }
};

std::ostream& printGuard(std::ostream& os, const Guard& g);

GuardPtr restrictGuard(GuardPtr g, const Guard* m);

// The deepest guard tree the parsers hand out: the walks over a tree recurse
// once per level.
constexpr std::size_t kMaxGuardDepth = 10000;
// The number of levels of the tree (0 for none), counted without recursion;
// counting stops once it passes limit.
std::size_t guardDepth(const Guard* g, std::size_t limit);

// One term of a disjunction with respect to a variable.
struct Disjunct {
  GuardPtr membership;
  GuardPtr conjunction;
  GuardPtr rest;
  bool operator<(const Disjunct& o) const;
};

struct MembershipPath {
  GuardPtr membership;
  std::vector<GuardPtr> ancestors;  // parent first
  std::vector<GuardPtr> siblings;   // siblings[i]: the other child of ancestors[i]
  int depth = 0;
  void lift();
};

GuardPtr normaliseForVariable(GuardPtr g, Variable* v);
void collectDisjuncts(GuardPtr g, Variable* v, std::list<Disjunct>& out);
std::optional<MembershipPath> findDeepMembership(GuardPtr g, Variable* v, int depth);
void collectOrOperands(GuardPtr g, std::vector<GuardPtr>& out);
