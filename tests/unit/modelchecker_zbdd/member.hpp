// Whether a ZBDD of markings holds one marking given place by place in the
// net's place list: a set variable is a marked place.
#pragma once

#include <cstdint>
#include <vector>

#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/net/ptnet.hpp"
#include "modelchecker/zbdd/zbdd.hpp"
#include "tests/unit/modelchecker_reach/explicit.hpp"

namespace zbdd_test {

inline bool holds(const zevrin::zbdd::Zbdd& s, const zevrin::dd::BasicDictionary& dict,
                  const zevrin::ptnet::PTNet& net, const explicitbfs::Marking& m) {
  std::vector<std::uint32_t> byVar(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) byVar[dict.getVar(net.getPlaces()[i]->getName())] = m[i];
  std::uint32_t a = s.getIndex(), v = 0;
  while (a >= 2) {
    const zevrin::zbdd::Node& n = zevrin::zbdd::Zbdd::node(a);
    for (; v < n.var; ++v)
      if (byVar[v]) return false;
    a = byVar[v++] ? n.hi : n.lo;
  }
  for (; a == 1 && v < byVar.size(); ++v)
    if (byVar[v]) return false;
  return a == 1;
}

}  // namespace zbdd_test
