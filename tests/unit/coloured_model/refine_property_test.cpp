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
    auto compare = [&](int l, int r) {
      if (op == "=") return l == r;
      if (op == "<>") return l != r;
      if (op == "<") return l < r;
      if (op == ">") return l > r;
      if (op == "<=") return l <= r;
      return l >= r;
    };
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
        const int n = static_cast<int>(kElements[kVars[v].cls].size());
        return ((b[v] + leaf->offset) % n + n) % n;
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
std::string firstDifference(const Guard* g, const Expr& e) {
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
  unsigned seed = 75;
  if (const char* s = std::getenv("CORVANE_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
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

}  // namespace
