// Numbers action-list elements from 0 upward; the counter never moves past INFTY.
#define ZV_SRC "dd/al"
#include "modelchecker/core/dd/al.hpp"

namespace zevrin::dd {

std::uint32_t genId() {
  static std::uint32_t newId = 0;
  if (newId == cnst::INFTY) throw exc::Exc(ZV_POS, "too many AL elements\n");
  return newId++;
}

}  // namespace zevrin::dd
