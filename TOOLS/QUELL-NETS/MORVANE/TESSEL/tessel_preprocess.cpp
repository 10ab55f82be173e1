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
// Every builtin through which a program could run a command (syscmd,
// esyscmd), read a file other than itself (include, sinclude, undivert of
// a file), make or truncate a file (mkstemp, maketemp, debugfile) is
// undefined before m4 reads the program, and so are builtin, which reaches
// any builtin by its name even once undefined, and indir, which would make
// a call of an undefined name vanish without a trace: a program naming any
// of them keeps the call as plain text, which the parse then refuses. defn
// of an undefined name gives nothing. What stays is the macro language
// itself: define, pushdef, ifelse, the text and arithmetic builtins,
// divert (whose text comes out at the end).
constexpr const char* confining_options = "-U builtin -U indir -U syscmd -U esyscmd -U include -U sinclude -U undivert "
                                          "-U mkstemp -U maketemp -U debugfile";

} // namespace

void preprocess(const std::string& f) {
  // Both in the foreground: the expansion is whole before the scan reads it.
  // The line "echo   > program_processed.tessel   ": one empty line.
  interface_os::executer_programme(services_fichiers::create_file_link("echo"), "  >", "program_processed.tessel", "",
                                   "", false);
  const int status = interface_os::executer_programme(services_fichiers::create_file_link("m4"), confining_options,
                                                      interface_os::quote_for_shell(f), ">>",
                                                      "program_processed.tessel", false);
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
