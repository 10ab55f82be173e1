// The Noack place weightings and transition orders.
#include <memory>
#include <unordered_map>
#include <vector>

#include "modelchecker/core/net/orders.hpp"
#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet {

namespace {

// Bookkeeping shared by both weightings: a(t) counts t's input arcs whose
// place is placed, b(t) its output arcs whose place is placed. The arcs of
// every place are read once up front: the order weighs places at every
// step (all of them at the first, then those an assignment touches).
template <class Count>
class NoackWeightBase : public WeightFunction {
 public:
  explicit NoackWeightBase(const PTNet& net) {
    const PTNet::PlaceList& places = net.getPlaces();
    std::unordered_map<const Trans*, std::uint32_t> index;
    std::vector<unsigned> ins, outs;
    auto indexOf = [&](const Trans* t) {
      auto [it, fresh] = index.try_emplace(t, static_cast<std::uint32_t>(ins.size()));
      if (fresh) {
        ins.push_back(net.getNrPreArcs(t));
        outs.push_back(net.getNrPostArcs(t));
      }
      return it->second;
    };
    for (const Trans* t : net.getTrans()) indexOf(t);
    pre_.resize(places.size());
    post_.resize(places.size());
    for (std::size_t j = 0; j < places.size(); ++j) {
      if (const auto* pre = net.getPreArcs(places[j]))
        for (const TPArc* arc : *pre) pre_[j].push_back({indexOf(arc->getTrans()), 0, 0, false});
      if (const auto* post = net.getPostArcs(places[j]))
        for (const PTArc* arc : *post)
          post_[j].push_back({indexOf(arc->getTrans()), 0, 0, arc->getArcType() == PTArc::readarc});
    }
    for (auto* side : {&pre_, &post_})
      for (auto& arcs : *side)
        for (ArcRef& r : arcs) r.in = ins[r.t], r.out = outs[r.t];
    a_.assign(ins.size(), Count(0));
    b_.assign(ins.size(), Count(0));
    placesOf_.resize(ins.size());
    for (std::uint32_t j = 0; j < places.size(); ++j)
      for (auto* side : {&pre_, &post_})
        for (const ArcRef& r : (*side)[j])
          if (placesOf_[r.t].empty() || placesOf_[r.t].back() != j) placesOf_[r.t].push_back(j);
    seen_.assign(places.size(), 0);
  }
  // A weight reads a(t) and b(t) of the transitions at the place only.
  bool affectedBy(std::uint32_t j, std::vector<std::uint32_t>& out) override {
    ++stamp_;
    for (auto* side : {&pre_, &post_})
      for (const ArcRef& r : (*side)[j])
        for (std::uint32_t k : placesOf_[r.t])
          if (seen_[k] != stamp_) {
            seen_[k] = stamp_;
            out.push_back(k);
          }
    return true;
  }
  void onAssigned(std::uint32_t, std::uint32_t j) override {
    for (const ArcRef& r : post_[j]) a_[r.t] += 1;
    for (const ArcRef& r : pre_[j]) b_[r.t] += 1;
  }

 protected:
  // An arc of a place: its transition's index, that transition's numbers
  // of input and output arcs, and whether the arc is a read arc.
  struct ArcRef {
    std::uint32_t t;
    unsigned in, out;
    bool read;
  };

  // Single-precision quotient of two operands.
  static float q(float x, float y) { return x / y; }
  // A default term, added in double precision and rounded back.
  static float addDefault(float sum, double term) { return static_cast<float>(static_cast<double>(sum) + term); }

  // The output-side loop, the same in both variants.
  void outputSide(std::uint32_t j, float& sum, std::uint32_t& count) {
    for (const ArcRef& r : post_[j]) {
      unsigned in = r.in, out = r.out;
      float a = static_cast<float>(a_[r.t]), b = static_cast<float>(b_[r.t]);
      if (in > 0 && out > 0) {
        sum += q(1.0f + a, static_cast<float>(in));
        if (b_[r.t] != 0)
          sum += q(2.0f * b, static_cast<float>(out));
        else
          sum = addDefault(sum, 0.2 / out);
        ++count;
      }
      if (r.read && out > 0) sum += q(2.0f * b, static_cast<float>(out));
    }
  }

  // Per place in net order: the arcs into it (pre_) and out of it (post_).
  std::vector<std::vector<ArcRef>> pre_, post_;
  // Per transition: the places with an arc to or from it.
  std::vector<std::vector<std::uint32_t>> placesOf_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t stamp_ = 0;
  std::vector<Count> a_, b_;
};

class NoackWeight : public NoackWeightBase<float> {
 public:
  using NoackWeightBase::NoackWeightBase;
  float calcWeight(std::uint32_t j) override {
    float sum = 0.0f;
    std::uint32_t count = 0;
    for (const ArcRef& r : pre_[j]) {
      unsigned in = r.in, out = r.out;
      if (in == 0 || out == 0) continue;
      if (a_[r.t] != 0)
        sum += q(a_[r.t], static_cast<float>(in));
      else
        sum = addDefault(sum, 0.1 / in);
      sum += q(2.0f * b_[r.t], static_cast<float>(out));
      ++count;
    }
    outputSide(j, sum, count);
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
  }
};

class NoackWeight2 : public NoackWeightBase<std::uint32_t> {
 public:
  using NoackWeightBase::NoackWeightBase;
  float calcWeight(std::uint32_t j) override {
    float sum = 0.0f;
    std::uint32_t count = 0;
    for (const ArcRef& r : pre_[j]) {
      unsigned in = r.in, out = r.out;
      if (in == 0 && out == 0) continue;
      if (in > 0) {
        if (a_[r.t] != 0)
          sum += q(static_cast<float>(a_[r.t]), static_cast<float>(in));
        else
          sum = addDefault(sum, 0.1 / in);
      }
      if (out > 0) {
        if (b_[r.t] != 0)
          sum += q(static_cast<float>(2 * b_[r.t]), static_cast<float>(out));
        else
          sum = addDefault(sum, 0.1 / out);
        ++count;
      }
    }
    outputSide(j, sum, count);
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
  }
};

// State of one transition-order run: which places are marked.
class TrOrderRun {
 public:
  TrOrderRun(const PTNet& net, const PTNetMarking& m0) : net_(net), trans_(net.getTrans()) {
    for (const Place* p : net.getPlaces()) marked_[p] = m0.getNrTokens(p) != 0;
    for (const Trans* t : trans_) neverFire_.push_back(canNeverFire(*t));
    ordered_.assign(trans_.size(), false);
    order_ = std::make_unique<TrOrdering>(static_cast<std::uint32_t>(trans_.size()));
  }

  // Marks t's output places; true when one was not marked before.
  bool markPostPlaces(const Trans* t) {
    bool fresh = false;
    if (const auto* post = net_.getPostArcs(t)) {
      for (const TPArc* a : *post) {
        bool& m = marked_[a->getPlace()];
        if (!m) fresh = true;
        m = true;
      }
    }
    return fresh;
  }
  void take(std::size_t j) {
    ordered_[j] = true;
    order_->assign(k_++, trans_[j]);
  }
  // Appends every transition not ordered yet, in net order.
  TrOrdering* finish() {
    for (std::size_t j = 0; j < trans_.size(); ++j)
      if (!ordered_[j]) take(j);
    return order_.release();
  }

  const PTNet& net_;
  const PTNet::TransList& trans_;
  std::unordered_map<const Place*, bool> marked_;
  std::vector<bool> neverFire_, ordered_;
  std::unique_ptr<TrOrdering> order_;
  std::uint32_t k_ = 0;
};

bool usesMarking(const PTArc* a) {
  return a->getArcType() == PTArc::ordinary || a->getArcType() == PTArc::readarc;
}

}  // namespace

std::unique_ptr<WeightFunction> makeNoackWeight(const PTNet& net, int variant) {
  if (variant == 2) return std::make_unique<NoackWeight2>(net);
  return std::make_unique<NoackWeight>(net);
}

PlOrdering* genNoackPlOrder(const PTNet& net) {
  NoackWeight w(net);
  return genGenWeightOrder(net, w);
}

PlOrdering* genNoackPlOrder2(const PTNet& net) {
  NoackWeight2 w(net);
  return genGenWeightOrder(net, w);
}

TrOrdering* genNoackTrOrder(const PTNet& net, const PTNetMarking& m0) {
  TrOrderRun run(net, m0);
  auto allPrePlMarked = [&](const Trans* t) {
    if (const auto* pre = net.getPreArcs(t))
      for (const PTArc* a : *pre)
        if (usesMarking(a) && !run.marked_[a->getPlace()]) return false;
    return true;
  };
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t j = 0; j < run.trans_.size(); ++j) {
      const Trans* t = run.trans_[j];
      if (run.ordered_[j] || run.neverFire_[j] || !allPrePlMarked(t)) continue;
      run.take(j);
      if (run.markPostPlaces(t)) changed = true;
    }
  }
  return run.finish();
}

TrOrdering* genNoackTrOrder2(const PTNet& net, const PTNetMarking& m0) {
  TrOrderRun run(net, m0);
  const std::size_t n = run.trans_.size();
  std::vector<std::uint32_t> count(n, 0);
  std::vector<bool> passed(n, false);
  for (;;) {
    bool flag = false;
    for (std::size_t j = 0; j < n; ++j) {
      passed[j] = false;
      if (run.ordered_[j] || run.neverFire_[j]) continue;
      count[j] = 0;
      bool fail = false;
      if (const auto* pre = net.getPreArcs(run.trans_[j])) {
        for (const PTArc* a : *pre) {
          if (usesMarking(a) && !run.marked_[a->getPlace()]) {
            fail = true;
            break;
          }
          ++count[j];
        }
      }
      if (fail) {
        count[j] = 0;
      } else {
        passed[j] = true;
        flag = true;
      }
    }
    if (!flag) break;
    // The first passing transition with the greatest count, 0 included.
    std::size_t v = n;
    for (std::size_t j = 0; j < n; ++j)
      if (passed[j] && (v == n || count[j] > count[v])) v = j;
    count[v] = 0;
    run.take(v);
    run.markPostPlaces(run.trans_[v]);
  }
  return run.finish();
}

}  // namespace zevrin::ptnet
