// An explicit breadth-first search written from the arc semantics of the
// net model (not from the engine's firing): per place the ordinary sum and
// the read bound must be present, fewer tokens than the inhibitor bound,
// a reset sets the in-sum, a transition that can never fire never fires.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "modelchecker/core/net/net.hpp"

namespace explicitbfs {

using Marking = std::vector<std::uint32_t>;  // by the net's place order

// One place of one transition: tokens needed, exclusive upper bound,
// tokens taken (ordinary arcs), reset, tokens put.
struct Effect {
  std::size_t place;
  std::uint64_t need, below, in;
  bool reset, unused;
  std::uint64_t out;
};

struct Explicit {
  std::vector<std::vector<Effect>> trans;  // per transition
  std::vector<bool> never;
  std::set<Marking> reached;
  std::set<Marking> dead;
  std::map<Marking, std::vector<Marking>> succ;

  explicit Explicit(const zevrin::ptnet::PTNet& net) {
    std::map<const zevrin::ptnet::Place*, std::size_t> idx;
    for (std::size_t i = 0; i < net.getPlaces().size(); ++i) idx[net.getPlaces()[i]] = i;
    for (const auto* t : net.getTrans()) {
      std::map<std::size_t, Effect> e;
      auto get = [&](const zevrin::ptnet::Place* p) -> Effect& {
        auto it = e.find(idx[p]);
        if (it == e.end()) it = e.emplace(idx[p], Effect{idx[p], 0, ~0ull, 0, false, false, 0}).first;
        return it->second;
      };
      if (const auto* pre = net.getPreArcs(t)) {
        for (const auto* a : *pre) {
          Effect& f = get(a->getPlace());
          switch (a->getArcType()) {
            case zevrin::ptnet::PTArc::ordinary: f.in += a->getWeight(); break;
            case zevrin::ptnet::PTArc::readarc: f.need = std::max<std::uint64_t>(f.need, a->getWeight()); break;
            case zevrin::ptnet::PTArc::inhibitor: f.below = std::min<std::uint64_t>(f.below, a->getWeight()); break;
            case zevrin::ptnet::PTArc::resetarc: f.reset = true; break;
          }
        }
      }
      if (const auto* post = net.getPostArcs(t))
        for (const auto* a : *post) get(a->getPlace()).out += a->getWeight();
      std::vector<Effect> v;
      bool nv = false;
      for (auto& [k, f] : e) {
        f.need = std::max(f.need, f.in);  // "in" holds the consumed sum here
        if (f.need >= f.below) nv = true;
        v.push_back(f);
      }
      trans.push_back(v);
      never.push_back(nv);
    }
  }

  bool enabled(std::size_t t, const Marking& m) const {
    if (never[t]) return false;
    for (const Effect& f : trans[t])
      if (m[f.place] < f.need || m[f.place] >= f.below) return false;
    return true;
  }
  Marking fire(std::size_t t, const Marking& m) const {
    Marking r = m;
    for (const Effect& f : trans[t])
      r[f.place] = static_cast<std::uint32_t>(f.reset ? f.out : m[f.place] - f.in + f.out);
    return r;
  }
  // The largest count the store holds; pastTop: a firing from a reached
  // marking gave a count past it (that marking is not followed).
  static constexpr std::uint64_t kTop = 4294967294u;
  bool pastTop = false;
  bool firesPastTop(std::size_t t, const Marking& m) const {
    for (const Effect& f : trans[t])
      if ((f.reset ? f.out : std::uint64_t(m[f.place]) - f.in + f.out) > kTop) return true;
    return false;
  }
  // False (the search left unfinished) once more than most markings are
  // reached.
  bool run(const Marking& m0, std::size_t most = ~std::size_t(0)) {
    std::deque<Marking> todo{m0};
    reached.insert(m0);
    while (!todo.empty()) {
      if (reached.size() > most) return false;
      Marking m = todo.front();
      todo.pop_front();
      bool any = false;
      for (std::size_t t = 0; t < trans.size(); ++t) {
        if (!enabled(t, m)) continue;
        any = true;
        if (firesPastTop(t, m)) {
          pastTop = true;
          continue;
        }
        Marking n = fire(t, m);
        succ[m].push_back(n);
        if (reached.insert(n).second) todo.push_back(n);
      }
      if (!any) dead.insert(m);
    }
    return true;
  }
  // Markings from which a dead marking is reachable.
  std::set<Marking> reachingDead() const {
    std::map<Marking, std::vector<Marking>> pred;
    for (const auto& [m, ns] : succ)
      for (const auto& n : ns) pred[n].push_back(m);
    std::set<Marking> out(dead.begin(), dead.end());
    std::deque<Marking> todo(dead.begin(), dead.end());
    while (!todo.empty()) {
      Marking m = todo.front();
      todo.pop_front();
      for (const auto& p : pred[m])
        if (out.insert(p).second) todo.push_back(p);
    }
    return out;
  }
};

}  // namespace explicitbfs
