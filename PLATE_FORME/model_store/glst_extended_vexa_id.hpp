// Lists of object references.
#pragma once

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOL_API/glistes.hpp"

namespace glst_extended_vexa_id {

// Makes this list a type distinct from a list of the same elements under another tag.
struct internal_glst_ecid_tag {
  static constexpr const char* name = "GLST_EXTENDED_VEXA_ID.INTERNAL_GLST_ECID";
};
using internal_glst_ecid = glistes<low_level_model_management::extended_vexa_id, internal_glst_ecid_tag>;

} // namespace glst_extended_vexa_id

// Including sources rely on the instantiation in the matching source file.
extern template class glistes<low_level_model_management::extended_vexa_id,
                              glst_extended_vexa_id::internal_glst_ecid_tag>;
