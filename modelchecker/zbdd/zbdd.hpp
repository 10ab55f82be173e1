// Zero-suppressed BDDs over the places of a 1-safe net: one process-wide
// node store (unique table, four operation caches, external references,
// mark-and-sweep garbage collection) and Zbdd handles into it.
//
// Node indices: 0 is the empty family, 1 the family holding only the empty
// set; both carry var = varNr and stay marked. Every other node has hi != 0
// and a var smaller than its children's. The operations with a trailing
// underscore work on raw indices and may throw NoFreeDDNodesExc; the free
// functions on handles collect garbage once and retry.
//
// Garbage collection (gc): mark everything reachable from a held index,
// empty the unique table and the caches, sweep from the top index down to
// 2 (marked nodes are unmarked and rehashed, the others pushed on the free
// list, which so ends ascending), then "\nafter gc: zbdd nodes used:U,
// unused:F\n" on standard output (a line of its own, so that what follows
// starts a line). Nodes above the highest index ever taken have never been
// touched (their memory is mapped lazily) and count as free after every
// node below them.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/cnst.hpp"
#include "modelchecker/core/auxi/zero_pages.hpp"
#include "modelchecker/core/dd/al.hpp"
#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/dd/opcache.hpp"
#include "modelchecker/core/idd/ext_refs.hpp"
#include "modelchecker/core/longint/longint.hpp"

namespace zevrin::zbdd {

struct Node {
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
  std::uint32_t var = 0;   // next free index while on the free list
  std::uint32_t next = 0;  // next in the unique chain << 1 | mark
};

struct ZbddInit {
  std::uint32_t nodesNr;
  std::uint32_t uniqueHBitNr;
  std::uint32_t fireCacheBitNr;
  std::uint32_t basicCacheBitNr;
  std::uint32_t unaryCacheBitNr;
  std::uint32_t statesCacheBitNr;
  // Estimate in MB, each term truncated on its own.
  unsigned calcApproxSize() const;
};

// One entry of a transition's action list.
struct ALEl {
  enum Mode : std::uint32_t { NOP = 0, SET = 1 };
  std::uint32_t var_ = 0;
  bool pre0_ = false, pre1_ = false;
  std::uint32_t mode_ = NOP;
  bool set0_ = false, set1_ = false;
  std::uint32_t id_ = cnst::INFTY;

  void setId(std::uint32_t id) { id_ = id; }
  void setEnd() { var_ = cnst::INFTY; }
  void swap(ALEl& o) { std::swap(*this, o); }
  // Fills rev (not its id) with the backward action.
  void initRevAL(ALEl& rev) const;
  // "<name> (<var>): <pre> NOP" or "... SET: <new>", with a line feed.
  void output(std::ostream& os) const;
  bool checkIntegrity() const;
};

using ZbddAL = dd::AL<ALEl>;

// The ZBDD entries of the unary cache: node and code, variable, result.
struct ZUnaryOpEntry {
  std::uint32_t opKey, var, result;
  static constexpr unsigned printedSize = 12;
  bool used() const { return opKey | var | result; }
};

// The landed caches with the ZBDD slot functions.
class ZFireCache : public dd::OpCache<dd::FireOpEntry> {
 public:
  using OpCache::OpCache;
  dd::FireOpEntry& at(std::uint32_t a, std::uint32_t id) { return slot(dd::hashZFire(a, id)); }
  // The closure of a under the list from entry id on. Nodes made one after
  // another take slots one after another: a descent through them reads
  // neighbouring entries instead of one cold line each.
  dd::FireOpEntry& atFixp(std::uint32_t a, std::uint32_t id) { return slot(fixpSlot(a, id)); }
  const dd::FireOpEntry* fixpAddress(std::uint32_t a, std::uint32_t id) const { return address(fixpSlot(a, id)); }
  // The result f holds for the operation op on node a from list entry id
  // on, or INFTY (another key, or a result not yet there); counts the hit
  // or the miss.
  std::uint32_t found(const dd::FireOpEntry& f, std::uint32_t op, std::uint32_t a, std::uint32_t id) {
    if (f.opKey != dd::packKey(op, a) || f.arg != 0 || f.alId != id) {
      miss();
      return cnst::INFTY;
    }
    hit();
    return f.result;
  }

 private:
  static std::uint32_t fixpSlot(std::uint32_t a, std::uint32_t id) { return a + id * 0x9E3779B1u; }
};
class ZBasicCache : public dd::OpCache<dd::BasicOpEntry> {
 public:
  using OpCache::OpCache;
  dd::BasicOpEntry& at(std::uint32_t a, std::uint32_t b) { return slot(dd::hashPair(0, a, b, bitNr())); }
};
class ZUnaryCache : public dd::OpCache<ZUnaryOpEntry> {
 public:
  using OpCache::OpCache;
  ZUnaryOpEntry& at(std::uint32_t a, std::uint32_t op) { return slot(dd::hashZUnary(a, op)); }
};
class ZStatesCache : public dd::OpCache<dd::StatesOpEntry> {
 public:
  using OpCache::OpCache;
  dd::StatesOpEntry& at(std::uint32_t a) { return slot(dd::hashOne(a)); }
};

class Zbdd {
 public:
  enum Const : std::uint32_t { EMPTY = 0, FULL = 1, BASE = 2 };

  // EMPTY -> 0, BASE -> 1, FULL built bottom-up (no retry).
  Zbdd(Const c);
  // All combinations with var set (marked) or clear (no retry).
  Zbdd(std::uint32_t var, bool marked);
  explicit Zbdd(std::uint32_t index) : index_(index) { incRef(index_); }
  Zbdd(const Zbdd& o) : index_(o.index_) { incRef(index_); }
  Zbdd& operator=(const Zbdd& o) {
    if (index_ == o.index_) return *this;
    decRef(index_);
    index_ = o.index_;
    incRef(index_);
    return *this;
  }
  // Throws Exc "Error in external zbdds references" when the count is gone.
  ~Zbdd() noexcept(false) { decRef(index_); }

  std::uint32_t getIndex() const { return index_; }
  bool operator<(const Zbdd& o) const { return index_ < o.index_; }

  // Store control.
  static void init(const dd::DDDictionary* d, const ZbddInit& p);
  static void done();
  static void gc();
  static const dd::DDDictionary* getDDDicitonary() { return ddDict_; }
  static std::uint32_t getVarNr() { return varNr_; }
  static bool isInited() { return isInited_; }

  // Index-level operations (no retry).
  static std::uint32_t insert(std::uint32_t var, std::uint32_t lo, std::uint32_t hi);
  static std::uint32_t change_(std::uint32_t a, std::uint32_t v);
  static std::uint32_t subset0_(std::uint32_t a, std::uint32_t v);
  static std::uint32_t subset1_(std::uint32_t a, std::uint32_t v);
  static std::uint32_t diff_(std::uint32_t a, std::uint32_t b);
  static std::uint32_t intsec_(std::uint32_t a, std::uint32_t b);
  static std::uint32_t unio_(std::uint32_t a, std::uint32_t b);
  static std::uint32_t fireAL_(std::uint32_t a, const ALEl* e);
  // a united with its successors from entry e on, in one descent: above
  // the first variable acted on, a's nodes are rebuilt over the closed
  // children instead of first copying them for the successors alone.
  static std::uint32_t fireFixpAL_(std::uint32_t a, const ALEl* e);
  static std::uint32_t pickState_(std::uint32_t a);
  static aux::LongInt getStateNr_(std::uint32_t a);
  static void mark(std::uint32_t a);
  static void unMark(std::uint32_t a);
  static void incRef(std::uint32_t a) { extRefs_.inc(a); }
  static void decRef(std::uint32_t a);

  // Inspection (zbdd_aux.cpp).
  template <class V>
  static void accept_(std::uint32_t n, V& v) {
    while (!marked(n)) {
      v.visit(n, nodes_[n]);
      nodes_[n].next |= 1u;
      accept_(nodes_[n].lo, v);
      n = nodes_[n].hi;
    }
  }
  // The printing walks: prefix is the text of the path so far, one buffer
  // shared by every level (each adds its part and cuts it off again).
  static void printStates_(std::uint32_t n, std::ostream& os, std::string& prefix);
  static void printFormula_(std::uint32_t n, std::ostream& os, std::string& prefix, std::uint32_t d);
  static void printStatistics(std::ostream& os);
  static void analyseUniqueHash(std::ostream& os);

  // Read access for inspection and tests.
  static const Node& node(std::uint32_t i) { return nodes_[i]; }
  static bool marked(std::uint32_t i) { return nodes_[i].next & 1u; }
  static std::uint32_t getNodesNr() { return nodesNr_; }
  static std::uint64_t getOvNodeNr() { return ovNodeNr_; }
  static std::uint64_t getGcNr() { return gcNr_; }
  // Most nodes in use at once since the process started, garbage included.
  static std::uint32_t peakNodes() { return peak_; }

 private:
  static std::uint32_t hashSlot(std::uint32_t var, std::uint32_t lo, std::uint32_t hi) {
    return dd::hashPair(var, lo, hi, uniqueHBitNr_) & uniqueMask_;
  }
  static void basicSave(std::uint32_t op, std::uint32_t a, std::uint32_t b, std::uint32_t r);
  static std::uint32_t unaryOp(std::uint32_t op, std::uint32_t a, std::uint32_t v);

  std::uint32_t index_;

  static Node* nodes_;
  static std::uint32_t nodesNr_;
  static std::uint32_t firstFree_;
  static std::uint32_t highWater_;  // indices from here on were never taken
  static std::uint32_t varNr_;
  static const dd::DDDictionary* ddDict_;
  static bool isInited_;
  static std::uint32_t* uniqueHash_;
  static std::uint32_t uniqueHBitNr_;
  static std::uint32_t uniqueMask_;
  static aux::ZeroPages nodePages_;
  static aux::ZeroPages uniquePages_;
  static idd::ExtRefs extRefs_;
  static std::unique_ptr<ZFireCache> fireOpCache_;
  static std::unique_ptr<ZBasicCache> basicOpCache_;
  static std::unique_ptr<ZUnaryCache> unaryOpCache_;
  static std::unique_ptr<ZStatesCache> statesOpCache_;
  static std::uint64_t ovNodeNr_;
  static std::uint64_t gcNr_;
  static std::uint32_t inUse_;
  static std::uint32_t peak_;
};

// Set operations on handles; each collects garbage once and retries when
// nodes run out.
Zbdd unio(const Zbdd& a, const Zbdd& b);
Zbdd intsec(const Zbdd& a, const Zbdd& b);
Zbdd diff(const Zbdd& a, const Zbdd& b);
Zbdd change(const Zbdd& a, std::uint32_t var);
Zbdd subset0(const Zbdd& a, std::uint32_t var);
Zbdd subset1(const Zbdd& a, std::uint32_t var);
// Complement within all combinations (the full family is built without
// retry).
Zbdd neg(const Zbdd& a);
Zbdd pickState(const Zbdd& a);
// Successors of a; the empty family for a list that never fires.
Zbdd fireAL(const Zbdd& a, const ZbddAL* al);
// b united with the successors of a (b for a list that never fires).
Zbdd fireUnioAL(const Zbdd& a, const Zbdd& b, const ZbddAL* al);
// a united with its successors (a for a list that never fires).
Zbdd fireFixpAL(const Zbdd& a, const ZbddAL* al);
// Firing and intersection with the limit stay two operations here.
inline constexpr bool cutsInOnePass(const Zbdd*) { return false; }
// A closure step never wanders: no budget.
inline std::size_t closureBudget(const Zbdd&) { return 0; }
inline Zbdd fireFixpALWithin(const Zbdd& a, const ZbddAL* al, std::size_t) { return fireFixpAL(a, al); }
// a becomes fireFixpAL(a); changed: whether it differs.
inline void fireFixpALGivingUp(Zbdd& a, const ZbddAL* al, bool& changed) {
  Zbdd r = fireFixpAL(a, al);
  changed = r.getIndex() != a.getIndex();
  a = r;
}
// No closure here gives its operand up: no set is ever lost.
inline bool lastSetGivenUp(const Zbdd&, std::uint32_t&, aux::LongInt&, bool&) { return false; }
inline bool equal(const Zbdd& a, const Zbdd& b) { return a.getIndex() == b.getIndex(); }
inline bool empty(const Zbdd& a) { return a.getIndex() == 0; }
// A family of sets of variables is always finite.
inline bool isFinite(const Zbdd&) { return true; }
// Whether a set closed under other stays closed after closing it under
// done; not worked out for these lists: every pair that shares a variable
// answers false.
inline bool keepsClosed(const ZbddAL&, const ZbddAL&) { return false; }
inline bool keepsClosedAt(const ZbddAL&, const ZbddAL&, std::uint32_t) { return false; }
inline bool closesAlikeAt(const ZbddAL&, const ZbddAL&, std::uint32_t) { return true; }
// Values are 0 and 1: no firing leaves the range, and every closure of a
// family is a family.
inline bool firingStaysInRange(const ZbddAL&) { return true; }
inline bool closureStaysFinite(const ZbddAL&) { return true; }
bool isSingleState(const Zbdd& a);
aux::LongInt getStateNr(const Zbdd& a);

// Visitors and inspection.
struct NodeNrVisitor {
  std::uint32_t n = 0;
  void visit(std::uint32_t, const Node&) { ++n; }
};
struct NodesPerLevelVisitor {
  std::vector<std::uint32_t> counts;
  NodesPerLevelVisitor() : counts(Zbdd::getVarNr(), 0) {}
  void visit(std::uint32_t, const Node& nd) { ++counts[nd.var]; }
};
struct MaxValsVisitor {
  std::vector<bool> bits;
  MaxValsVisitor() : bits(Zbdd::getVarNr(), false) {}
  void visit(std::uint32_t, const Node& nd) {
    if (nd.hi != 0) bits[nd.var] = true;
  }
};
struct WriteDotVisitor {
  std::ostream& os;
  void visit(std::uint32_t n, const Node& nd);
};

std::uint32_t getNodeNr(const Zbdd& z);
void outputNodesPerLevel(std::ostream& os, const Zbdd& z);
void outputNodesPerLevel(const std::string& path, const Zbdd& z);
void writeDot(std::ostream& os, const Zbdd& z);
// Exc "Could not write to the file <path>" when it cannot be opened or
// written whole.
void writeDot(const std::string& path, const Zbdd& z);
// One line per member ("x1 & x3;", "();"), "-" for the empty family; a
// warning and the end after maxStates lines.
void printStates(const Zbdd& z, std::ostream& os, unsigned maxStates);
// A disjunction of complete cubes, "false" for the empty family.
void printFormula(const Zbdd& z, std::ostream& os);

}  // namespace zevrin::zbdd
