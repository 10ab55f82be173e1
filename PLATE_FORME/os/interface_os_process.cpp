// Processes and shell commands of interface_os.

#include <fstream>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/interface_os_internal.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "SYSTEM/unix_ada.h"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace interface_os {

using namespace internal;

bool internal::create_scratch(const services_fichiers::file_link& path) {
  try {
    const auto f = presentation::create_exclusive(path, 0600);
    if (!f) return false;
    presentation::close(*f);
    return true;
  } catch (const vantor_failure&) {
    return false;
  }
}

std::optional<std::string> internal::first_line(const services_fichiers::file_link& path, std::size_t cap) {
  parsers_input::regular_stream in(services_fichiers::get_path(path), cap + 1, true);
  if (!in.is_open()) return std::nullopt;
  std::string line;
  if (!std::getline(in, line) && line.empty()) return std::nullopt;
  if (line.size() > cap) line.resize(cap);
  return line;
}

int executer_programme(const services_fichiers::file_link& path, std::string_view a1, std::string_view a2,
                       std::string_view a3, std::string_view a4, bool background) {
  const std::string p = services_fichiers::get_path(path);
  trace("--> EXECUTER_PROGRAMME (" + p + ", " + std::string(a1) + ", " + std::string(a2) + ", " + std::string(a3) +
        ", " + std::string(a4) + ", " + images::boolean(background) + ")");
  std::string line = p;
  for (std::string_view a : {a1, a2, a3, a4}) line.append(" ").append(a);
  line += background ? "&" : " ";
  trace("chaine construite=\"" + line + "\"");
  // A background line runs as a child of this process (the shell without
  // its "&"), so that a pipe opened for it afterwards notices when it ends.
  const int status = background ? VT_encapsulation_background(line.substr(0, line.size() - 1).c_str())
                                 : VT_encapsulation_system(line.c_str());
  trace("<-- EXECUTER_PROGRAMME");
  return status;
}

int executer_programme(const services_fichiers::file_link& path, std::string_view a1, std::string_view a2,
                       std::string_view a3, bool background) {
  return executer_programme(path, a1, a2, a3, "", background);
}
int executer_programme(const services_fichiers::file_link& path, std::string_view a1, std::string_view a2,
                       bool background) {
  return executer_programme(path, a1, a2, "", "", background);
}
int executer_programme(const services_fichiers::file_link& path, std::string_view a1, bool background) {
  return executer_programme(path, a1, "", "", "", background);
}
int executer_programme(const services_fichiers::file_link& path, bool background) {
  return executer_programme(path, "", "", "", "", background);
}

std::string quote_for_shell(std::string_view s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'') r += "'\\''";
    else r += c;
  }
  return r + "'";
}

std::string internal::operand_word(const std::string& path) {
  return quote_for_shell(path.starts_with('-') ? "./" + path : path);
}

os_integer fork() { return VT_encapsulation_fork(); }

void kill_zombies() { VT_encapsulation_killzombies(); }

void wait_for_input(os_integer fd1, os_integer fd2, int timeout_ms, bool& ready1, bool& ready2) {
  int r1 = 0, r2 = 0;
  VT_encapsulation_wait_either(fd1, fd2, timeout_ms, &r1, &r2);
  ready1 = r1 != 0;
  ready2 = r2 != 0;
}

int start_program_group(const services_fichiers::file_link& path, std::string_view a1, int out_fd, int err_fd,
                        int orphan_grace_ms) {
  const std::string line = services_fichiers::get_path(path) + " " + std::string(a1);
  trace("--> START_PROGRAM_GROUP (" + line + ")");
  const int status =
      VT_encapsulation_background_run(line.c_str(), out_fd, err_fd, out_fd >= 0 ? 0 : run_output_limit, run_output_limit,
                                      orphan_grace_ms);
  trace("<-- START_PROGRAM_GROUP");
  return status;
}

bool end_program_group(int settle_ms) {
  // The keeper, told to end with its group, ends every process of the run
  // itself within 2 seconds (their clean-up, then SIGKILL): the group is
  // killed only when it has not done so within 3 seconds, so that a keeper
  // at work is never killed before the processes that left the group.
  constexpr int grace_ms = 3000;
  const bool ended = VT_encapsulation_end_background_group(settle_ms, grace_ms) == 1;
  trace(ended ? "END_PROGRAM_GROUP : the group of the program was ended" : "END_PROGRAM_GROUP : no group to end");
  return ended;
}

int program_group_leader() { return VT_encapsulation_background_group_leader(); }

bool background_program_ended(os_integer& status) {
  int s = 0;
  const bool ended = VT_encapsulation_background_ended(&s) == 1;
  status = s;
  return ended;
}

namespace {

// The argument vector as the system passed it.
std::vector<std::string> command_line() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> words;
  std::string w;
  while (std::getline(in, w, '\0')) words.push_back(w);
  return words;
}

} // namespace

os_integer arg_count() { return static_cast<os_integer>(command_line().size()); }

std::string arg_value(os_integer index) {
  trace("--> <-- ARG_VALUE (" + images::integer(index) + ")");
  if (index < 0) throw range_failure("ARG_VALUE : negative index");
  const std::vector<std::string> words = command_line();
  return static_cast<std::size_t>(index) < words.size() ? words[static_cast<std::size_t>(index)] : std::string();
}

std::string get_os_name() {
  char buf[100];
  VT_encapsulation_get_system_name(buf);
  return vt_strings::to_string(vt_strings::to_vstring(std::string_view(buf)));
}

std::string get_host_name() {
  char buf[100];
  VT_encapsulation_get_host_name(buf);
  return vt_strings::to_string(vt_strings::to_vstring(std::string_view(buf)));
}

std::string get_os_command(os_cmd cmd) {
  static const char* const table[][3] = {
      {"/bin/pwd ", "/bin/pwd ", "/usr/bin/pwd "},
      {"/bin/mv ", "/bin/mv ", "/usr/bin/mv "},
      {"/bin/cp ", "/bin/cp ", "/usr/bin/cp "},
      {"/bin/rm ", "/bin/rm ", "/usr/bin/rm "},
      {"/bin/tar ", "/sw/bin/tar ", "/bin/tar "},
      {"/usr/bin/wc ", "/usr/bin/wc ", "/usr/bin/wc "},
      {"/usr/bin/gzip", "/sw/bin/gzip", "/usr/bin/compress"},
      {"/usr/bin/gunzip", "/sw/bin/gunzip", "/usr/bin/uncompress"},
      {"/usr/bin/du", "/usr/bin/du", "/usr/bin/du"},
  };
  const std::string os = get_os_name();
  const int column = os == "Linux" ? 0 : os == "MacOSX" ? 1 : 2;
  return table[static_cast<int>(cmd)][column];
}

std::string get_compressed_extension() { return get_os_name() == "Linux" ? ".gz" : ".Z"; }

std::string get_current_directory_path() {
  const services_fichiers::file_link scratch = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::tmp_data, "pwd_cmd", "", "", "", "", 0, false);
  const auto fail = [] {
    error("GET_CURRENT_DIRECTORY_PATH : Probleme durant l'execution de pwd");
    return panique_os("GET_CURRENT_DIRECTORY_PATH");
  };
  if (!create_scratch(scratch)) throw fail();
  executer_programme(services_fichiers::create_file_link(get_os_command(os_cmd::cmd_pwd)),
                     " > " + quote_for_shell(services_fichiers::get_path(scratch)), false);
  const std::optional<std::string> line = first_line(scratch, 1024);
  try {
    delete_file(scratch);
  } catch (const vantor_failure&) {
    throw fail();
  }
  if (!line || line->empty()) throw fail();
  return *line;
}

} // namespace interface_os
