#define ZV_SRC "idd/idd"
#include "modelchecker/core/idd/store.hpp"

#include <algorithm>
#include <type_traits>
#include <new>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/idd/ops.hpp"

namespace zevrin::idd {

bool Store::inited_ = false;
const dd::DDDictionary* Store::dict_ = nullptr;
std::uint32_t Store::varNr_ = 0;
NodeTable Store::nodes_;
UniqueTable Store::unique_;
std::uint32_t Store::uniqueHBitNr_ = 0;
std::unique_ptr<dd::FireOpCache> Store::fire_;
std::unique_ptr<dd::BasicOpCache> Store::basic_;
std::unique_ptr<dd::UnaryOpCache> Store::unary_;
std::unique_ptr<dd::StatesOpCache> Store::states_;
std::unique_ptr<dd::CutOpCache> Store::cut_;
std::uint64_t Store::gcNr_ = 0;
std::uint64_t Store::ovNodeNr_ = 0;
std::uint32_t Store::inUse_ = 0;
std::uint32_t Store::peak_ = 0;
std::uint32_t Store::largestBound_ = 0;
namespace {
// Garbage is reclaimed between operations once the nodes in use reach
// half as many again as survived the last reclaim, and at least a floor:
// the cost of a reclaim stays in proportion to the nodes built meanwhile.
// Garbage that operations find again through the caches saves rebuilding
// it, so while at least one lookup in kUsefulHits hits, the floor is high;
// when the caches hardly help, garbage only slows down the work on the
// nodes in use (more memory, colder caches) and the floor is low.
constexpr std::uint32_t kFloorLow = 1u << 14, kFloorHigh = 1u << 19;
constexpr std::uint64_t kUsefulHits = 20;
std::uint32_t floorLow = kFloorLow, floorHigh = kFloorHigh;
// The growing caches keep to slots per node a reclaim awaits: two while
// most lookups hit (the caches hold what is looked up again), four while
// fewer do but still enough to keep garbage for (they are short of room),
// one when they hardly help.
constexpr std::uint32_t kSlotsShortOfRoom = 4, kSlotsWhileUseful = 2;
// The nodes kept by the last sweep: a reclaim inside a closure weighs
// what it frees against the growth since.
std::uint32_t keptBySweep = 0;
// The most nodes a sweep kept since init: about the largest set.
std::uint32_t keptMost = 0;
// The most list words seen in use at a reclaim or at the start of a
// closure: about their peak, which comes before a reclaim.
std::size_t wordsHigh = 0;
// The firing cache's memory (its slots times 16 bytes) holds the cache of
// firing cut to a limit too: the two tables grow while both fit in it, and
// the cut firing's, once it is in use, takes slots from the firing's (down
// to those it started with): the closures cut to a limit then do most of
// the firing. A run that never cuts leaves the firing cache all of it.
std::size_t fireShare = 0;
bool cutInUse = false;
}  // namespace

bool Store::fireMayGrow(std::size_t bytes) {
  return bytes + (cutInUse ? cut_->bytesInUse() : 0) <= fireShare;
}

bool Store::cutMayGrow(std::size_t bytes) {
  if (bytes + fire_->bytesInUse() <= fireShare) return true;
  if (bytes > fireShare) return false;
  std::uint64_t slots = fire_->bytesInUse() / sizeof(dd::FireOpEntry);
  while (slots > 1 && slots * sizeof(dd::FireOpEntry) + bytes > fireShare) slots /= 2;
  fire_->limitSlots(slots);
  return bytes + fire_->bytesInUse() <= fireShare;
}

void Store::useCutCache() {
  if (cutInUse) return;
  cutInUse = true;
  cutMayGrow(cut_->bytesInUse());
}

namespace {
std::size_t wordsNow() {
  const std::size_t w = ulist::UList::pool().wordsInUse();
  wordsHigh = std::max(wordsHigh, w);
  return w;
}
}  // namespace
std::uint32_t Store::reclaimAt_ = kFloorLow;
std::size_t Store::wordsReclaimAt_ = ~std::size_t(0);
std::uint64_t Store::hitsSeen_ = 0;
std::uint64_t Store::lookupsSeen_ = 0;
std::vector<std::uint64_t> Store::live_;
ExtRefs Store::refs_;
std::uint32_t Store::consumeRoot_ = 0, Store::consumeRefs_ = 0, Store::consumeFirstId_ = 0,
              Store::consumeLastId_ = 0;
bool Store::consumeReclaimed_ = false;
std::uint32_t Store::insideAt_ = ~0u;
std::size_t Store::insideWordsAt_ = ~std::size_t(0);
std::vector<const Store::Frame*> Store::frames_;
std::vector<std::uint32_t> Store::hiddenNodes_;
std::vector<std::uint64_t> Store::kept_;
bool Store::keptSet_ = false;

template <class F>
void Store::forEachCache(F f) {
  for (dd::CacheKind k : dd::cacheKinds) {
    const char* name = dd::cacheNames[static_cast<int>(k)];
    switch (k) {
      case dd::CacheKind::fire: f(name, *fire_); break;
      case dd::CacheKind::basic: f(name, *basic_); break;
      case dd::CacheKind::unary: f(name, *unary_); break;
      case dd::CacheKind::states: f(name, *states_); break;
    }
  }
}

void Store::init(const dd::DDDictionary* d, const IDDInit& p) {
  if (inited_) done();
  const std::uint32_t maxBits = 30;
  if (p.nodeNr > (1u << 30) - 2 || p.uniqueHBitNr > maxBits || p.fireCacheBitNr > maxBits ||
      p.basicCacheBitNr > maxBits || p.unaryCacheBitNr > maxBits || p.statesCacheBitNr > maxBits)
    throw exc::Exc(ZV_POS, "Out of memory");
  inited_ = true;
  ulist::UList::setChunkSize(p.listChunkSize);
  ulist::UList::setLimit(p.listLimit);
  dict_ = d;
  varNr_ = d->getVarNr();
  uniqueHBitNr_ = p.uniqueHBitNr;
  try {
    if (!nodes_.allocate(p.nodeNr + 2, varNr_) || !unique_.allocate(p.nodeNr + 2, p.uniqueHBitNr))
      throw std::bad_alloc();
    fire_ = std::make_unique<dd::FireOpCache>(p.fireCacheBitNr);
    basic_ = std::make_unique<dd::BasicOpCache>(p.basicCacheBitNr);
    unary_ = std::make_unique<dd::UnaryOpCache>(p.unaryCacheBitNr);
    states_ = std::make_unique<dd::StatesOpCache>(p.statesCacheBitNr);
    // At most half the slots: 20-byte entries within the firing's share.
    cut_ = std::make_unique<dd::CutOpCache>(p.fireCacheBitNr > 0 ? p.fireCacheBitNr - 1 : 0);
    fireShare = fire_->size() * sizeof(dd::FireOpEntry);
    cutInUse = false;
    fire_->shareWith(fireMayGrow);
    cut_->shareWith(cutMayGrow);
  } catch (const std::bad_alloc&) {
    // The system refused the tables (the driver names the limit).
    aux::noteMemoryRefused();
    done();
    throw exc::Exc(ZV_POS, "Out of memory");
  }
  inUse_ = 0;
  largestBound_ = 0;
  forgetGivenUp();
  hiddenNodes_.clear();
  wordsHigh = 0;
  keptMost = 0;
  reclaimAt_ = floorLow;
  wordsReclaimAt_ = ulist::UList::pool().wordsAllowed() / 2;
  hitsSeen_ = lookupsSeen_ = 0;
  limitCaches(kSlotsWhileUseful);
}

void Store::done() {
  if (!inited_) return;
  inited_ = false;
  dict_ = nullptr;
  varNr_ = 0;
  // Node contents go back to the pool.
  nodes_.release();
  unique_.release();
  fire_.reset();
  basic_.reset();
  unary_.reset();
  states_.reset();
  cut_.reset();
  inUse_ = 0;
}

namespace {

// Scratch for contents that need normalising (single-threaded store).
std::vector<std::uint32_t> normChildren, normBounds;

// The system refused the memory a node needed: the store is short of
// memory, not of the nodes its preset allows.
[[noreturn]] void refusedByTheSystem() {
  aux::noteMemoryRefused();
  throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
}
}  // namespace

std::uint32_t Store::insert(std::uint32_t level, const ulist::UList& children, const ulist::UList& bounds) {
  std::vector<std::uint32_t> c, b;
  try {
    for (ulist::ULItor e = children.begin(); e; e = e->next) c.push_back(e->val);
    for (ulist::ULItor e = bounds.begin(); e; e = e->next) b.push_back(e->val);
  } catch (const std::bad_alloc&) {
    refusedByTheSystem();
  }
  return insert(level, c.data(), static_cast<std::uint32_t>(c.size()), b.data(), static_cast<std::uint32_t>(b.size()));
}

std::uint32_t Store::insert(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                            const std::uint32_t* bounds, std::uint32_t nb) {
  bool normal = n >= 2 && nb + 1 == n && bounds[0] != 0;
  for (std::uint32_t k = 0; normal && k + 1 < n; ++k) normal = children[k] != children[k + 1];
  if (!normal) {
    try {
      std::vector<std::uint32_t>& c = normChildren;
      std::vector<std::uint32_t>& b = normBounds;
      c.assign(children, children + n);
      b.assign(bounds, bounds + nb);
      // 1. Drop empty leading intervals.
      std::size_t drop = 0;
      while (drop < b.size() && b[drop] == 0 && drop < c.size()) ++drop;
      c.erase(c.begin(), c.begin() + drop);
      b.erase(b.begin(), b.begin() + drop);
      // 2. Merge equal neighbours with the bound between them.
      std::size_t w = 0;
      for (std::size_t k = 1; k < c.size(); ++k) {
        if (c[k] == c[w]) continue;  // bound k - 1 goes with the child
        if (w < b.size() && k - 1 < b.size()) b[w] = b[k - 1];
        c[++w] = c[k];
      }
      if (!c.empty()) {
        c.resize(w + 1);
        b.resize(std::min(b.size(), w));
      }
      // 3. One child left: no node.
      if (c.size() == 1) return c[0];
      if (c.size() < 2 || b.size() + 1 != c.size()) throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
      return insertNormal(level, c.data(), static_cast<std::uint32_t>(c.size()), b.data());
    } catch (const exc::NoFreeDDNodesExc&) {
      throw;
    } catch (const std::bad_alloc&) {
      refusedByTheSystem();
    } catch (...) {
      throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
    }
  }
  return insertNormal(level, children, n, bounds);
}

std::uint32_t Store::insertNormal(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                                  const std::uint32_t* bounds) {
  if (n > NodeTable::kCountMask) throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  // 4. Look the node up.
  const std::uint32_t h = UniqueTable::keyHash(level, children, n, bounds);
  std::uint32_t pos = unique_.home(h);
  for (std::uint32_t s; (s = unique_.at(pos)) != 0; pos = unique_.next(pos)) {
    if (!unique_.alike(s, h)) continue;
    const std::uint32_t i = unique_.index(s);
    const NodeRec* r = nodes_.rec(i);
    if (((r->word ^ h) & ~1u) != 0 || r->level != level || (r->n & (NodeTable::kCountMask | NodeTable::kHidden)) != n)
      continue;
    if (sameWords(nodes_.children(i), children, n) && sameWords(nodes_.bounds(i), bounds, n - 1)) return i;
  }
  // 5. Make it: a node, and a block of the list pool for its contents.
  std::uint32_t i = nodes_.take();
  if (i == 0) throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  try {
    nodes_.setContents(i, level, children, n, bounds, h);
  } catch (const std::bad_alloc&) {
    nodes_.pushFree(i);
    refusedByTheSystem();
  } catch (...) {
    nodes_.pushFree(i);
    throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  }
  ++ovNodeNr_;
  if (++inUse_ > peak_) peak_ = inUse_;
  if (bounds[n - 2] > largestBound_) largestBound_ = bounds[n - 2];  // bounds ascend
  unique_.put(nodes_, pos, i, h);
  return i;
}

void Store::decRef(std::uint32_t i) {
  if (!refs_.dec(i)) throw exc::Exc(ZV_POS, "Error in external idds references");
}

void Store::mark(std::uint32_t i) {
  if (nodes_.marked(i)) return;
  nodes_.setMark(i);
  const std::uint32_t* c = nodes_.children(i);
  for (std::uint32_t k = 0, n = nodes_.childNr(i); k < n; ++k) mark(c[k]);
}

void Store::unMark(std::uint32_t i) {
  if (i < 2 || !nodes_.marked(i)) return;
  nodes_.clearMark(i);
  const std::uint32_t* c = nodes_.children(i);
  for (std::uint32_t k = 0, n = nodes_.childNr(i); k < n; ++k)
    if (nodes_.marked(c[k])) unMark(c[k]);
}

template <class Keep>
std::uint32_t Store::sweep(Keep keep, bool plan) {
  nodes_.resetFreeList();
  std::uint32_t used = 0, top = 0;
  for (std::uint32_t i = nodes_.highWater(); i-- > 2;) {
    if (keep(i)) {
      if (top == 0) top = i + 1;
      ++used;
    } else if (top == 0) {
      // Above the highest node kept: back to never handed out.
      nodes_.dropContents(i);
    } else {
      freeNode(i);
    }
  }
  nodes_.lowerHighWater(top == 0 ? 2 : top);
  inUse_ = used;
  keptBySweep = used;
  keptMost = std::max(keptMost, used);
  if (plan) planAfterSweep(used);
  return used;
}

void Store::planAfterSweep(std::uint32_t used) {
  const std::uint64_t hits = fire_->hits() + basic_->hits() + cut_->hits(),
                      lookups = hits + fire_->misses() + basic_->misses() + cut_->misses();
  const std::uint64_t windowHits = hits - hitsSeen_, windowLookups = lookups - lookupsSeen_;
  const bool useful = windowHits * kUsefulHits >= windowLookups;
  hitsSeen_ = hits;
  lookupsSeen_ = lookups;
  reclaimAt_ = std::max(useful ? floorHigh : floorLow, used + used / 2);
  // Near the list limit a collection would throw away the operation under
  // way: past half of it, garbage of a quarter of what is in use is
  // reclaimed before an operation starts.
  const std::size_t words = ulist::UList::pool().wordsInUse();
  wordsReclaimAt_ = std::max(ulist::UList::pool().wordsAllowed() / 2, words + words / 4);
  limitCaches(!useful ? 1 : windowHits * 2 < windowLookups ? kSlotsShortOfRoom : kSlotsWhileUseful);
  unique_.rebuild(nodes_, used, reclaimAt_);
}

void Store::gc() {
  ++gcNr_;
  MESSAGE("\nbefore gc: list nodes free: %zu\n", ulist::UList::getNrFreeNodes());
  refs_.forEachHeld([](std::uint32_t i) {
    // Stale handles from an earlier store may name free nodes.
    if (i < nodes_.highWater() && nodes_.childNr(i) != 0) mark(i);
  });
  forEachCache([](const char*, auto& cache) { cache.clear(); });
  cut_->clear();
  const std::uint32_t used = sweep([](std::uint32_t i) {
    if (!nodes_.marked(i)) return false;
    nodes_.clearMark(i);
    return true;
  });
  const std::uint32_t unused = nodes_.size() - 2 - used;
  MESSAGE("\nafter gc: idd nodes used:%u, unused:%u; list nodes free:%zu\n", used, unused,
          ulist::UList::getNrFreeNodes());
}

void Store::freeNode(std::uint32_t i) {
  nodes_.dropContents(i);
  nodes_.pushFree(i);
}

namespace {
std::vector<std::uint32_t> markQueue;
}  // namespace

void Store::markInto(std::vector<std::uint64_t>& bits, std::uint32_t root) {
  auto live = [&bits](std::uint32_t i) { return bits[i >> 6] >> (i & 63) & 1u; };
  if (live(root)) return;
  bits[root >> 6] |= std::uint64_t(1) << (root & 63);
  // Breadth first, so that many loads are under way at once: a node's
  // record is fetched when it is queued, its children once it leaves the
  // queue, and they are read kLag nodes later.
  constexpr std::uint32_t kLag = 8;
  std::uint32_t lag[kLag];
  std::uint32_t lagFrom = 0, lagNr = 0;
  std::vector<std::uint32_t>& queue = markQueue;
  queue.clear();
  queue.push_back(root);
  std::size_t next = 0;
  for (;;) {
    if (next < queue.size() && lagNr < kLag) {
      const std::uint32_t i = queue[next++];
      __builtin_prefetch(nodes_.children(i));
      lag[(lagFrom + lagNr++) % kLag] = i;
      continue;
    }
    if (lagNr == 0) break;
    const std::uint32_t i = lag[lagFrom];
    lagFrom = (lagFrom + 1) % kLag;
    --lagNr;
    const std::uint32_t* c = nodes_.children(i);
    for (std::uint32_t k = 0, n = nodes_.childNr(i); k < n; ++k) {
      const std::uint32_t x = c[k];
      if (live(x)) continue;
      bits[x >> 6] |= std::uint64_t(1) << (x & 63);
      __builtin_prefetch(nodes_.rec(x));
      queue.push_back(x);
    }
  }
}

void Store::reclaim() {
  const std::uint32_t high = nodes_.highWater();
  wordsNow();
  live_.assign((high + 63) / 64, 0);
  live_[0] |= 3u;  // the terminals
  refs_.forEachHeld([high](std::uint32_t i) {
    if (i < high && nodes_.childNr(i) != 0) markLive(i);
  });
  // Entries naming a node about to be freed go: its index will be reused.
  auto kept = [high](std::uint32_t i) { return i < high && live(i); };
  fire_->keepIf([&](const dd::FireOpEntry& e) { return kept(e.opKey >> 2) && kept(e.arg) && kept(e.result); });
  basic_->keepIf([&](const dd::BasicOpEntry& e) { return kept(e.opKey >> 2) && kept(e.arg) && kept(e.result); });
  unary_->keepIf([&](const dd::UnaryOpEntry& e) { return kept(e.opKey >> 2) && kept(e.result); });
  states_->keepIf([&](const dd::StatesOpEntry& e) { return kept(e.key); });
  cut_->keepIf([&](const dd::CutOpEntry& e) {
    return kept(e.opKey >> 2) && kept(e.arg) && kept(e.lim) && kept(e.result);
  });
  // The same sweep as gc's, so the free list ends ascending as after one.
  sweep([](std::uint32_t i) { return live(i); });
}

namespace {
std::vector<std::uint64_t> hiddenBits;
// A reclaim inside a closure is due once the nodes in use grew by a fifth
// of those kept, and at least by this many. While the nodes grown are
// mostly kept (the set grows: a reclaim would free next to nothing), the
// step doubles, up to kMaxInsideFifths fifths; the closure of each
// application starts again at one fifth.
constexpr std::uint32_t kInsideStep = 1u << 14, kMaxInsideFifths = 8;
std::uint32_t insideStepFloor = kInsideStep;
std::uint32_t insideFifths = 1;
std::uint32_t insideDueFrom(std::uint32_t used) {
  if (insideStepFloor == 0) return used;  // tests: at every node
  const std::uint64_t step = std::max<std::uint64_t>(std::uint64_t(used) * insideFifths / 5, insideStepFloor);
  const std::uint64_t at = std::uint64_t(used) + step;
  return at > ~0u ? ~0u : static_cast<std::uint32_t>(at);
}
}  // namespace

void Store::planInside(std::uint32_t used, std::size_t words) {
  insideAt_ = insideDueFrom(used);
  insideWordsAt_ = insideStepFloor == 0 ? words : words + words / 5;
  // Where the peak reached already is twice the most nodes a sweep kept
  // (garbage between operations that the caches hit), a reclaim below it
  // would not lower it and only cost hits: with room to spare, none is due
  // until the nodes in use pass it.
  if (insideStepFloor != 0 && peak_ / 2 >= keptMost && !shortOfRoom()) {
    insideAt_ = std::max(insideAt_, peak_);
    insideWordsAt_ = std::max(insideWordsAt_, wordsHigh);
  }
}

void Store::consumeBegin(std::uint32_t root, std::uint32_t refs, std::uint32_t firstId, std::uint32_t lastId) {
  consumeRoot_ = root;
  consumeRefs_ = refs;
  consumeFirstId_ = firstId;
  consumeLastId_ = lastId;
  consumeReclaimed_ = false;
  insideFifths = 1;
  keptSet_ = false;
  planInside(inUse_, wordsNow());
  frames_.clear();
}

bool Store::shortOfRoom() {
  return std::uint64_t(inUse_) * 2 >= nodes_.size() ||
         std::uint64_t(ulist::UList::pool().wordsInUse()) * 2 >= ulist::UList::pool().wordsAllowed();
}

bool Store::nearlyFull() {
  return std::uint64_t(inUse_) * 8 >= std::uint64_t(nodes_.size()) * 7 ||
         std::uint64_t(ulist::UList::pool().wordsInUse()) * 8 >= std::uint64_t(ulist::UList::pool().wordsAllowed()) * 7;
}

bool Store::consumeEnd() {
  const bool reclaimed = consumeReclaimed_;
  consumeRoot_ = 0;
  consumeReclaimed_ = false;
  insideAt_ = ~0u;
  insideWordsAt_ = ~std::size_t(0);
  frames_.clear();
  return reclaimed;
}

void Store::reclaimInside() {
  const std::uint32_t high = nodes_.highWater(), before = inUse_, from = keptBySweep;
  wordsNow();
  // What the closure keeps to its end is marked once: the marks of the
  // closures done stop at those of the reclaims before.
  const std::size_t bitWords = (high + 63) / 64;
  auto keepTo = [high](std::vector<std::uint64_t>& bits, std::uint32_t i) {
    if (i < high && nodes_.childNr(i) != 0) markInto(bits, i);
  };
  if (!keptSet_) {
    kept_.assign(bitWords, 0);
    kept_[0] |= 3u;  // the terminals
    refs_.forEachHeld([&](std::uint32_t i) {
      if (i != consumeRoot_ || refs_.count(i) > consumeRefs_) keepTo(kept_, i);
    });
    keptSet_ = true;
  } else {
    kept_.resize(bitWords, 0);
  }
  for (const Frame* f : frames_)
    for (std::uint32_t k = 0; k < f->done; ++k) keepTo(kept_, f->results[k]);
  live_.assign(kept_.begin(), kept_.end());
  auto keep = [&](std::uint32_t i) { keepTo(live_, i); };
  for (const Frame* f : frames_)
    for (std::uint32_t k = f->pendingFrom; k < f->n; ++k) keep(f->kids[k]);
  // Hidden nodes (those freed since go from the list) are kept, but no
  // cache entry may speak of them.
  std::size_t h = 0;
  for (std::uint32_t i : hiddenNodes_)
    if (i < high && nodes_.hidden(i)) hiddenNodes_[h++] = i;
  hiddenNodes_.resize(h);
  std::sort(hiddenNodes_.begin(), hiddenNodes_.end());
  hiddenNodes_.erase(std::unique(hiddenNodes_.begin(), hiddenNodes_.end()), hiddenNodes_.end());
  std::vector<std::uint64_t>& hid = hiddenBits;
  hid.assign(bitWords, 0);
  for (std::uint32_t i : hiddenNodes_) hid[i >> 6] |= std::uint64_t(1) << (i & 63);
  auto kept = [high, &hid](std::uint32_t i) { return i < high && live(i) && !(hid[i >> 6] >> (i & 63) & 1u); };
  // Closures in the cache of nodes kept: they are found again (what a
  // closure holds is closed, its own closure). In the same pass, entries
  // naming a node not kept go; those met before a node was kept by a later
  // closure too, and those naming a frame's node alone (below): they are
  // only lost hits.
  auto isLive = [high](std::uint32_t i) { return i < high && live(i); };
  fire_->keepIf([&](const dd::FireOpEntry& e) {
    if ((e.opKey & 3u) == dd::FireOpEntry::FIRE_FIXP && e.alId >= consumeFirstId_ && e.alId <= consumeLastId_ &&
        e.result < high && isLive(e.opKey >> 2) && !isLive(e.result))
      keep(e.result);
    return kept(e.opKey >> 2) && kept(e.arg) && kept(e.result);
  });
  // Last, the frames' nodes alone: marking them first would stop the
  // marks above at them, short of their children. A frame's node that
  // loses a child is hidden: it keeps its record and contents for the
  // descent, but no lookup may find it and no cache entry speaks of it.
  // From the deepest frame up, so that the child a frame is closing is
  // kept by then.
  for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
    const Frame* f = *it;
    if (f->node >= high) continue;
    if (!live(f->node))
      for (std::uint32_t k = 0; k < f->n; ++k)
        if (nodes_.childNr(f->kids[k]) != 0 && !live(f->kids[k])) {
          if (!nodes_.hidden(f->node)) hiddenNodes_.push_back(f->node);
          nodes_.hide(f->node);
          hid[f->node >> 6] |= std::uint64_t(1) << (f->node & 63);
          break;
        }
    live_[f->node >> 6] |= std::uint64_t(1) << (f->node & 63);
  }
  basic_->keepIf([&](const dd::BasicOpEntry& e) { return kept(e.opKey >> 2) && kept(e.arg) && kept(e.result); });
  unary_->keepIf([&](const dd::UnaryOpEntry& e) { return kept(e.opKey >> 2) && kept(e.result); });
  states_->keepIf([&](const dd::StatesOpEntry& e) { return kept(e.key); });
  cut_->keepIf([&](const dd::CutOpEntry& e) {
    return kept(e.opKey >> 2) && kept(e.arg) && kept(e.lim) && kept(e.result);
  });
  // The caches and the unique table stay as planned: the slots of the
  // nodes freed find records without contents (or reused, then right).
  const std::uint32_t used = sweep([](std::uint32_t i) { return live(i); }, false);
  consumeReclaimed_ = true;
  // Less than an eighth of the growth freed: the growth is the set's.
  const std::uint64_t grown = before > from ? before - from : 0;
  insideFifths = (std::uint64_t(before) - used) * 8 < grown ? std::min(insideFifths * 2, kMaxInsideFifths) : 1;
  planInside(used, ulist::UList::pool().wordsInUse());
}

void Store::setReclaimFloors(std::uint32_t low, std::uint32_t high) {
  floorLow = low;
  floorHigh = high;
  insideStepFloor = low == 0 ? 0 : kInsideStep;
  reclaimAt_ = std::min(reclaimAt_, low);
}

void Store::resetReclaimFloors() { setReclaimFloors(kFloorLow, kFloorHigh); }

void Store::limitCaches(std::uint32_t slotsPerNode) {
  std::uint64_t slots = 1;
  while (slots < std::uint64_t(slotsPerNode) * reclaimAt_) slots *= 2;
  fire_->limitSlots(slots);
  basic_->limitSlots(slots);
  unary_->limitSlots(slots);
  cut_->limitSlots(slots);
}

void Store::printStatistics(std::ostream& os) {
  os << aux::mkStr("totally nodes used: %llu (%.1e)\n", static_cast<unsigned long long>(ovNodeNr_),
                   static_cast<double>(ovNodeNr_));
  os << "number of garbage collections: " << gcNr_ << "\n";
  forEachCache([&os](const char* name, auto& cache) {
    os << name;
    if constexpr (std::is_same_v<std::decay_t<decltype(cache)>, dd::FireOpCache>) {
      // Firing cut to a limit is firing too.
      const std::uint64_t h = cache.hits() + cut_->hits(), m = cache.misses() + cut_->misses();
      os << "hits/miss/sum: " << h << " " << m << " " << (h + m) << "\n";
    } else {
      cache.outputStatistics(os);
    }
    cache.analyze(os);
  });
  analyseUniqueHash(os);
}

void Store::analyseUniqueHash(std::ostream& os) { unique_.analyse(nodes_, os); }

}  // namespace zevrin::idd
