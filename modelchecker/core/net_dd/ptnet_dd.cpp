/*
 * Builds a variable dictionary from a place ordering and checks one against an ordering, both on
 * the rule that variable i stands for position i.
 */
#include "modelchecker/core/net_dd/ptnet_dd.hpp"

#include <iostream>

namespace zevrin::ptnet_dd {

dd::BasicDictionary* PTNetDDConfig::genDict(const ptnet::PlOrdering& po) {
  auto* d = new dd::BasicDictionary(po.size());
  for (std::uint32_t i = 0; i < po.size(); ++i) d->setName(i, po[i]->getName());
  return d;
}

bool PTNetDDConfig::checkPoDict(const ptnet::PlOrdering& po, const dd::DDDictionary& d) {
  // Sizes are compared first so that the loop index is valid on both sides.
  if (po.size() != d.getVarNr()) return false;
  for (std::uint32_t i = 0; i < po.size(); ++i) {
    std::string name = d.getName(i);
    if (name != po[i]->getName()) {
      std::cerr << "PlaceOrdering and DDDictionary do not correspond:\n"
                << po[i]->getName() << " != " << name << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace zevrin::ptnet_dd
