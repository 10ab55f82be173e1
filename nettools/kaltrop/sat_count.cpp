#include "nettools/kaltrop/sat_count.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kaltrop {

long double CountOver(const bdd& f, const bdd& vars) {
  // Levels of the counted variables, in order.
  std::vector<int> levels;
  for (BDD v = vars.id(); v > 1; v = bdd_high(v)) levels.push_back(bdd_var2level(bdd_var(v)));
  std::sort(levels.begin(), levels.end());
  const int n = static_cast<int>(levels.size());
  // Position of a node among the counted levels; terminals stand below all.
  auto position = [&](BDD node) {
    if (node <= 1) return n;
    const int level = bdd_var2level(bdd_var(node));
    return static_cast<int>(std::lower_bound(levels.begin(), levels.end(), level) - levels.begin());
  };

  // count[node]: assignments of the counted variables from the node's
  // position down, once the node's own branch is taken into account.
  std::unordered_map<BDD, long double> count;
  count[0] = 0.0L;
  count[1] = 1.0L;
  std::vector<std::pair<BDD, bool>> stack{{f.id(), false}};
  while (!stack.empty()) {
    auto [node, expanded] = stack.back();
    if (count.count(node) != 0) {
      stack.pop_back();
      continue;
    }
    const BDD lo = bdd_low(node), hi = bdd_high(node);
    if (!expanded) {
      stack.back().second = true;
      if (count.count(lo) == 0) stack.push_back({lo, false});
      if (count.count(hi) == 0) stack.push_back({hi, false});
      continue;
    }
    stack.pop_back();
    const int p = position(node);
    count[node] = std::ldexp(count[lo], position(lo) - p - 1) +
                  std::ldexp(count[hi], position(hi) - p - 1);
  }
  return std::ldexp(count[f.id()], position(f.id()));
}

}  // namespace kaltrop
