// Class refinement keeps the meaning of guards: seeded random guard texts
// are parsed into a net, the net's classes are refined, and the refined
// guard must hold for exactly the bindings for which the text holds. The
// text's value is computed here, from the test's own expression tree; the
// refined tree is evaluated node by node. CORVANE_SEED=<n> replays one seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "classes/coloured_parsers.hpp"
#include "tests/unit/coloured_model/helpers.hpp"
#include "tests/unit/support/seed.hpp"

namespace {

// Variables x, y of class C = {a, b, c, d} and z of class K = {p, q, r}.
struct Var {
  const char* name;
  int cls;  // 0: C, 1: K
};
const Var kVars[] = {{"x", 0}, {"y", 0}, {"z", 1}};
const std::vector<std::string> kElements[] = {{"a", "b", "c", "d"}, {"p", "q", "r"}};

// A binding: the element index of each variable.
using Binding = std::vector<int>;

// The test's own guard expression.
struct Expr {
  enum Kind { kTrue, kFalse, kNot, kAnd, kOr, kCmpConst, kCmpVar, kIn, kInClass } kind;
  std::string op;  // "=", "<>", "<", ">", "<=", ">=" for comparisons
  int var = 0, other = 0;
  std::vector<int> set;  // kIn: element indices as written (repeats allowed)
  std::shared_ptr<Expr> a, b;

  std::string text() const {
    auto element = [&](int v, int e) { return kElements[kVars[v].cls][static_cast<std::size_t>(e)]; };
    switch (kind) {
      case kTrue: return "TRUE";
      case kFalse: return "FALSE";
      case kNot: return "NOT (" + a->text() + ")";
      case kAnd: return "(" + a->text() + ") AND (" + b->text() + ")";
      case kOr: return "(" + a->text() + ") OR (" + b->text() + ")";
      case kCmpConst: return std::string(kVars[var].name) + " " + op + " " + element(var, other);
      case kCmpVar: return std::string(kVars[var].name) + " " + op + " " + kVars[other].name;
      case kIn: {
        std::string t = std::string(kVars[var].name) + " IN {";
        for (std::size_t i = 0; i < set.size(); ++i) t += (i ? ", " : "") + element(var, set[i]);
        return t + "}";
      }
      case kInClass: return std::string(kVars[var].name) + (kVars[var].cls == 0 ? " IN C" : " IN K");
    }
    return "";
  }

  bool holds(const Binding& b) const {
    auto compare = [&](int l, int r) { return compareBy(op, l, r); };
    switch (kind) {
      case kTrue: return true;
      case kFalse: return false;
      case kNot: return !a->holds(b);
      case kAnd: return a->holds(b) && this->b->holds(b);
      case kOr: return a->holds(b) || this->b->holds(b);
      case kCmpConst: return compare(b[static_cast<std::size_t>(var)], other);
      case kCmpVar: return compare(b[static_cast<std::size_t>(var)], b[static_cast<std::size_t>(other)]);
      case kIn:
        for (int e : set)
          if (e == b[static_cast<std::size_t>(var)]) return true;
        return false;
      case kInClass: return true;
    }
    return false;
  }
};
using ExprPtr = std::shared_ptr<Expr>;

ExprPtr randomExpr(std::mt19937& rng, int depth) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto e = std::make_shared<Expr>();
  // Mostly x, so that memberships of one variable meet; inner nodes are
  // mostly AND and OR.
  auto variable = [&] { return pick(10) < 5 ? 0 : pick(10) < 6 ? 1 : 2; };
  const int choice = depth <= 0 ? 3 + pick(5) : pick(10) < 7 ? 1 + pick(2) : pick(8);
  static const char* const kOps[] = {"=", "<>", "<", ">", "<=", ">="};
  switch (choice) {
    case 0: e->kind = Expr::kNot; e->a = randomExpr(rng, depth - 1); break;
    case 1: e->kind = Expr::kAnd; e->a = randomExpr(rng, depth - 1); e->b = randomExpr(rng, depth - 1); break;
    case 2: e->kind = Expr::kOr; e->a = randomExpr(rng, depth - 1); e->b = randomExpr(rng, depth - 1); break;
    case 3:
    case 4:
      e->kind = Expr::kCmpConst;
      e->op = kOps[pick(6)];
      e->var = variable();
      e->other = pick(static_cast<int>(kElements[kVars[e->var].cls].size()));
      break;
    case 5: {
      e->kind = Expr::kIn;
      e->var = variable();
      const int n = static_cast<int>(kElements[kVars[e->var].cls].size());
      for (int k = 1 + pick(n); k > 0; --k) e->set.push_back(pick(n));
      break;
    }
    case 6:
      // x and y share their class; z has none to compare with
      e->kind = Expr::kCmpVar;
      e->op = kOps[pick(2)];
      e->var = pick(2);
      e->other = 1 - e->var;
      break;
    default:
      e->kind = pick(4) == 0 ? Expr::kInClass : pick(2) ? Expr::kTrue : Expr::kFalse;
      e->var = pick(3);
      break;
  }
  return e;
}

// The value of a guard tree of the model for a binding.
bool evaluate(const Guard* g, const Binding& b) {
  auto value = [&](const Guard* leaf) {
    for (std::size_t v = 0; v < 3; ++v)
      if (leaf->variable->name == kVars[v].name) {
        const long long n = static_cast<long long>(kElements[kVars[v].cls].size());
        return static_cast<int>(((b[v] + static_cast<long long>(leaf->offset)) % n + n) % n);
      }
    ADD_FAILURE() << "unknown variable " << leaf->variable->name;
    return -1;
  };
  if (g == nullptr) return true;
  switch (g->kind) {
    case 'h': return evaluate(g->left.get(), b);
    case 'T': return true;
    case 'F': return false;
    case '.': return evaluate(g->left.get(), b) && evaluate(g->right.get(), b);
    case '+': return evaluate(g->left.get(), b) || evaluate(g->right.get(), b);
    case '-': return !evaluate(g->left.get(), b);
    case '=': return value(g->left.get()) == value(g->right.get());
    case '!': return value(g->left.get()) != value(g->right.get());
    case 'd':
      for (const Element& e : g->elements)
        if (e.index == value(g)) return true;
      return false;
    default: ADD_FAILURE() << "node kind " << g->kind; return false;
  }
}

// The first binding of x, y (in C) and z (in K) at which the tree and the
// expression differ, as a text; empty when they agree everywhere.
template <class E>
std::string firstDifference(const Guard* g, const E& e) {
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      for (int z = 0; z < 3; ++z) {
        const Binding b{x, y, z};
        if (evaluate(g, b) != e.holds(b))
          return "x=" + kElements[0][static_cast<std::size_t>(x)] + " y=" + kElements[0][static_cast<std::size_t>(y)] +
                 " z=" + kElements[1][static_cast<std::size_t>(z)];
      }
  return "";
}

// A net of the classes and variables above with one transition T guarded
// by the text; the parsers' current net while it lives.
struct GuardedNet {
  std::unique_ptr<PNet> net = std::make_unique<PNet>();
  ~GuardedNet() { setCurrentNet(nullptr); }
};

std::unique_ptr<GuardedNet> guardedNet(const std::string& text, Transition*& t) {
  auto g = std::make_unique<GuardedNet>();
  PNet* net = g->net.get();
  setCurrentNet(net);
  PNClass* c = net->classes.add(enumClass(0, "C", kElements[0]));
  PNClass* k = net->classes.add(enumClass(1, "K", kElements[1]));
  net->variables.add(Variable(0, "x", c));
  net->variables.add(Variable(1, "y", c));
  net->variables.add(Variable(2, "z", k));
  t = net->transitions.add(Transition(0, -1, "T", 0));
  t->setGuard(text, false);
  return g;
}

// Sets written in any order and empty memberships (x > d) refine into the
// subclass that the guard selects.
TEST(RefinementProperty, SetOrderAndEmptyMemberships) {
  struct Case {
    const char* text;
    const char* parsed;
    const char* refined;
    const char* selected;  // the elements of the refined membership
  } cases[] = {
      {"x IN {b, a} AND x IN {a, b}", "[(x IN {0:a..1:b} ) AND (x IN {0:a..1:b} )]", "[x IN C_0]", "{a,b}"},
      {"x IN {b, b, a}", "[x IN {0:a..1:b} ]", "[x IN C_0]", "{a,b}"},
      {"x > d OR (x = b AND x IN {b, c})", "[(x IN {} ) OR ((x IN {1:b..1:b} ) AND (x IN {1:b..2:c} ))]",
       "[x IN C_0]", "{b}"},
      {"(x < a OR x = b) AND x IN {b, c}", "[((x IN {} ) OR (x IN {1:b..1:b} )) AND (x IN {1:b..2:c} )]",
       "[x IN C_0]", "{b}"},
      {"x > d", "[x IN {} ]", "[FALSE]", ""},
  };
  for (const Case& k : cases) {
    Transition* t = nullptr;
    const auto g = guardedNet(k.text, t);
    EXPECT_EQ(t->guard->toText(), k.parsed) << k.text;
    g->net->refineClasses();
    EXPECT_EQ(t->guard->toText(), k.refined) << k.text;
    if (*k.selected) {
      ASSERT_NE(t->guard->left, nullptr);
      EXPECT_EQ(names(t->guard->left->elements), k.selected) << k.text;
    }
  }
}

TEST(RefinementProperty, RefinedGuardsHoldForTheBindingsTheirTextHolds) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 75);
  std::mt19937 rng(seed);
  for (int round = 0; round < 300; ++round) {
    const ExprPtr expr = randomExpr(rng, 2 + static_cast<int>(rng() % 3));
    const std::string text = expr->text();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", guard " + std::to_string(round) + ": [" + text + "]");
    Transition* t = nullptr;
    const auto g = guardedNet(text, t);
    const std::string parsed = t->guard->toText();
    const std::string atParse = firstDifference(t->guard.get(), *expr);
    EXPECT_EQ(atParse, "") << "parsed " << parsed;
    if (!atParse.empty()) continue;
    testing::internal::CaptureStderr();  // the rewriting's diagnostics
    g->net->refineClasses();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(firstDifference(t->guard.get(), *expr), "") << "parsed " << parsed << ", refined "
                                                          << t->guard->toText();
  }
}


// Guards with successor and predecessor offsets, built as trees:
// memberships x++k IN S and comparisons x++k = y--j, with k anywhere in an
// int's range. Successors go round the class. The tree's value is computed
// from the test's own expression.
struct OffsetExpr {
  enum Kind { kAnd, kOr, kNot, kIn, kCmp, kTrue, kFalse } kind;
  int var = 0, other = 0, offset = 0, otherOffset = 0;
  bool equal = true;
  std::vector<int> set;
  std::shared_ptr<OffsetExpr> a, b;

  static int shifted(int value, int offset, int n) {
    return static_cast<int>(((static_cast<long long>(value) + offset) % n + n) % n);
  }
  bool holds(const Binding& bd) const {
    const auto at = [&](int v, int off) {
      return shifted(bd[static_cast<std::size_t>(v)], off, static_cast<int>(kElements[kVars[v].cls].size()));
    };
    switch (kind) {
      case kAnd: return a->holds(bd) && b->holds(bd);
      case kOr: return a->holds(bd) || b->holds(bd);
      case kNot: return !a->holds(bd);
      case kIn:
        for (int e : set)
          if (e == at(var, offset)) return true;
        return false;
      case kCmp: return (at(var, offset) == at(other, otherOffset)) == equal;
      case kTrue: return true;
      case kFalse: return false;
    }
    return false;
  }
  std::string text() const {
    const auto ref = [](int v, int off) {
      std::string t = kVars[v].name;
      if (off > 0) t += "++" + std::to_string(off);
      if (off < 0) t += "--" + std::to_string(-static_cast<long long>(off));
      return t;
    };
    switch (kind) {
      case kAnd: return "(" + a->text() + ") AND (" + b->text() + ")";
      case kOr: return "(" + a->text() + ") OR (" + b->text() + ")";
      case kNot: return "NOT (" + a->text() + ")";
      case kIn: {
        std::string t = ref(var, offset) + " IN {";
        for (std::size_t i = 0; i < set.size(); ++i)
          t += (i ? "," : "") + kElements[kVars[var].cls][static_cast<std::size_t>(set[i])];
        return t + "}";
      }
      case kCmp: return ref(var, offset) + (equal ? " = " : " <> ") + ref(other, otherOffset);
      case kTrue: return "TRUE";
      case kFalse: return "FALSE";
    }
    return "";
  }
};
using OffsetExprPtr = std::shared_ptr<OffsetExpr>;

OffsetExprPtr randomOffsetExpr(std::mt19937& rng, int depth) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto offset = [&] {
    switch (pick(8)) {
      case 0: return 0;
      case 1: return 2147483647 - pick(4);
      case 2: return -2147483647 - 1 + pick(4);
      default: return pick(7) - 3;
    }
  };
  auto e = std::make_shared<OffsetExpr>();
  const int choice = depth <= 0 ? 3 + pick(4) : pick(10) < 8 ? pick(2) : pick(7);
  switch (choice) {
    case 0: e->kind = OffsetExpr::kAnd; break;
    case 1: e->kind = OffsetExpr::kOr; break;
    case 2: e->kind = OffsetExpr::kNot; break;
    case 3:
    case 4: {
      e->kind = OffsetExpr::kIn;
      e->var = pick(10) < 7 ? 0 : 1 + pick(2);
      e->offset = offset();
      const int n = static_cast<int>(kElements[kVars[e->var].cls].size());
      // ascending and distinct, as the tree stores them
      for (int i = 0; i < n; ++i)
        if (pick(2)) e->set.push_back(i);
      if (e->set.empty()) e->set.push_back(pick(n));
      break;
    }
    case 5:
      e->kind = OffsetExpr::kCmp;
      e->var = pick(2);
      e->other = pick(2);
      e->offset = offset();
      e->otherOffset = offset();
      e->equal = pick(2) != 0;
      break;
    default: e->kind = pick(2) ? OffsetExpr::kTrue : OffsetExpr::kFalse; break;
  }
  if (e->kind == OffsetExpr::kAnd || e->kind == OffsetExpr::kOr || e->kind == OffsetExpr::kNot) {
    e->a = randomOffsetExpr(rng, depth - 1);
    if (e->kind != OffsetExpr::kNot) e->b = randomOffsetExpr(rng, depth - 1);
  }
  return e;
}

// The tree of the expression over the net's variables, negations pushed
// down as the parsers leave them.
GuardPtr offsetTree(const OffsetExpr& e, PNet& net) {
  Variable* v = net.variables.findByName(kVars[e.var].name);
  switch (e.kind) {
    case OffsetExpr::kAnd: return std::make_shared<Guard>("AND", offsetTree(*e.a, net), offsetTree(*e.b, net));
    case OffsetExpr::kOr: return std::make_shared<Guard>("OR", offsetTree(*e.a, net), offsetTree(*e.b, net));
    case OffsetExpr::kNot: return std::make_shared<Guard>("NOT", offsetTree(*e.a, net), nullptr);
    case OffsetExpr::kIn: {
      std::vector<Element> set;
      for (int i : e.set)
        set.push_back(Element(i, kElements[kVars[e.var].cls][static_cast<std::size_t>(i)]));
      return std::make_shared<Guard>(v, set, e.offset);
    }
    case OffsetExpr::kCmp:
      return std::make_shared<Guard>(v, e.equal ? "=" : "<>", net.variables.findByName(kVars[e.other].name),
                                     e.offset, e.otherOffset);
    case OffsetExpr::kTrue: return std::make_shared<Guard>("TRUE", nullptr, nullptr);
    case OffsetExpr::kFalse: return std::make_shared<Guard>("FALSE", nullptr, nullptr);
  }
  return nullptr;
}

// Memberships of one variable under two offsets are two conditions: the
// guard that holds at x = d must not become FALSE.
TEST(RefinementProperty, OffsetsNameOtherColours) {
  Transition* t = nullptr;
  const auto g = guardedNet("TRUE", t);
  PNet& net = *g->net;
  auto in = [&](int offset, std::vector<int> set) {
    auto e = std::make_shared<OffsetExpr>();
    e->kind = OffsetExpr::kIn;
    e->offset = offset;
    e->set = std::move(set);
    return e;
  };
  OffsetExpr both;
  both.kind = OffsetExpr::kAnd;
  both.a = in(-2, {1});
  both.b = in(-1, {2, 3});
  t->guard->left = offsetTree(both, net);
  testing::internal::CaptureStderr();
  net.refineClasses();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(firstDifference(t->guard.get(), both), "") << t->guard->toText();
  EXPECT_TRUE(evaluate(t->guard.get(), Binding{3, 0, 0})) << t->guard->toText();
}

TEST(RefinementProperty, RefinedGuardsWithOffsetsHoldForTheBindingsTheirTreeHolds) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 87);
  std::mt19937 rng(seed);
  for (int round = 0; round < 900; ++round) {
    const OffsetExprPtr expr = randomOffsetExpr(rng, 2 + static_cast<int>(rng() % 3));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", guard " + std::to_string(round) + ": [" + expr->text() + "]");
    Transition* t = nullptr;
    const auto g = guardedNet("TRUE", t);
    GuardPtr tree = offsetTree(*expr, *g->net);
    tree->pushDownNegations();
    t->guard->left = tree;
    const std::string built = t->guard->toText();
    ASSERT_EQ(firstDifference(t->guard.get(), *expr), "") << "built " << built;
    testing::internal::CaptureStderr();
    g->net->refineClasses();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(firstDifference(t->guard.get(), *expr), "") << "built " << built << ", refined "
                                                            << t->guard->toText();
  }
}

}  // namespace
