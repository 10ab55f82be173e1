#define ZV_SRC "zbdd/dead_states"
// The members of a family that enable no transition, in one descent.
//
// A transition enables a marking when every place of its list holds what
// the list asks (marked, or unmarked). A ZBDD leaves the variables above a
// node unconstrained only by nodes for each of them, so the markings that
// enable one transition, as a family, hold a node for every variable above
// its first one; a family grown transition by transition is rebuilt there
// once per transition. Instead the descent carries, along each path, the
// transitions whose lists have begun to match (the state): a list whose
// every entry matched leaves nothing below, one that failed is dropped.
// The state only depends on the path through its lists' variables, so
// results are kept per node and state.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"

namespace zevrin::ptnet_zbdd {

namespace {

struct Entry {
  std::uint32_t var;
  bool marked;  // what the list asks of the variable
};

// (list, next entry), by list.
using State = std::vector<std::uint64_t>;

struct StateHash {
  std::size_t operator()(const State& s) const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t x : s) h = (h ^ x) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
  }
};

class Descent {
 public:
  Descent(std::vector<std::vector<Entry>> lists, const std::function<void()>& poll)
      : lists_(std::move(lists)), poll_(poll), varNr_(zbdd::Zbdd::getVarNr()) {
    startAt_.assign(varNr_ + 1, {});
    for (std::uint32_t c = 0; c < lists_.size(); ++c) startAt_[lists_[c].front().var].push_back(c);
    nextStart_.assign(varNr_ + 1, varNr_);
    for (std::uint32_t v = varNr_; v-- > 0;) nextStart_[v] = startAt_[v].empty() ? nextStart_[v + 1] : v;
  }

  std::uint32_t run(std::uint32_t root) {
    memo_.clear();
    State s;
    return edge(root, 0, s);
  }

 private:
  // The state past variable v with value x (the lists beginning at v
  // joined); false when a list matched whole.
  bool step(State& s, std::uint32_t v, bool x) const {
    State out;
    for (std::uint64_t p : s) {
      const auto c = static_cast<std::uint32_t>(p >> 32), k = static_cast<std::uint32_t>(p);
      const Entry& e = lists_[c][k];
      if (e.var != v) {
        out.push_back(p);
        continue;
      }
      if (e.marked != x) continue;
      if (k + 1 == lists_[c].size()) return false;
      out.push_back(p + 1);
    }
    bool joined = false;
    for (std::uint32_t c : startAt_[v]) {
      if (lists_[c][0].marked != x) continue;
      if (lists_[c].size() == 1) return false;
      out.push_back(std::uint64_t(c) << 32 | 1u);
      joined = true;
    }
    if (joined) std::sort(out.begin(), out.end());
    s.swap(out);
    return true;
  }

  // The variables from..to-1 all 0 (skipped by an edge); false when a list
  // matched whole.
  bool zeros(State& s, std::uint32_t from, std::uint32_t to) const {
    for (;;) {
      std::uint32_t next = nextStart_[std::min(from, varNr_)];
      for (std::uint64_t p : s) next = std::min(next, lists_[p >> 32][static_cast<std::uint32_t>(p)].var);
      if (next >= to) return true;
      if (!step(s, next, false)) return false;
      from = next + 1;
    }
  }

  // The edge from variable `from` on to node c, the state s so far.
  std::uint32_t edge(std::uint32_t c, std::uint32_t from, State s) {
    if (c == 0) return 0;
    const std::uint32_t w = c == 1 ? varNr_ : zbdd::Zbdd::node(c).var;
    if (!zeros(s, from, w)) return 0;
    if (c == 1) return 1;
    return at(c, s);
  }

  // Members of node c enabling no list, the state s before its variable.
  std::uint32_t at(std::uint32_t c, const State& s) {
    State key;
    key.reserve(s.size() + 1);
    key.push_back(c);
    key.insert(key.end(), s.begin(), s.end());
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    if ((++misses_ & 0xFFFu) == 0) poll_();
    const zbdd::Node& n = zbdd::Zbdd::node(c);
    const std::uint32_t v = n.var, lo = n.lo, hi = n.hi;
    State s1 = s, s0 = s;
    const std::uint32_t r1 = step(s1, v, true) ? edge(hi, v + 1, std::move(s1)) : 0;
    const std::uint32_t r0 = step(s0, v, false) ? edge(lo, v + 1, std::move(s0)) : 0;
    const std::uint32_t r = zbdd::Zbdd::insert(v, r0, r1);
    memo_.emplace(std::move(key), r);
    return r;
  }

  std::vector<std::vector<Entry>> lists_;
  const std::function<void()>& poll_;
  std::uint32_t varNr_;
  std::vector<std::vector<std::uint32_t>> startAt_;  // lists by first variable
  std::vector<std::uint32_t> nextStart_;              // first variable >= v where a list begins
  std::unordered_map<State, std::uint32_t, StateHash> memo_;
  std::uint64_t misses_ = 0;
};

}  // namespace

zbdd::Zbdd PTNetZbddConfig::withoutEnabledAll(const zbdd::Zbdd& s, const std::vector<const zbdd::ZbddAL*>& als,
                                              const std::function<void()>& poll) {
  std::vector<std::vector<Entry>> lists;
  for (const zbdd::ZbddAL* al : als) {
    if (al->neverFires()) continue;
    std::vector<Entry> l;
    bool never = false;
    for (std::uint32_t i = 0; i < al->size(); ++i) {
      const zbdd::ALEl& e = (*al)[i];
      if (e.pre0_ && e.pre1_) continue;
      if (!e.pre0_ && !e.pre1_) never = true;
      l.push_back({e.var_, e.pre1_});
    }
    if (never) continue;
    // A list that asks nothing is enabled in every marking.
    if (l.empty()) return zbdd::Zbdd(zbdd::Zbdd::EMPTY);
    lists.push_back(std::move(l));
  }
  poll();
  if (lists.empty()) return s;
  Descent d(std::move(lists), poll);
  std::uint32_t r;
  try {
    r = d.run(s.getIndex());
  } catch (const exc::NoFreeExc&) {
    zbdd::Zbdd::gc();
    r = d.run(s.getIndex());
  }
  return zbdd::Zbdd(r);
}

}  // namespace zevrin::ptnet_zbdd
