// Markings of a net: a token count per place.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>

#include "modelchecker/core/net/net.hpp"

namespace zevrin::ptnet {

class PTNetMarking {
 public:
  virtual ~PTNetMarking() = default;
  // Throws Exc "Can not get the marking for the place <name>" for a place
  // the marking does not hold.
  virtual std::uint32_t getNrTokens(const Place* p) const = 0;
  virtual void output(std::ostream& os) const = 0;
};

class PTNetBasicMarking : public PTNetMarking {
 public:
  // One entry per place with its initial token count.
  explicit PTNetBasicMarking(const PTNet& net);
  std::uint32_t getNrTokens(const Place* p) const override;
  // Replaces a count; never adds a place (throws "Can not set the marking
  // for the place <name>").
  void setNrTokens(const Place* p, std::uint32_t n);
  // "name (id) : count\n" per place, in the net's place order.
  void output(std::ostream& os) const override;

 private:
  const PTNet& net_;
  std::map<const Place*, std::uint32_t> tokens_;
};

std::ostream& operator<<(std::ostream& os, const PTNetMarking& m);

}  // namespace zevrin::ptnet
