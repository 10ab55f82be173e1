// kelvane: the user table as an administration window. Administrator mode:
// every user under the root; add, rename and delete users, change their
// password and home directory, add and remove their groups. User mode
// ("-usr"): one user's own password and home directory.

#include <memory>
#include <string>
#include <vector>

#include "ADMINISTRATION/admin_dialogs.hpp"
#include "ADMINISTRATION/admin_tool_context.hpp"
#include "ADMINISTRATION/admin_window.hpp"
#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

namespace admin_users {

using admin_types::adm_right;
using admin_types::dialog_type;
using admin_types::make_admin_type;
using admin_window::msg;
namespace gu = gestion_utilisateurs;
namespace gg = gestion_groupes;

enum class adm_usr { ADMIN, USER, NAME, PASS, WORK, GRPS, GRP };

// A USER node holds its own copy of the user's record; the nodes below it
// share that copy.
using user_record = std::shared_ptr<gu::users>;

struct usr_node {
  adm_usr node_type = adm_usr::ADMIN;
  user_record usr;
  std::string group;
};

// Empty in administrator mode; else the user whose account is administered.
std::string admin_user_in_user_mode;

bool user_mode() { return !admin_user_in_user_mode.empty(); }

void trace(const std::string& line) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_adm_vt_adm_usr_tool, line);
}

const char* image(adm_usr k) {
  static const char* names[] = {"ADMIN", "USER", "NAME", "PASS", "WORK", "GRPS", "GRP"};
  return names[static_cast<int>(k)];
}

std::string name_of(const usr_node& e) { return gu::get_user_id_str(*e.usr); }

std::string text(const vt_strings::vstring& v) { return vt_strings::to_string(v); }

// The groups that hold the user (holding) or not, in the group table's order.
std::vector<std::string> groups_of(const usr_node& e, bool holding) {
  std::vector<std::string> out;
  const vt_strings::vstring user = e.usr->user_name;
  for (std::int32_t i = 1; i <= gg::get_nb_group(); ++i) {
    const gg::groups g = gg::get_group_by_pos(i);
    bool in = true;
    try {
      gg::check_user_name(g, user);
    } catch (const gg::not_in_group&) {
      in = false;
    }
    if (in == holding) out.push_back(text(g.group_name));
  }
  return out;
}

usr_node user_node(const gu::users& u) { return {adm_usr::USER, std::make_shared<gu::users>(u), ""}; }

// Creating a user: the steps after the name, which the window asked for.
bool create_user(const usr_node& e, const std::string& name) {
  gu::users& r = *e.usr;
  // A name the user table cannot take is refused before any dialog.
  if (services_fichiers::is_bad_admin_name(name)) return false;
  gu::put_user_id(r, name);
  if (gu::does_user_exist(name)) {
    current_display::put_error(msg(370, name), true, false);
    return true;
  }
  for (;;) {
    vt_strings::vstring pass;
    if (!current_display::get_a_line(msg(264, name), pass, text(donnees_environnement::default_usr_password()),
                                     msg(265, name))) {
      current_display::put_error(msg(266), true, false);
    } else if (vt_strings::to_string(pass).size() < 6) {
      current_display::put_error(msg(269), true, false);
    } else {
      gu::put_user_password(r, pass);
      break;
    }
  }
  for (;;) {
    vt_strings::vstring home;
    if (!current_display::get_a_line(msg(267, name), home, "", msg(268, name))) {
      current_display::put_error(msg(266), true, false);
      continue;
    }
    const std::string dir = text(home);
    try {
      services_fichiers::create_directory_path(services_fichiers::create_file_link(dir));
    } catch (const services_fichiers::cannot_create_file&) {
      if (!current_display::choice_one_out_of_two(msg(270, dir), msg(179), msg(180), msg(181))) continue;
      current_display::put_warning(framework_err_msg::internal_msg_erreur::get_message(271, dir, name), true);
    }
    gu::put_user_home_dir(r, dir);
    break;
  }
  current_display::lines all;
  std::vector<std::string> names;
  for (std::int32_t i = 1; i <= gg::get_nb_group(); ++i) {
    names.push_back(text(gg::get_group_by_pos(i).group_name));
    all = admin_window::chv::ajouter_queue(vt_strings::to_vstring(names.back()), all);
  }
  current_display::integer_list chosen;
  current_display::select_items_in_list(msg(272, name), all, msg(116), msg(117), msg(108), chosen);
  // The chosen groups and the record are written together: the group file
  // once, then the user file.
  std::vector<std::string> groups;
  for (std::int32_t i = 1; i <= admin_window::gint::taille_liste(chosen); ++i) {
    const std::int32_t k = admin_window::gint::contenu(admin_window::gint::nieme_element(chosen, i));
    if (k >= 1 && k <= static_cast<std::int32_t>(names.size())) groups.push_back(names[static_cast<std::size_t>(k - 1)]);
  }
  gu::add_user(r, groups);
  return true;
}

struct tool {
  using element = usr_node;

  static std::string title(const element& e) {
    trace(std::string(" TITLE [ ") + image(e.node_type) + " ]");
    switch (e.node_type) {
    case adm_usr::ADMIN: return msg(91);
    case adm_usr::USER:
    case adm_usr::NAME: return name_of(e);
    case adm_usr::PASS: return msg(92);
    case adm_usr::WORK: return msg(93, gu::get_user_home_dir_str(*e.usr));
    case adm_usr::GRPS: return msg(94);
    case adm_usr::GRP: return e.group;
    }
    return {};
  }

  static std::string print(const element& e) {
    trace(std::string(" PRINT [ ") + image(e.node_type) + " ]");
    switch (e.node_type) {
    case adm_usr::USER:
    case adm_usr::NAME: return name_of(e);
    case adm_usr::WORK: return gu::get_user_home_dir_str(*e.usr);
    case adm_usr::GRP: return e.group;
    default: return {};
    }
  }

  static admin_types::admin_type adm_type(const element& e) {
    trace(std::string(" ADM_TYPE [ ") + image(e.node_type) + " ]");
    switch (e.node_type) {
    case adm_usr::ADMIN: return make_admin_type(dialog_type::TEXT, {adm_right::DETAIL, adm_right::APPEND});
    case adm_usr::USER:
      if (user_mode() || e.usr->user_name == donnees_environnement::default_admin_name)
        return make_admin_type(dialog_type::TEXT, adm_right::DETAIL);
      return make_admin_type(dialog_type::TEXT, {adm_right::DETAIL, adm_right::UPDATE, adm_right::DELETE});
    case adm_usr::NAME: throw admin_types::error_node();
    case adm_usr::PASS: return make_admin_type(dialog_type::PASS, adm_right::UPDATE);
    case adm_usr::WORK: return make_admin_type(dialog_type::TEXT, adm_right::UPDATE);
    case adm_usr::GRPS: return make_admin_type(dialog_type::LIST_N, {adm_right::DETAIL, adm_right::APPEND});
    case adm_usr::GRP: return make_admin_type(dialog_type::LIST_N, adm_right::DELETE);
    }
    throw admin_types::error_node();
  }

  static int detail_number(const element& e, adm_right op) {
    trace(std::string(" DETAIL_NUMBER [ ") + image(e.node_type) + " ]");
    switch (e.node_type) {
    case adm_usr::ADMIN: return gu::get_nb_users();
    case adm_usr::USER: return user_mode() ? 2 : 3;
    case adm_usr::GRPS:
      if (op == adm_right::DETAIL) return static_cast<int>(groups_of(e, true).size());
      if (op == adm_right::APPEND) return static_cast<int>(groups_of(e, false).size());
      return 0;
    case adm_usr::GRP: return op == adm_right::APPEND ? static_cast<int>(groups_of(e, false).size()) : 0;
    default: return 0;
    }
  }

  static element detail_node(const element& e, adm_right op, int k) {
    trace(std::string(" DETAIL_NODE [ ") + image(e.node_type) + " ]");
    switch (e.node_type) {
    case adm_usr::ADMIN: return user_node(gu::get_user_by_position(k));
    case adm_usr::USER:
      if (k == 1) return {adm_usr::PASS, e.usr, ""};
      if (k == 2) return {adm_usr::WORK, e.usr, ""};
      if (k == 3) return {adm_usr::GRPS, e.usr, ""};
      break;
    case adm_usr::GRPS:
    case adm_usr::GRP: {
      if (op != adm_right::APPEND && !(op == adm_right::DETAIL && e.node_type == adm_usr::GRPS)) break;
      const std::vector<std::string> l = groups_of(e, op == adm_right::DETAIL);
      if (k >= 1 && k <= static_cast<int>(l.size())) return {adm_usr::GRP, e.usr, l[static_cast<std::size_t>(k - 1)]};
      break;
    }
    default: break;
    }
    throw admin_types::error_node();
  }

  static element default_element(const element& father) {
    trace(std::string(" DEFAULT [ ") + image(father.node_type) + " ]");
    if (father.node_type == adm_usr::ADMIN) {
      gu::users u;
      gu::create_user(u);
      return user_node(u);
    }
    if (father.node_type == adm_usr::GRPS) return {adm_usr::GRP, father.usr, ""};
    return father;
  }

  // The root: every user, or in user mode the administered user's node.
  static element root() {
    trace(" DEFAULT [ null ]");
    if (user_mode()) return user_node(gu::get_user_by_name(admin_user_in_user_mode));
    return {adm_usr::ADMIN, nullptr, ""};
  }

  static bool append(const element& e, const std::string& value) {
    trace(std::string(" APPEND [ ") + image(e.node_type) + " ]");
    if (e.node_type == adm_usr::USER) {
      try {
        return create_user(e, value);
      } catch (const io_exceptions::io_failure& failure) {
        // A file that could not be written: the message says what the
        // files now hold.
        current_display::put_error(failure.what(), true, false);
        return false;
      }
    }
    if (e.node_type == adm_usr::GRP) {
      gg::add_user_in_group(vt_strings::to_vstring(value), e.usr->user_name);
      return true;
    }
    return false;
  }

  // The record is changed in place in the table; the node's copy follows.
  static bool update(const element& e, const std::string& value) {
    const bool secret = e.node_type == adm_usr::PASS;
    trace(std::string("--> ADMIN_USERS.UPDATE (") + image(e.node_type) + (secret ? "" : ", " + value) + ")");
    if (e.node_type != adm_usr::USER && e.node_type != adm_usr::PASS && e.node_type != adm_usr::WORK) {
      trace("<-- ADMIN_USERS.UPDATE avec FALSE (autres cas)");
      return false;
    }
    gu::users changed = *e.usr;
    if (e.node_type == adm_usr::USER) gu::put_user_id(changed, value);
    if (e.node_type == adm_usr::PASS) gu::put_user_password(changed, value);
    if (e.node_type == adm_usr::WORK) gu::put_user_home_dir(changed, value);
    try {
      gu::update_user(name_of(e), changed);
    } catch (const gu::users_management_error&) {
      trace("<-- ADMIN_USERS.UPDATE avec FALSE sur USERS_MANAGEMENT_ERROR");
      return false;
    } catch (const io_exceptions::io_failure& e) {
      // A file that could not be written: the message says what the files
      // now hold.
      current_display::put_error(e.what(), true, false);
      trace("<-- ADMIN_USERS.UPDATE avec FALSE (autres cas)");
      return false;
    }
    *e.usr = changed;
    trace("<-- ADMIN_USERS.UPDATE avec TRUE");
    return true;
  }

  static bool remove(const element& e) {
    trace(std::string(" DELETE [ ") + image(e.node_type) + " ]");
    if (e.node_type == adm_usr::USER) {
      try {
        gu::delete_user(name_of(e));
      } catch (const gu::users_management_error&) {
        return false;
      } catch (const io_exceptions::io_failure& failure) {
        // A file that could not be written: the message says what the
        // files now hold.
        current_display::put_error(failure.what(), true, false);
        return false;
      }
      return true;
    }
    if (e.node_type == adm_usr::GRP) {
      try {
        gg::del_user_in_group(vt_strings::to_vstring(e.group), e.usr->user_name);
      } catch (const gg::group_not_registered&) {
        return false;
      }
      return true;
    }
    return false;
  }

  static bool action(adm_right, const element&) { return false; }
  static std::string extra_title(adm_right r) { return std::string(admin_types::image(r)); }
};

void body_user() {
  namespace ie = interface_environnement;
  const std::int32_t n = ie::env_arg_count();
  // A failure while reading the arguments comes before the context exists:
  // terminating it then raises the context's own failure, which ends the run.
  try {
  for (std::int32_t i = 1; i < n; ++i) {
    const std::string a = ie::env_arg_value(i);
    if (a == "-f" || a == "-s" || a == "-e") {
      current_display::put_msg("language argument ignored", false, false, false, "");
    } else if (a == "-usr") {
      if (contexte_global::est_autonome()) {
        if (i + 1 >= n) throw gu::user_not_registered("-usr without a user name");
        admin_user_in_user_mode = ie::env_arg_value(++i);
      } else {
        admin_user_in_user_mode = contexte_global::get_connected_user_name();
      }
    } else {
      current_display::put_error("argument " + a + " ignored", false, false);
    }
  }
  } catch (...) {
    admin_tool_context::term_admin_tool_context();
    throw;
  }
  admin_dialogs::run_with_lock([&] { admin_window::window<tool>::administration(tool::root(), msg(95)); });
}

} // namespace admin_users

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Users";
  p.tool_name = "kelvane";
  p.tool_version = "1.5";
  p.tool_copyright = "Copyright (c) the Corvane developers";
  p.kit_name = std::string(kit_catalog_management::vt_kit_name);
  p.on_line_help = "kelvane ... [-usr] [-f|-e|-s|-g]";
  p.body = admin_users::body_user;
  return vantor_generic_main(p);
}
