#include "PLATE_FORME/sessions/accounting_management.hpp"

#include "PLATE_FORME/model_store/private_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace accounting_management {

namespace {

namespace rd = utilitaires_pour_fichiers_texte;
using msg = framework_err_msg::internal_msg_erreur;

constexpr std::int32_t title_by_user = 347;
constexpr std::int32_t title_by_tool = 348;
constexpr std::int32_t title_by_date = 349;
constexpr std::int32_t title_for_user = 350;
constexpr std::int32_t title_for_tool = 351;
constexpr std::int32_t total_label = 352;

services_fichiers::file_link accounting_file() {
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                      "VT_accounting", "", "", "", "", 0, false);
}

[[noreturn]] void refuse(const std::string& text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, text);
  throw accounting_management(text);
}

// The status named s in any case; none: false.
bool status_named(const std::string& s, tool_status& into) {
  std::string upper = s;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (tool_status t : {tool_status::UNKKNOWN_END, tool_status::END_OK, tool_status::END_PB})
    if (image(t) == upper) {
      into = t;
      return true;
    }
  return false;
}

// The record of one line: date, service, user, status in this order, each
// kept until the first conversion that fails; whole is false when the
// date cannot be read or the user or the service is missing.
accounting_data decode(rd::fic_txt_lect f, const vt_strings::vstring& line, bool& whole) {
  accounting_data r = empty_accounting;
  whole = false;
  try {
    r.la_date = services_fichiers::string_to_date(rd::cherche_nieme_mot_str(f, line, 1));
    r.l_outil = rd::cherche_nieme_mot(f, line, 3);
    r.l_usager = rd::cherche_nieme_mot(f, line, 2);
    whole = r.l_outil.l != 0 && r.l_usager.l != 0;
    status_named(rd::cherche_nieme_mot_str(f, line, 4), r.end_tool);
  } catch (const vantor_failure&) {
  }
  return r;
}

} // namespace

std::string image(tool_status s) {
  switch (s) {
  case tool_status::UNKKNOWN_END: return "UNKKNOWN_END";
  case tool_status::END_OK: return "END_OK";
  case tool_status::END_PB: return "END_PB";
  }
  return {};
}

accounting_data create_new_accounting_data() {
  accounting_data r = empty_accounting;
  r.la_date = services_fichiers::create_date(0, 0, 0, 0, 0, 0);
  return r;
}

void put_user_name(accounting_data& ac_data, const vt_strings::vstring& u_name) { ac_data.l_usager = u_name; }
void put_user_name(accounting_data& ac_data, std::string_view u_name) {
  ac_data.l_usager = vt_strings::to_vstring(u_name);
}
void put_tool_name(accounting_data& ac_data, const vt_strings::vstring& t_name) { ac_data.l_outil = t_name; }
void put_tool_name(accounting_data& ac_data, std::string_view t_name) {
  ac_data.l_outil = vt_strings::to_vstring(t_name);
}
void put_exec_status(accounting_data& ac_data, tool_status e_status) { ac_data.end_tool = e_status; }
vt_strings::vstring get_user_name(const accounting_data& ac_data) { return ac_data.l_usager; }
vt_strings::vstring get_tool_name(const accounting_data& ac_data) { return ac_data.l_outil; }
tool_status get_exec_status(const accounting_data& ac_data) { return ac_data.end_tool; }

void put_new_accounting_data(accounting_data& ac_data) {
  if (ac_data.saved) return;
  if (ac_data == empty_accounting) {
    ac_data.saved = true;
    return;
  }
  const std::string line = services_fichiers::date_to_string(ac_data.la_date, false) + "\t" +
                           vt_strings::to_string(ac_data.l_usager) + "\t" + vt_strings::to_string(ac_data.l_outil) +
                           "\t" + image(ac_data.end_tool) + "\n";
  const std::string path = services_fichiers::get_path(accounting_file());
  // Through the private-file service: never through a link nor into a pipe.
  int fd = -1;
  try {
    // Appended to by the session servers of every account: made with a
    // shared table's mode.
    fd = services_fichiers::open_private_append(path, services_fichiers::shared_table_mode());
  } catch (const services_fichiers::cannot_create_file& e) {
    throw io_exceptions::name_error(e.what());
  }
  // One write, so that lines of processes appending together never mix.
  ssize_t n;
  do {
    n = ::write(fd, line.data(), line.size());
  } while (n < 0 && errno == EINTR);
  const int err = errno;
  const bool closed = ::close(fd) == 0;
  if (n != static_cast<ssize_t>(line.size()) || !closed)
    throw io_exceptions::use_error("cannot write " + path + " : " + std::strerror(n < 0 ? err : EIO));
  ac_data.saved = true;
}

void produce_ascii_from_accounting(const services_fichiers::file_link& into_file, bool by_user, bool by_tool,
                                   bool by_day, bool by_month, const vt_strings::vstring& select_user,
                                   const vt_strings::vstring& select_tool) {
  const int flags = int{by_user} + int{by_tool} + int{by_day} + int{by_month};
  if (flags == 0)
    refuse("PRODUCE_ASCII_FROM_ACCOUNTING : one flag must be selected in BY_USER, BY_TOOL, BY_DAY and BY_MONTH.");
  if (flags > 1)
    refuse("PRODUCE_ASCII_FROM_ACCOUNTING : only one flag must be selected in BY_USER, BY_TOOL, BY_DAY and "
           "BY_MONTH.");
  if (select_user.l != 0 && select_tool.l != 0)
    refuse("PRODUCE_ASCII_FROM_ACCOUNTING : SELECT_TOOL and SELECT_USER are set together");

  // Keys in ascending order of their characters' codes.
  std::map<std::string, std::int32_t> classes;
  // Lines that cannot be read are named after the figures and counted in
  // none of them.
  std::string unread;
  {
    const rd::slot_guard slot(accounting_file(), false);
    const rd::fic_txt_lect f = slot.id();
    rd::indique_separateur(f, '\t');
    for (std::int64_t number = 1; !rd::fin_de_fichier(f); ++number) {
      const vt_strings::vstring line = rd::recuperer_ligne(f, 1, false);
      if (line.l == 0) continue;
      bool whole = false;
      const accounting_data r = decode(f, line, whole);
      if (!whole) {
        const std::string text = services_fichiers::get_path(accounting_file()) + ", line " + std::to_string(number) +
                                 " cannot be read: left out";
        utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                          "PRODUCE_ASCII_FROM_ACCOUNTING : " + text);
        unread += text + "\n";
        continue;
      }
      if (select_tool.l != 0 && !(select_tool == r.l_outil)) continue;
      if (select_user.l != 0 && !(select_user == r.l_usager)) continue;
      std::string key;
      if (by_user) key = vt_strings::to_string(r.l_usager);
      else if (by_tool) key = vt_strings::to_string(r.l_outil);
      else key = services_fichiers::date_to_string(r.la_date, true).substr(0, by_day ? 10 : 7);
      ++classes[key];
    }
  }

  std::string title;
  if (by_user) {
    title = msg::get_message(title_by_user);
    if (select_user.l != 0) title += msg::get_message(title_for_user, vt_strings::to_string(select_user));
  } else if (by_tool) {
    title = msg::get_message(title_by_tool);
    if (select_tool.l != 0) title += msg::get_message(title_for_tool, vt_strings::to_string(select_tool));
  } else {
    title = msg::get_message(title_by_date);
    if (select_user.l != 0) title += msg::get_message(title_for_user, vt_strings::to_string(select_user));
  }
  std::string out = title + "\n";
  std::int64_t total = 0;
  for (const auto& [key, count] : classes) {
    out += "\t" + key + "\t" + images::integer(count) + "\n";
    total += count;
  }
  out += msg::get_message(total_label) + "\t" + images::integer(total) + "\n";
  out += unread;
  question_trees_files::rewrite_whole_file(services_fichiers::get_path(into_file), out);
}

} // namespace accounting_management
