// cordalet: the group table as an administration window: groups under the
// root, members under each group; create and delete groups, add and remove
// members.

#include <string>
#include <vector>

#include "ADMINISTRATION/admin_dialogs.hpp"
#include "ADMINISTRATION/admin_tool_context.hpp"
#include "ADMINISTRATION/admin_window.hpp"
#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace admin_groups {

using admin_types::adm_right;
using admin_types::dialog_type;
using admin_types::make_admin_type;
using chv = glst_chaine_variables::internal_glst_chv;
namespace gg = gestion_groupes;

enum class adm_entity { ADMIN, GROUP, USER };

// An ADMIN node uses neither name, a GROUP node uses grp_name, and a USER node uses both, since a
// user appears here as a member of one group.
struct entity_node {
  adm_entity node_type = adm_entity::ADMIN;
  std::string grp_name;
  std::string usr_name;
};

void trace(const std::string& line) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_adm_vt_adm_grp_tool, line);
}

const char* image(adm_entity k) {
  static const char* names[] = {"ADMIN", "GROUP", "USER"};
  return names[static_cast<int>(k)];
}

// Members of the group (DETAIL) or the users who are not (APPEND).
std::vector<std::string> detail_user_list(const entity_node& n, adm_right op) {
  std::vector<std::string> out;
  if (op == adm_right::DETAIL) {
    auto l = gg::get_user_list(n.grp_name);
    for (std::int32_t i = 1; i <= chv::taille_liste(l); ++i)
      out.push_back(vt_strings::to_string(chv::contenu(chv::nieme_element(l, i))));
  } else if (op == adm_right::APPEND) {
    for (std::int32_t p = 1; p <= gestion_utilisateurs::get_nb_users(); ++p) {
      auto u = gestion_utilisateurs::get_user_id(gestion_utilisateurs::get_user_by_position(p));
      try {
        // The exception serves as the membership test: a user who raises not_in_group is a
        // candidate to add, and one who passes the check is already a member and is left out.
        gg::check_user_name(vt_strings::to_vstring(n.grp_name), u);
      } catch (const gg::not_in_group&) {
        out.push_back(vt_strings::to_string(u));
      }
    }
  } else {
    throw admin_types::empty_node();
  }
  return out;
}

// The operations the window template calls. They are static and keep no data of their own, so a
// rebuilt branch of the tree shows the tables as they are at that moment.
struct tool {
  using element = entity_node;
  static std::string title(const element& e) {
    trace(std::string(" TITLE [ ") + image(e.node_type) + " ]");
    switch (e.node_type) {
    case adm_entity::ADMIN: return admin_window::msg(96);
    case adm_entity::GROUP: return e.grp_name;
    default: return e.usr_name;
    }
  }
  // Must give the bare name: for a list dialog, input_element passes this text on to append as the
  // value.
  static std::string print(const element& e) { return title(e); }
  static admin_types::admin_type adm_type(const element& e) {
    switch (e.node_type) {
    case adm_entity::ADMIN: return make_admin_type(dialog_type::TEXT, {adm_right::DETAIL, adm_right::APPEND});
    case adm_entity::GROUP:
      return make_admin_type(dialog_type::TEXT,
                             {adm_right::DETAIL, adm_right::APPEND, adm_right::UPDATE, adm_right::DELETE});
    // LIST_N lets several members be added in one dialog, while a new group's name is typed as
    // TEXT. Without the DETAIL right, a user node never gets sons.
    default: return make_admin_type(dialog_type::LIST_N, {adm_right::SHOW, adm_right::DELETE});
    }
  }
  // Describes the son that an append on father would create. For group g it is a USER node that
  // already carries g, which is how detail_user_list and append know the group.
  static element default_element(const element& father) {
    trace(std::string(" DEFAULT [ ") + image(father.node_type) + " ]");
    switch (father.node_type) {
    case adm_entity::ADMIN: return {adm_entity::GROUP, "", ""};
    case adm_entity::GROUP: return {adm_entity::USER, father.grp_name, ""};
    default: throw admin_types::empty_node();
    }
  }
  static int detail_number(const element& e, adm_right op) {
    trace(std::string(" DETAIL_NUMBER [ ") + image(e.node_type) + " ]");
    // For the root, op makes no difference: its details are the groups.
    if (e.node_type == adm_entity::ADMIN) return gg::get_nb_group();
    return static_cast<int>(detail_user_list(e, op).size());
  }
  static element detail_node(const element& e, adm_right op, int k) {
    trace(std::string(" DETAIL_NODE [ ") + image(e.node_type) + " ]");
    if (e.node_type == adm_entity::ADMIN) {
      if (k < 1 || k > gg::get_nb_group()) throw admin_types::empty_node();
      return {adm_entity::GROUP, gg::get_group_id_str(gg::get_group_by_pos(k)), ""};
    }
    std::vector<std::string> l;
    try {
      // Called only for its exception: a group no longer registered becomes empty_node, which the
      // window takes as nothing to show.
      if (e.node_type == adm_entity::GROUP) (void)gg::get_group_by_name(e.grp_name);
      l = detail_user_list(e, op);
    } catch (const gg::group_not_registered&) {
      throw admin_types::empty_node();
    }
    if (k < 1 || k > static_cast<int>(l.size())) throw admin_types::empty_node();
    // k counts from 1 in a list rebuilt at each call, so the table must not change between
    // detail_number and the last detail_node of a series.
    return {adm_entity::USER, e.grp_name, l[static_cast<std::size_t>(k - 1)]};
  }
  // e is the fresh node from default_element, so its type says what to create: GROUP makes a group
  // named value, USER puts the user value into e.grp_name. An ADMIN element, or either of the two
  // errors caught below, gives false; other exceptions go on to the caller.
  static bool append(const element& e, const std::string& value) {
    trace(std::string(" APPEND [ ") + image(e.node_type) + " ]");
    try {
      if (e.node_type == adm_entity::GROUP) {
        gg::groups g;
        gg::create_group(g);
        gg::put_group_id(g, value);
        try {
          gg::add_group(g);
        } catch (...) {
          // g is destroyed whether or not the group could be added; the rethrow then lets the
          // outer handlers decide if this is a plain refusal.
          gg::destroy_group(g);
          throw;
        }
        gg::destroy_group(g);
        return true;
      }
      if (e.node_type == adm_entity::USER) {
        gg::add_user_in_group(vt_strings::to_vstring(e.grp_name), vt_strings::to_vstring(value));
        return true;
      }
    } catch (const gg::groups_management_error&) {
    } catch (const gg::group_not_registered&) {
    }
    return false;
  }
  static bool update(const element& e, const std::string&) {
    trace(std::string(" UPDATE [ ") + image(e.node_type) + " ]");
    return false;
  }
  // A refused deletion (the last group, the administrators' group) is a
  // failure the window reports; the run goes on.
  static bool remove(const element& e) {
    trace(std::string(" DELETE [ ") + image(e.node_type) + " ]");
    try {
      if (e.node_type == adm_entity::GROUP) {
        gg::delete_group(e.grp_name);
        return true;
      }
      if (e.node_type == adm_entity::USER) {
        gg::del_user_in_group(vt_strings::to_vstring(e.grp_name), vt_strings::to_vstring(e.usr_name));
        return true;
      }
    } catch (const gg::groups_management_error&) {
    }
    return false;
  }
  // adm_type grants no EXTRA right to any node type, so the menu never leads here.
  static bool action(adm_right, const element&) { return false; }
  static std::string extra_title(adm_right r) { return std::string(admin_types::image(r)); }
};

// Without -form the window opens on the root, above all the groups. With -form abc it opens on the
// single group abc_users as its top node.
void body_group() {
  namespace ie = interface_environnement;
  entity_node first{};
  const std::int32_t n = ie::env_arg_count();
  for (std::int32_t i = 1; i < n; ++i) {
    const std::string a = ie::env_arg_value(i);
    if (a == "-f" || a == "-s" || a == "-e") {
      current_display::put_msg("language argument ignored", false, false, false, "");
    } else if (a == "-form" && i + 1 < n) {
      const std::string f = ie::env_arg_value(i + 1);
      if (!gg::does_group_exist(f + "_users")) {
        utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                          "ADMIN_GROUP : Unknown formalism name " + f);
        // Thrown before run_with_lock is entered, so there is no lock to give back.
        throw vt_api_environment_communication::vt_processed_with_problem();
      }
      first = {adm_entity::GROUP, f + "_users", ""};
      // Ends the scan: arguments after the formalism name are not looked at.
      break;
    }
  }
  admin_dialogs::run_with_lock([&] { admin_window::window<tool>::administration(first, admin_window::msg(97)); });
}

} // namespace admin_groups

// The value returned by vantor_generic_main becomes the exit status of the process; the tool's own
// work starts from p.body.
int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Groups";
  p.tool_name = "cordalet";
  p.tool_version = "1.1";
  p.tool_copyright = "Copyright (c) the Corvane developers";
  p.kit_name = std::string(kit_catalog_management::vt_kit_name);
  p.on_line_help = " ... [-form formalism] [-f|-e|-s|-g]";
  p.body = admin_groups::body_group;
  return vantor_generic_main(p);
}
