// The Tessel program reader: the scanner over the input, to its end. The
// scanner's range error (a number too large) and its NUL error are clean
// ends; its copies to the current output are dropped.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::streambuf* old_in = std::cin.rdbuf(in.rdbuf());
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  tessel_lexer::io::reset();
  try {
    // Every call consumes input or ends it: the bound only guards a fault.
    for (std::size_t n = 0; n <= 2 * size + 2; ++n)
      if (tessel_lexer::yylex() == tessel_parser::tokens::END_OF_INPUT) break;
  } catch (const vantor_failure&) {
  }
  tessel_lexer::io::reset();
  tessel_parser::tokens::clear_texts();
  std::cin.rdbuf(old_in);
  std::cout.rdbuf(old_out);
  return 0;
}
