// Three-part version numbers: construction, text form, parsing and order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TOOL_API/vt_strings.hpp"

namespace version_number_management {

struct version_descriptor {
  std::int32_t v1 = 0;
  std::int32_t v2 = 0;
  std::int32_t v3 = 0;
  bool operator==(const version_descriptor&) const = default;
};

// 0.0.0 stands for "no version".
inline constexpr version_descriptor empty_version{};

VANTOR_FAILURE(version_management_error, "VERSION_NUMBER_MANAGEMENT.VERSION_MANAGEMENT_ERROR");

// All three 0, or one negative: version_management_error / range_failure.
version_descriptor build_version(std::int32_t d1, std::int32_t d2, std::int32_t d3);
std::int32_t get_version_d1(const version_descriptor& v);
std::int32_t get_version_d2(const version_descriptor& v);
std::int32_t get_version_d3(const version_descriptor& v);

// "v1.v2.v3" in decimal.
vt_strings::vstring version_descriptor_to_string(const version_descriptor& v);
std::string version_descriptor_to_string_str(const version_descriptor& v);

// The words of the text cut at "." (runs of dots as one, dots at either end
// ignored): word 1 must be a natural numeral (blanks around it, an optional
// "+"), else a trace line under internal_error and version_management_error;
// words 2 and 3 give 0 when missing or unreadable; later words are ignored.
version_descriptor string_to_version_descriptor(const vt_strings::vstring& text);
version_descriptor string_to_version_descriptor(std::string_view text);

// Order on (v1, v2, v3).
bool operator<(const version_descriptor& a, const version_descriptor& b);
bool operator>(const version_descriptor& a, const version_descriptor& b);
bool operator<=(const version_descriptor& a, const version_descriptor& b);
bool operator>=(const version_descriptor& a, const version_descriptor& b);

} // namespace version_number_management

namespace current_vantor_version {

// The credit text of the banners.
inline constexpr std::string_view copy_rigth_string = "Corvane Petri net suite";

// 0.0.0 until init_current_vantor_version; then 2.2.0 and 1.4.5.
extern version_number_management::version_descriptor vt_framework_version;
extern version_number_management::version_descriptor adm_kit_minimal_version;

void init_current_vantor_version();
// "session_server <version> [<credit>]" on the console.
void display_session_server_header();
// "parvis_proxy <version> [<credit>]" on the console.
void display_parvis_proxy_header();

} // namespace current_vantor_version
