// Walks, printing and statistics of the ZBDD store.
#define ZV_SRC "zbdd/zbdd_aux"
#include <fstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/zbdd/zbdd.hpp"

namespace zevrin::zbdd {

namespace {

// These variables carry state from printStates and printFormula into the recursive walks. Each
// entry function sets its own before it starts, so two prints of the same kind must not
// interleave.
bool firstPrintedFormula = false;
unsigned statesPrinted = 0;
unsigned maxStatesPrint = 0;
struct StopRecursion {};

// The printing walks raise their interrupt at the store's position.
void testInterrupt() {
  if (PROG_WAS_INTERRUPTED) throw exc::InterruptExc({"zbdd/zbdd", __LINE__}, "caught CTRL-C");
}

// accept_ marks each node as it visits it, so a shared node is visited once, and the constants 0
// and 1, which stay marked, never reach a visitor. The marks must be cleared afterwards: a later
// walk would stop at the first one left over.
template <class V>
void walk(const Zbdd& z, V& v) {
  Zbdd::accept_(z.getIndex(), v);
  Zbdd::unMark(z.getIndex());
}

std::ofstream openOut(const std::string& path) {
  std::ofstream f(path, std::ios::out | std::ios::trunc);
  if (!f) throw exc::Exc(ZV_POS, "Could not write to the file " + path);
  return f;
}

// A file written in part (a full disk, say) is reported as not written.
void closeOut(std::ofstream& f, const std::string& path) {
  // Closing writes out what the stream still buffers, so a failed last write shows only after it.
  f.close();
  if (f.fail()) throw exc::Exc(ZV_POS, "Could not write to the file " + path);
}

}  // namespace

void WriteDotVisitor::visit(std::uint32_t n, const Node& nd) {
  os << n << "[label=\"" << nd.var << " [" << n << "]\"];\n";
  os << n << "->" << nd.lo << "[label=\"0\"];\n";
  os << n << "->" << nd.hi << "[label=\"1\"];\n";
}

std::uint32_t getNodeNr(const Zbdd& z) {
  NodeNrVisitor v;
  walk(z, v);
  return v.n;
}

void outputNodesPerLevel(std::ostream& os, const Zbdd& z) {
  NodesPerLevelVisitor v;
  walk(z, v);
  for (std::uint32_t c : v.counts) os << c << "\n";
}

void outputNodesPerLevel(const std::string& path, const Zbdd& z) {
  std::ofstream f = openOut(path);
  outputNodesPerLevel(f, z);
  closeOut(f, path);
}

void writeDot(std::ostream& os, const Zbdd& z) {
  // The boxes 0 and 1 are written by hand because the walk skips the constants, though edges lead
  // to them.
  os << "digraph zbdd {\n"
     << "edge [style=solid];\n"
     << "0[shape=box, label=\"0\"];\n"
     << "1[shape=box, label=\"1\"];\n";
  WriteDotVisitor v{os};
  walk(z, v);
  os << "}\n";
}

void writeDot(const std::string& path, const Zbdd& z) {
  std::ofstream f = openOut(path);
  writeDot(f, z);
  closeOut(f, path);
}

// A line is written once its member is complete; on the way down each
// level adds its text to the one path buffer and cuts it off on the way
// back, so a walk holds one line however deep the diagram.
void Zbdd::printStates_(std::uint32_t n, std::ostream& os, std::string& prefix) {
  if (n == 1) {
    if (prefix.empty())
      os << "()";
    else
      os.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    os << ";\n";
    // The count follows the write: a limit of 3 gives three lines and then the warning, also when
    // the family has exactly three members.
    if (++statesPrinted >= maxStatesPrint) {
      WARNING("Stopping output of states as a maximal limit of %u is reached!\n\n", maxStatesPrint);
      throw StopRecursion{};
    }
  } else if (n >= 2) {
    const Node& nd = nodes_[n];
    // The sets without nd.var come first. For {{}, {x1, x3}} the lo branch reaches 1 with an empty
    // prefix and writes "();", then the hi branch writes "x1 & x3;".
    if (nd.lo != 0) printStates_(nd.lo, os, prefix);
    if (nd.hi != 0) {
      const std::size_t kept = prefix.size();
      if (kept != 0) prefix += " & ";
      prefix += ddDict_->getName(nd.var);
      printStates_(nd.hi, os, prefix);
      prefix.resize(kept);
    }
  }
  testInterrupt();
}

void printStates(const Zbdd& z, std::ostream& os, unsigned maxStates) {
  if (empty(z)) {
    os << "-\n";
    return;
  }
  maxStatesPrint = maxStates;
  statesPrinted = 0;
  // Stopping at the limit leaves the path uncut, since the throw passes every level's resize; the
  // buffer is local and ends with this call.
  std::string path;
  try {
    Zbdd::printStates_(z.getIndex(), os, path);
  } catch (const StopRecursion&) {
  }
}

// Depth d is the next variable to write, and the node's var is never below it. A variable the
// diagram skips is absent from the set, so it is written negated and n is kept. With variables a,
// b, c, a node for b with lo 0 and hi 1 gives "! a", then " * b", then at node 1 " * ! c", and the
// cube is written at d = 3.
void Zbdd::printFormula_(std::uint32_t n, std::ostream& os, std::string& prefix, std::uint32_t d) {
  if (n == 0) return;
  const Node& nd = nodes_[n];
  const std::size_t kept = prefix.size();
  if (n == 1 && d == varNr_) {
    if (firstPrintedFormula)
      firstPrintedFormula = false;
    else
      os << " ||\n";
    os.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
  } else if (nd.var > d) {
    prefix += d == 0 ? "! " : " * ! ";
    prefix += ddDict_->getName(d);
    printFormula_(n, os, prefix, d + 1);
    prefix.resize(kept);
  } else {
    if (d > 0) prefix += " * ";
    const std::size_t joined = prefix.size();
    const std::string name = ddDict_->getName(d);
    if (nd.lo != 0) {
      prefix += "! ";
      prefix += name;
      printFormula_(nd.lo, os, prefix, d + 1);
      prefix.resize(joined);
    }
    if (nd.hi != 0) {
      prefix += name;
      printFormula_(nd.hi, os, prefix, d + 1);
    }
    prefix.resize(kept);
  }
  testInterrupt();
}

void printFormula(const Zbdd& z, std::ostream& os) {
  if (empty(z)) {
    os << "false";
  } else {
    firstPrintedFormula = true;
    std::string path;
    Zbdd::printFormula_(z.getIndex(), os, path, 0);
  }
  os << "\n";
}

void Zbdd::printStatistics(std::ostream& os) {
  os << aux::mkStr("totally nodes used: %llu(%.1e)\n", static_cast<unsigned long long>(ovNodeNr_),
                   static_cast<double>(ovNodeNr_));
  os << "number of garbage collections: " << gcNr_ << "\n";
  os << "fire ops cache: ";
  fireOpCache_->outputStatistics(os);
  fireOpCache_->analyze(os);
  os << "basic ops cache: ";
  basicOpCache_->outputStatistics(os);
  basicOpCache_->analyze(os);
  os << "state nr cache: ";
  statesOpCache_->outputStatistics(os);
  statesOpCache_->analyze(os);
  analyseUniqueHash(os);
}

void Zbdd::analyseUniqueHash(std::ostream& os) {
  std::uint64_t byLength[11] = {};
  const std::uint64_t slots = std::uint64_t(1) << uniqueHBitNr_;
  for (std::uint64_t s = 0; s < slots; ++s) {
    unsigned len = 0;
    // The low bit of next is the mark, so the shift gives the next index in the chain, and 0 ends
    // it. Counting stops at 10: a chain of 25 falls in the same last class as one of 10.
    for (std::uint32_t i = uniqueHash_[s]; i != 0 && len < 10; i = nodes_[i].next >> 1) ++len;
    ++byLength[len];
  }
  // A slot takes 4 bytes, so slots >> 18 is the size in whole MB: 2^20 slots give 4, fewer than
  // 2^18 give 0.
  os << "uniqueHash elements/entry size/size: " << slots << " " << 4 << " " << (slots >> 18) << "MB\n";
  for (unsigned l = 0; l < 10; ++l) os << l << " " << byLength[l] << "\n";
  os << ">= " << 10 << " " << byLength[10] << "\n";
}

namespace {
void values(std::ostream& os, bool zero, bool one) {
  if (zero) os << "0";
  if (zero && one) os << ",";
  if (one) os << "1";
}
}  // namespace

void ALEl::output(std::ostream& os) const {
  const dd::DDDictionary* d = Zbdd::getDDDicitonary();
  if (d)
    os << d->getName(var_) << " (" << var_ << ")";
  else
    os << var_;
  os << ": ";
  values(os, pre0_, pre1_);
  if (mode_ == NOP) {
    os << " NOP\n";
  } else {
    os << " SET: ";
    values(os, set0_, set1_);
    os << "\n";
  }
}

// Stops at the first broken rule: the id must be set, SET needs at least one new value, and NOP
// must have none. The pre flags are not examined.
bool ALEl::checkIntegrity() const {
  if (id_ == cnst::INFTY) {
    WARNING("id was not set?\n");
    return false;
  }
  if (mode_ == SET && !(set0_ || set1_)) {
    WARNING("SET && ! (set0_ || set1_)\n");
    return false;
  }
  if (mode_ == NOP && (set0_ || set1_)) {
    WARNING("NOP && (set0_ || set1_)\n");
    return false;
  }
  return true;
}

}  // namespace zevrin::zbdd
