// The line-format front end: a whole program read from the current input.
// It reports nothing and raises nothing on any input.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/alt_frontend.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::streambuf* old_in = std::cin.rdbuf(in.rdbuf());
  {
    tessel_types::tq_prog p = alt_frontend::readprog();
    tessel_builders::reset_arena();
  }
  std::cin.rdbuf(old_in);
  return 0;
}
