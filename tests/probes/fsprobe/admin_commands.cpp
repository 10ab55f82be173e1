// The administration files: user, group, acct and cache commands.
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/sessions/accounting_management.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "probe.hpp"

namespace fsprobe {

namespace {

namespace gu = gestion_utilisateurs;
namespace gg = gestion_groupes;
namespace am = accounting_management;
using glst = glst_chaine_variables::internal_glst_chv;

// Carries out the user, group, acct and cache commands by passing their words to the session
// management units and printing what comes back. Each handler takes its operation from word 0 and
// reads the others through arg, which throws usage_error when one is missing. Changes print "ok"
// after the call returns, so a failure thrown by a unit skips that line and travels up to the
// caller. add_admin_commands makes the handlers reachable by name.
vt_strings::vstring v(const std::string& s) { return vt_strings::to_vstring(s); }

void user(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "list") {
    const std::int32_t n = gu::get_nb_users();
    say(std::to_string(n));
    // Positions run from 1 to n inclusive, not from 0.
    for (std::int32_t i = 1; i <= n; ++i) {
      const gu::users u = gu::get_user_by_position(i);
      say(gu::get_user_id_str(u) + " " + gu::get_user_home_dir_str(u));
    }
  } else if (op == "add") {
    gu::users u;
    gu::create_user(u);
    gu::put_user_id(u, arg(a, 1));
    gu::put_user_home_dir(u, arg(a, 2));
    gu::put_user_password(u, arg(a, 3));
    // The record is added last, once its fields are filled; a missing word throws before this
    // point and no user is added.
    gu::add_user(u);
    say("ok");
  } else if (op == "delete") {
    gu::delete_user(arg(a, 1));
    say("ok");
  } else if (op == "check") {
    // The password word is optional, and an empty string is checked when it is left out. "ok"
    // means that check_password returned without throwing.
    gu::check_password(gu::get_user_by_name(arg(a, 1)), a.size() > 2 ? a[2] : std::string());
    say("ok");
  } else {
    throw usage_error{"user list|add|delete|check"};
  }
}

void group(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "list") {
    const std::int32_t n = gg::get_nb_group();
    say(std::to_string(n));
    for (std::int32_t i = 1; i <= n; ++i) {
      const gg::groups g = gg::get_group_by_pos(i);
      std::string line = gg::get_group_id_str(g) + ":";
      // Walks the linked list of members until the current element is empty, giving a line such as
      // "staff: ann bob". A group with no members prints just its name and the colon.
      for (glst::liste l = gg::get_user_list(g.group_name); !glst::el_courant_est_vide(l); l = glst::suivant(l))
        line += " " + vt_strings::to_string(glst::contenu(l));
      say(line);
    }
  } else if (op == "add") {
    gg::groups g;
    gg::create_group(g);
    gg::put_group_id(g, arg(a, 1));
    // Every word after the group name is a user, and there may be none.
    for (std::size_t i = 2; i < a.size(); ++i) gg::put_group_user(g, a[i]);
    gg::add_group(g);
    say("ok");
  } else if (op == "delete") {
    gg::delete_group(arg(a, 1));
    say("ok");
  } else if (op == "join") {
    gg::add_user_in_group(v(arg(a, 1)), v(arg(a, 2)));
    say("ok");
  } else if (op == "leave") {
    gg::del_user_in_group(v(arg(a, 1)), v(arg(a, 2)));
    say("ok");
  } else if (op == "check") {
    // Not being a member is an answer here, not a failure, so not_in_group becomes FALSE. Other
    // exceptions still leave the handler.
    try {
      gg::check_user_name(v(arg(a, 1)), v(arg(a, 2)));
      say("TRUE");
    } catch (const gg::not_in_group&) {
      say("FALSE");
    }
  } else {
    throw usage_error{"group list|add|delete|join|leave|check"};
  }
}

void acct(const args& a) {
  const std::string& op = arg(a, 0);
  if (op == "add") {
    am::accounting_data d = am::create_new_accounting_data();
    am::put_user_name(d, arg(a, 1));
    am::put_tool_name(d, arg(a, 2));
    const std::string& status = arg(a, 3);
    bool known = false;
    // The status word must equal the image of one of these values exactly, including case.
    for (am::tool_status s : {am::tool_status::UNKKNOWN_END, am::tool_status::END_OK, am::tool_status::END_PB})
      if (am::image(s) == status) {
        am::put_exec_status(d, s);
        known = true;
      }
    // Throwing here keeps an entry with an unrecognised status from reaching
    // put_new_accounting_data.
    if (!known) throw usage_error{"unknown status " + status};
    am::put_new_accounting_data(d);
    say("ok");
  } else if (op == "report") {
    const std::string& out = arg(a, 1);
    const std::string& by = arg(a, 2);
    if (by != "user" && by != "tool" && by != "day" && by != "month") throw usage_error{"acct report by " + by};
    std::string select_user, select_tool;
    // Options come in pairs from word 3: in "-u ann -t edit" i is 3, then 5. An option without its
    // value makes arg throw, and a repeated option keeps its last value.
    for (std::size_t i = 3; i < a.size(); i += 2) {
      if (a[i] == "-u") select_user = arg(a, i + 1);
      else if (a[i] == "-t") select_tool = arg(a, i + 1);
      else throw usage_error{"acct report option " + a[i]};
    }
    // The check on "by" above ensures that exactly one of the four grouping flags is true.
    am::produce_ascii_from_accounting(services_fichiers::create_file_link(out), by == "user", by == "tool",
                                      by == "day", by == "month", v(select_user), v(select_tool));
    say("ok");
  } else {
    throw usage_error{"acct add|report"};
  }
}

} // namespace

void add_admin_commands(std::map<std::string, command>& table) {
  table["user"] = user;
  table["group"] = group;
  table["acct"] = acct;
  table["cache"] = [](const args& a) {
    // With no word at all, arg throws "missing argument" before this comparison is made.
    if (arg(a, 0) != "erase") throw usage_error{"cache erase USER KEY"};
    menu_cache::erase_menu_cache_for_user(v(arg(a, 1)), v(arg(a, 2)));
    say("ok");
  };
}

} // namespace fsprobe
