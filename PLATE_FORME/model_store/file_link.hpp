// File links: every platform file is designated by a bounded path text.
// Nothing here touches the file system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TOOL_API/vt_strings.hpp"

namespace services_fichiers {

struct file_link {
  vt_strings::vstring content;
  bool operator==(const file_link&) const = default;
};

inline constexpr file_link empty_file_link{};

// The link whose path is s; more than 350 characters: string_too_long.
file_link create_file_link(std::string_view s);
std::string get_path(const file_link& fl);
std::int32_t fl_length(const file_link& fl);

// Joins add no separator; over 350 characters: vstring_too_long (a text
// operand alone over 350: string_too_long).
file_link concat(const file_link& fl1, const file_link& fl2);
file_link concat(std::string_view s, const file_link& fl);
file_link concat(const file_link& fl, std::string_view s);
inline file_link operator&(const file_link& a, const file_link& b) { return concat(a, b); }
inline file_link operator&(std::string_view a, const file_link& b) { return concat(a, b); }
inline file_link operator&(const file_link& a, std::string_view b) { return concat(a, b); }

} // namespace services_fichiers
