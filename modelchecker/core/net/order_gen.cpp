// Plain, random, saturation, transition-derived and weight-driven orderings.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet {

namespace {

template <class E>
aux::Ordering<const E*>* plainOrder(const std::vector<E*>& elems) {
  auto* o = new aux::Ordering<const E*>(static_cast<std::uint32_t>(elems.size()));
  for (std::uint32_t i = 0; i < elems.size(); ++i) o->assign(i, elems[i]);
  return o;
}

template <class E>
aux::Ordering<const E*>* randomOrder(const std::vector<E*>& elems) {
  std::vector<const E*> a(elems.begin(), elems.end());
  for (std::size_t i = 1; i < a.size(); ++i) {
    unsigned r = static_cast<unsigned>(std::rand());
    std::swap(a[i], a[r % (i + 1)]);
  }
  auto* o = new aux::Ordering<const E*>(static_cast<std::uint32_t>(a.size()));
  for (std::uint32_t i = 0; i < a.size(); ++i) o->assign(i, a[i]);
  return o;
}

struct TrLevels {
  std::uint32_t idx, hi, lo;
};

// Highest lowest position first, then highest highest position, then net order.
struct LevCmp {
  bool operator()(const TrLevels& a, const TrLevels& b) const {
    if (a.lo != b.lo) return a.lo > b.lo;
    if (a.hi != b.hi) return a.hi > b.hi;
    return a.idx < b.idx;
  }
};

}  // namespace

PlOrdering* genPlainPlOrder(const PTNet& net) { return plainOrder(net.getPlaces()); }
TrOrdering* genPlainTrOrder(const PTNet& net) { return plainOrder(net.getTrans()); }
PlOrdering* genRandomPlOrder(const PTNet& net) { return randomOrder(net.getPlaces()); }
TrOrdering* genRandomTrOrder(const PTNet& net) { return randomOrder(net.getTrans()); }

TrOrdering* genSaturationTrOrder(const PTNet& net, const PlOrdering& po) {
  const auto& trans = net.getTrans();
  std::vector<TrLevels> levels;
  levels.reserve(trans.size());
  for (std::uint32_t i = 0; i < trans.size(); ++i) {
    TrLevels l{i, 0, 0};
    const Trans* t = trans[i];
    if (!canNeverFire(*t) && (net.getPreArcs(t) || net.getPostArcs(t))) {
      auto places = net.getSetOfTrPlaces(t, aux::OrderElCmp<const Place*>(po));
      l.lo = po.getIdx(*places->begin());
      l.hi = po.getIdx(*places->rbegin());
    }
    levels.push_back(l);
  }
  std::sort(levels.begin(), levels.end(), LevCmp());
  auto* o = new TrOrdering(static_cast<std::uint32_t>(levels.size()));
  for (std::uint32_t k = 0; k < levels.size(); ++k) o->assign(k, trans[levels[k].idx]);
  return o;
}

PlOrdering* genPlOrderUsingTro(const PTNet& net, const TrOrdering& to) {
  auto o = std::make_unique<PlOrdering>(static_cast<std::uint32_t>(net.getPlaces().size()));
  std::unordered_map<const Place*, bool> placed;
  std::uint32_t p = o->size();
  auto put = [&](const Place* pl) {
    if (placed[pl]) return;
    placed[pl] = true;
    o->assign(--p, pl);
  };
  for (std::uint32_t k = 0; k < net.getNrTrans() && k < to.size(); ++k) {
    const Trans* t = to[k];
    if (const auto* pre = net.getPreArcs(t))
      for (const PTArc* a : *pre) put(a->getPlace());
    if (const auto* post = net.getPostArcs(t))
      for (const TPArc* a : *post) put(a->getPlace());
  }
  for (const Place* pl : net.getPlaces()) put(pl);
  return o.release();
}

namespace {
// The first place of greatest weight, kept in a tree of maxima over the
// places (leaves in net order; a tie goes to the lower index), so that a
// step costs the logarithm of the places, not a scan of them all.
class Heaviest {
 public:
  explicit Heaviest(std::uint32_t n) : w_(n, 0.0f) {
    while (leaves_ < n) leaves_ *= 2;
    tree_.assign(2 * leaves_, kNone);
    for (std::uint32_t j = 0; j < n; ++j) tree_[leaves_ + j] = j;
    rebuild();
  }
  // A weight changed without the tree (then rebuild), or with it.
  void put(std::uint32_t j, float w) { w_[j] = w; }
  void rebuild() {
    for (std::uint32_t k = leaves_; k-- > 1;) tree_[k] = better(tree_[2 * k], tree_[2 * k + 1]);
  }
  void set(std::uint32_t j, float w) {
    w_[j] = w;
    for (std::uint32_t k = (leaves_ + j) / 2; k >= 1; k /= 2) tree_[k] = better(tree_[2 * k], tree_[2 * k + 1]);
  }
  // The first place of greatest weight.
  std::uint32_t top() const { return tree_[1]; }
  float weight(std::uint32_t j) const { return w_[j]; }

 private:
  static constexpr std::uint32_t kNone = ~0u;
  std::uint32_t better(std::uint32_t a, std::uint32_t b) const {
    if (a == kNone) return b;
    if (b == kNone) return a;
    return w_[b] > w_[a] ? b : a;  // a has the lower index
  }
  std::vector<float> w_;
  std::vector<std::uint32_t> tree_;
  std::uint32_t leaves_ = 1;
};
}  // namespace

PlOrdering* genGenWeightOrder(const PTNet& net, WeightFunction& wf) {
  const auto& places = net.getPlaces();
  const std::uint32_t n = static_cast<std::uint32_t>(places.size());
  auto o = std::make_unique<PlOrdering>(n);
  if (n == 0) return o.release();
  std::vector<bool> assigned(n, false);
  Heaviest w(n);
  std::uint32_t p = n, firstFree = 0;
  // Weights are computed anew only where the last assignment may have
  // changed them (all of them when the weighting cannot tell).
  std::vector<std::uint32_t> affected;
  bool all = true;
  auto weigh = [&](std::uint32_t j) { w.set(j, assigned[j] ? 0.0f : wf.calcWeight(j)); };
  for (std::uint32_t step = 0; step < n; ++step) {
    if (all) {
      for (std::uint32_t j = 0; j < n; ++j) w.put(j, assigned[j] ? 0.0f : wf.calcWeight(j));
      w.rebuild();
    } else {
      for (std::uint32_t j : affected) weigh(j);
    }
    // The first place of the greatest weight above 0, else the first place
    // not placed.
    std::uint32_t chosen = w.top();
    if (!(w.weight(chosen) > 0.0f)) {
      while (assigned[firstFree]) ++firstFree;
      chosen = firstFree;
    }
    o->assign(--p, places[chosen]);
    assigned[chosen] = true;
    w.set(chosen, 0.0f);
    wf.onAssigned(p, chosen);
    affected.clear();
    all = !wf.affectedBy(chosen, affected);
  }
  return o.release();
}

}  // namespace zevrin::ptnet
