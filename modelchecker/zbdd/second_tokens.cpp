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
    known_[0].assign(var_.size(), 0);
    known_[1].assign(var_.size(), 0);
  }

  // For every cut (a variable) in ascending order, calls at(cut, frontier)
  // with the cut's frontier: the inner nodes at or below it whose parent
  // lies above it, or the root when it lies at or below it. A terminal
  // child is left out: from 1 no PUT variable is marked, from 0 no member
  // goes on. The frontiers are swept down the variables, each arc entering
  // at its parent's variable and leaving past its child's, so the memory
  // is that of rs and of one frontier (a list per cut grew with the cuts
  // each arc crosses: the square of the places on a ring).
  template <class At>
  void sweep(std::vector<std::uint32_t> cuts, At at) {
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    struct Arc {
      std::uint64_t from;  // the parent's variable + 1 (0: above the root)
      std::uint32_t child;
    };
    std::vector<Arc> arcs;
    if (root_ >= 2) arcs.push_back({0, root_});
    for (std::uint32_t d = 2; d < var_.size(); ++d)
      for (std::uint32_t c : {lo_[d], hi_[d]})
        if (c >= 2) arcs.push_back({std::uint64_t(var_[d]) + 1, c});
    std::vector<Arc> leaving = arcs;
    std::sort(arcs.begin(), arcs.end(), [](const Arc& a, const Arc& b) { return a.from < b.from; });
    std::sort(leaving.begin(), leaving.end(),
              [&](const Arc& a, const Arc& b) { return var_[a.child] < var_[b.child]; });
    // The frontier: the children of the arcs across the cut, each once
    // (crossing counts them, place finds them in it).
    std::vector<std::uint32_t> frontier, crossing(var_.size(), 0), place(var_.size(), 0);
    std::size_t in = 0, out = 0;
    for (std::uint32_t cut : cuts) {
      for (; in < arcs.size() && arcs[in].from <= cut; ++in)
        if (crossing[arcs[in].child]++ == 0) {
          place[arcs[in].child] = static_cast<std::uint32_t>(frontier.size());
          frontier.push_back(arcs[in].child);
        }
      for (; out < leaving.size() && var_[leaving[out].child] < cut; ++out) {
        const std::uint32_t c = leaving[out].child;
        if (--crossing[c] != 0) continue;
        const std::uint32_t last = frontier.back();
        frontier[place[c]] = last;
        place[last] = place[c];
        frontier.pop_back();
      }
      at(cut, frontier);
    }
  }

  // Entries sorted by variable, searched from the frontier of the first
  // one's variable.
  bool meets(const std::vector<Entry>& e, const std::vector<std::uint32_t>& frontier) {
    ++serial_;
    e_ = &e;
    for (std::uint32_t d : frontier)
      if (search(d, 0, false)) return true;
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
  // The candidates by their first variable: the sweep meets each cut once.
  std::vector<std::size_t> byCut(cands.size());
  for (std::size_t i = 0; i < cands.size(); ++i) byCut[i] = i;
  std::stable_sort(byCut.begin(), byCut.end(),
                   [&](std::size_t a, std::size_t b) { return cands[a].e.front().var < cands[b].e.front().var; });
  std::vector<std::vector<const ptnet::Place*>> found(cands.size());
  std::vector<char> meets(cands.size(), 0);
  std::size_t next = 0;
  f.sweep(cuts, [&](std::uint32_t cut, const std::vector<std::uint32_t>& frontier) {
    for (; next < byCut.size() && cands[byCut[next]].e.front().var == cut; ++next) {
      const Candidate& c = cands[byCut[next]];
      if (!f.meets(c.e, frontier)) continue;
      meets[byCut[next]] = 1;
      // Which places: the search once per place, the others left free.
      for (const ptnet::Place* p : c.put) {
        std::vector<Entry> one = c.e;
        const std::uint32_t v = po.getIdx(p);
        for (Entry& x : one)
          if (x.need == Need::PUT && x.var != v) x.need = Need::FREE;
        if (f.meets(one, frontier)) found[byCut[next]].push_back(p);
      }
    }
  });
  std::map<const ptnet::Place*, std::size_t> rank;
  for (std::size_t i = 0; i < net.getPlaces().size(); ++i) rank[net.getPlaces()[i]] = i;
  for (std::size_t i = 0; i < cands.size(); ++i) {
    if (!meets[i]) continue;
    SecondToken s{cands[i].t, std::move(found[i])};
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
