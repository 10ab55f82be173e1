// Identifiers of the model store: pages and objects, and the reference to
// one object of one page.
#pragma once

#include <cstdint>

namespace low_level_model_management {

// -1 means none; page 0 is the structure page, page 1 the root page.
using vexa_page_id = std::int32_t;
using vexa_obj_id = std::int32_t;

struct extended_vexa_id {
  vexa_page_id pag_id = -1;
  vexa_obj_id obj_id = -1;

  bool operator==(const extended_vexa_id&) const = default;
};

} // namespace low_level_model_management
