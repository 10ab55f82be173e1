// The model checker tests' views of a value and of a failure: what the
// value prints, and the message of the Exc that f throws ("" when none).
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "modelchecker/core/auxi/exc.hpp"

template <class T>
std::string str(const T& x) {
  std::ostringstream s;
  s << x;
  return s.str();
}

inline std::string msgOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const zevrin::exc::Exc& e) {
    return e.getMsg();
  }
  return "";
}
