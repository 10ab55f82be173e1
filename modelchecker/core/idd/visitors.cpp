// Runs small visitor objects over the nodes of one diagram and turns what they gathered into
// counts, checks, maxima or dot text. A public function builds a visitor and hands it to traverse,
// which recurses through accept_ and clears the marks before returning or rethrowing. A visitor
// can end the walk early by throwing StopRecursion, which traverse reports as false. The marks
// live in the shared store, so a visit must not start another traversal.
#define ZV_SRC "idd/idd_visitors"
#include "modelchecker/core/idd/visitors.hpp"

#include <fstream>
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"

namespace zevrin::idd {

namespace {

// Thrown by a visitor once its answer is settled; it does not leave traverse.
struct StopRecursion {};

// Visits every unmarked node below index once (children in interval order).
template <class V>
void accept_(std::uint32_t index, V& v) {
  // Nothing here tests for 0 and 1, so the terminals have to read as marked: that ends the
  // recursion and keeps them out of every visitor. Marking before the descent makes a node shared
  // by several parents count once.
  NodeTable& nodes = Store::nodes();
  if (nodes.marked(index)) return;
  v.visit(index);
  nodes.setMark(index);
  for (view::Intervals i(index); !i.done(); i.next()) accept_(i.child(), v);
}

// One traversal from the root; the marks are cleared whatever happens.
template <class V>
bool traverse(const Idd& s, V& v) {
  bool complete = true;
  try {
    accept_(s.getIndex(), v);
  } catch (const StopRecursion&) {
    // The visitor's fields then cover only the nodes met before the stop.
    complete = false;
  } catch (...) {
    Store::unMark(s.getIndex());
    throw;
  }
  Store::unMark(s.getIndex());
  return complete;
}

// Child of the interval that reaches to infinity; when it is not 0, the variable has no upper
// limit at this node. Needs an inner node.
std::uint32_t lastChild(std::uint32_t a) { return view::children(a)[view::childNr(a) - 1]; }

struct NodeNrVisitor {
  std::uint32_t n = 0;
  void visit(std::uint32_t) { ++n; }
};
// A node with 3 children has 2 bounds and so adds 2; the last interval is not counted.
struct ArcNrVisitor {
  aux::LongInt n;
  void visit(std::uint32_t a) { n += view::childNr(a) - 1; }
};
struct NodesPerLevelVisitor {
  std::vector<std::uint32_t> counts = std::vector<std::uint32_t>(Store::varNr(), 0);
  void visit(std::uint32_t a) { ++counts[view::level(a)]; }
};
// Gathers the tested variables over the whole diagram, so one skipped on some paths still passes
// if a node elsewhere tests it. IsFiniteVisitor is stricter and looks at each arc.
struct IsBoundedVisitor {
  std::vector<bool> tested = std::vector<bool>(Store::varNr(), false);
  void visit(std::uint32_t a) {
    if (lastChild(a) != 0) throw StopRecursion{};
    tested[view::level(a)] = true;
  }
};
struct IsFiniteVisitor {
  void visit(std::uint32_t a) {
    if (lastChild(a) != 0) throw StopRecursion{};
    // An arc that skips a level leaves that variable free, hence with infinitely many values: from
    // level 2 to level 4, variable 3 is open. Arcs to 0 hold no states and may skip. For arcs to
    // ONE this relies on its level being the number of variables.
    const std::uint32_t below = view::level(a) + 1;
    for (view::Intervals i(a); !i.done(); i.next())
      if (i.child() != 0 && view::level(i.child()) != below) throw StopRecursion{};
  }
};
struct MaxValsVisitor {
  std::vector<std::uint32_t> vals = std::vector<std::uint32_t>(Store::varNr(), cnst::INFTY);
  std::vector<bool> seen = std::vector<bool>(Store::varNr(), false);
  std::vector<bool> unbounded = std::vector<bool>(Store::varNr(), false);
  void visit(std::uint32_t a) {
    std::uint32_t l = view::level(a);
    if (lastChild(a) != 0) {
      vals[l] = cnst::INFTY;
      // Sticky, so that a bounded node of the same variable visited later cannot bring the maximum
      // back down.
      unbounded[l] = true;
    } else if (!unbounded[l]) {
      // Bounds are exclusive upper ends. With bounds 3 and 7 and a last child of 0, the largest
      // value is 6: equal neighbours do not occur, so the child before the last is not 0.
      std::uint32_t m = view::bounds(a)[view::childNr(a) - 2] - 1;
      if (!seen[l] || vals[l] < m) vals[l] = m;
    }
    seen[l] = true;
  }
};
// Writes as it goes: the text of a large diagram is not held in memory.
struct WriteDotVisitor {
  std::ostream& os;
  void visit(std::uint32_t a) {
    os << a << "[label=\"" << view::level(a) << " [" << a << "]\"];\n";
    for (view::Intervals in(a); !in.done(); in.next()) {
      os << a << "->" << in.child() << "[label=\"[" << in.lo() << ",";
      if (in.last())
        os << "oo)";
      else
        os << in.hi() << ")";
      os << "\"];\n";
    }
  }
};

// Catches a file that cannot be opened before any text is produced; the callers check again after
// close, because buffered output may fail only when it is flushed.
template <class Out>
Out& openOrThrow(Out& f, const std::string& file) {
  if (!f) throw exc::Exc(ZV_POS, "Could not write to the file " + file);
  return f;
}

}  // namespace

std::uint32_t getNodeNr(const Idd& s) {
  NodeNrVisitor v;
  traverse(s, v);
  return v.n;
}

aux::LongInt getArcNr(const Idd& s) {
  ArcNrVisitor v;
  traverse(s, v);
  return v.n;
}

void outputNodesPerLevel(std::ostream& os, const Idd& s) {
  NodesPerLevelVisitor v;
  traverse(s, v);
  for (std::uint32_t c : v.counts) os << c << "\n";
}

void outputNodesPerLevel(const std::string& file, const Idd& s) {
  std::ofstream f(file, std::ios::out | std::ios::trunc);
  openOrThrow(f, file);
  outputNodesPerLevel(f, s);
  f.close();
  if (f.fail()) throw exc::Exc(ZV_POS, "Could not write to the file " + file);
}

// The empty set has no nodes, so as soon as there are variables it gives false here, while
// isFinite gives true for it.
bool isBounded(const Idd& s) {
  IsBoundedVisitor v;
  if (!traverse(s, v)) return false;
  for (bool t : v.tested)
    if (!t) return false;
  return true;
}

bool isFinite(const Idd& s) {
  if (s.getIndex() == 0) return true;
  // A root below the first variable leaves the variables above it free.
  if (view::level(s.getIndex()) != 0) return false;
  IsFiniteVisitor v;
  return traverse(s, v);
}

void maxVals(const Idd& s, std::vector<std::uint32_t>& vals, std::vector<bool>& seen) {
  MaxValsVisitor v;
  traverse(s, v);
  vals = v.vals;
  seen = v.seen;
}

// Relies on INFTY comparing above every real value, so that one unlimited variable decides the
// result.
std::uint32_t getMaxVal(const Idd& s) {
  std::vector<std::uint32_t> vals;
  std::vector<bool> seen;
  maxVals(s, vals, seen);
  std::uint32_t m = 0;
  for (std::uint32_t v : vals)
    if (v > m) m = v;
  return m;
}

void writeMaxVals(std::ostream& os, const Idd& s) {
  std::vector<std::uint32_t> vals;
  std::vector<bool> seen;
  maxVals(s, vals, seen);
  for (std::uint32_t i = 0; i < vals.size(); ++i) {
    os << Store::dict()->getName(i) << " ";
    if (vals[i] == cnst::INFTY)
      os << "oo\n";
    else
      os << vals[i] << "\n";
  }
}

Idd mkInitial(const Idd& s) {
  std::vector<std::uint32_t> vals;
  std::vector<bool> seen;
  maxVals(s, vals, seen);
  Idd r = s;
  for (std::uint32_t i = 0; i < vals.size(); ++i) {
    if (vals[i] != cnst::INFTY) continue;
    // INFTY alone does not tell the two cases apart: seen means a node leaves the variable without
    // limit, which is refused, while an unseen one is free and can be fixed to 0.
    if (seen[i])
      throw exc::Exc(ZV_POS, "unbounded variable met in the initial marking: " + Store::dict()->getName(i));
    r = intsec(r, mkIdd(EQ, i, 0));
  }
  return r;
}

void writeDot(std::ostream& os, const Idd& s) {
  // The terminals are written here because the traversal does not visit them, though arcs lead to
  // them.
  os << "digraph idd {\nedge [style=solid];\n0[shape=box, label=\"0\"];\n1[shape=box, label=\"1\"];\n";
  WriteDotVisitor v{os};
  traverse(s, v);
  os << "}\n";
}

void writeDot(const std::string& file, const Idd& s) {
  std::ofstream f(file, std::ios::out | std::ios::trunc);
  openOrThrow(f, file);
  writeDot(f, s);
  f.close();
  if (f.fail()) throw exc::Exc(ZV_POS, "Could not write to the file " + file);
}

}  // namespace zevrin::idd
