// File-service commands: start, stop, name, lock, basic_info, date, and the
// operating-system core: pid, euid, arch, exists, delete, mkdir.
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/images.hpp"
#include "probe.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace fsprobe {

namespace {

using namespace services_fichiers;
using C = categorie_de_fichiers;

// Translates command words into calls on the file services and the operating-system layer, and
// prints each answer as one line. Category names, dates and numbers are converted by small
// helpers, which throw usage_error on bad input before the service is called. "start" initialises
// the file services, formalisms and groups, and "stop" ends the file services, so a run that needs
// them gives "start" first. The session formalism comes from the shared opts, not from the
// command's words.
C category(const std::string& name) {
  // Tries the values 0 to 16 by number, so the bound has to grow with the enumeration or a new
  // category will not be found.
  for (std::int32_t i = 0; i <= 16; ++i) {
    const auto c = static_cast<C>(i);
    std::string lower = image(c);
    // Lowers ASCII letters of the image and leaves the typed word alone, so a category given in
    // capitals does not match.
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    if (lower == name) return c;
  }
  throw usage_error{"unknown category " + name};
}

// Reads six consecutive words starting at from: 1 uses words 1 to 6, 2 uses words 2 to 7. Each
// must be a whole number, but no calendar range is checked here.
date_fichier date_args(const args& a, std::size_t from) {
  return {number(arg(a, from)),     number(arg(a, from + 1)), number(arg(a, from + 2)),
          number(arg(a, from + 3)), number(arg(a, from + 4)), number(arg(a, from + 5))};
}

// Numbers are printed without padding, so month 3 comes out as "3" and not "03".
std::string fields(const date_fichier& d) {
  return std::to_string(d.year) + " " + std::to_string(d.month) + " " + std::to_string(d.day) + " " +
         std::to_string(d.hour) + " " + std::to_string(d.minute) + " " + std::to_string(d.seconds);
}

void start(const args& a) {
  const std::string& mode = arg(a, 0);
  // The mode is checked before anything is initialised, so a wrong word leaves the services
  // untouched.
  if (mode != "hard" && mode != "soft") throw usage_error{"start hard|soft"};
  init_services_fichiers(mode == "soft");
  // The formalism list first: a group file made at the start erases the
  // menu caches of every formalism when the catalogue is loaded.
  formalism_management::init_formalism_management();
  gestion_groupes::init_groups_management();
  if (!opts.form.empty()) {
    platform_setup::set_session_formalism(opts.form);
  }
  say("ok");
}

void name(const args& a) {
  std::string cat = arg(a, 0);
  // A final "!" asks for creation and is removed before the category is looked up: "abc!" looks up
  // "abc" with creer true.
  const bool creer = !cat.empty() && cat.back() == '!';
  if (creer) cat.pop_back();
  // Words 3 to 6 are optional, and those left out become empty strings.
  const auto insert = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
  // The number is word 2 on the command line but goes to recup_nom after the four inserts, so the
  // two orders must not be mixed up.
  say(get_path(recup_nom(category(cat), arg(a, 1), insert(3), insert(4), insert(5), insert(6),
                         number(arg(a, 2)), creer)));
}

void lock(const args& a) {
  const std::string& op = arg(a, 0);
  // Handled first because its second word is a path, which the kind check below would reject.
  if (op == "byname") {
    set_lock_by_name(create_file_link(arg(a, 1)));
    say("ok");
    return;
  }
  const std::string& kind = arg(a, 1);
  // The kind becomes two flags: "user" gives true and false, "session" false and true, "both" sets
  // both and "global" neither. Since "global" looks like an unknown word in the flags, the check
  // below has to name it.
  const bool user = kind == "user" || kind == "both";
  const bool session = kind == "session" || kind == "both";
  if (!user && !session && kind != "global") throw usage_error{"lock kind " + kind};
  const vt_strings::vstring n = vt_strings::to_vstring(arg(a, 2));
  if (op == "get") {
    say(get_path(get_lock_name(n, user, session)));
  } else if (op == "is") {
    say(images::boolean(is_lock_set(n, user, session)));
  } else if (op == "set") {
    set_lock(n, user, session);
    say("ok");
  } else if (op == "unset") {
    unset_lock(n, user, session);
    say("ok");
  } else {
    throw usage_error{"lock get|is|set|unset|byname"};
  }
}

void date(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "text") {
    const date_fichier d = date_args(a, 1);
    // Prints the same date twice, with the flag of date_to_string off and then on, so one command
    // shows both forms.
    say(date_to_string(d, false) + " " + date_to_string(d, true));
  } else if (op == "make") {
    const date_fichier g = date_args(a, 1);
    say(date_to_string(create_date(g.year, g.month, g.day, g.hour, g.minute, g.seconds), false));
  } else if (op == "parse") {
    say(fields(string_to_date(arg(a, 1))));
  } else if (op == "read") {
    date_fichier d;
    get_date_file(create_file_link(arg(a, 1)), d);
    say(fields(d));
  } else if (op == "write") {
    // The path takes word 1, so the six date numbers start at word 2.
    set_date_file(create_file_link(arg(a, 1)), date_args(a, 2));
    say("ok");
  } else {
    throw usage_error{"date text|make|parse|read|write"};
  }
}

} // namespace

void add_fs_commands(std::map<std::string, command>& table) {
  table["start"] = start;
  table["stop"] = [](const args&) {
    term_services_fichiers();
    say("ok");
  };
  table["name"] = name;
  table["lock"] = lock;
  table["basic_info"] = [](const args& a) {
    set_services_fichiers_data(create_file_link(arg(a, 0)));
    say("ok");
  };
  table["date"] = date;
  table["pid"] = [](const args&) { say(interface_os::sget_pid()); };
  table["euid"] = [](const args&) { say(interface_os::get_name_user()); };
  table["arch"] = [](const args&) { say(vt_strings::to_string(contexte_global::get_architecture())); };
  table["exists"] = [](const args& a) { say(images::boolean(interface_os::existe(create_file_link(arg(a, 0))))); };
  // As with the other commands that change something, "ok" is printed after the call returns, so a
  // failure is never preceded by it.
  table["delete"] = [](const args& a) {
    interface_os::delete_file(create_file_link(arg(a, 0)));
    say("ok");
  };
  table["mkdir"] = [](const args& a) {
    interface_os::mkdir(create_file_link(arg(a, 0)), interface_os::mode_tout_permis);
    say("ok");
  };
}

} // namespace fsprobe
