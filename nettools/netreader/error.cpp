/*
 * Ends the process through std::exit, which does not run the destructors of callers' locals.
 */
#include "nettools/netreader/error.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace netreader {

void Error(const std::string& message) {
  std::cout.flush();
  std::fflush(stdout);
  std::cerr << message << '\n';
  std::cerr.flush();
  std::exit(1);
}

}  // namespace netreader
