// The console's character conversion, Mac Roman to ISO 8859-1.
#pragma once

#include <string>

namespace interface_os {

// Converts each byte of str up to its first NUL (bytes after it are left
// as they are); the length is kept.
void mac_str_to_iso_str(std::string& str);
// The converted copy of str.
std::string mac_str_to_iso_str_copy(const std::string& str);

} // namespace interface_os
