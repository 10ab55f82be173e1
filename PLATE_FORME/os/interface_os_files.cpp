// File and directory commands and mail of interface_os. Every path goes
// into the shell line as one single-quoted word.

#include <cctype>
#include <cerrno>
#include <cstdio>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/interface_os_internal.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "SYSTEM/unix_ada.h"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/text_lines.hpp"

namespace interface_os {

using namespace internal;
using services_fichiers::create_file_link;
using services_fichiers::file_link;
using services_fichiers::get_path;

namespace {

std::string mail_program = "/bin/mail";

file_link command(os_cmd c) { return create_file_link(get_os_command(c)); }
std::string quoted(const file_link& f) { return quote_for_shell(get_path(f)); }
std::string operand(const file_link& f) { return operand_word(get_path(f)); }

// cp or mv of one file, its error output in ".tmp" of the current directory.
void copy_or_move(os_cmd cmd, const char* prefix, const char* problem, const file_link& from, const file_link& to) {
  if (!existe(from)) {
    error(std::string(prefix) + get_path(from) + " not found");
    throw panique_os(std::string(prefix) + get_path(from) + " not found");
  }
  const file_link tmp = create_file_link(".tmp");
  const int status = executer_programme(command(cmd), operand(from), operand(to) + " 2> .tmp", false);
  const std::optional<std::string> line = first_line(tmp, 512);
  if (line && !line->empty()) {
    error(prefix + *line);
    throw panique_os(prefix + *line);
  }
  bool removed = true;
  try {
    if (existe(tmp)) delete_file(tmp);
  } catch (const vantor_failure&) {
    removed = false;
  }
  if (!removed || status != 0) {
    error(problem);
    if (cmd == os_cmd::cmd_cp) {
      error("from = " + get_path(from));
      error("to   = " + get_path(to));
    }
    throw panique_os(problem);
  }
}

// Runs the command with its two arguments, its output going to a fresh
// scratch file, and returns the first line of that output (at most 1024
// characters); the scratch file is always removed. No output: os_end_error.
std::string scratch_output(const char* root, os_cmd cmd, std::string_view a1, const file_link& of,
                           const char* redirect_tail) {
  const file_link scratch =
      services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::tmp_data, root, "", "", "", "", 0, false);
  if (!create_scratch(scratch)) throw os_use_error(std::string(root) + " : cannot create " + get_path(scratch));
  executer_programme(command(cmd), a1, operand(of), " > " + quoted(scratch) + redirect_tail, false);
  const std::optional<std::string> line = first_line(scratch, 1024);
  delete_file(scratch);
  if (!line) throw os_end_error(std::string(root) + " : no output");
  return *line;
}

} // namespace

void copy_bin_file(const file_link& from, const file_link& to) {
  copy_or_move(os_cmd::cmd_cp, "COPY_BIN_FILE : ", "COPY_BIN_FILE : Probleme durant l'execution de cp", from, to);
}

void move_bin_file(const file_link& from, const file_link& to) {
  copy_or_move(os_cmd::cmd_mv, "MOVE_BIN_FILE : ", "MOVE_BIN_FILE : Probleme durant l'execution de mv", from, to);
}

void copy_directory(const file_link& from, const file_link& to) {
  trace("COPY_DIRECTORY --> FROM " + get_path(from));
  trace(std::string(19, ' ') + "TO   " + get_path(to));
  const auto fail = [] {
    error("COPY_DIRECTORY : Probleme durant l'execution de cp -r");
    return panique_os("COPY_DIRECTORY");
  };
  if (!existe(from) || !existe(to)) throw fail();
  std::string source = get_path(from);
  if (source.size() > 1 && source.back() == '/') source.pop_back();
  if (executer_programme(command(os_cmd::cmd_cp), "-r", operand_word(source), operand(to), false) != 0)
    throw fail();
  trace("COPY_DIRECTORY");
}

void delete_directory(const file_link& path) {
  trace("--> DELETE_DIRECTORY (" + get_path(path) + ")");
  const auto fail = [] {
    error("DELETE_DIRECTORY : Probleme durant l'execution de rm");
    return panique_os("DELETE_DIRECTORY");
  };
  if (!existe(path)) throw fail();
  if (executer_programme(command(os_cmd::cmd_rm), "-rf", operand(path), false) != 0) throw fail();
  trace("<-- DELETE_DIRECTORY");
}

std::string get_file_size(const file_link& of_file) {
  const file_link target = of_file == services_fichiers::empty_file_link
                               ? services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::default_, ".",
                                                              "", "", "", "", 0, false)
                               : of_file;
  if (!existe(target)) throw os_name_error("GET_FILE_SIZE : " + get_path(target));
  // du is judged by what it prints, not by its status: it exits 1 yet
  // prints a size for a partly unreadable tree.
  const std::string line = scratch_output("du_cmd", os_cmd::cmd_du, "-s", target, " 2> /dev/null");
  std::size_t n = 0;
  while (n < line.size() && std::isdigit(static_cast<unsigned char>(line[n]))) ++n;
  if (n == line.size()) return {};
  return line.substr(0, n);
}

integer_32 get_file_size_number(const file_link& of_file) {
  const std::optional<std::int32_t> v = text_lines::read_natural(get_file_size(of_file));
  if (!v) throw range_failure("GET_FILE_SIZE : no size");
  return *v;
}

integer_32 get_file_size_in_lines(const file_link& name) {
  if (!existe(name)) throw os_name_error("GET_FILE_SIZE_IN_LINES : " + get_path(name));
  const std::string line = scratch_output("wc_cmd", os_cmd::cmd_wc, "-l", name, "");
  std::size_t b = 0;
  while (b < line.size() && line[b] == ' ') ++b;
  const std::size_t blank = line.find(' ', b);
  if (b == line.size() || blank == std::string::npos) throw range_failure("GET_FILE_SIZE_IN_LINES : " + line);
  const std::optional<std::int32_t> v = text_lines::read_natural(line.substr(b, blank - b));
  if (!v) throw range_failure("GET_FILE_SIZE_IN_LINES : " + line);
  return *v;
}

void set_mail_program(std::string_view path) { mail_program = std::string(path); }
std::string get_mail_program() { return mail_program; }

void check_mail_recipient(std::string_view op, std::string_view destination) {
  // A carriage return ends a mail header line as a line feed does.
  if (destination.find_first_of("\n\r") == std::string_view::npos) return;
  const std::string text = std::string(op) + " : a recipient cannot hold a " +
                           (destination.find('\n') != std::string_view::npos ? "line feed" : "carriage return");
  error(text);
  throw panique_os(text);
}

void check_mail_subject(std::string_view op, std::string_view subject) {
  if (subject.find_first_of("\n\r") == std::string_view::npos) return;
  const std::string text = std::string(op) + " : a subject cannot hold a " +
                           (subject.find('\n') != std::string_view::npos ? "line feed" : "carriage return");
  error(text);
  throw panique_os(text);
}

void send_file(std::string_view destination, std::string_view subject, const file_link& the_file, bool del_file) {
  trace("--> SEND_FILE (" + std::string(destination) + ", " + std::string(subject) + "...)");
  if (!existe(the_file)) throw os_name_error("SEND_FILE : " + get_path(the_file));
  check_mail_recipient("SEND_FILE", destination);
  check_mail_subject("SEND_FILE", subject);
  // The body is read only from a regular file: a FIFO is never waited on,
  // a device never read without end. The mail program gets the file just
  // checked (through its descriptor), whatever is put at the path since.
  parsers_input::opened why{};
  errno = 0;
  std::FILE* body = parsers_input::open_regular(get_path(the_file), why);
  if (!body) throw os_name_error("SEND_FILE : " + get_path(the_file) + " " + parsers_input::refusal(why, errno));
  const std::string body_path = "/proc/self/fd/" + std::to_string(fileno(body));
  std::string s(subject), d(destination), flag = "-s", end_of_options = "--", prog = mail_program;
  char* const argv[] = {prog.data(), flag.data(), s.data(), end_of_options.data(), d.data(), nullptr};
  const int status = VT_encapsulation_run_with_io(prog.c_str(), argv, body_path.c_str(), "/dev/null");
  std::fclose(body);
  VT_encapsulation_sleep(5);
  if (del_file) delete_file(the_file);
  if (status != 0) {
    error("SEND_FILE : " + prog + " ended with status" + images::integer(status));
    throw panique_os("SEND_FILE : " + prog);
  }
  trace("<-- SEND_FILE");
}

void send_mail(std::string_view destination, std::string_view subject, std::span<const std::string> mail_lines) {
  trace("--> SEND_MAIL (" + std::string(destination) + ", " + std::string(subject) + "...)");
  if (mail_lines.size() > 20) throw range_failure("SEND_MAIL : more than 20 lines");
  check_mail_recipient("SEND_MAIL", destination);
  check_mail_subject("SEND_MAIL", subject);
  const file_link data = create_file_link("/tmp/data_" + sget_pid());
  const auto f = presentation::create_exclusive(data, 0600);
  if (!f) throw os_use_error("SEND_MAIL : " + get_path(data) + " already exists");
  try {
    presentation::write_and_close(*f, [&] {
      for (std::size_t i = 0; i < mail_lines.size(); ++i)
        if (i == 0 || !mail_lines[i].empty()) presentation::ecrire(*f, mail_lines[i], true);
    });
  } catch (const vantor_failure&) {
    delete_file(data);
    throw;
  }
  send_file(destination, subject, data, true);
  trace("<-- SEND_MAIL");
}

} // namespace interface_os
