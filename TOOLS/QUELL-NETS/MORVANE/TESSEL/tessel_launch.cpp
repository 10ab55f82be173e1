// One Tessel run of the net services tool.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_launch.hpp"

#include <sys/stat.h>

#include <ext/stdio_filebuf.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_ext.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace tessel_launch {

namespace {

// Makes a stream's buffer the given one until restore() or the end of the
// object; the current input and output of the run are std::cin and
// std::cout.
class current {
public:
  current(std::ios& s, std::streambuf* b) : stream_(s), old_(s.rdbuf(b)) {}
  ~current() { restore(); }
  current(const current&) = delete;
  current& operator=(const current&) = delete;
  void restore() {
    if (!old_) return;
    if (&stream_ == &std::cout) std::cout.flush();
    stream_.rdbuf(old_);
    old_ = nullptr;
  }

private:
  std::ios& stream_;
  std::streambuf* old_;
};

// Whether the two names lead to one file (the same name, a link, a second
// name of the same file).
bool same_file(const std::string& a, const char* b) {
  struct stat sa{}, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The program is refused, with the Tessel failure, when it is a file the
// run empties before reading it: the expansion's file, and inside the
// platform the program's output file.
void refuse_working_file(const std::string& file_to_process, bool inside) {
  for (const char* working : {tessel_preprocess::processed_file, output_file}) {
    if (working == output_file && !inside) continue;
    if (!same_file(file_to_process, working)) continue;
    const std::string text = file_to_process + " cannot be run: it is the Tessel working file " + working;
    tessel_util::show_failure(text);
    throw tessel_interpret::tq_error(text);
  }
}

// A working file made anew, never through a link: one left at its name is
// refused with the Tessel failure.
std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> created(const char* name) {
  int fd = -1;
  try {
    fd = services_fichiers::create_private_file(services_fichiers::create_file_link(name),
                                                services_fichiers::private_data_mode);
  } catch (const services_fichiers::cannot_create_file& e) {
    tessel_util::show_failure(e.what());
    throw tessel_interpret::tq_error(e.what());
  }
  return std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out | std::ios::binary);
}

} // namespace

void launch_interpret(const std::string& file_to_process, pn_manip::rdp_graphe& g, bool use_alt_frontend,
                      bool tessel_debug_mode) {
  std::ifstream program(file_to_process, std::ios::binary);
  if (!program) throw io_exceptions::name_error(file_to_process);
  const bool inside = !contexte_global::est_autonome();
  refuse_working_file(file_to_process, inside);
  try {
    {
      // The program is the current input while m4 expands it into its
      // file.
      current in(std::cin, program.rdbuf());
      tessel_preprocess::preprocess(file_to_process);
    }
    program.close();
    std::ifstream processed(tessel_preprocess::processed_file, std::ios::binary);
    if (!processed) throw io_exceptions::name_error(tessel_preprocess::processed_file);
    current in(std::cin, processed.rdbuf());
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> printed;
    std::optional<current> out;
    if (inside) {
      printed = created(output_file);
      out.emplace(std::cout, printed.get());
    }
    try {
      tessel_types::tq_prog prog;
      try {
        prog = use_alt_frontend ? alt_frontend::readprog() : tessel_parser::readprog();
      } catch (const tessel_builders::program_too_large& e) {
        tessel_builders::reset_arena();
        // The failure is shown with its dialog, which answers from the
        // standard input, not from what is left of the program (nothing
        // when the bound trips in its last statement).
        in.restore();
        const std::string text = std::string("The Tessel program was stopped: it holds ") + e.what();
        tessel_util::show_failure(text);
        throw tessel_interpret::tq_error(text);
      }
      // Only the program holds its records: they go when the run ends,
      // before the write-back.
      tessel_builders::reset_arena();
      // The program is read whole: the run's dialogs answer from the
      // standard input again.
      in.restore();
      processed.close();
      tessel_interpret::interpret(prog.tree, g,
                                  use_alt_frontend ? tessel_interpret::front_end::line_format
                                                   : tessel_interpret::front_end::main_grammar);
    } catch (const tessel_interpret::tq_error&) {
      utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, "TQ_Error");
      in.restore();
      processed.close();
      if (out) out->restore();
      if (printed) printed->close();
      throw;
    }
  } catch (const tessel_interpret::tq_error&) {
    if (tessel_debug_mode) pn_manip::maj_pn(g);
    throw;
  }
}

} // namespace tessel_launch
