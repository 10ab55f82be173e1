#define ZV_SRC "idd/idd"
#include "modelchecker/core/idd/store.hpp"

#include <algorithm>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/auxi/text.hpp"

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
std::uint64_t Store::gcNr_ = 0;
std::uint64_t Store::ovNodeNr_ = 0;
std::uint32_t Store::inUse_ = 0;
std::uint32_t Store::peak_ = 0;
namespace {
// Garbage is reclaimed between operations once this many nodes are in use,
// and again whenever the nodes in use reach twice what survived the last
// reclaim: its cost stays in proportion to the nodes built meanwhile.
constexpr std::uint32_t kReclaimFrom = 1u << 19;
}  // namespace
std::uint32_t Store::reclaimAt_ = kReclaimFrom;
std::vector<std::uint64_t> Store::live_;
ExtRefs Store::refs_;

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
    if (!nodes_.allocate(p.nodeNr + 2, varNr_) || !unique_.allocate(p.uniqueHBitNr)) throw std::bad_alloc();
    fire_ = std::make_unique<dd::FireOpCache>(p.fireCacheBitNr);
    basic_ = std::make_unique<dd::BasicOpCache>(p.basicCacheBitNr);
    unary_ = std::make_unique<dd::UnaryOpCache>(p.unaryCacheBitNr);
    states_ = std::make_unique<dd::StatesOpCache>(p.statesCacheBitNr);
  } catch (const std::bad_alloc&) {
    done();
    throw exc::Exc(ZV_POS, "Out of memory");
  }
  inUse_ = 0;
  reclaimAt_ = kReclaimFrom;
}

void Store::done() {
  if (!inited_) return;
  inited_ = false;
  dict_ = nullptr;
  varNr_ = 0;
  nodes_.release();
  unique_.release();
  fire_.reset();
  basic_.reset();
  unary_.reset();
  states_.reset();
  inUse_ = 0;
}

namespace {
std::uint32_t contentHash(const ulist::UList& l) {
  std::uint32_t h = 0x811c9dc5u;
  for (ulist::ULItor e = l.begin(); e; e = e->next) h = (h ^ e->val) * 0x01000193u;
  return h;
}
}  // namespace

std::uint32_t Store::insert(std::uint32_t level, const ulist::UList& children, const ulist::UList& bounds) {
  try {
    ulist::UList c = children;
    ulist::UList b = bounds;
    // Lists already in normal form are looked up as they are: changing a
    // shared list would copy it first.
    bool normal = b.empty() || b.front() != 0;
    for (ulist::ULItor e = c.begin(); normal && e && e->next; e = e->next) normal = e->val != e->next->val;
    if (!normal) {
      // 1. Drop empty leading intervals.
      while (!b.empty() && b.front() == 0) {
        b.delFirst();
        c.delFirst();
      }
      // 2. Merge equal neighbours with the bound between them.
      ulist::ULItor ci = c.begin();
      ulist::ULItor bprev = nullptr;
      while (ci && ci->next) {
        if (ci->val == ci->next->val) {
          c.delNext(ci);
          if (bprev)
            b.delNext(bprev);
          else
            b.delFirst();
        } else {
          ci = ci->next;
          bprev = bprev ? bprev->next : b.begin();
        }
      }
    }
    // 3. One child left: no node.
    if (c.length() == 1) return c.front();
    // 4. Look the node up in its chain.
    const std::uint32_t bucket = unique_.hashNode(level, c, b);
    const std::uint32_t ch = contentHash(c), bh = contentHash(b);
    for (std::uint32_t i = unique_.head(bucket); i != 0; i = nodes_.hashNext(i)) {
      const NodeMeta& m = nodes_.meta(i);
      // Same order as a plain walk (level, children, bounds); a comparison
      // that would succeed always runs, as it lets equal lists share.
      if (m.level != level || m.childHash != ch) continue;
      NodeLists& l = nodes_.lists(i);
      if (!(l.children == c)) continue;
      if (m.boundHash == bh && l.bounds == b) return i;
    }
    // 5. Make it.
    return make(level, c, b, ch, bh, bucket);
  } catch (const exc::NoFreeDDNodesExc&) {
    throw;
  } catch (...) {
    throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  }
}

std::uint32_t Store::insert(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                            const ulist::UList& bounds) {
  bool normal = n > 0 && (bounds.empty() || bounds.front() != 0);
  for (std::uint32_t k = 0; normal && k + 1 < n; ++k) normal = children[k] != children[k + 1];
  if (!normal) {
    // Rare: normalised on lists as they come.
    try {
      ulist::UList c;
      for (std::uint32_t k = 0; k < n; ++k) c.append(children[k]);
      return insert(level, c, bounds);
    } catch (const exc::NoFreeDDNodesExc&) {
      throw;
    } catch (...) {
      throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
    }
  }
  if (n == 1) return children[0];
  try {
    ulist::UList b = bounds;
    const std::uint32_t bucket = unique_.hashValues(level, children[0], children[1], n, b.length(), b.back());
    std::uint32_t ch = 0x811c9dc5u;
    for (std::uint32_t k = 0; k < n; ++k) ch = (ch ^ children[k]) * 0x01000193u;
    const std::uint32_t bh = contentHash(b);
    std::uint32_t sharer = 0;  // a node with the same children, whose list the new node shares
    for (std::uint32_t i = unique_.head(bucket); i != 0; i = nodes_.hashNext(i)) {
      const NodeMeta& m = nodes_.meta(i);
      if (m.level != level || m.childHash != ch) continue;
      NodeLists& l = nodes_.lists(i);
      if (l.children.length() != n) continue;
      std::uint32_t k = 0;
      for (ulist::ULItor e = l.children.begin(); e && e->val == children[k]; e = e->next) ++k;
      if (k != n) continue;
      if (sharer == 0) sharer = i;
      if (m.boundHash == bh && l.bounds == b) return i;
    }
    ulist::UList c;
    if (sharer != 0) {
      c = nodes_.lists(sharer).children;
    } else {
      for (std::uint32_t k = 0; k < n; ++k) c.append(children[k]);
    }
    return make(level, c, b, ch, bh, bucket);
  } catch (const exc::NoFreeDDNodesExc&) {
    throw;
  } catch (...) {
    throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  }
}

std::uint32_t Store::insert(std::uint32_t level, const std::uint32_t* children, std::uint32_t n,
                            const std::uint32_t* bounds, std::uint32_t nb) {
  bool normal = n >= 2 && nb + 1 == n && bounds[0] != 0;
  for (std::uint32_t k = 0; normal && k + 1 < n; ++k) normal = children[k] != children[k + 1];
  if (!normal) {
    // Rare: normalised on lists as they come.
    try {
      ulist::UList b;
      for (std::uint32_t k = 0; k < nb; ++k) b.append(bounds[k]);
      return insert(level, children, n, b);
    } catch (const exc::NoFreeDDNodesExc&) {
      throw;
    } catch (...) {
      throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
    }
  }
  try {
    const std::uint32_t bucket = unique_.hashValues(level, children[0], children[1], n, nb, bounds[nb - 1]);
    std::uint32_t ch = 0x811c9dc5u, bh = 0x811c9dc5u;
    for (std::uint32_t k = 0; k < n; ++k) ch = (ch ^ children[k]) * 0x01000193u;
    for (std::uint32_t k = 0; k < nb; ++k) bh = (bh ^ bounds[k]) * 0x01000193u;
    auto sameValues = [](const ulist::UList& l, const std::uint32_t* v, std::uint32_t len) {
      if (l.length() != len) return false;
      std::uint32_t k = 0;
      for (ulist::ULItor e = l.begin(); e && e->val == v[k]; e = e->next) ++k;
      return k == len;
    };
    std::uint32_t sharer = 0;  // a node with the same children, whose list the new node shares
    for (std::uint32_t i = unique_.head(bucket); i != 0; i = nodes_.hashNext(i)) {
      const NodeMeta& m = nodes_.meta(i);
      if (m.level != level || m.childHash != ch) continue;
      NodeLists& l = nodes_.lists(i);
      if (!sameValues(l.children, children, n)) continue;
      if (sharer == 0) sharer = i;
      if (m.boundHash == bh && sameValues(l.bounds, bounds, nb)) return i;
    }
    ulist::UList c, b;
    if (sharer != 0) {
      c = nodes_.lists(sharer).children;
    } else {
      for (std::uint32_t k = 0; k < n; ++k) c.append(children[k]);
    }
    for (std::uint32_t k = 0; k < nb; ++k) b.append(bounds[k]);
    return make(level, c, b, ch, bh, bucket);
  } catch (const exc::NoFreeDDNodesExc&) {
    throw;
  } catch (...) {
    throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  }
}

std::uint32_t Store::make(std::uint32_t level, const ulist::UList& c, const ulist::UList& b, std::uint32_t ch,
                          std::uint32_t bh, std::uint32_t bucket) {
  std::uint32_t i = nodes_.take();
  if (i == 0) throw exc::NoFreeDDNodesExc(ZV_POS, "No free nodes");
  NodeMeta& m = nodes_.meta(i);
  m.level = level;
  m.word = 0;
  m.childHash = ch;
  m.boundHash = bh;
  NodeLists& l = nodes_.lists(i);
  l.children = c;
  l.bounds = b;
  ++ovNodeNr_;
  if (++inUse_ > peak_) peak_ = inUse_;
  unique_.push(nodes_, bucket, i);
  unique_.fit(nodes_, inUse_);
  return i;
}

void Store::decRef(std::uint32_t i) {
  if (!refs_.dec(i)) throw exc::Exc(ZV_POS, "Error in external idds references");
}

void Store::mark(std::uint32_t i) {
  if (nodes_.marked(i)) return;
  nodes_.setMark(i);
  for (ulist::ULItor c = nodes_.lists(i).children.begin(); c; c = c->next) mark(c->val);
}

void Store::unMark(std::uint32_t i) {
  if (i < 2 || !nodes_.marked(i)) return;
  nodes_.clearMark(i);
  for (ulist::ULItor c = nodes_.lists(i).children.begin(); c; c = c->next)
    if (nodes_.marked(c->val)) unMark(c->val);
}

template <class Keep>
std::uint32_t Store::sweep(Keep keep) {
  nodes_.resetFreeList();
  std::uint32_t used = 0;
  for (std::uint32_t i = nodes_.highWater(); i-- > 2;) {
    NodeLists& l = nodes_.lists(i);
    if (!keep(i)) {
      l.children.clear();
      l.bounds.clear();
      nodes_.pushFree(i);
    } else {
      unique_.push(nodes_, unique_.hashNode(nodes_.level(i), l.children, l.bounds), i);
      ++used;
    }
  }
  inUse_ = used;
  return used;
}

void Store::gc() {
  ++gcNr_;
  MESSAGE("\nbefore gc: list nodes free: %zu\n", ulist::UList::getNrFreeNodes());
  refs_.forEachHeld([](std::uint32_t i) {
    // Stale handles from an earlier store may name free nodes.
    if (i < nodes_.highWater() && !nodes_.lists(i).children.empty()) mark(i);
  });
  unique_.clear();
  forEachCache([](const char*, auto& cache) { cache.clear(); });
  const std::uint32_t used = sweep([](std::uint32_t i) {
    if (!nodes_.marked(i)) return false;
    nodes_.clearMark(i);
    return true;
  });
  const std::uint32_t unused = nodes_.size() - 2 - used;
  MESSAGE("\nafter gc: idd nodes used:%u, unused:%u; list nodes free:%zu\n", used, unused,
          ulist::UList::getNrFreeNodes());
}

void Store::markLive(std::uint32_t i) {
  if (live(i)) return;
  live_[i >> 6] |= std::uint64_t(1) << (i & 63);
  for (ulist::ULItor c = nodes_.lists(i).children.begin(); c; c = c->next) markLive(c->val);
}

void Store::reclaim() {
  const std::uint32_t high = nodes_.highWater();
  live_.assign((high + 63) / 64, 0);
  live_[0] |= 3u;  // the terminals
  refs_.forEachHeld([high](std::uint32_t i) {
    if (i < high && !nodes_.lists(i).children.empty()) markLive(i);
  });
  // Entries naming a node about to be freed go: its index will be reused.
  auto kept = [high](std::uint32_t i) { return i < high && live(i); };
  fire_->keepIf([&](const dd::FireOpEntry& e) { return kept(e.opKey >> 2) && kept(e.arg) && kept(e.result); });
  basic_->keepIf([&](const dd::BasicOpEntry& e) { return kept(e.opKey >> 2) && kept(e.arg) && kept(e.result); });
  unary_->keepIf([&](const dd::UnaryOpEntry& e) { return kept(e.opKey >> 2) && kept(e.result); });
  states_->keepIf([&](const dd::StatesOpEntry& e) { return kept(e.key); });
  // The same sweep as gc's, so the free list ends ascending as after one.
  unique_.wipe();
  const std::uint32_t used = sweep([](std::uint32_t i) { return live(i); });
  reclaimAt_ = std::max(kReclaimFrom, 2 * used);
}

void Store::printStatistics(std::ostream& os) {
  os << aux::mkStr("totally nodes used: %llu (%.1e)\n", static_cast<unsigned long long>(ovNodeNr_),
                   static_cast<double>(ovNodeNr_));
  os << "number of garbage collections: " << gcNr_ << "\n";
  forEachCache([&os](const char* name, auto& cache) {
    os << name;
    cache.outputStatistics(os);
    cache.analyze(os);
  });
  analyseUniqueHash(os);
}

void Store::analyseUniqueHash(std::ostream& os) { unique_.analyse(nodes_, os); }

}  // namespace zevrin::idd
