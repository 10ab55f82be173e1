// Holds a token count for each place of one net, copied from the places at construction and
// changed afterwards through setNrTokens.
#define ZV_SRC "net/ptnet"
#include "modelchecker/core/net/marking.hpp"

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::ptnet {

// Only a reference to the net is kept, so the net has to outlive the marking. A place added to the
// net later has no entry: lookups throw and output skips it.
PTNetBasicMarking::PTNetBasicMarking(const PTNet& net) : net_(net) {
  for (const Place* p : net.getPlaces()) tokens_[p] = p->getTokens();
}

std::uint32_t PTNetBasicMarking::getNrTokens(const Place* p) const {
  auto it = tokens_.find(p);
  if (it == tokens_.end())
    throw exc::Exc(ZV_POS, "Can not get the marking for the place " + p->getName());
  return it->second;
}

void PTNetBasicMarking::setNrTokens(const Place* p, std::uint32_t n) {
  auto it = tokens_.find(p);
  if (it == tokens_.end())
    throw exc::Exc(ZV_POS, "Can not set the marking for the place " + p->getName());
  it->second = n;
}

void PTNetBasicMarking::output(std::ostream& os) const {
  for (const Place* p : net_.getPlaces()) {
    auto it = tokens_.find(p);
    if (it == tokens_.end()) continue;
    p->infoOutput(os);
    os << " : " << it->second << "\n";
  }
}

std::ostream& operator<<(std::ostream& os, const PTNetMarking& m) {
  m.output(os);
  return os;
}

}  // namespace zevrin::ptnet
