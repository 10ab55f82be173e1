// Macro expansion of a Tessel source file.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"

#include <iostream>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_error.hpp"

namespace tessel_preprocess {

namespace {
// The process's standard input and output, taken before anything
// redirects std::cin and std::cout.
std::streambuf* const standard_input = std::cin.rdbuf();
std::streambuf* const standard_output = std::cout.rdbuf();
} // namespace

void preprocess(const std::string& f) {
  // Both in the foreground: the expansion is whole before the scan reads it.
  // The line "echo   > program_processed.tessel   ": one empty line.
  interface_os::executer_programme(services_fichiers::create_file_link("echo"), "  >", "program_processed.tessel", "",
                                   "", false);
  const int status = interface_os::executer_programme(
      services_fichiers::create_file_link("m4"), "-U syscmd -U esyscmd -U debugfile",
      interface_os::quote_for_shell(f), ">>", "program_processed.tessel", false);
  if (status != 0) {
    // The current input and output are the source and the expansion's
    // file at this point: the user sees the error on the standard output
    // and answers its dialog on the standard input instead.
    const std::string text = "Preprocessing of " + f + " by m4 failed";
    std::cout.flush();
    std::streambuf* current_out = std::cout.rdbuf(standard_output);
    std::streambuf* current_in = std::cin.rdbuf(standard_input);
    const auto restore = [&] {
      std::cout.flush();
      std::cout.rdbuf(current_out);
      std::cin.rdbuf(current_in);
    };
    try {
      current_display::put_error(text, true, false);
    } catch (...) {
      restore();
      throw;
    }
    restore();
    throw tessel_interpret::tq_error(text);
  }
}

} // namespace tessel_preprocess
