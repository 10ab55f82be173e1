// The kit catalogue. This header holds, for now, the platform's own kit
// name, which "-kit_name" prints and no formalism may take.
#pragma once

#include <string_view>

namespace kit_catalog_management {

inline constexpr std::string_view vt_kit_name = "VANTOR";

} // namespace kit_catalog_management
