// The list of integers.
#pragma once

#include <cstdint>

#include "TOOL_API/glistes.hpp"

namespace glst_integer {

struct internal_glst_integer_tag {
  static constexpr const char* name = "GLST_INTEGER.INTERNAL_GLST_INTEGER";
};
using internal_glst_integer = glistes<std::int32_t, internal_glst_integer_tag>;

} // namespace glst_integer

// Stops each including unit from instantiating the list implicitly; the definition they link to is
// in glistes_instances.cpp.
extern template class glistes<std::int32_t, glst_integer::internal_glst_integer_tag>;
