/*
 * Parses VEXA text into a program and reports what goes wrong on the way. decode_prog clears the
 * shared program of internal::program(), opens the scanner's input, lets vxparse fill the program
 * through the grammar's actions, and hands it to the caller. As that program and the scanner's
 * input are shared state, one parse must end before the next begins. A list of lines takes the
 * same path through a work file.
 */
#include "PARSERS/vexa_parser.hpp"

#include <array>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "PARSERS/vexa_lexical_io.hpp"
#include "PARSERS/vexa_parser_actions.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace vexa_parser {

const char* const contact_address = CORVANE_VEXA_CONTACT;
const char* const support_address = CORVANE_VEXA_SUPPORT;

namespace {

namespace gvi = glst_vexa_instructions;
using utilitaires_traces::categorie_de_traces;

void trace(std::string_view s, bool rc = true) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, s, rc);
}

// The instruction is sent in its text form, so it is still ours to destroy afterwards.
void send_warning(std::string_view text) {
  gvi::vexa_instruction mo = vexa_constructor::make_send_warning(text);
  interface_environnement::send_vexa_message(interface_environnement::side::client,
                                             gvi::vexa_instruction_to_string_str(mo));
  gvi::destroy_vexa_instruction(mo);
}

// Writes the lines, each ended by a line feed (one line feed for none),
// into a new file of this process only: a file left under the name (by a
// killed process with the same identifier) is unlinked, never followed,
// and the file is created exclusively, mode 0600.
void write_work_file(const std::string& path, const glst_chaine_variables::internal_glst_chv::liste& text) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    throw io_exceptions::use_error("VEXA work file : cannot remove " + path);
  const int fd = services_fichiers::open_private_exclusive(path, services_fichiers::private_data_mode);
  if (fd < 0) {
    // The file is about to be created, so a missing name here means a directory of the path that
    // does not exist.
    if (errno == ENOENT || errno == ENOTDIR) throw io_exceptions::name_error("VEXA work file : " + path);
    throw io_exceptions::use_error("VEXA work file : " + path);
  }
  std::string content;
  for (const auto* n = text.premier.get(); n; n = n->suivant.get()) {
    content.append(n->obj.s, static_cast<std::size_t>(n->obj.l));
    content += '\n';
  }
  if (content.empty()) content.push_back('\n');
  std::size_t done = 0;
  // write may take fewer bytes than asked: after 4096 of 10000, the next call starts at offset
  // 4096. An interrupted call is repeated, and a return of 0 counts as a failure so that the loop
  // cannot run for ever.
  while (done < content.size()) {
    const ssize_t w = ::write(fd, content.data() + done, content.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      ::close(fd);
      throw io_exceptions::device_error("VEXA work file : cannot write " + path);
    }
    done += static_cast<std::size_t>(w);
  }
  // Some write errors are reported only at closing.
  if (::close(fd) != 0) throw io_exceptions::device_error("VEXA work file : cannot close " + path);
}

} // namespace

void yyerror(std::string_view s, bool raise_exception) {
  if (s != "Syntax Error") {
    trace(s);
    if (!raise_exception) return;
    send_warning(std::string(s) + ". Please contact " + contact_address);
    throw vexa_syntaxic_error(std::string(s));
  }
  const std::int32_t column = vexa_lexical_io::yy_begin_column();
  trace("Syntax Error (line" + images::integer(vexa_lexical_io::yy_line_number()) + ", column" +
        images::integer(column) + ")");
  // A vantor_failure while fetching, sending or tracing the line is itself only traced, so the
  // report still returns normally.
  try {
    std::array<char, vt_strings::vstring_size> buffer;
    buffer.fill(' ');
    const std::int32_t l = vexa_lexical_io::yy_get_token_line(buffer);
    const std::string_view line(buffer.data(), static_cast<std::size_t>(l));
    trace(line);
    // A line of 131 characters is cut to 127 and "...", 130 in all.
    const std::string shown = l <= 130 ? std::string(line) : std::string(line.substr(0, 127)) + "...";
    send_warning("Internal problem with the VEXA command " + shown + " (diagnostic follow)");
    // Column 5 gives four blanks, then the "?" on the same trace line. The test also keeps column
    // 0 from becoming a huge count in the cast.
    if (column > 1) trace(std::string(static_cast<std::size_t>(column - 1), ' '), false);
    trace("?");
  } catch (const vantor_failure&) {
    trace("cannot print the line");
  }
}

void decode_prog(std::string_view f_name, gvi::programme& resultat) {
  gvi::programme& prog = internal::program();
  gvi::destroy_vexa_program(prog);
  // Opened before the try: if this fails there is no input to close.
  vexa_lexical_io::open_input(f_name);
  try {
    if (vxparse() != 0) throw vexa_parser_tokens::syntax_error("YYPARSE");
    vexa_lexical_io::close_input();
  } catch (const vexa_parser_tokens::syntax_error& e) {
    vexa_lexical_io::close_input();
    gvi::destroy_vexa_program(prog);
    throw vexa_syntaxic_error(e.what());
  } catch (...) {
    vexa_lexical_io::close_input();
    gvi::destroy_vexa_program(prog);
    throw;
  }
  resultat = prog;
  // The handle is emptied, not destroyed, so that the next parse's clean-up does not touch the
  // program now held by the caller.
  prog = gvi::programme{};
}

void get_vexa_program(const services_fichiers::file_link& file_name, gvi::programme& the_program) {
  decode_prog(services_fichiers::get_path(file_name), the_program);
}

void get_vexa_program(const glst_chaine_variables::internal_glst_chv::liste& text, gvi::programme& the_program) {
  const services_fichiers::file_link work = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::tmp_data, "vexa_tmp_file", "", "", "", "", 0, false);
  const std::string path = services_fichiers::get_path(work);
  try {
    write_work_file(path, text);
    // Parsed into a local first, so the_program changes only once the work file has been deleted
    // too.
    gvi::programme prog;
    decode_prog(path, prog);
    interface_os::delete_file(work);
    the_program = prog;
  } catch (...) {
    trace("Sequence d'instructions recues :");
    for (const auto* n = text.premier.get(); n; n = n->suivant.get())
      trace("   " + vt_strings::to_string(n->obj));
    ::unlink(path.c_str());
    throw;
  }
}

} // namespace vexa_parser
