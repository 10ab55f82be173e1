#pragma once
// The counted form of a VEXA text argument: "<length in bytes>:<text>".

#include <string>

inline std::string vt_counted(const std::string& text) {
  return std::to_string(text.size()) + ":" + text;
}
