// The Tessel program reader: the input is the preprocessed program
// ("program_processed.tessel"), read by readprog as a stand-alone Tessel
// run does it. Its ends are all clean: a tree, a reported error
// (tq_error, after the line and a dialog answered from a file of empty
// lines), a full stack, the scanner's range and NUL errors. What the
// parse writes on the current output is dropped.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/unit/support/platform_setup.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  // The error dialog reads its answer from the standard input.
  corvane_fuzz::write_file("answers", std::string(4096, '\n'));
  if (std::freopen("answers", "r", stdin) == nullptr) return 1;
  utilitaires_traces::init_trace("");
  platform_setup::start_stand_alone_tool();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane_fuzz::write_file("program_processed.tessel", std::string(reinterpret_cast<const char*>(data), size));
  std::rewind(stdin);
  std::cin.clear();
  std::ifstream in("program_processed.tessel", std::ios::binary);
  std::ostringstream out;
  std::streambuf* old_in = std::cin.rdbuf(in.rdbuf());
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  tessel_parser::reset();
  try {
    const tessel_types::tq_prog prog = tessel_parser::readprog();
    (void)prog;
  } catch (const vantor_failure&) {
  }
  tessel_parser::reset();
  std::cin.rdbuf(old_in);
  std::cin.clear();
  std::cout.rdbuf(old_out);
  return 0;
}
