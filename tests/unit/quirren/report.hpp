#pragma once
// A regular expression for the standard error of a death test that must
// begin with the text itself.
#include <string>

inline std::string beginsWith(const std::string& text) {
  std::string r = "^";
  for (char ch : text) {
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) r += '\\';
    r += ch;
  }
  return r;
}
