// Answers name and number lookups from the two maps that setName fills, throwing when an entry is
// missing.
#define ZV_SRC "dd/dddict"
#include "modelchecker/core/dd/dddict.hpp"

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::dd {

std::string BasicDictionary::getName(std::uint32_t i) const {
  auto it = names_.find(i);
  if (it == names_.end()) throw exc::Exc(ZV_POS, "No name was set for the variable " + std::to_string(i));
  return it->second;
}

std::uint32_t BasicDictionary::getVar(const std::string& name) const {
  // Unlike operator[], find adds no entry for an unknown name.
  auto it = vars_.find(name);
  if (it == vars_.end()) throw exc::Exc(ZV_POS, "There exist no variable with the name '" + name + "'");
  return it->second;
}

}  // namespace zevrin::dd
