// Sub-commands of the engine probe. Each takes its own arguments (after the
// sub-command word) and returns the exit status; bad usage throws Usage.
#pragma once

#include <string>
#include <vector>

namespace probe {

using Args = std::vector<std::string>;

struct Usage {
  std::string why;
};

int cmdNet(const Args& a);
int cmdMarking(const Args& a);
int cmdOrder(const Args& a);
int cmdReadOrder(const Args& a);
int cmdCheck(const Args& a);

}  // namespace probe
