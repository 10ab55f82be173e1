// The net container: owns every place, transition and arc added to it, finds
// them by identifier and by name, and keeps the arc lists of every node.
// A net is filled once in file order and then only read.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "modelchecker/core/auxi/sh_ptr.hpp"

namespace zevrin::net {

template <class P, class T, class PT, class TP>
class Net {
 public:
  using PlaceList = std::vector<P*>;
  using TransList = std::vector<T*>;
  using PTArcList = std::vector<PT*>;
  using TPArcList = std::vector<TP*>;

  Net() = default;
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;
  virtual ~Net() {
    for (auto* a : ptArcs_) delete a;
    for (auto* a : tpArcs_) delete a;
    for (auto* p : places_) delete p;
    for (auto* t : trans_) delete t;
  }

  // Takes ownership; a repeated identifier or name replaces the map entry.
  void add(P* p) {
    places_.push_back(p);
    placeById_[p->getId()] = p;
    placeByName_[p->getName()] = p;
    placeArcs_[p];
    p->setNet(this);
  }
  void add(T* t) {
    trans_.push_back(t);
    transById_[t->getId()] = t;
    transByName_[t->getName()] = t;
    transArcs_[t];
    t->setNet(this);
  }
  // Resolves the arc's place and transition by identifier (null when absent).
  void add(PT* a) {
    ptArcs_.push_back(a);
    ptArcById_[a->getId()] = a;
    P* p = findPlaceById(a->getPlaceId());
    T* t = findTransById(a->getTransId());
    a->setPlace(p);
    a->setTrans(t);
    a->setNet(this);
    if (p) placeArcs_[p].out.push_back(a);
    if (t) transArcs_[t].in.push_back(a);
  }
  void add(TP* a) {
    tpArcs_.push_back(a);
    tpArcById_[a->getId()] = a;
    P* p = findPlaceById(a->getPlaceId());
    T* t = findTransById(a->getTransId());
    a->setPlace(p);
    a->setTrans(t);
    a->setNet(this);
    if (p) placeArcs_[p].in.push_back(a);
    if (t) transArcs_[t].out.push_back(a);
  }

  P* findPlaceByName(const std::string& s) const { return find(placeByName_, s); }
  P* findPlaceById(const std::string& s) const { return find(placeById_, s); }
  T* findTransByName(const std::string& s) const { return find(transByName_, s); }
  T* findTransById(const std::string& s) const { return find(transById_, s); }
  PT* findPTArcById(const std::string& s) const { return find(ptArcById_, s); }
  TP* findTPArcById(const std::string& s) const { return find(tpArcById_, s); }

  const PlaceList& getPlaces() const { return places_; }
  unsigned getNrPlaces() const { return static_cast<unsigned>(placeById_.size()); }
  const TransList& getTrans() const { return trans_; }
  unsigned getNrTrans() const { return static_cast<unsigned>(transById_.size()); }
  const PTArcList& getPTArcs() const { return ptArcs_; }
  const TPArcList& getTPArcs() const { return tpArcs_; }

  // Arcs out of / into a place; null when there are none.
  const PTArcList* getPostArcs(const P* p) const { return nonEmpty(arcsOf(placeArcs_, p).out); }
  unsigned getNrPostArcs(const P* p) const { return size(arcsOf(placeArcs_, p).out); }
  const TPArcList* getPreArcs(const P* p) const { return nonEmpty(arcsOf(placeArcs_, p).in); }
  unsigned getNrPreArcs(const P* p) const { return size(arcsOf(placeArcs_, p).in); }
  // Arcs into / out of a transition; null when there are none.
  const PTArcList* getPreArcs(const T* t) const { return nonEmpty(arcsOf(transArcs_, t).in); }
  unsigned getNrPreArcs(const T* t) const { return size(arcsOf(transArcs_, t).in); }
  const TPArcList* getPostArcs(const T* t) const { return nonEmpty(arcsOf(transArcs_, t).out); }
  unsigned getNrPostArcs(const T* t) const { return size(arcsOf(transArcs_, t).out); }

  // The places of t's input and output arcs, each once, sorted by cmp.
  template <class Cmp>
  aux::Sh_ptr<std::set<const P*, Cmp>> getSetOfTrPlaces(const T* t, Cmp cmp) const {
    aux::Sh_ptr<std::set<const P*, Cmp>> s(new std::set<const P*, Cmp>(cmp));
    const auto& a = arcsOf(transArcs_, t);
    for (auto* arc : a.in) s->insert(arc->getPlace());
    for (auto* arc : a.out) s->insert(arc->getPlace());
    return s;
  }
  aux::Sh_ptr<std::set<const P*>> getSetOfTrPlaces(const T* t) const {
    return getSetOfTrPlaces(t, std::less<const P*>());
  }

  // "(NrP: n NrTr: m)\n\n", then places, transitions, place-to-transition
  // and transition-to-place arcs, each group followed by an empty line.
  virtual void output(std::ostream& os) const {
    os << "(NrP: " << getNrPlaces() << " NrTr: " << getNrTrans() << ")\n\n";
    for (auto* p : places_) p->apnnOutput(os);
    os << "\n";
    for (auto* t : trans_) t->apnnOutput(os);
    os << "\n";
    for (auto* a : ptArcs_) a->apnnOutput(os);
    os << "\n";
    for (auto* a : tpArcs_) a->apnnOutput(os);
  }

 private:
  template <class In, class Out>
  struct NodeArcs {
    std::vector<In*> in;
    std::vector<Out*> out;
  };
  using PlaceArcs = NodeArcs<TP, PT>;
  using TransArcs = NodeArcs<PT, TP>;

  template <class M>
  static typename M::mapped_type find(const M& m, const std::string& s) {
    auto it = m.find(s);
    return it == m.end() ? nullptr : it->second;
  }
  template <class M, class K>
  static const typename M::mapped_type& arcsOf(const M& m, const K* k) {
    static const typename M::mapped_type none;
    auto it = m.find(const_cast<K*>(k));
    return it == m.end() ? none : it->second;
  }
  template <class V>
  static const V* nonEmpty(const V& v) { return v.empty() ? nullptr : &v; }
  template <class V>
  static unsigned size(const V& v) { return static_cast<unsigned>(v.size()); }

  PlaceList places_;
  std::map<std::string, P*> placeById_, placeByName_;
  TransList trans_;
  std::map<std::string, T*> transById_, transByName_;
  PTArcList ptArcs_;
  std::map<std::string, PT*> ptArcById_;
  TPArcList tpArcs_;
  std::map<std::string, TP*> tpArcById_;
  std::unordered_map<P*, PlaceArcs> placeArcs_;
  std::unordered_map<T*, TransArcs> transArcs_;
};

}  // namespace zevrin::net

#include "modelchecker/core/net/ptnet.hpp"
