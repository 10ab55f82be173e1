// Keeps families of variable sets as shared zero-suppressed decision diagrams in one node array
// and runs set algebra and transition firing on them. The recursive routines work on bare node
// indices: they look in an operation cache, recurse on the children and build results through
// insert, which keeps each (var, lo, hi) once, so equal families have equal indices. Handles at
// the outer level hold references. When insert finds no free node it throws, and withRetry
// collects garbage and repeats the operation. init must run before the store is used, and a
// collection invalidates every index that no held handle reaches.
#define ZV_SRC "zbdd/zbdd"
#include "modelchecker/zbdd/zbdd.hpp"

#include <new>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/auxi/messages.hpp"

namespace zevrin::zbdd {

Node* Zbdd::nodes_ = nullptr;
std::uint32_t Zbdd::nodesNr_ = 0;
// Head of the list of nodes freed by gc, linked through their var field. 0 means the list is
// empty, which is unambiguous because index 0 is a terminal.
std::uint32_t Zbdd::firstFree_ = 0;
// Nodes from this index up have never been handed out. It starts at 2 because indices 0 (no
// member) and 1 (only the empty set) are the terminals.
std::uint32_t Zbdd::highWater_ = 2;
std::uint32_t Zbdd::varNr_ = 0;
const dd::DDDictionary* Zbdd::ddDict_ = nullptr;
bool Zbdd::isInited_ = false;
std::uint32_t* Zbdd::uniqueHash_ = nullptr;
std::uint32_t Zbdd::uniqueHBitNr_ = 0;
std::uint32_t Zbdd::uniqueMask_ = 0;
aux::ZeroPages Zbdd::nodePages_;
aux::ZeroPages Zbdd::uniquePages_;
idd::ExtRefs Zbdd::extRefs_;
std::unique_ptr<ZFireCache> Zbdd::fireOpCache_;
std::unique_ptr<ZBasicCache> Zbdd::basicOpCache_;
std::unique_ptr<ZUnaryCache> Zbdd::unaryOpCache_;
std::unique_ptr<ZStatesCache> Zbdd::statesOpCache_;
// Counts every node insert has created and is not lowered by a collection, unlike inUse_, which gc
// sets back to the survivors.
std::uint64_t Zbdd::ovNodeNr_ = 0;
std::uint64_t Zbdd::gcNr_ = 0;
std::uint32_t Zbdd::inUse_ = 0;
std::uint32_t Zbdd::peak_ = 0;

namespace {
enum BasicCode : std::uint32_t { UNIO = 0, INTSEC = 1, DIFF = 2 };
enum UnaryCode : std::uint32_t { SUBSET0 = 1, SUBSET1 = 2, CHANGE = 3 };
}  // namespace

// The result is in MiB, rounded down per table: 65536 nodes to the MiB means 16 bytes a node. A
// states cache of 15 bits gives 32768 * 32 / 2^20 = 1, one of 14 bits gives 0.
unsigned ZbddInit::calcApproxSize() const {
  std::uint32_t nodes = nodesNr / 65536u;
  std::uint32_t unique = (1u << uniqueHBitNr) * 4u / (1u << 20);
  std::uint32_t fire = (1u << fireCacheBitNr) * 16u / (1u << 20);
  std::uint32_t basic = (1u << basicCacheBitNr) * 12u / (1u << 20);
  std::uint32_t unary = (1u << unaryCacheBitNr) * 8u / (1u << 20);
  std::uint32_t states = (1u << statesCacheBitNr) * 32u / (1u << 20);
  return nodes + unique + fire + basic + unary + states;
}

// ---- store control -------------------------------------------------------

namespace {
// The full family and the families of one variable set or clear, as made
// since the last collection (0: not yet). Each tests every variable, a node
// per variable, and formulas ask for them again and again: made once,
// their nodes stay until a collection, which forgets them.
std::uint32_t builtFull = 0;
// The first index is 1 for marked and 0 for clear, the second is the variable.
std::vector<std::uint32_t> builtVar[2];
void forgetBuilt() {
  builtFull = 0;
  builtVar[0].clear();
  builtVar[1].clear();
}
}  // namespace

void Zbdd::init(const dd::DDDictionary* d, const ZbddInit& p) {
  if (isInited_) done();
  forgetBuilt();
  // Chain links hold an index shifted by one and cache keys one shifted by
  // two: beyond 2^30 nodes or 30-bit tables they would alias.
  const std::uint32_t maxBits = 30;
  if (p.nodesNr > (1u << 30) - 2 || p.uniqueHBitNr > maxBits || p.fireCacheBitNr > maxBits ||
      p.basicCacheBitNr > maxBits || p.unaryCacheBitNr > maxBits || p.statesCacheBitNr > maxBits)
    throw exc::Exc(ZV_POS, "Out of memory");
  ddDict_ = d;
  varNr_ = d->getVarNr();
  // Two extra places for the terminals, so the limit tested above leaves the total at no more than
  // 2^30.
  nodesNr_ = p.nodesNr + 2;
  uniqueHBitNr_ = p.uniqueHBitNr;
  uniqueMask_ = (1u << p.uniqueHBitNr) - 1u;
  try {
    if (!nodePages_.allocate(std::size_t(nodesNr_) * sizeof(Node)) ||
        !uniquePages_.allocate((std::size_t(1) << p.uniqueHBitNr) * sizeof(std::uint32_t)))
      throw std::bad_alloc();
    // Apart from the terminals nothing is written into these pages here, so the store relies on
    // them being zero: 0 in the unique table is an empty chain, and hi == 0 is a node not in use.
    nodes_ = static_cast<Node*>(nodePages_.data());
    uniqueHash_ = static_cast<std::uint32_t*>(uniquePages_.data());
    fireOpCache_ = std::make_unique<ZFireCache>(p.fireCacheBitNr);
    basicOpCache_ = std::make_unique<ZBasicCache>(p.basicCacheBitNr);
    unaryOpCache_ = std::make_unique<ZUnaryCache>(p.unaryCacheBitNr);
    statesOpCache_ = std::make_unique<ZStatesCache>(p.statesCacheBitNr);
  } catch (const std::bad_alloc&) {
    // The system refused the tables (the driver names the limit).
    aux::noteMemoryRefused();
    // done() returns at once on a store that is not initialised, so the flag is raised first to
    // make it release whatever was already allocated.
    isInited_ = true;
    done();
    throw exc::Exc(ZV_POS, "Out of memory");
  }
  // Terminals get the variable number past the last one, so the comparisons of variables in the
  // recursions treat them as lying below every real node. Their mark bit is set for good, which is
  // what ends the descent in mark.
  for (std::uint32_t t = 0; t < 2; ++t) {
    nodes_[t].var = varNr_;
    nodes_[t].next = 1u;
  }
  // The free list is 2, 3, ... in index order: taken from highWater_ on.
  firstFree_ = 0;
  highWater_ = 2;
  inUse_ = 0;
  isInited_ = true;
}

void Zbdd::done() {
  if (!isInited_) return;
  forgetBuilt();
  isInited_ = false;
  ddDict_ = nullptr;
  varNr_ = 0;
  nodePages_.release();
  uniquePages_.release();
  nodes_ = nullptr;
  uniqueHash_ = nullptr;
  nodesNr_ = 0;
  firstFree_ = 0;
  highWater_ = 2;
  fireOpCache_.reset();
  basicOpCache_.reset();
  unaryOpCache_.reset();
  statesOpCache_.reset();
  inUse_ = 0;
}

void Zbdd::decRef(std::uint32_t a) {
  if (!extRefs_.dec(a)) throw exc::Exc(ZV_POS, "Error in external zbdds references");
}

// Bit 0 of next is the mark, the bits above it the chain link. A marked node is taken as fully
// visited, so shared parts are walked once. Only the lo side recurses, and as variables grow
// downwards the depth is bounded by their number.
void Zbdd::mark(std::uint32_t a) {
  while (!(nodes_[a].next & 1u)) {
    nodes_[a].next |= 1u;
    mark(nodes_[a].lo);
    a = nodes_[a].hi;
  }
}

// Undoes a walk that set marks outside gc. A mark left behind would stop the next mark at that
// node, and gc could then free its children while they are still needed. Terminals are excluded
// because their mark must stay.
void Zbdd::unMark(std::uint32_t a) {
  while (a >= 2 && (nodes_[a].next & 1u)) {
    nodes_[a].next &= ~1u;
    unMark(nodes_[a].lo);
    a = nodes_[a].hi;
  }
}

// Roots are the externally referenced indices only; an index kept in a local variable does not
// protect its node. Surviving nodes are not moved, so handles stay valid.
void Zbdd::gc() {
  ++gcNr_;
  forgetBuilt();
  extRefs_.forEachHeld([](std::uint32_t i) {
    // Handles left from an earlier store may name nodes not in use.
    if (i < highWater_ && nodes_[i].hi != 0) mark(i);
  });
  // The chains are rebuilt from the survivors below. The operation caches must go too, since they
  // name nodes whose indices may be reused for other families.
  uniquePages_.clear();
  fireOpCache_->clear();
  basicOpCache_->clear();
  unaryOpCache_->clear();
  statesOpCache_->clear();
  firstFree_ = 0;
  std::uint32_t used = 0, unused = nodesNr_ - highWater_;
  // Going down from the highest index leaves the free list in ascending order, so low indices are
  // reused first. The terminals are never swept.
  for (std::uint32_t i = highWater_; i-- > 2;) {
    Node& n = nodes_[i];
    if (n.next & 1u) {
      const std::uint32_t s = hashSlot(n.var, n.lo, n.hi);
      // The shift also clears the mark, leaving the node ready for the next collection.
      n.next = uniqueHash_[s] << 1;
      uniqueHash_[s] = i;
      ++used;
    } else {
      // hi == 0 tells a free node from a live one, as insert never stores such a node. var now
      // carries the link to the next free node.
      n.lo = n.hi = 0;
      n.next = 0;
      n.var = firstFree_;
      firstFree_ = i;
      ++unused;
    }
  }
  inUse_ = used;
  MESSAGE("\nafter gc: zbdd nodes used:%u, unused:%u\n", used, unused);
}

// ---- nodes ---------------------------------------------------------------

std::uint32_t Zbdd::insert(std::uint32_t var, std::uint32_t lo, std::uint32_t hi) {
  // Zero suppression: a variable that is 0 in every member gets no node. Callers must pass a var
  // smaller than those of lo and hi, as the order is not checked here.
  if (hi == 0) return lo;
  const std::uint32_t s = hashSlot(var, lo, hi);
  for (std::uint32_t i = uniqueHash_[s]; i != 0; i = nodes_[i].next >> 1) {
    const Node& n = nodes_[i];
    if (n.var == var && n.lo == lo && n.hi == hi) return i;
  }
  std::uint32_t i = firstFree_;
  if (i != 0) {
    firstFree_ = nodes_[i].var;
  } else if (highWater_ < nodesNr_) {
    i = highWater_++;
  } else {
    throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  }
  ++ovNodeNr_;
  if (++inUse_ > peak_) peak_ = inUse_;
  Node& n = nodes_[i];
  n.var = var;
  n.lo = lo;
  n.hi = hi;
  n.next = (uniqueHash_[s] << 1) | (n.next & 1u);
  uniqueHash_[s] = i;
  return i;
}

// ---- set operations ------------------------------------------------------

void Zbdd::basicSave(std::uint32_t op, std::uint32_t a, std::uint32_t b, std::uint32_t r) {
  basicOpCache_->at(a, b) = dd::BasicOpEntry{dd::packKey(op, a), b, r};
}

namespace {
// A stored result of op on (a, b); INFTY stands for none.
inline bool basicFind(ZBasicCache& c, std::uint32_t op, std::uint32_t a, std::uint32_t b, std::uint32_t& r) {
  const dd::BasicOpEntry& e = c.at(a, b);
  if (e.opKey == dd::packKey(op, a) && e.arg == b) {
    c.hit();
    r = e.result;
    return r != cnst::INFTY;
  }
  c.miss();
  return false;
}
}  // namespace

std::uint32_t Zbdd::unio_(std::uint32_t a, std::uint32_t b) {
  if (a == 0) return b;
  if (b == 0 || a == b) return a;
  // Ordering the operands by index lets (a, b) and (b, a) share one cache entry. It says nothing
  // about which variable comes first, so both cases stay below.
  if (a > b) std::swap(a, b);
  std::uint32_t r;
  if (basicFind(*basicOpCache_, UNIO, a, b, r)) return r;
  const std::uint32_t va = nodes_[a].var, vb = nodes_[b].var;
  // No member of b contains va, so the members of a with va pass through unchanged and only the lo
  // branch meets b.
  if (va < vb) {
    r = insert(va, unio_(nodes_[a].lo, b), nodes_[a].hi);
  } else if (va == vb) {
    const std::uint32_t h = unio_(nodes_[a].hi, nodes_[b].hi);
    const std::uint32_t l = unio_(nodes_[a].lo, nodes_[b].lo);
    r = insert(va, l, h);
  } else {
    r = insert(vb, unio_(a, nodes_[b].lo), nodes_[b].hi);
  }
  basicSave(UNIO, a, b, r);
  if (r != 0) {
    // a u r = b u r = r.
    basicSave(UNIO, std::min(a, r), std::max(a, r), r);
    basicSave(UNIO, std::min(b, r), std::max(b, r), r);
  }
  return r;
}

std::uint32_t Zbdd::intsec_(std::uint32_t a, std::uint32_t b) {
  if (a == 0 || b == 0) return 0;
  if (a == b) return a;
  if (a > b) std::swap(a, b);
  std::uint32_t r;
  if (basicFind(*basicOpCache_, INTSEC, a, b, r)) return r;
  const std::uint32_t va = nodes_[a].var, vb = nodes_[b].var;
  if (va < vb) {
    // Members of b all lack va, so those of a that contain it cannot be common and the node
    // disappears.
    r = intsec_(nodes_[a].lo, b);
  } else if (va == vb) {
    const std::uint32_t h = intsec_(nodes_[a].hi, nodes_[b].hi);
    const std::uint32_t l = intsec_(nodes_[a].lo, nodes_[b].lo);
    r = insert(va, l, h);
  } else {
    r = intsec_(a, nodes_[b].lo);
  }
  basicSave(INTSEC, a, b, r);
  if (r != 0) {
    // a n r = b n r = r.
    basicSave(INTSEC, std::min(a, r), std::max(a, r), r);
    basicSave(INTSEC, std::min(b, r), std::max(b, r), r);
  }
  return r;
}

// The operands are not swapped, since difference depends on their order. When va < vb the hi
// branch of a is kept whole; when va > vb the members of b with vb cannot occur in a and are
// dropped.
std::uint32_t Zbdd::diff_(std::uint32_t a, std::uint32_t b) {
  if (a == 0 || b == 0) return a;
  if (a == b) return 0;
  std::uint32_t r;
  if (basicFind(*basicOpCache_, DIFF, a, b, r)) return r;
  const std::uint32_t va = nodes_[a].var, vb = nodes_[b].var;
  if (va < vb) {
    r = insert(va, diff_(nodes_[a].lo, b), nodes_[a].hi);
  } else if (va == vb) {
    const std::uint32_t h = diff_(nodes_[a].hi, nodes_[b].hi);
    const std::uint32_t l = diff_(nodes_[a].lo, nodes_[b].lo);
    r = insert(va, l, h);
  } else {
    r = diff_(a, nodes_[b].lo);
  }
  basicSave(DIFF, a, b, r);
  return r;
}

std::uint32_t Zbdd::unaryOp(std::uint32_t op, std::uint32_t a, std::uint32_t v) {
  const Node& n = nodes_[a];
  // v is 0 in every member here. CHANGE therefore adds v to each of them, SUBSET1 finds none and
  // SUBSET0 keeps all; the empty family stays empty because insert drops a node with hi == 0.
  if (v < n.var) {
    switch (op) {
      case CHANGE: return insert(v, 0, a);
      case SUBSET1: return 0;
      default: return a;
    }
  }
  if (v == n.var) {
    switch (op) {
      // Swapping the children flips v in each member: the node (v, 0, 1), which is {{v}}, becomes
      // insert(v, 1, 0) = 1, the family of the empty set.
      case CHANGE: return insert(v, n.hi, n.lo);
      case SUBSET1: return n.hi;
      default: return n.lo;
    }
  }
  ZUnaryCache& c = *unaryOpCache_;
  ZUnaryOpEntry& e = c.at(a, op);
  if (e.opKey == dd::packKey(op, a) && e.var == v) {
    c.hit();
    if (e.result != cnst::INFTY) return e.result;
  } else {
    c.miss();
  }
  const std::uint32_t var = n.var, lo = n.lo;
  const std::uint32_t h = unaryOp(op, n.hi, v);
  const std::uint32_t l = unaryOp(op, lo, v);
  const std::uint32_t r = insert(var, l, h);
  // The slot is looked up and written as a whole, because the recursive calls may have put another
  // result there.
  c.at(a, op) = ZUnaryOpEntry{dd::packKey(op, a), v, r};
  return r;
}

std::uint32_t Zbdd::change_(std::uint32_t a, std::uint32_t v) { return unaryOp(CHANGE, a, v); }
std::uint32_t Zbdd::subset0_(std::uint32_t a, std::uint32_t v) { return unaryOp(SUBSET0, a, v); }
std::uint32_t Zbdd::subset1_(std::uint32_t a, std::uint32_t v) { return unaryOp(SUBSET1, a, v); }

// Successors of the members of a under the entries from e on, which must be sorted by variable;
// var_ == INFTY ends the list. The cache is keyed by a and id_, so entries may share an id_ only
// if the rest of their lists agrees.
std::uint32_t Zbdd::fireAL_(std::uint32_t a, const ALEl* e) {
  const std::uint32_t u = e->var_;
  if (u == cnst::INFTY || a == 0) return a;
  ZFireCache& c = *fireOpCache_;
  if (const std::uint32_t hit = c.found(c.at(a, e->id_), dd::FireOpEntry::FIRE, a, e->id_); hit != cnst::INFTY)
    return hit;
  const std::uint32_t w = nodes_[a].var;
  std::uint32_t r;
  if (w < u) {
    const std::uint32_t lo = nodes_[a].lo;
    const std::uint32_t h = fireAL_(nodes_[a].hi, e);
    const std::uint32_t l = fireAL_(lo, e);
    r = insert(w, l, h);
  } else if (w == u) {
    const std::uint32_t lo = nodes_[a].lo;
    // g comes from the members with u marked, f from those without; a branch the precondition
    // rules out contributes nothing. For an entry with pre1_ and set0_, {{u}} gives g = 1 and f =
    // 0, so the result is unio_(0, 1) = 1: the token is gone.
    const std::uint32_t g = e->pre1_ ? fireAL_(nodes_[a].hi, e + 1) : 0;
    const std::uint32_t f = e->pre0_ ? fireAL_(lo, e + 1) : 0;
    if (f == 0 && g == 0) return 0;
    if (e->mode_ == ALEl::NOP) {
      r = insert(w, f, g);
    } else if (e->set1_ && !e->set0_) {
      r = insert(w, 0, unio_(f, g));
    } else if (e->set1_) {
      const std::uint32_t m = unio_(f, g);
      r = insert(w, m, m);
    } else if (e->set0_) {
      r = unio_(f, g);
    } else {
      r = cnst::INFTY;
    }
  } else {
    // u is 0 in every member of a, so only pre0_ can admit them. With set1_ alone, a = 1 at the
    // last entry gives insert(u, 0, 1), that is {{u}}.
    if (!e->pre0_) return 0;
    const std::uint32_t f = fireAL_(a, e + 1);
    if (e->mode_ == ALEl::NOP) {
      r = f;
    } else if (e->set1_ && !e->set0_) {
      r = insert(u, 0, f);
    } else if (e->set1_) {
      r = insert(u, f, f);
    } else if (e->set0_) {
      r = f;
    } else {
      r = cnst::INFTY;
    }
  }
  c.at(a, e->id_) = dd::FireOpEntry{dd::packKey(dd::FireOpEntry::FIRE, a), 0, e->id_, r};
  return r;
}

namespace {
// The node (w, lo, hi), which is a itself when a has those children: a
// closure that leaves a part of the set as it was finds it without a
// unique-table walk.
inline std::uint32_t same(std::uint32_t a, std::uint32_t w, std::uint32_t lo, std::uint32_t hi) {
  // Only the children are compared, so w must be the variable of a.
  const Node& n = Zbdd::node(a);
  return n.lo == lo && n.hi == hi ? a : Zbdd::insert(w, lo, hi);
}
}  // namespace

// Closure a u fire(a, e), by the cases of fireAL_ with the union taken
// inside: at a node of variable w above u the children are closed; at w = u
// the node's own children meet the successors on its two branches; with u
// below a's variable (u is 0 in every member) a keeps or takes u.
std::uint32_t Zbdd::fireFixpAL_(std::uint32_t a, const ALEl* e) {
  // The entries are applied once and the result joined with a; successors are not fired again.
  const std::uint32_t u = e->var_;
  if (u == cnst::INFTY || a == 0) return a;
  const bool set0 = e->mode_ == ALEl::SET && e->set0_, set1 = e->mode_ == ALEl::SET && e->set1_;
  if (e->mode_ == ALEl::SET && !set0 && !set1) return unio_(a, fireAL_(a, e));
  const std::uint32_t w = nodes_[a].var;
  if (w > u) {
    if (!e->pre0_) return a;
    // Keeping u at 0, or setting it to 0, changes nothing at u.
    if (!set1) return fireFixpAL_(a, e + 1);
  }
  ZFireCache& c = *fireOpCache_;
  // Closures use their own slot function and operation code, so they are not mistaken for the
  // plain firings of the same a and id_.
  if (const std::uint32_t hit = c.found(c.atFixp(a, e->id_), dd::FireOpEntry::FIRE_FIXP, a, e->id_);
      hit != cnst::INFTY)
    return hit;
  std::uint32_t r;
  if (w < u) {
    const std::uint32_t lo = nodes_[a].lo;
    // The 0-child is read after the whole 1-branch: start its loads now.
    __builtin_prefetch(&nodes_[lo]);
    __builtin_prefetch(c.fixpAddress(lo, e->id_));
    const std::uint32_t h = fireFixpAL_(nodes_[a].hi, e);
    const std::uint32_t l = fireFixpAL_(lo, e);
    r = same(a, w, l, h);
  } else if (w == u) {
    const std::uint32_t lo = nodes_[a].lo, hi = nodes_[a].hi;
    if (!set0 && !set1) {
      const std::uint32_t h = e->pre1_ ? fireFixpAL_(hi, e + 1) : hi;
      const std::uint32_t l = e->pre0_ ? fireFixpAL_(lo, e + 1) : lo;
      r = same(a, w, l, h);
    } else if (!set0) {
      // Successors from both branches take u.
      const std::uint32_t h = e->pre1_ ? fireFixpAL_(hi, e + 1) : hi;
      const std::uint32_t f = e->pre0_ ? fireAL_(lo, e + 1) : 0;
      r = same(a, w, lo, unio_(h, f));
    } else if (!set1) {
      // Successors of the hi branch lose u and move to lo, while the old members stay in hi. From
      // {{u}} with pre1_ only, g = 1 and l = 0, giving (u, 1, 1): the set before firing and the
      // one after.
      const std::uint32_t g = e->pre1_ ? fireAL_(hi, e + 1) : 0;
      const std::uint32_t l = e->pre0_ ? fireFixpAL_(lo, e + 1) : lo;
      r = same(a, w, unio_(l, g), hi);
    } else {
      const std::uint32_t g = e->pre1_ ? fireAL_(hi, e + 1) : 0;
      const std::uint32_t f = e->pre0_ ? fireAL_(lo, e + 1) : 0;
      const std::uint32_t m = unio_(f, g);
      const std::uint32_t h = unio_(hi, m);
      r = same(a, w, unio_(lo, m), h);
    }
  } else {
    const std::uint32_t f = fireAL_(a, e + 1);
    r = set0 ? insert(u, unio_(a, f), f) : insert(u, a, f);
  }
  c.atFixp(a, e->id_) = dd::FireOpEntry{dd::packKey(dd::FireOpEntry::FIRE_FIXP, a), 0, e->id_, r};
  return r;
}

std::uint32_t Zbdd::pickState_(std::uint32_t a) {
  if (a < 2) return a;
  std::uint32_t n = a;
  // Follows lo for as long as it leads to members, leaving those variables out; where lo is 0 the
  // variable has to be taken. For {{x}, {y}} with x above y this skips x and returns {{y}}.
  while (nodes_[n].lo != 0) {
    n = nodes_[n].lo;
    if (n == 1) return 1;
  }
  const std::uint32_t var = nodes_[n].var;
  return insert(var, 0, pickState_(nodes_[n].hi));
}

aux::LongInt Zbdd::getStateNr_(std::uint32_t a) {
  if (a < 2) return aux::LongInt(a);
  {
    dd::StatesOpEntry& e = statesOpCache_->at(a);
    if (e.key == a) {
      statesOpCache_->hit();
      return e.count;
    }
    statesOpCache_->miss();
  }
  // A skipped variable is 0 in each member, so the two counts add up without any factor for
  // missing levels. The recursion may reuse the slot, so it is fetched again afterwards.
  aux::LongInt c = getStateNr_(nodes_[a].lo);
  c += getStateNr_(nodes_[a].hi);
  dd::StatesOpEntry& e = statesOpCache_->at(a);
  e.key = a;
  e.count = c;
  return c;
}

// ---- handles -------------------------------------------------------------

Zbdd::Zbdd(Const c) : index_(0) {
  if (c == EMPTY) return;
  std::uint32_t r = 1;
  if (c == FULL) {
    if (builtFull == 0) {
      // Built from the last variable up, both children being the same node: three variables take
      // three nodes for 2^3 = 8 members.
      for (std::uint32_t v = varNr_; v-- > 0;) r = insert(v, r, r);
      builtFull = r;
    }
    r = builtFull;
  }
  index_ = r;
  incRef(index_);
}

Zbdd::Zbdd(std::uint32_t var, bool marked) : index_(0) {
  std::vector<std::uint32_t>& built = builtVar[marked ? 1 : 0];
  if (built.size() != varNr_) built.assign(varNr_, 0);
  std::uint32_t r = var < varNr_ ? built[var] : 0;
  if (r == 0) {
    r = 1;
    // A clear variable simply gets no node, a marked one gets lo = 0, the others both values. A
    // var outside the range matches no level, so the result is the full family and is not
    // remembered.
    for (std::uint32_t v = varNr_; v-- > 0;) {
      if (v != var)
        r = insert(v, r, r);
      else if (marked)
        r = insert(v, 0, r);
    }
    if (var < varNr_) built[var] = r;
  }
  index_ = r;
  incRef(index_);
}

namespace {

// Runs the index-level operation; when nodes run out, collects garbage and
// runs it once more on the same operands (held by the caller's handles).
template <class F>
Zbdd withRetry(F f) {
  // Nodes of the interrupted run have no handle and are reclaimed by gc. A second shortage is not
  // caught here and reaches the caller.
  std::uint32_t r;
  try {
    r = f();
  } catch (const exc::NoFreeExc&) {
    Zbdd::gc();
    r = f();
  }
  return Zbdd(r);
}

}  // namespace

Zbdd unio(const Zbdd& a, const Zbdd& b) {
  return withRetry([&] { return Zbdd::unio_(a.getIndex(), b.getIndex()); });
}
Zbdd intsec(const Zbdd& a, const Zbdd& b) {
  return withRetry([&] { return Zbdd::intsec_(a.getIndex(), b.getIndex()); });
}
Zbdd diff(const Zbdd& a, const Zbdd& b) {
  return withRetry([&] { return Zbdd::diff_(a.getIndex(), b.getIndex()); });
}
Zbdd change(const Zbdd& a, std::uint32_t var) {
  return withRetry([&] { return Zbdd::change_(a.getIndex(), var); });
}
Zbdd subset0(const Zbdd& a, std::uint32_t var) {
  return withRetry([&] { return Zbdd::subset0_(a.getIndex(), var); });
}
Zbdd subset1(const Zbdd& a, std::uint32_t var) {
  return withRetry([&] { return Zbdd::subset1_(a.getIndex(), var); });
}
Zbdd neg(const Zbdd& a) { return diff(Zbdd(Zbdd::FULL), a); }
Zbdd pickState(const Zbdd& a) {
  return withRetry([&] { return Zbdd::pickState_(a.getIndex()); });
}

Zbdd fireAL(const Zbdd& a, const ZbddAL* al) {
  if (al->neverFires()) return Zbdd(Zbdd::EMPTY);
  return withRetry([&] { return Zbdd::fireAL_(a.getIndex(), al->getRep()); });
}
Zbdd fireUnioAL(const Zbdd& a, const Zbdd& b, const ZbddAL* al) {
  if (al->neverFires()) return b;
  return unio(b, fireAL(a, al));
}
Zbdd fireFixpAL(const Zbdd& a, const ZbddAL* al) {
  if (al->neverFires()) return a;
  return withRetry([&] { return Zbdd::fireFixpAL_(a.getIndex(), al->getRep()); });
}

bool isSingleState(const Zbdd& z) {
  std::uint32_t a = z.getIndex();
  if (a == 0) return false;
  while (a != 1) {
    const Node& n = Zbdd::node(a);
    if (n.lo != 0) return false;  // hi is never 0
    a = n.hi;
  }
  return true;
}

// Counting creates no nodes, so it needs no retry.
aux::LongInt getStateNr(const Zbdd& a) { return Zbdd::getStateNr_(a.getIndex()); }

// ---- action-list entries -------------------------------------------------

void ALEl::initRevAL(ALEl& rev) const {
  // For SET, the values left behind become the ones required and the other way round: an entry
  // with pre1_ and set0_ turns into one with pre0_ and set1_. NOP leaves the variable as it was,
  // so its conditions hold in both directions. id_ is not set here.
  rev.var_ = var_;
  rev.mode_ = mode_;
  if (mode_ == SET) {
    rev.pre0_ = set0_;
    rev.pre1_ = set1_;
    rev.set0_ = pre0_;
    rev.set1_ = pre1_;
  } else {
    rev.pre0_ = pre0_;
    rev.pre1_ = pre1_;
    rev.set0_ = set0_;
    rev.set1_ = set1_;
  }
}

}  // namespace zevrin::zbdd
