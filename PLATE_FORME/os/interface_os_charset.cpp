#include "PLATE_FORME/os/interface_os_charset.hpp"

#include <vector>

#include "SYSTEM/unix_ada.h"

namespace interface_os {

void mac_str_to_iso_str(std::string& str) {
  std::vector<char> buffer(str.begin(), str.end());
  buffer.push_back('\0');
  VT_encapsulation_string_mac_to_iso(buffer.data());
  str.assign(buffer.data(), str.size());
}

std::string mac_str_to_iso_str_copy(const std::string& str) {
  std::string copy = str;
  mac_str_to_iso_str(copy);
  return copy;
}

} // namespace interface_os
