// Constants shared by every layer of the engine.
#pragma once

#include <cstdint>

namespace zevrin::cnst {

// All bits set: infinity in interval bounds and weights, "not set" in ids.
inline constexpr std::uint32_t INFTY = 0xffffffffu;

}  // namespace zevrin::cnst
