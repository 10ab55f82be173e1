#define ZV_SRC "zbdd/second_tokens"
#include "modelchecker/zbdd/second_tokens.hpp"

#include <algorithm>
#include <iostream>
#include <map>
#include <unordered_map>
#include <utility>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet_zbdd {

namespace {

// What one transition asks of one variable: a token (ordinary or read
// arc), no token (inhibitor of weight 1), or nothing but a token it puts
// there (PUT: free, and the search looks for it marked; FREE: a PUT the
// search leaves aside).
enum class Need : unsigned char { MARKED, EMPTY, PUT, FREE };
struct Entry {
  std::uint32_t var;
  Need need;
};

// rs as dense arrays: ids 0 and 1 are the terminals, the nodes follow.
// A search asks whether some member meets a transition's entries with at
// least one PUT variable marked; it starts at the nodes where the paths of
// rs first reach the transition's first variable (the variables above it
// are free), so the part of rs above is not walked once per transition.
class Finder {
 public:
  explicit Finder(const zbdd::Zbdd& rs) : varNr_(zbdd::Zbdd::getVarNr()) {
    lo_ = {0, 0};
    hi_ = {0, 0};
    var_ = {varNr_, varNr_};
    root_ = denseOf(rs.getIndex());
  }

  // The frontier of every cut (a variable): the nodes at or below it whose
  // parent lies above it, or the root when it lies at or below it.
  void planCuts(std::vector<std::uint32_t> cuts) {
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts_ = cuts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;  // (cut index, node)
    auto cross = [&](std::uint32_t above, std::uint32_t child, bool fromTop) {
      if (child == 0) return;
      auto from = fromTop ? cuts_.begin() : std::upper_bound(cuts_.begin(), cuts_.end(), above);
      auto to = std::upper_bound(cuts_.begin(), cuts_.end(), var_[child]);
      for (auto it = from; it < to; ++it) pairs.emplace_back(static_cast<std::uint32_t>(it - cuts_.begin()), child);
    };
    cross(0, root_, true);
    for (std::uint32_t d = 2; d < var_.size(); ++d) {
      cross(var_[d], lo_[d], false);
      cross(var_[d], hi_[d], false);
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    frontierStart_.assign(cuts_.size() + 1, 0);
    frontier_.clear();
    for (const auto& [c, n] : pairs) {
      ++frontierStart_[c + 1];
      frontier_.push_back(n);
    }
    for (std::size_t c = 0; c < cuts_.size(); ++c) frontierStart_[c + 1] += frontierStart_[c];
    known_[0].assign(var_.size(), 0);
    known_[1].assign(var_.size(), 0);
  }

  // Entries sorted by variable, the first one's variable among the cuts.
  bool meets(const std::vector<Entry>& e) {
    ++serial_;
    e_ = &e;
    const auto c = static_cast<std::size_t>(std::lower_bound(cuts_.begin(), cuts_.end(), e.front().var) - cuts_.begin());
    for (std::uint32_t k = frontierStart_[c]; k < frontierStart_[c + 1]; ++k)
      if (search(frontier_[k], 0, false)) return true;
    return false;
  }

 private:
  std::uint32_t denseOf(std::uint32_t root) {
    if (root < 2) return root;
    std::unordered_map<std::uint32_t, std::uint32_t> ids;
    std::vector<std::uint32_t> order;  // nodes in the order first met
    std::vector<std::uint32_t> stack{root};
    ids.emplace(root, 2);
    order.push_back(root);
    while (!stack.empty()) {
      const zbdd::Node& n = zbdd::Zbdd::node(stack.back());
      stack.pop_back();
      for (std::uint32_t c : {n.lo, n.hi})
        if (c >= 2 && ids.emplace(c, static_cast<std::uint32_t>(order.size() + 2)).second) {
          order.push_back(c);
          stack.push_back(c);
        }
    }
    auto dense = [&](std::uint32_t i) { return i < 2 ? i : ids.at(i); };
    for (std::uint32_t i : order) {
      const zbdd::Node& n = zbdd::Zbdd::node(i);
      lo_.push_back(dense(n.lo));
      hi_.push_back(dense(n.hi));
      var_.push_back(n.var);
    }
    return 2;
  }

  // Some member below d meets the entries from k on (those above var(d)
  // were met on the way), with a PUT variable marked or found already.
  // The variables skipped before d are 0 in every member. k is fixed by d's
  // variable, so a failure is remembered per node and flag.
  bool search(std::uint32_t d, std::size_t k, bool found) {
    if (d == 0) return false;
    const std::vector<Entry>& e = *e_;
    const std::uint32_t w = var_[d];
    for (; k < e.size() && e[k].var < w; ++k)
      if (e[k].need == Need::MARKED) return false;
    if (k == e.size()) return found;
    std::uint32_t& known = known_[found][d];
    if (known == serial_) return false;
    bool r;
    if (e[k].var > w) {
      r = search(lo_[d], k, found) || search(hi_[d], k, found);
    } else if (e[k].need == Need::MARKED) {
      r = search(hi_[d], k + 1, found);
    } else if (e[k].need == Need::EMPTY) {
      r = search(lo_[d], k + 1, found);
    } else {
      r = search(hi_[d], k + 1, found || e[k].need == Need::PUT) || search(lo_[d], k + 1, found);
    }
    if (!r) known = serial_;
    return r;
  }

  std::uint32_t varNr_;
  std::vector<std::uint32_t> lo_, hi_, var_;
  std::uint32_t root_ = 0;
  std::vector<std::uint32_t> cuts_;
  std::vector<std::uint32_t> frontierStart_, frontier_;
  std::vector<std::uint32_t> known_[2];
  std::uint32_t serial_ = 0;
  const std::vector<Entry>* e_ = nullptr;
};

// The entries of t (sorted by variable) and its PUT places; false when t
// never fires (a place needs as many tokens as its inhibitor allows) or
// puts a token nowhere without taking one.
bool entriesOf(const ptnet::Trans& t, const ptnet::PTNet& net, const ptnet::PlOrdering& po, std::vector<Entry>& e,
               std::vector<const ptnet::Place*>& put) {
  e.clear();
  put.clear();
  ptnet::WeightsAccu acc;
  if (const auto* pre = net.getPreArcs(&t))
    for (const ptnet::PTArc* a : *pre) acc(a);
  if (const auto* post = net.getPostArcs(&t))
    for (const ptnet::TPArc* a : *post) acc(a);
  for (const auto& [p, w] : acc.records()) {
    const bool token = w->ordinary != 0 || w->read != 0, none = w->inhibitor == 1;
    if (w->inhibitor <= std::max(w->ordinary, w->read)) return false;
    if (token)
      e.push_back({po.getIdx(p), Need::MARKED});
    else if (none)
      e.push_back({po.getIdx(p), Need::EMPTY});
    else if (w->in != 0 && !w->reset) {
      e.push_back({po.getIdx(p), Need::PUT});
      put.push_back(p);
    }
  }
  std::sort(e.begin(), e.end(), [](const Entry& x, const Entry& y) { return x.var < y.var; });
  return !put.empty();
}

}  // namespace

std::vector<SecondToken> findSecondTokens(const zbdd::Zbdd& rs, const ptnet::PTNet& net, const ptnet::PlOrdering& po) {
  std::vector<SecondToken> out;
  if (empty(rs)) return out;
  struct Candidate {
    const ptnet::Trans* t;
    std::vector<Entry> e;
    std::vector<const ptnet::Place*> put;
  };
  std::vector<Candidate> cands;
  std::vector<std::uint32_t> cuts;
  for (const ptnet::Trans* t : net.getTrans()) {
    Candidate c{t, {}, {}};
    if (!entriesOf(*t, net, po, c.e, c.put)) continue;
    cuts.push_back(c.e.front().var);
    cands.push_back(std::move(c));
  }
  if (cands.empty()) return out;
  Finder f(rs);
  f.planCuts(cuts);
  std::map<const ptnet::Place*, std::size_t> rank;
  for (std::size_t i = 0; i < net.getPlaces().size(); ++i) rank[net.getPlaces()[i]] = i;
  for (const Candidate& c : cands) {
    if (!f.meets(c.e)) continue;
    SecondToken s{c.t, {}};
    // Which places: the search once per place, the others left free.
    for (const ptnet::Place* p : c.put) {
      std::vector<Entry> one = c.e;
      const std::uint32_t v = po.getIdx(p);
      for (Entry& x : one)
        if (x.need == Need::PUT && x.var != v) x.need = Need::FREE;
      if (f.meets(one)) s.places.push_back(p);
    }
    std::sort(s.places.begin(), s.places.end(), [&](const ptnet::Place* x, const ptnet::Place* y) {
      return rank[x] < rank[y];
    });
    out.push_back(std::move(s));
  }
  return out;
}

void refuseSecondTokens(const zbdd::Zbdd& rs, const ptnet::PTNet& net, const ptnet::PlOrdering& po) {
  const std::vector<SecondToken> found = findSecondTokens(rs, net, po);
  if (found.empty()) return;
  const std::string desc = "check if the net is 1-bounded on its reachable markings";
  // Progress dots of the algorithms end no line.
  std::cerr << "\n" << desc << "\n";
  for (const SecondToken& s : found) {
    std::cerr << "The net is not 1-bounded: the transition\n";
    s.trans->infoOutput(std::cerr);
    std::cerr << "\nputs a second token on the place(s):\n";
    for (const ptnet::Place* p : s.places) {
      p->infoOutput(std::cerr);
      std::cerr << "\n";
    }
  }
  std::cerr << "\n";
  throw exc::Exc(ZV_POS, "Net check failed on the test:\n   \"" + desc + "\".\n");
}

}  // namespace zevrin::ptnet_zbdd
