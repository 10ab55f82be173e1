// Elements of a place/transition net: places, transitions and the two arc
// kinds. The container that owns them is zevrin::net::Net (net/net.hpp).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace zevrin::ptnet {
// Named ahead of their bodies because the PTNet alias takes them as arguments, while each of them
// in turn holds a pointer to its net.
class Place;
class Trans;
class PTArc;
class TPArc;
}  // namespace zevrin::ptnet

namespace zevrin::net {
// A declaration is enough for the pointers kept here; code that calls into the net needs the full
// template.
template <class P, class T, class PT, class TP>
class Net;
}

namespace zevrin::ptnet {

using PTNet = net::Net<Place, Trans, PTArc, TPArc>;

class Place {
 public:
  Place(std::string id, std::string name, std::uint32_t tokens, int line)
      : id_(std::move(id)), name_(std::move(name)), tokens_(tokens), line_(line) {}
  const PTNet* getNet() const { return net_; }
  void setNet(const PTNet* n) { net_ = n; }
  const std::string& getId() const { return id_; }
  const std::string& getName() const { return name_; }
  std::uint32_t getTokens() const { return tokens_; }
  int getLineNr() const { return line_; }
  // "\place{id}{\name{name} \init{tokens}}\n"
  void apnnOutput(std::ostream& os) const;
  // "name (id)", no line break.
  void infoOutput(std::ostream& os) const;

 private:
  const PTNet* net_ = nullptr;
  std::string id_, name_;
  // Initial token count; no setter changes it, and apnnOutput writes it as \init.
  std::uint32_t tokens_;
  int line_;
};

class Trans {
 public:
  Trans(std::string id, std::string name, int line)
      : id_(std::move(id)), name_(std::move(name)), line_(line) {}
  const PTNet* getNet() const { return net_; }
  // Must be called before isEnabled or canNeverFire, which follow getNet() to the input arcs
  // without a null test.
  void setNet(const PTNet* n) { net_ = n; }
  const std::string& getId() const { return id_; }
  const std::string& getName() const { return name_; }
  int getLineNr() const { return line_; }
  void apnnOutput(std::ostream& os) const;
  void infoOutput(std::ostream& os) const;

 private:
  const PTNet* net_ = nullptr;
  std::string id_, name_;
  int line_;
};

// Fields and accessors shared by both arc kinds.
class ArcBase {
 public:
  const std::string& getId() const { return id_; }
  // The text given at construction; setPlace leaves it untouched, so it can differ from the id of
  // the resolved place.
  const std::string& getPlaceId() const { return placeId_; }
  const std::string& getTransId() const { return transId_; }
  std::uint32_t getWeight() const { return weight_; }
  void setWeight(std::uint32_t w) { weight_ = w; }
  int getLineNr() const { return line_; }
  const Place* getPlace() const { return place_; }
  // WeightsAccu keys its records by this pointer, so it has to be set before arcs are folded: arcs
  // still at null would all share one record.
  void setPlace(const Place* p) { place_ = p; }
  const Trans* getTrans() const { return trans_; }
  void setTrans(const Trans* t) { trans_ = t; }
  const PTNet* getNet() const { return net_; }
  void setNet(const PTNet* n) { net_ = n; }

 protected:
  // Takes the place before the transition for both arc kinds, whatever the direction of the arc.
  ArcBase(std::string id, std::string placeId, std::string transId, std::uint32_t weight, int line)
      : id_(std::move(id)), placeId_(std::move(placeId)), transId_(std::move(transId)),
        weight_(weight), line_(line) {}
  // Endpoint identifiers as resolved by the net (the texts before that).
  const std::string& placeText() const { return place_ ? place_->getId() : placeId_; }
  // An arc built with "t1" prints t1 until setTrans is given a transition, and that transition's
  // own id from then on.
  const std::string& transText() const { return trans_ ? trans_->getId() : transId_; }

 private:
  const PTNet* net_ = nullptr;
  std::string id_, placeId_, transId_;
  std::uint32_t weight_;
  int line_;
  // Null until the setters are called, and not owned: the arc never deletes its endpoints.
  const Place* place_ = nullptr;
  const Trans* trans_ = nullptr;
};

// Arc from a place into a transition.
class PTArc : public ArcBase {
 public:
  // The type decides how WeightsAccu counts the weight: ordinary weights add up, the largest read
  // and the smallest inhibitor weight win, and for a reset arc only its presence is noted.
  enum ArcType { ordinary = 0, inhibitor = 1, readarc = 2, resetarc = 3 };

  PTArc(std::string id, std::string placeId, std::string transId, ArcType type,
        std::uint32_t weight, int line)
      : ArcBase(std::move(id), std::move(placeId), std::move(transId), weight, line), type_(type) {}
  ArcType getArcType() const { return type_; }
  void apnnOutput(std::ostream& os) const;
  // Gives the full tagged line with its line break, unlike the short form of places and
  // transitions.
  void infoOutput(std::ostream& os) const { apnnOutput(os); }

 private:
  ArcType type_;
};

// Arc from a transition to a place; the constructor takes the transition
// identifier first.
class TPArc : public ArcBase {
 public:
  // The two identifiers change order on the way to the base. Both are strings, so a mix-up would
  // still compile and the arc would print its ends reversed.
  TPArc(std::string id, std::string transId, std::string placeId, std::uint32_t weight, int line)
      : ArcBase(std::move(id), std::move(placeId), std::move(transId), weight, line) {}
  void apnnOutput(std::ostream& os) const;
  void infoOutput(std::ostream& os) const { apnnOutput(os); }
};

std::ostream& operator<<(std::ostream& os, const Place& p);
std::ostream& operator<<(std::ostream& os, const Trans& t);
std::ostream& operator<<(std::ostream& os, const PTArc& a);
std::ostream& operator<<(std::ostream& os, const TPArc& a);

}  // namespace zevrin::ptnet
