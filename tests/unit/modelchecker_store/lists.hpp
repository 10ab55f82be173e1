// List helpers of the store tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "modelchecker/core/ulist/ulist.hpp"

namespace testlists {

// Turns literals into lists and lists back into vectors, in the same order, so that tests can
// compare contents with plain equality; neither changes its argument.
inline zevrin::ulist::UList make(std::initializer_list<unsigned> v) {
  zevrin::ulist::UList l;
  for (unsigned x : v) l.append(x);
  return l;
}

inline std::vector<unsigned> values(const zevrin::ulist::UList& l) {
  std::vector<unsigned> out;
  for (zevrin::ulist::ULItor e = l.begin(); e; e = e->next) out.push_back(e->val);
  return out;
}

using V = std::vector<unsigned>;

}  // namespace testlists
