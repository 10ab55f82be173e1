// Guards over variables of declared static subclasses keep their meaning
// when they are read and when the classes are refined: seeded random guard
// texts with steps up to 2^31-1 either way are written into a VEXA model
// (over an enumerated class and over an interval with an interval subclass),
// read by the model reader and refined; the tree read and the refined tree
// must hold for exactly the bindings for which the text holds. The text's
// value is computed here, from the test's own expression: a step goes round
// the base class, whatever class its variable has. The refined net, written
// as a model, reads back with the same meaning. CORVANE_SEED=<n> replays one
// seed.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "classes/model_loaders.hpp"
#include "classes/pn_guard.hpp"
#include "classes/pn_net.hpp"
#include "tests/unit/coloured_model/helpers.hpp"
#include "tests/unit/support/seed.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace {

// C = [a,b,c,d,e] with the declared subclasses S = [b,c] and U = [e,a];
// w of S, u of U, x and y of C. Colours are positions in C. The same net
// is also declared over the interval C = p1..p5 with S = p2..p3 written as
// an interval: S's colours are then C's p2 and p3 all the same.
struct Declared {
  const char* elements[5];
  const char* classes[3];  // the declarations of C, S and U
};
const Declared kNets[] = {
    {{"a", "b", "c", "d", "e"}, {"C IS [a,b,c,d,e];", "S STATIC(C) IS [b,c];", "U STATIC(C) IS [e,a];"}},
    {{"p1", "p2", "p3", "p4", "p5"}, {"C IS p1..p5;", "S STATIC(C) IS p2..p3;", "U STATIC(C) IS [p5,p1];"}},
};
const Declared* declared = &kNets[0];  // the net of the test running
const char* const* kElements = kNets[0].elements;
constexpr int kSize = 5;
struct Var {
  const char* name;
  std::vector<int> colours;  // the positions the variable takes
};
const Var kVars[] = {{"w", {1, 2}}, {"u", {0, 4}}, {"x", {0, 1, 2, 3, 4}}, {"y", {0, 1, 2, 3, 4}}};
constexpr int kVarCount = 4;
struct ClassRef {
  const char* name;
  std::vector<int> colours;
};
const ClassRef kClasses[] = {{"C", {0, 1, 2, 3, 4}}, {"S", {1, 2}}, {"U", {0, 4}}};

using Binding = std::vector<int>;  // the colour of each variable

int stepped(int colour, long long step) { return static_cast<int>(((colour + step) % kSize + kSize) % kSize); }

struct Ref {
  int var = 0;
  long long step = 0;
  std::string text() const {
    std::string t = kVars[var].name;
    if (step > 0) t += "++" + std::to_string(step);
    if (step < 0) t += "--" + std::to_string(-step);
    return t;
  }
  int value(const Binding& b) const { return stepped(b[static_cast<std::size_t>(var)], step); }
};

struct Expr {
  enum Kind { kTrue, kFalse, kNot, kAnd, kOr, kCmpElement, kCmpRef, kIn, kInClass } kind = kTrue;
  std::string op;  // "=", "<>", "<", ">", "<=", ">="
  Ref left, right;
  int element = 0;        // kCmpElement
  std::vector<int> set;   // kIn, as written
  int cls = 0;            // kInClass
  std::shared_ptr<Expr> a, b;

  std::string text() const {
    switch (kind) {
      case kTrue: return "TRUE";
      case kFalse: return "FALSE";
      case kNot: return "NOT (" + a->text() + ")";
      case kAnd: return "(" + a->text() + ") AND (" + b->text() + ")";
      case kOr: return "(" + a->text() + ") OR (" + b->text() + ")";
      case kCmpElement: return left.text() + " " + op + " " + kElements[element];
      case kCmpRef: return left.text() + " " + op + " " + right.text();
      case kIn: {
        std::string t = left.text() + " IN {";
        for (std::size_t i = 0; i < set.size(); ++i) t += (i ? "," : "") + std::string(kElements[set[i]]);
        return t + "}";
      }
      case kInClass: return left.text() + " IN " + kClasses[cls].name;
    }
    return "";
  }

  bool holds(const Binding& bd) const {
    switch (kind) {
      case kTrue: return true;
      case kFalse: return false;
      case kNot: return !a->holds(bd);
      case kAnd: return a->holds(bd) && b->holds(bd);
      case kOr: return a->holds(bd) || b->holds(bd);
      case kCmpElement: return compareBy(op, left.value(bd), element);
      case kCmpRef: return compareBy(op, left.value(bd), right.value(bd));
      case kIn:
        for (int e : set)
          if (e == left.value(bd)) return true;
        return false;
      case kInClass:
        for (int e : kClasses[cls].colours)
          if (e == left.value(bd)) return true;
        return false;
    }
    return false;
  }
};
using ExprPtr = std::shared_ptr<Expr>;

// Steps that favour the edges of an int: 0, 1, 2, the size of C and its
// multiples, 2^30, 2^31-1.
long long randomStep(std::mt19937& rng) {
  static const long long kEdges[] = {1, 2, 4, 5, 6, 1073741824, 2147483646, 2147483647};
  if (rng() % 3 == 0) return 0;
  const long long s = kEdges[rng() % std::size(kEdges)];
  return rng() % 2 ? s : -s;
}

ExprPtr randomExpr(std::mt19937& rng, int depth) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto e = std::make_shared<Expr>();
  auto ref = [&] {
    // mostly the subclass variables, which the guards used to get wrong
    Ref r{pick(10) < 6 ? pick(2) : 2 + pick(2), randomStep(rng)};
    return r;
  };
  // An element the reference can be compared with: any colour of C for a
  // shifted reference, one of its own class's otherwise (another is no
  // element of that class, and the guard is then refused).
  auto element = [&](const Ref& r) {
    const std::vector<int>& own = kVars[r.var].colours;
    return r.step != 0 ? pick(kSize) : own[static_cast<std::size_t>(pick(static_cast<int>(own.size())))];
  };
  static const char* const kOps[] = {"=", "<>", "<", ">", "<=", ">="};
  const int choice = depth <= 0 ? 3 + pick(5) : pick(10) < 7 ? 1 + pick(2) : pick(8);
  switch (choice) {
    case 0: e->kind = Expr::kNot; e->a = randomExpr(rng, depth - 1); break;
    case 1: e->kind = Expr::kAnd; e->a = randomExpr(rng, depth - 1); e->b = randomExpr(rng, depth - 1); break;
    case 2: e->kind = Expr::kOr; e->a = randomExpr(rng, depth - 1); e->b = randomExpr(rng, depth - 1); break;
    case 3:
    case 4:
      e->kind = Expr::kCmpElement;
      e->op = kOps[pick(6)];
      e->left = ref();
      e->element = element(e->left);
      break;
    case 5:
      e->kind = Expr::kIn;
      e->left = ref();
      for (int k = 1 + pick(3); k > 0; --k) e->set.push_back(element(e->left));
      break;
    case 6:
      e->kind = Expr::kCmpRef;
      e->op = kOps[pick(6)];
      e->left = ref();
      e->right = ref();
      break;
    default:
      if (pick(2)) {
        e->kind = Expr::kInClass;
        e->left = ref();
        e->cls = pick(3);
      } else {
        e->kind = pick(2) ? Expr::kTrue : Expr::kFalse;
      }
      break;
  }
  return e;
}

// The value of a guard tree of the model for a binding: a leaf or a
// membership stands for its variable's colour moved by its offset round C.
bool evaluate(const Guard* g, const Binding& b) {
  auto value = [&](const Guard* leaf) {
    for (int v = 0; v < kVarCount; ++v)
      if (leaf->variable->name == kVars[v].name) return stepped(b[static_cast<std::size_t>(v)], leaf->offset);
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

// The first binding at which the tree and the expression differ, as a
// text; empty when they agree on all of them.
std::string firstDifference(const Guard* g, const Expr& e) {
  Binding b(kVarCount);
  for (int w : kVars[0].colours)
    for (int u : kVars[1].colours)
      for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
          b = {w, u, x, y};
          if (evaluate(g, b) != e.holds(b))
            return std::string("w=") + kElements[w] + " u=" + kElements[u] + " x=" + kElements[x] + " y=" +
                   kElements[y] + (e.holds(b) ? " (holds)" : " (does not hold)");
        }
  return "";
}

// A membership of the refined tree whose set is no class of the net (a set
// refinement left unnamed), as a text; empty when there is none.
std::string unnamedSet(const Guard* g, const PNet& net) {
  if (g == nullptr || g->isComparison()) return "";
  if (g->kind == 'd') {
    for (const auto& c : net.classes.classes)
      if (sameElements(c->elements, g->elements)) return "";
    return g->toText();
  }
  const std::string l = unnamedSet(g->left.get(), net);
  return l.empty() ? unnamedSet(g->right.get(), net) : l;
}

// VEXA attribute lines with their counted texts.
std::string counted(const std::string& t) { return std::to_string(t.size()) + ":" + t; }
std::string ct(const std::string& attribute, int object, const std::string& text) {
  return "CT(" + counted(attribute) + "," + std::to_string(object) + "," + counted(text) + ")\n";
}
std::string cm(const std::string& attribute, int object, int line, const std::string& text) {
  return "CM(" + counted(attribute) + "," + std::to_string(object) + "," + std::to_string(line) + ",1," +
         counted(text) + ")\n";
}

// The model of the net with one transition T guarded by the text, and a
// place over <S,C> that T takes <w,x> from.
std::string model(const std::string& guard) {
  return "DB()\nCN(3:net,1)\n" + cm("declaration", 1, 1, "CLASS") + cm("declaration", 1, 2, declared->classes[0]) +
         cm("declaration", 1, 3, declared->classes[1]) + cm("declaration", 1, 4, declared->classes[2]) +
         cm("declaration", 1, 5, "DOMAIN") + cm("declaration", 1, 6, "SC IS <S,C>;") +
         cm("declaration", 1, 7, "VAR") + cm("declaration", 1, 8, "w IN S;") + cm("declaration", 1, 9, "u IN U;") +
         cm("declaration", 1, 10, "x,y IN C;") + "CN(5:place,2)\n" + ct("name", 2, "P") + ct("domain", 2, "SC") +
         ct("marking", 2, std::string("<") + kElements[1] + "," + kElements[3] + ">") + "CN(10:transition,4)\n" +
         ct("name", 4, "T") + ct("guard", 4, guard) +
         "CA(3:arc,5,2,4)\n" + ct("valuation", 5, "<w,x>") + "FB()";
}

struct Loaded {
  std::unique_ptr<PNet> net;
  Transition* t = nullptr;
  std::string diagnostics;
};

Loaded loadFile(const std::string& path, bool capture = true) {
  Loaded l;
  if (capture) testing::internal::CaptureStderr();
  l.net = loadNetFromModelFile(path);
  if (capture) l.diagnostics = testing::internal::GetCapturedStderr();
  l.t = l.net->transitions.findByParvisNum(4);
  return l;
}

Loaded load(const temp_dir& d, const std::string& guard) {
  write_file(d.file("m"), model(guard));
  return loadFile(d.file("m"));
}

std::string markingOf(const PNet& net) {
  std::ostringstream os;
  printMarking(os, *net.places.places.front()->marking);
  return os.str();
}

// The net m: a step on a subclass variable is complemented and
// compared in the class it steps round, and refinement keeps the meaning
// and names every set it leaves.
TEST(SubclassGuards, StepsOnSubclassVariablesKeepTheirMeaning) {
  struct Case {
    const char* guard;
    const char* read;
    const char* refined;
  } cases[] = {
      {"[w++1 <> c]", "[w++1 IN {0:a, 1:b, 3:d, 4:e} ]", "[w IN S_1]"},
      {"[NOT (w++1 = c)]", "[w++1 IN {0:a, 1:b, 3:d, 4:e} ]", "[w IN S_1]"},
      {"[NOT (w++1 IN {c})]", "[w++1 IN {0:a, 1:b, 3:d, 4:e} ]", "[w IN S_1]"},
      {"[w--1073741824 IN {a,b,d,e}]", "[w--1073741824 IN {0:a, 1:b, 3:d, 4:e} ]", "[w IN S_1]"},
      {"[w++1 = a]", "[w++1 IN {0:a..0:a} ]", "[FALSE]"},
      {"[w++1 < c]", "[w++1 IN {0:a..1:b} ]", "[FALSE]"},
      {"[(w = c) OR (x < c)]", "[(w IN {2:c..2:c} ) OR (x IN {0:a..1:b} )]",
       "[(x IN S_0) OR ((x IN U_0) OR (w IN S_1))]"},
  };
  declared = &kNets[0];
  kElements = declared->elements;
  temp_dir d;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.guard);
    Loaded l = load(d, k.guard);
    ASSERT_NE(l.t, nullptr);
    EXPECT_EQ(l.t->guard->toText(), k.read);
    testing::internal::CaptureStderr();
    l.net->refineClasses();
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_EQ(l.t->guard->toText(), k.refined);
    EXPECT_EQ(diagnostics.find("PROBLEM"), std::string::npos) << diagnostics;
  }
}

TEST(SubclassGuards, ReadAndRefinedGuardsHoldForTheBindingsTheirTextHolds) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 107);
  std::printf("seed %u (CORVANE_SEED)\n", seed);
  std::mt19937 rng(seed);
  temp_dir d;
  for (int round = 0; round < 600; ++round) {
    declared = &kNets[round % 2];
    kElements = declared->elements;
    const ExprPtr expr = randomExpr(rng, 1 + static_cast<int>(rng() % 3));
    const std::string text = "[" + expr->text() + "]";
    SCOPED_TRACE("seed " + std::to_string(seed) + ", guard " + std::to_string(round) + " over " + declared->classes[0] +
                 ": " + text);
    Loaded l = load(d, text);
    ASSERT_NE(l.t, nullptr);
    ASSERT_NE(l.t->guard, nullptr);
    const std::string read = l.t->guard->toText();
    const std::string atRead = firstDifference(l.t->guard.get(), *expr);
    EXPECT_EQ(atRead, "") << "read " << read;
    if (!atRead.empty()) continue;
    testing::internal::CaptureStderr();
    l.net->refineClasses();
    const std::string diagnostics = testing::internal::GetCapturedStderr();
    const std::string refined = l.t->guard->toText();
    EXPECT_EQ(firstDifference(l.t->guard.get(), *expr), "") << "read " << read << ", refined " << refined;
    EXPECT_EQ(diagnostics.find("PROBLEM"), std::string::npos) << diagnostics;
    EXPECT_EQ(unnamedSet(l.t->guard.get(), *l.net), "") << "refined " << refined;
    // The refined net as the writer writes it reads back with the same
    // guard and marking: every subclass it names is declared.
    // (Layout lines, which the reader passes over with a warning, are left
    // out, so that the reader's refusal of a guard, which ends the test, is
    // not hidden.)
    std::ostringstream written;
    l.net->writeVexa(written);
    std::istringstream lines(written.str());
    std::string model, line;
    while (std::getline(lines, line))
      if (line.rfind("PO(", 0) != 0 && line.rfind("PT(", 0) != 0) model += line + "\n";
    write_file(d.file("w"), model);
    Loaded back = loadFile(d.file("w"), false);
    ASSERT_NE(back.t, nullptr);
    EXPECT_EQ(firstDifference(back.t->guard.get(), *expr), "") << "written " << back.t->guard->toText();
    EXPECT_EQ(markingOf(*back.net), markingOf(*l.net));
  }
}

}  // namespace
