#include "PLATE_FORME/sessions/accounting_management.hpp"

#include "PLATE_FORME/model_store/private_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "PLATE_FORME/sessions/admin_file_reader.hpp"
#include "TOOL_API/images.hpp"

namespace accounting_management {

namespace {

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

// The fields of a line, cut at every TAB: the writer separates its four
// fields by one TAB each, so that an empty field stays in its place.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t from = 0;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return fields;
    from = tab + 1;
  }
}

// The record of one line: date, service, user, status in this order, each
// kept until the first field that cannot be converted; a missing field is
// an empty text. False, with the reason, when the line cannot be read at
// all: a date that cannot be read, an empty user before further fields (a
// double TAB), or a field longer than a bounded string.
bool decode(std::string_view line, accounting_data& r, std::string& why) {
  r = empty_accounting;
  const std::vector<std::string_view> f = fields_of(line);
  for (const std::string_view field : f)
    if (field.size() > static_cast<std::size_t>(vt_strings::vstring_size)) {
      why = "a field of " + std::to_string(field.size()) + " characters";
      return false;
    }
  try {
    r.la_date = services_fichiers::string_to_date(f[0]);
  } catch (const vantor_failure&) {
    why = "no date";
    return false;
  }
  if (f.size() > 2 && f[1].empty()) {
    why = "no user";
    return false;
  }
  const auto field = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string_view(); };
  r.l_outil = vt_strings::to_vstring(field(2));
  r.l_usager = vt_strings::to_vstring(field(1));
  status_named(std::string(field(3)), r.end_tool);
  return true;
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
  // The line is one the report reads as written: a date it reads back, a
  // user (an empty one would make a double TAB), and no TAB or line end
  // inside the user or the service to move the fields or split the line.
  const std::string date = services_fichiers::date_to_string(ac_data.la_date, false);
  const std::string user = vt_strings::to_string(ac_data.l_usager);
  const std::string tool = vt_strings::to_string(ac_data.l_outil);
  bool date_read = false;
  try {
    date_read = services_fichiers::string_to_date(date) == ac_data.la_date;
  } catch (const vantor_failure&) {
  }
  if (!date_read) refuse("PUT_NEW_ACCOUNTING_DATA : the date " + date + " cannot be read back: no line written");
  if (user.empty()) refuse("PUT_NEW_ACCOUNTING_DATA : the user's name is empty: no line written");
  const auto separator_in = [](const std::string& t) { return t.find_first_of("\t\n") != std::string::npos; };
  if (separator_in(user))
    refuse("PUT_NEW_ACCOUNTING_DATA : the user's name \"" + user + "\" holds a TAB or a line end: no line written");
  if (separator_in(tool))
    refuse("PUT_NEW_ACCOUNTING_DATA : the service's name \"" + tool + "\" holds a TAB or a line end: no line written");
  const std::string line = date + "\t" + user + "\t" + tool + "\t" + image(ac_data.end_tool) + "\n";
  const std::string path = services_fichiers::get_path(accounting_file());
  // Through the private-file service: never through a link nor into a pipe.
  int fd = -1;
  try {
    // Appended to by the session servers of every account: made with a
    // shared table's mode.
    fd = services_fichiers::open_private_append(path, services_fichiers::shared_table_mode());
  } catch (const services_fichiers::cannot_create_file& e) {
    // A link, a FIFO or anything but a file at the name: the name is there
    // but cannot be used; otherwise it cannot be made.
    if (!services_fichiers::refusal_at(path).empty()) throw io_exceptions::use_error(e.what());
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
  produce_ascii_from_accounting(into_file, by_user, by_tool, by_day, by_month, select_user, select_tool, nullptr);
}

void produce_ascii_from_accounting(const services_fichiers::file_link& into_file, bool by_user, bool by_tool,
                                   bool by_day, bool by_month, const vt_strings::vstring& select_user,
                                   const vt_strings::vstring& select_tool, std::vector<std::string>* left_out) {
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
  const std::string path = services_fichiers::get_path(accounting_file());
  // Read whole, lines of any length, opened without blocking (a FIFO or a
  // device at the name is refused at once).
  std::string why;
  const std::optional<std::string> content = admin_file_reader::read_regular_file(path, why);
  if (!content) {
    if (!interface_os::existe(accounting_file())) throw io_exceptions::name_error("OUVRIR_FICHIER : cannot open " + path);
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "PRODUCE_ASCII_FROM_ACCOUNTING : " + why);
    throw io_exceptions::use_error("PRODUCE_ASCII_FROM_ACCOUNTING : " + why);
  }
  std::int64_t number = 0;
  for (std::size_t from = 0; from < content->size();) {
    const std::size_t end = std::min(content->find('\n', from), content->size());
    const std::string_view line = std::string_view(*content).substr(from, end - from);
    from = end + 1;
    ++number;
    if (line.empty()) continue;
    accounting_data r;
    if (!decode(line, r, why)) {
      const std::string text = path + ", line " + std::to_string(number) + " cannot be read (" + why + "): left out";
      utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                        "PRODUCE_ASCII_FROM_ACCOUNTING : " + text);
      if (left_out) left_out->push_back(text);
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
  question_trees_files::rewrite_whole_file(services_fichiers::get_path(into_file), out);
}

} // namespace accounting_management
