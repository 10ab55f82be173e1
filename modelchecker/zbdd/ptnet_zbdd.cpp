#include "modelchecker/zbdd/ptnet_zbdd.hpp"

#include <memory>

#include "modelchecker/core/net/weights.hpp"

namespace zevrin::ptnet_zbdd {

namespace {

// Weights of every place adjacent to one transition.
class AlIniter : public ptnet::WeightsAccu {};

// Some place admits neither value before firing.
struct EmptyEnabling {};

}  // namespace

zbdd::ZbddAL* PTNetZbddConfig::makeAL(const ptnet::Trans& t, const ptnet::PlOrdering& po) {
  if (ptnet::canNeverFire(t)) return new zbdd::ZbddAL(0, true);
  const ptnet::PTNet& net = *t.getNet();
  const auto* pre = net.getPreArcs(&t);
  const auto* post = net.getPostArcs(&t);
  if (!pre && !post) return new zbdd::ZbddAL(0);
  AlIniter acc;
  if (pre)
    for (const ptnet::PTArc* a : *pre) acc(a);
  if (post)
    for (const ptnet::TPArc* a : *post) acc(a);
  auto places = net.getSetOfTrPlaces(&t, aux::OrderElCmp<const ptnet::Place*>(po));
  std::unique_ptr<zbdd::ZbddAL> al(new zbdd::ZbddAL(static_cast<std::uint32_t>(places->size())));
  try {
    std::uint32_t k = 0;
    for (const ptnet::Place* p : *places) {
      const auto w = acc.getPWeights(p);
      const bool in = w->ordinary != 0, out = w->in != 0, rd = w->read != 0;
      zbdd::ALEl& e = (*al)[k++];
      e.pre0_ = !(in || rd);
      e.pre1_ = !(w->inhibitor == 1 || (out && !in && !w->reset));
      if (!e.pre0_ && !e.pre1_) throw EmptyEnabling{};
      if (out && !in) {
        e.mode_ = zbdd::ALEl::SET;
        e.set1_ = true;
      } else if (!out && (w->reset || in)) {
        e.mode_ = zbdd::ALEl::SET;
        e.set0_ = true;
      } else {
        e.mode_ = zbdd::ALEl::NOP;
      }
      e.var_ = po.getIdx(p);
    }
  } catch (const EmptyEnabling&) {
    return new zbdd::ZbddAL(0, true);
  }
  return al.release();
}

zbdd::Zbdd PTNetZbddConfig::setEnabled(const zbdd::ZbddAL& al) {
  if (al.neverFires()) return zbdd::Zbdd(zbdd::Zbdd::EMPTY);
  zbdd::Zbdd r(zbdd::Zbdd::FULL);
  for (std::uint32_t i = 0; i < al.size(); ++i) {
    const zbdd::ALEl& e = al[i];
    if (!e.pre0_ && !e.pre1_) return zbdd::Zbdd(zbdd::Zbdd::EMPTY);
    if (e.pre0_ && e.pre1_) continue;
    r = zbdd::intsec(r, zbdd::Zbdd(e.var_, e.pre1_));
  }
  return r;
}

zbdd::Zbdd PTNetZbddConfig::setNotEnabled(const zbdd::ZbddAL& al) {
  if (al.neverFires()) return zbdd::Zbdd(zbdd::Zbdd::FULL);
  return zbdd::diff(zbdd::Zbdd(zbdd::Zbdd::FULL), setEnabled(al));
}

namespace {
// Markings of up to this many variables are built from the first variable.
constexpr std::uint32_t kStepwiseMarkingVars = 128;
}  // namespace

zbdd::Zbdd PTNetZbddConfig::makeDD(const ptnet::PTNetBasicMarking& m, const ptnet::PTNet& net) {
  const dd::DDDictionary* d = zbdd::Zbdd::getDDDicitonary();
  zbdd::Zbdd r(zbdd::Zbdd::BASE);
  const std::uint32_t n = d->getVarNr();
  auto marked = [&](std::uint32_t i) {
    const ptnet::Place* p = net.findPlaceByName(d->getName(i));
    return p && m.getNrTokens(p) != 0;
  };
  // From the first variable down each change walks the nodes made before:
  // fine for a few variables (the node numbers dot output shows stay those
  // of earlier releases). Many are taken from the last one up, each change
  // putting one node above the others.
  if (n <= kStepwiseMarkingVars) {
    for (std::uint32_t i = 0; i < n; ++i)
      if (marked(i)) r = zbdd::change(r, i);
    return r;
  }
  for (std::uint32_t i = n; i-- > 0;)
    if (marked(i)) r = zbdd::change(r, i);
  return r;
}

ptnet::PTNetBasicMarking* makeMaxMarking(const zbdd::Zbdd& z, const ptnet::PTNet& net) {
  std::unique_ptr<ptnet::PTNetBasicMarking> m(new ptnet::PTNetBasicMarking(net));
  zbdd::MaxValsVisitor v;
  zbdd::Zbdd::accept_(z.getIndex(), v);
  zbdd::Zbdd::unMark(z.getIndex());
  const dd::DDDictionary* d = zbdd::Zbdd::getDDDicitonary();
  for (std::uint32_t i = 0; i < d->getVarNr(); ++i)
    if (const ptnet::Place* p = net.findPlaceByName(d->getName(i))) m->setNrTokens(p, v.bits[i] ? 1 : 0);
  return m.release();
}

}  // namespace zevrin::ptnet_zbdd
