// Direct-mapped operation caches of the diagram stores.
//
// Each cache has 2^bitNr slots; a lookup probes one slot, compares the
// stored operation code and keys, and counts a hit or a miss; a store
// overwrites the slot. An all-zero entry is empty: no real lookup matches
// it, because every operation answers its cases with operand 0 first.
// Node keys sit in bits 2-31 beside a 2-bit operation code, so node
// indices stay below 2^30.
//
// A large cache starts on small pages, so that a run that uses few of its
// entries stays small; after size/16 slot accesses it is busy: it is
// emptied once and takes huge pages from then on (its slots are read at
// random, and small pages would cost a TLB miss on almost every access).
//
// A cache that grows with its hits may grow apart for kinds of lookups
// whose hits come at different distances (lanes, see splitLanes): all
// lanes share the one table and its memory. Its misses are weighed too:
// a sample of their keys is kept as a table of all its slots would keep
// them (ghosts, see missed), and a miss that the sample finds again counts
// as the hit the wider table would give. A cache whose lookups come back
// only after more other keys than it has slots (a long walk repeated)
// hits nothing, yet grows until they are found.
//
// The caches of a store are named from one list (CacheKind, cacheNames);
// their statistics are printed by walking that list.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <ostream>
#include <type_traits>
#include <vector>

#include "modelchecker/core/auxi/zero_pages.hpp"
#include "modelchecker/core/longint/longint.hpp"

namespace zevrin::dd {

enum class CacheKind { fire, basic, unary, states };
inline constexpr CacheKind cacheKinds[] = {CacheKind::fire, CacheKind::basic, CacheKind::unary,
                                           CacheKind::states};
// Line prefixes of the statistics, in the order of CacheKind.
inline constexpr const char* cacheNames[] = {"fire ops cache: ", "basic ops cache: ",
                                             "unary ops cache: ", "state nr cache: "};

struct FireOpEntry {
  enum Op : std::uint32_t { FIRE = 0, FIRE_UNIO = 1, FIRE_FIXP = 2 };
  std::uint32_t opKey, arg, alId, result;
  static constexpr unsigned printedSize = 16;
  bool used() const { return opKey | arg | alId | result; }
};
// Firing cut to a limit (fire_cut.cpp): key s, arg the set united (0 for a
// closure), lim the limit. Not one of the printed kinds: its lookups are
// counted with the firing cache's.
struct CutOpEntry {
  enum Op : std::uint32_t { UNIO_CUT = 0, FIXP_CUT = 1 };
  std::uint32_t opKey, arg, lim, alId, result;
  static constexpr unsigned printedSize = 20;
  bool used() const { return opKey | arg | lim | alId | result; }
};
struct BasicOpEntry {
  enum Op : std::uint32_t { UNIO = 0, INTSEC = 1, DIFF = 2 };
  std::uint32_t opKey, arg, result;
  static constexpr unsigned printedSize = 12;
  bool used() const { return opKey | arg | result; }
};
struct UnaryOpEntry {
  std::uint32_t opKey, result;
  static constexpr unsigned printedSize = 8;
  bool used() const { return opKey | result; }
};
struct StatesOpEntry {
  std::uint32_t key = 0;
  aux::LongInt count;
  static constexpr unsigned printedSize = 32;
  bool used() const { return key != 0; }
};

// Slot functions (32-bit arithmetic with wrap-around, before the mask).
inline std::uint32_t hashPair(std::uint32_t op, std::uint32_t a, std::uint32_t b, std::uint32_t bitNr) {
  std::uint32_t s1 = bitNr / 2, s2 = bitNr / 4;
  std::uint32_t x = a ^ 0x55555555u;
  return (x << s1) + (x >> s1) + op + (b << s2) + (b >> s2);
}
// One mixing step over a start value: the firing and state count slots end
// with it, the ZBDD store's slots are it over their start values.
inline std::uint32_t mixHash(std::uint32_t x) {
  x += x >> 5;
  x ^= x << 4;
  x += x >> 17;
  x ^= x << 25;
  x += x >> 6;
  return x;
}
inline std::uint32_t hashFire(std::uint32_t op, std::uint32_t id, std::uint32_t s, std::uint32_t t) {
  // A key of one node takes the slot after that of the node before it: a
  // walk through nodes made one after another reads slots in order.
  if (op != 1) return s + id * 0x9E3779B1u + op * 0x7F4A7C15u;
  std::uint32_t h = s ^ (s << 16) ^ (t << 11);
  h = (id << 5) + op + h + (h >> 11);
  h ^= h << 3;
  return mixHash(h);
}
inline std::uint32_t hashCut(std::uint32_t op, std::uint32_t id, std::uint32_t s, std::uint32_t t, std::uint32_t l) {
  // Closures as in hashFire: nodes made one after another, slots in order
  // (the limit is mostly the same for a node: it stays out).
  if (op == 1) return s + id * 0x9E3779B1u + 0x7F4A7C15u;
  std::uint32_t h = s ^ (s << 16) ^ (t << 11) ^ (l * 0x9E3779B1u);
  h = (id << 5) + op + h + (h >> 11);
  h ^= h << 3;
  return mixHash(h);
}
inline std::uint32_t hashOne(std::uint32_t a) { return mixHash(a << 3); }

// Slot functions of the ZBDD store.
// Firing: node a under the action-list entry id.
inline std::uint32_t hashZFire(std::uint32_t a, std::uint32_t id) {
  std::uint32_t x = a ^ (a << 16);
  x += x >> 11;
  std::uint32_t t = x + (id << 5);
  t ^= t << 3;
  return mixHash(t);
}
// Change and the two subsets: node a, operation code.
inline std::uint32_t hashZUnary(std::uint32_t a, std::uint32_t op) { return mixHash(8u * a + 8u * op); }

inline std::uint32_t packKey(std::uint32_t op, std::uint32_t node) { return (node << 2) | op; }

template <class Entry>
class OpCache {
 public:
  // 2^b empty entries; throws std::bad_alloc when memory is refused.
  explicit OpCache(std::uint32_t b) : bitNr_(b), mask_((1u << b) - 1u), maskBits_(b) {
    for (Lane& l : lanes_) {
      l.mask = mask_;
      l.bits = b;
    }
    std::size_t n = std::size_t(1) << b;
    if constexpr (std::is_trivially_copyable_v<Entry>) {
      if (!pages_.allocate(n * sizeof(Entry), false)) throw std::bad_alloc();
      entries_ = static_cast<Entry*>(pages_.data());
      if (n * sizeof(Entry) >= aux::ZeroPages::hugeFrom) accessesLeft_ = n / 16;
    } else {
      // Entries are built in place when first used: untouched pages stay
      // unmapped.
      if (!pages_.allocate(n * sizeof(Entry), false)) throw std::bad_alloc();
      entries_ = static_cast<Entry*>(pages_.data());
      built_.assign((n + 63) / 64, 0);
    }
  }
  OpCache(const OpCache&) = delete;
  OpCache& operator=(const OpCache&) = delete;
  virtual ~OpCache() {
    if constexpr (!std::is_trivially_copyable_v<Entry>)
      for (std::size_t i = 0; i < size(); ++i)
        if (built(i)) entries_[i].~Entry();
  }

  std::size_t size() const { return std::size_t(1) << bitNr_; }
  // The bytes of the slots in use.
  std::size_t bytesInUse() const { return (std::size_t(mask_) + 1) * sizeof(Entry); }
  // A growing cache that shares its memory with another: it grows only
  // where mayGrow agrees to the bytes of the wider table (mayGrow may make
  // room first by narrowing the other).
  void shareWith(bool (*mayGrow)(std::size_t bytes)) { mayGrow_ = mayGrow; }
  // Slot h of a lane's lookup (its slots in use).
  Entry& slot(std::uint32_t h, unsigned lane = 0) {
    if (accessesLeft_ != 0 && --accessesLeft_ == 0) takeHugePages();
    h &= lanes_[lane].mask;
    Entry& e = entries_[h];
    if constexpr (!std::is_trivially_copyable_v<Entry>) {
      if (!built(h)) {
        new (&e) Entry();
        built_[h / 64] |= std::uint64_t(1) << (h % 64);
      }
    }
    return e;
  }
  // Where slot h lies, for a prefetch (nothing is counted or built).
  const Entry* address(std::uint32_t h, unsigned lane = 0) const { return &entries_[h & lanes_[lane].mask]; }
  // Count a lookup of a lane; in a growing cache they may move every
  // entry, so a lookup reads its entry first.
  void hit(unsigned lane = 0) {
    ++hits_;
    if (slotOf_ && !byLoad_) counted(lanes_[lane], lane, true);
  }
  void miss(unsigned lane = 0) {
    ++misses_;
    if (slotOf_ && !byLoad_) counted(lanes_[lane], lane, false);
  }
  // A miss of a growing cache, with its slot hash before the mask (it
  // stands for the key). One key in kGhostSample is sampled, by a digest
  // of that hash: the ghosts keep the sampled keys missed as a
  // direct-mapped table of all the cache's slots would (their share of
  // its slots, each the last key missed there), so a sampled miss found
  // among them is a hit that table would give; the window counts it for
  // the kGhostSample misses it stands for.
  void missed(std::uint32_t hash, unsigned lane = 0) {
    ++misses_;
    if (!slotOf_ || byLoad_) return;
    Lane& l = lanes_[lane];
    bool ghost = false;
    // A lane at its limit grows no more: its ghosts are not kept.
    if (l.mask < limit_) {
      const std::uint32_t k = hash * 0x9E3779B1u;
      if (k >> (32 - kGhostBits) == 0) ghost = ghostSeen(k);
    }
    counted(l, lane, false, ghost);
  }
  std::uint64_t hits() const { return hits_; }
  std::uint64_t misses() const { return misses_; }

  // Empties every entry (state counts keep their memory); counters stay.
  void clear() {
    forgetGhosts();
    if constexpr (std::is_trivially_copyable_v<Entry>) {
      pages_.clear();
    } else {
      for (std::size_t i = 0; i < size(); ++i)
        if (built(i)) entries_[i].key = 0;
    }
  }

  // Calls f on every entry in use.
  template <class F>
  void forEachUsed(F f) const {
    const std::size_t n = slotOf_ ? std::size_t(mask_) + 1 : size();
    for (std::size_t i = 0; i < n; ++i)
      if (built(i) && entries_[i].used()) f(entries_[i]);
  }

  // Empties every entry that keep() refuses (for a state count: whose key
  // it refuses); the others stay valid. Counters stay.
  template <class Keep>
  void keepIf(Keep keep) {
    // (The ghosts stay: one of a node freed now and made again later only
    // weighs in for growing once.)
    // Slots past those in use are empty.
    const std::size_t n = slotOf_ ? std::size_t(mask_) + 1 : size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!built(i)) continue;
      Entry& e = entries_[i];
      if constexpr (std::is_trivially_copyable_v<Entry>) {
        if (e.used() && !keep(e)) e = Entry{};
      } else {
        if (e.key != 0 && !keep(e)) e.key = 0;
      }
    }
  }

  // A growing cache uses at most this many of its slots from now on (a
  // power of two; not below the slots it started with): entries of slots
  // beyond go to their slot under the narrower mask, or are lost when it
  // is taken. The store keeps its caches in proportion to its nodes, so
  // that emptying the entries about freed nodes costs as little as the
  // collection itself.
  void limitSlots(std::uint64_t slots) {
    if constexpr (std::is_trivially_copyable_v<Entry>) {
      if (startSlots_ == 0) return;  // not a growing cache
      const std::uint64_t all = std::uint64_t(1) << bitNr_;
      if (slots > all) slots = all;
      if (slots < startSlots_) slots = startSlots_;
      limit_ = static_cast<std::uint32_t>(slots - 1);
      if (mask_ > limit_) shrink();
    }
  }

  // "hits/miss/sum: h m h+m\n"
  void outputStatistics(std::ostream& os) const {
    os << "hits/miss/sum: " << hits_ << " " << misses_ << " " << (hits_ + misses_) << "\n";
  }
  // "used/not used/entry size/cache size: u n size MB\n"
  void analyze(std::ostream& os) const {
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < size(); ++i) used += built(i) && entries_[i].used() ? 1 : 0;
    os << "used/not used/entry size/cache size: " << used << " " << (size() - used) << " "
       << Entry::printedSize << " " << sizeMB() << "MB\n";
  }

 protected:
  std::uint32_t bitNr() const { return bitNr_; }
  // log2 of the slots in use: a slot function that depends on the size of
  // the table is computed for the slots in use (a pair hash shifted for
  // all of them would leave most of the low bits of its operands out).
  std::uint32_t bitsInUse(unsigned lane = 0) const { return lanes_[lane].bits; }

  // A growing cache uses 2^startBits of its slots at first and doubles
  // them, up to all, while at least a tenth of the lookups since the last
  // check hit (checked once per lookup per slot in use): a cache that
  // rarely helps stays small. slotOf gives an entry's slot before the
  // mask, for a cache of 2^bits slots; growing moves each entry to its
  // slot under the wider mask. Its pages are huge pages once the slots in
  // use fill a few MB.
  void growFrom(std::uint32_t startBits, std::uint32_t (*slotOf)(const Entry& e, std::uint32_t bitNr)) {
    static_assert(std::is_trivially_copyable_v<Entry>);
    if (startBits >= bitNr_) return;
    slotOf_ = slotOf;
    mask_ = (1u << startBits) - 1u;
    maskBits_ = startBits;
    for (Lane& l : lanes_) {
      l.mask = mask_;
      l.bits = startBits;
    }
    startSlots_ = std::uint64_t(1) << startBits;
    limit_ = (1u << bitNr_) - 1u;
    accessesLeft_ = 0;
  }

  // A cache of entries that must not be lost (state counts: a lost one is
  // counted again, with all below it) grows by load instead: from
  // 2^startBits slots it doubles, up to all, whenever the stores since the
  // last growth reach half the slots in use. A store calls stored() after
  // writing its entry.
  void growByLoadFrom(std::uint32_t startBits, std::uint32_t (*slotOf)(const Entry& e, std::uint32_t bitNr)) {
    if (startBits >= bitNr_) return;
    slotOf_ = slotOf;
    byLoad_ = true;
    mask_ = (1u << startBits) - 1u;
    maskBits_ = startBits;
    lanes_[0].mask = mask_;
    lanes_[0].bits = startBits;
  }

  // After growFrom: the lookups of lane 1 (laneOf of an entry: 0 or 1)
  // use 2^startBits slots at first (not more than all) and grow them on
  // their own, while at least one of every lookupsPerHit of them hits;
  // those of lane 0 keep one in ten. Each lane's entries lie in its slots
  // in use; the lanes share the slots of the narrower one.
  void splitLanes(unsigned (*laneOf)(const Entry& e), std::uint32_t startBits, std::uint32_t lookupsPerHit) {
    if (!slotOf_ || byLoad_) return;
    laneOf_ = laneOf;
    Lane& l = lanes_[1];
    l.lookupsPerHit = lookupsPerHit;
    if (startBits > bitNr_) startBits = bitNr_;
    if (startBits <= l.bits) return;
    l.mask = (1u << startBits) - 1u;
    l.bits = startBits;
    if (l.mask > mask_) {
      mask_ = l.mask;
      maskBits_ = startBits;
    }
  }
  void stored() {
    if (slotOf_ && ++window_ * 2 > mask_ + 1u && mask_ != (1u << bitNr_) - 1u) {
      growAtLoad();
      window_ = 0;
    }
  }

 private:
  std::uint64_t sizeMB() const {
    std::uint64_t n = std::uint64_t(1) << bitNr_;
    switch (Entry::printedSize) {
      case 16: return n >> 16;
      case 12: return (n * 3) >> 18;
      case 8: return n >> 17;
      default: return n >> 15;
    }
  }
  bool built(std::size_t i) const {
    if constexpr (std::is_trivially_copyable_v<Entry>) return true;
    return built_[i / 64] >> (i % 64) & 1u;
  }
 private:
  void growAtLoad() {
    if constexpr (!std::is_trivially_copyable_v<Entry>) {
      const std::uint32_t wider = mask_ * 2 + 1;
      for (std::uint32_t i = 0; i <= mask_; ++i) {
        if (!built(i) || entries_[i].key == 0) continue;
        Entry& e = entries_[i];
        const std::uint32_t h = slotOf_(e, bitNr_) & wider;
        if (h == i) continue;
        if (!built(h)) {
          new (&entries_[h]) Entry();
          built_[h / 64] |= std::uint64_t(1) << (h % 64);
        }
        entries_[h].key = e.key;
        entries_[h].count = e.count;
        e.key = 0;
      }
      mask_ = wider;
      ++maskBits_;
      lanes_[0].mask = mask_;
      lanes_[0].bits = maskBits_;
    }
  }
  // The slots one kind of lookups uses, and its lookups and hits since
  // its last check.
  struct Lane {
    std::uint32_t mask = 0, bits = 0;  // mask + 1 = 2^bits
    std::uint32_t window = 0, windowHits = 0, windowGhosts = 0;
    std::uint32_t lookupsPerHit = 10;  // grows while one lookup in this many hits
  };
  void counted(Lane& l, unsigned lane, bool hit, bool ghost = false) {
    l.windowHits += hit;
    l.windowGhosts += ghost;
    if (++l.window <= l.mask) return;
    windowEnds(l, lane);
  }
  // A lane grows while enough of its lookups hit, or would hit in a table
  // of all the slots (its ghosts' share).
  __attribute__((noinline)) void windowEnds(Lane& l, unsigned lane) {
    const std::uint64_t found = std::uint64_t(l.windowHits) + std::uint64_t(l.windowGhosts) * kGhostSample;
    if (found * l.lookupsPerHit >= l.window && l.mask < limit_) grow(lane);
    l.window = l.windowHits = l.windowGhosts = 0;
  }
  // Whether the sampled key of digest k is the last one missed at its
  // ghost slot; it is from now on.
  __attribute__((noinline)) bool ghostSeen(std::uint32_t k) {
    if (ghosts_.empty()) ghosts_.assign(std::size_t(1) << (bitNr_ > kGhostBits ? bitNr_ - kGhostBits : 0), 0);
    std::uint32_t& g = ghosts_[k & (ghosts_.size() - 1)];
    const std::uint32_t mark = k | 1u;  // 0: no key
    const bool seen = g == mark;
    g = mark;
    return seen;
  }
  void forgetGhosts() { std::fill(ghosts_.begin(), ghosts_.end(), 0u); }
  bool inLane(const Entry& e, unsigned lane) const { return (laneOf_ ? laneOf_(e) : 0) == lane; }
  // Every entry of a lane goes to its slot under the mask `to` (where two
  // meet, the one placed first stays). An entry whose slot is free moves
  // there at once; only those whose slot is taken wait aside until the
  // pass is over. A slot function that does not depend on the size moves
  // every entry at once when the cache grows (to its slot or to the one
  // the mask's new bit adds), so growing needs no memory beside it.
  void replace(unsigned lane, std::uint32_t to) {
    if constexpr (std::is_trivially_copyable_v<Entry>) {
      const std::uint32_t bits = static_cast<std::uint32_t>(__builtin_popcount(to));
      moved_.clear();
      for (std::uint32_t i = 0; i <= lanes_[lane].mask; ++i) {
        Entry& e = entries_[i];
        if (!e.used() || !inLane(e, lane)) continue;
        const std::uint32_t j = slotOf_(e, bits) & to;
        if (j == i) continue;
        if (!entries_[j].used())
          entries_[j] = e;
        else
          moved_.push_back(e);
        e = Entry{};
      }
      for (const Entry& e : moved_) {
        Entry& at = entries_[slotOf_(e, bits) & to];
        if (!at.used()) at = e;
      }
      moved_.clear();
      moved_.shrink_to_fit();
    }
  }
  void grow(unsigned lane) {
    if constexpr (std::is_trivially_copyable_v<Entry>) {
      Lane& l = lanes_[lane];
      const std::uint32_t wider = l.mask * 2 + 1;
      if (wider > mask_) {
        if (mayGrow_ && !mayGrow_((std::size_t(wider) + 1) * sizeof(Entry))) return;
        pages_.inUse((std::size_t(wider) + 1) * sizeof(Entry));
      }
      replace(lane, wider);
      l.mask = wider;
      ++l.bits;
      if (wider > mask_) {
        mask_ = wider;
        maskBits_ = l.bits;
      }
    }
  }
  void shrink() {
    if constexpr (std::is_trivially_copyable_v<Entry>) {
      for (unsigned lane = 0; lane < kLanes; ++lane) {
        Lane& l = lanes_[lane];
        if (l.mask <= limit_) continue;
        replace(lane, limit_);
        l.mask = limit_;
        l.bits = static_cast<std::uint32_t>(__builtin_popcount(limit_));
        l.window = l.windowHits = 0;
      }
      // The slots given up hold nothing now: their pages go back.
      pages_.clearFrom((std::size_t(limit_) + 1) * sizeof(Entry));
      mask_ = limit_;
      maskBits_ = static_cast<std::uint32_t>(__builtin_popcount(mask_));
    }
  }
  void takeHugePages() {
    pages_.clear();
    pages_.adviseHugePages();
  }
  // One key in 2^kGhostBits is sampled for the ghosts.
  static constexpr std::uint32_t kGhostBits = 6, kGhostSample = 1u << kGhostBits;
  std::uint32_t bitNr_;
  std::uint32_t mask_;      // the slots in use (of the widest lane)
  std::uint32_t maskBits_;  // log2(mask_ + 1)
  static constexpr unsigned kLanes = 2;
  Lane lanes_[kLanes];
  unsigned (*laneOf_)(const Entry&) = nullptr;  // null: one lane
  bool (*mayGrow_)(std::size_t) = nullptr;       // null: grows on its own
  std::size_t accessesLeft_ = 0;  // slot accesses until huge pages, 0: none
  std::vector<std::uint64_t> built_;  // entries built in place, by bit
  std::uint64_t hits_ = 0, misses_ = 0;
  // Growing caches: the slot function; growing by load, the stores since
  // the last growth.
  std::uint32_t (*slotOf_)(const Entry&, std::uint32_t) = nullptr;
  std::uint32_t window_ = 0;
  std::uint64_t startSlots_ = 0;  // growing by hits: the slots at first
  std::uint32_t limit_ = 0;       // the largest mask allowed
  bool byLoad_ = false;
  std::vector<Entry> moved_;  // entries changing slot in replace
  std::vector<std::uint32_t> ghosts_;  // sampled keys missed (made at the first)
  Entry* entries_ = nullptr;
  aux::ZeroPages pages_;
};

// The IDD store's caches grow from this many bits (see growFrom).
inline constexpr std::uint32_t growingCacheStartBits = 12;

class FireOpCache : public OpCache<FireOpEntry> {
 public:
  // Images and unions with successors (FIRE, FIRE_UNIO) grow their slots
  // apart from closures: from 2^16 slots (1 MB), while a fifth of them
  // hit. They are met again mostly within the image being built (a
  // union's second operand is the set folded so far over the transitions,
  // or a closure's round), so beyond that a larger table finds hardly
  // more, and its lookups each cost a memory access. A closure is found
  // again much later, in later rounds of a saturation, and gains from
  // every doubling.
  explicit FireOpCache(std::uint32_t b) : OpCache(b) {
    growFrom(growingCacheStartBits, [](const FireOpEntry& e, std::uint32_t) {
      return hashFire(e.opKey & 3u, e.alId, e.opKey >> 2, e.arg);
    });
    splitLanes([](const FireOpEntry& e) { return laneOf(static_cast<FireOpEntry::Op>(e.opKey & 3u)); }, 16, 5);
  }
  // A hit gives the stored result (INFTY means: compute anew).
  bool lookup(FireOpEntry::Op op, std::uint32_t id, std::uint32_t s, std::uint32_t t, std::uint32_t& r) {
    const unsigned lane = laneOf(op);
    const std::uint32_t h = hashFire(op, id, s, t);
    const FireOpEntry& e = slot(h, lane);
    if (e.opKey == packKey(op, s) && e.arg == t && e.alId == id) {
      r = e.result;
      hit(lane);
      return true;
    }
    missed(h, lane);
    return false;
  }
  // Starts loading the slot of a lookup to come.
  void prefetch(FireOpEntry::Op op, std::uint32_t id, std::uint32_t s, std::uint32_t t) {
    __builtin_prefetch(address(hashFire(op, id, s, t), laneOf(op)));
  }
  void save(FireOpEntry::Op op, std::uint32_t id, std::uint32_t s, std::uint32_t t, std::uint32_t r) {
    slot(hashFire(op, id, s, t), laneOf(op)) = FireOpEntry{packKey(op, s), t, id, r};
  }

 private:
  static unsigned laneOf(FireOpEntry::Op op) { return op == FireOpEntry::FIRE_FIXP ? 0 : 1; }
};

class CutOpCache : public OpCache<CutOpEntry> {
 public:
  explicit CutOpCache(std::uint32_t b) : OpCache(b) {
    growFrom(growingCacheStartBits, [](const CutOpEntry& e, std::uint32_t) {
      return hashCut(e.opKey & 3u, e.alId, e.opKey >> 2, e.arg, e.lim);
    });
  }
  // A hit gives the stored result (INFTY means: compute anew).
  bool lookup(CutOpEntry::Op op, std::uint32_t id, std::uint32_t s, std::uint32_t t, std::uint32_t l,
              std::uint32_t& r) {
    const std::uint32_t h = hashCut(op, id, s, t, l);
    const CutOpEntry& e = slot(h);
    if (e.opKey == packKey(op, s) && e.arg == t && e.lim == l && e.alId == id) {
      r = e.result;
      hit();
      return true;
    }
    missed(h);
    return false;
  }
  // Starts loading the slot of a lookup to come.
  void prefetch(CutOpEntry::Op op, std::uint32_t id, std::uint32_t s, std::uint32_t t, std::uint32_t l) {
    __builtin_prefetch(address(hashCut(op, id, s, t, l)));
  }
  void save(CutOpEntry::Op op, std::uint32_t id, std::uint32_t s, std::uint32_t t, std::uint32_t l, std::uint32_t r) {
    slot(hashCut(op, id, s, t, l)) = CutOpEntry{packKey(op, s), t, l, id, r};
  }
};

class BasicOpCache : public OpCache<BasicOpEntry> {
 public:
  explicit BasicOpCache(std::uint32_t b) : OpCache(b) {
    growFrom(growingCacheStartBits, [](const BasicOpEntry& e, std::uint32_t bitNr) {
      return hashPair(e.opKey & 3u, e.opKey >> 2, e.arg, bitNr);
    });
  }
  bool lookup(BasicOpEntry::Op op, std::uint32_t a, std::uint32_t b, std::uint32_t& r) {
    const std::uint32_t h = hashPair(op, a, b, bitsInUse());
    const BasicOpEntry& e = slot(h);
    if (e.opKey == packKey(op, a) && e.arg == b) {
      r = e.result;
      hit();
      return true;
    }
    missed(h);
    return false;
  }
  void save(BasicOpEntry::Op op, std::uint32_t a, std::uint32_t b, std::uint32_t r) {
    slot(hashPair(op, a, b, bitsInUse())) = BasicOpEntry{packKey(op, a), b, r};
  }
};

class UnaryOpCache : public OpCache<UnaryOpEntry> {
 public:
  explicit UnaryOpCache(std::uint32_t b) : OpCache(b) {
    growFrom(growingCacheStartBits, [](const UnaryOpEntry& e, std::uint32_t) { return hashOne(e.opKey >> 2); });
  }
  bool lookup(std::uint32_t a, std::uint32_t& r) {
    const std::uint32_t h = hashOne(a);
    const UnaryOpEntry& e = slot(h);
    if (e.opKey == packKey(0, a)) {
      r = e.result;
      hit();
      return true;
    }
    missed(h);
    return false;
  }
  void save(std::uint32_t a, std::uint32_t r) { slot(hashOne(a)) = UnaryOpEntry{packKey(0, a), r}; }
};

class StatesOpCache : public OpCache<StatesOpEntry> {
 public:
  explicit StatesOpCache(std::uint32_t b) : OpCache(b) {
    growByLoadFrom(12, [](const StatesOpEntry& e, std::uint32_t) { return hashOne(e.key); });
  }
  // The stored count of node a, or null (counted as a miss).
  const aux::LongInt* lookup(std::uint32_t a) {
    StatesOpEntry& e = slot(hashOne(a));
    if (e.key == a) {
      hit();
      return &e.count;
    }
    miss();
    return nullptr;
  }
  void save(std::uint32_t a, const aux::LongInt& c) {
    StatesOpEntry& e = slot(hashOne(a));
    e.key = a;
    e.count = c;
    stored();
  }
};

}  // namespace zevrin::dd
