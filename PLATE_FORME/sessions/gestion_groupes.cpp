/*
 * Keeps the platform's groups in one table in memory and mirrors each change in the group file.
 * init_groups_management must run first: it loads the table or creates the default file, and the
 * public operations refuse to work before it. A change is prepared on a copy of the table, written
 * to the file, and only then made current, so a failed write leaves the table in memory as it was.
 * Operations that also touch the user table take a commit function, run between the file write and
 * the switch of tables, and the file is put back when it fails. Look-ups hand out copies, and a
 * table read only in part can be consulted but not changed.
 */
#include "PLATE_FORME/sessions/gestion_groupes.hpp"

#include <optional>
#include <vector>

#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "PLATE_FORME/sessions/admin_file_reader.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/text_lines.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace gestion_groupes {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
namespace rd = utilitaires_pour_fichiers_texte;

// Set at the start of the initialisation, before the file is read, so it stays true when the read
// fails and look-ups still answer from what was loaded.
bool operationnel = false;
std::vector<groups> group_table;
// False after a read that did not end whole: the table is then partial and
// must not be written back over the file.
bool read_whole = true;

void check_init() {
  if (!operationnel) throw gestion_groupes_not_initialized();
}

void trace(const std::string& text) { affiche_trace(categorie_de_traces::u_gestion_groupes, text); }

// Traces the text as an internal error before throwing it, so the reason is recorded even if the
// caller swallows the failure.
[[noreturn]] void refuse(const std::string& text) {
  affiche_trace(categorie_de_traces::internal_error, text);
  throw groups_management_error(text);
}

// The pointer aims into group_table and is lost once the table is replaced or cleared. When two
// groups of the file bear the same name, the first one is returned.
const groups* find(std::string_view name) {
  for (const groups& g : group_table)
    if (vt_strings::to_string(g.group_name) == name) return &g;
  return nullptr;
}

bool is_member(const groups& g, const vt_strings::vstring& u_name) {
  for (const auto* n = g.lst_users.premier.get(); n; n = n->suivant.get())
    if (n->obj == u_name) return true;
  return false;
}

// Called by each operation that changes the table, before anything is prepared: rewriting from a
// partial table would erase from the file the groups that were not read.
void check_whole(const char* operation) {
  if (read_whole) return;
  refuse(std::string(operation) + " : the group file was not read whole, it is not rewritten");
}

// The whole file for a table.
std::string group_file_text(const std::vector<groups>& table) {
  // The two title lines pass for comments when the file is read back, as neither begins with the
  // count keyword.
  std::string out = "This is the file that contains all the groups of the\nVantor platform\n\n";
  // The count comes from the table itself, so it agrees with the blocks written below. The reader
  // needs a space between keyword and count; none is added here, so images::integer has to supply
  // it.
  out += std::string(donnees_environnement::mc_nb_group) + images::integer(static_cast<std::int64_t>(table.size())) +
         "\n\n";
  // A group without members is still a full block: the begin keyword, the name and the end
  // keyword. Members are written in list order.
  for (const groups& g : table) {
    out += std::string(donnees_environnement::mc_def_group) + "\n" + vt_strings::to_string(g.group_name) + "\n";
    for (const auto* n = g.lst_users.premier.get(); n; n = n->suivant.get()) out += vt_strings::to_string(n->obj) + "\n";
    out += std::string(donnees_environnement::mc_end_def_group) + "\n\n";
  }
  return out;
}

std::string group_file_path() {
  return services_fichiers::get_path(
      services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                   donnees_environnement::group_description_file, "", "", "", "", 0, false));
}

// Writes the whole table to the file.
void update_group_file(const std::vector<groups>& table) {
  trace("--> UPDATE_GROUP_FILE");
  question_trees_files::rewrite_whole_file(group_file_path(), group_file_text(table), services_fichiers::shared_table_mode());
  trace("<-- UPDATE_GROUP_FILE");
}

// A table whose groups own their member lists.
std::vector<groups> own_copy(const std::vector<groups>& table) {
  // Copying the vector alone is not enough: each list goes through copie_liste as well, so that
  // editing or erasing a member in the result does not reach the groups of the current table.
  std::vector<groups> r = table;
  for (groups& g : r) g.lst_users = glst::copie_liste(g.lst_users);
  return r;
}

// A member line the reader would take for a keyword (the group's end):
// refused, nothing changed.
void check_member_name(const char* operation, const vt_strings::vstring& u_name) {
  const std::string u = vt_strings::to_string(u_name);
  if (services_fichiers::is_bad_admin_name(u))
    refuse(std::string(operation) + " : The user \"" + u + "\" cannot be written in the group file.");
}

// The operations of add_group and add_user_in_group; check_users false for
// the default file, written before any user need exist.
void add_group_checked(const groups& g, bool check_users) {
  // All the checks come before the copy of the table, so a refused group leaves both the file and
  // the memory untouched.
  check_whole("ADD_GROUP");
  const std::string name = vt_strings::to_string(g.group_name);
  if (services_fichiers::is_bad_admin_name(name))
    refuse("ADD_GROUP : The group \"" + name + "\" cannot be written in the group file.");
  if (!group_table.empty() && find(name))
    refuse("INIT_GROUPS_MANAGEMENT : identifier " + name + " is used for more than one group!!!");
  for (const auto* n = g.lst_users.premier.get(); n; n = n->suivant.get()) check_member_name("ADD_GROUP", n->obj);
  // The members' names are checked for form first and for existence second, so a name that cannot
  // be written is refused as such even when no such user exists.
  if (check_users)
    for (const auto* n = g.lst_users.premier.get(); n; n = n->suivant.get())
      if (!gestion_utilisateurs::does_user_exist(n->obj))
        throw gestion_utilisateurs::user_not_registered(vt_strings::to_string(n->obj));
  std::vector<groups> table = own_copy(group_table);
  groups added = g;
  added.lst_users = glst::copie_liste(g.lst_users);
  table.push_back(added);
  update_group_file(table);
  // Reached only once the file is written; a failed write leaves through the line above with the
  // old table still current.
  group_table = std::move(table);
  // The group is already in place here. The failure is ignored because this also runs while the
  // default file is created, when the message services may not be started yet.
  try {
    menu_cache::erase_all_menu_cache();
  } catch (const framework_err_msg::internal_msg_erreur::gest_message_generique_not_initialized&) {
  }
}

void add_user_checked(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name, bool check_users) {
  trace("--> ADD_USER_IN_GROUP");
  check_whole("ADD_USER_IN_GROUP");
  const std::string gn = vt_strings::to_string(g_name);
  if (!find(gn)) throw group_not_registered(gn);
  check_member_name("ADD_USER_IN_GROUP", u_name);
  if (check_users && !gestion_utilisateurs::does_user_exist(u_name))
    throw gestion_utilisateurs::user_not_registered(vt_strings::to_string(u_name));
  std::vector<groups> table = own_copy(group_table);
  for (groups& g : table)
    if (g.group_name == g_name) {
      // A user who is already a member is not added twice, but the file is rewritten all the same.
      if (!is_member(g, u_name)) g.lst_users = glst::ajouter_tete(u_name, g.lst_users);
      break;
    }
  update_group_file(table);
  group_table = std::move(table);
  // Both failures are ignored for the sake of the default file, whose administrator is added
  // without checking that the user exists. The membership is already written and current at this
  // point.
  try {
    menu_cache::erase_all_menu_cache_for(u_name);
  } catch (const gestion_utilisateurs::user_not_registered&) {
  } catch (const framework_err_msg::internal_msg_erreur::gest_message_generique_not_initialized&) {
  }
  trace("<-- ADD_USER_IN_GROUP");
}

} // namespace

void init_groups_management() {
  trace("--> INIT_GROUPS_MANAGEMENT");
  if (operationnel) refuse("INIT_GROUPS_MANAGEMENT : GESTION_GROUPES is already initialized");
  operationnel = true;
  const auto file = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                                 donnees_environnement::group_description_file, "", "", "", "", 0,
                                                 false);
  if (!interface_os::existe(file)) {
    trace("Le fichier de groupes n'existe pas!");
    // The flag may still be false from an earlier failed read, since term_groups_management does
    // not reset it; left so, check_whole would refuse the two additions below.
    read_whole = true;
    affiche_trace(categorie_de_traces::internal_error, "INIT_GROUPS_MANAGEMENT: Warning, creating default group file");
    groups admin;
    admin.group_name = donnees_environnement::admin_group_name;
    // The file is written twice: first with an empty administrators' group, then with the default
    // administrator in it. The group has to come first, because add_user_checked refuses an
    // unknown group.
    add_group_checked(admin, false);
    add_user_checked(donnees_environnement::admin_group_name, donnees_environnement::default_admin_name, false);
    trace("<-- INIT_GROUPS_MANAGEMENT");
    return;
  }
  // Not whole until the read ends well, an unopened file included.
  read_whole = false;
  // Read at once and opened without blocking: a FIFO or a device at the
  // name is refused at once, naming it.
  std::string why;
  const std::optional<std::string> content =
      admin_file_reader::read_regular_file(services_fichiers::get_path(file), why);
  if (!content) {
    affiche_trace(categorie_de_traces::internal_error,
                  "INIT_GROUPS_MANAGEMENT : It seems that there is no group description file.");
    refuse("INIT_GROUPS_MANAGEMENT : " + why);
  }
  // The file is read whole or refused: a partial read is never taken for
  // the table a change would write back.
  std::vector<admin_file_reader::group_entry> entries;
  const admin_file_reader::fault fault = admin_file_reader::read_groups(*content, entries);
  // The table is filled before the fault is looked at: after a corrupted file the groups read so
  // far can still be looked up, while read_whole, still false, blocks any change.
  group_table.clear();
  for (const auto& e : entries) {
    groups& g = group_table.emplace_back();
    g.group_name = vt_strings::to_vstring(e.name);
    trace("reading group " + e.name);
    // Each member is put at the head, so a list runs opposite to the file: members a, b, c become
    // c, b, a, and the next rewrite stores them in that order.
    for (const std::string& m : e.members) g.lst_users = glst::ajouter_tete(vt_strings::to_vstring(m), g.lst_users);
  }
  if (fault.kind != admin_file_reader::fault_kind::none)
    affiche_trace(categorie_de_traces::internal_error,
                  "INIT_GROUPS_MANAGEMENT : " + admin_file_reader::where(services_fichiers::get_path(file), fault));
  if (fault.kind == admin_file_reader::fault_kind::bad_header) refuse("Bad header : the group management file is corrupted");
  if (fault.kind == admin_file_reader::fault_kind::corrupted)
    refuse("INIT_GROUPS_MANAGEMENT : The group management file is corrupted");
  // Set last, since every refusal above leaves by an exception and must keep the table closed to
  // changes.
  read_whole = true;
  trace("<-- INIT_GROUPS_MANAGEMENT");
}

// After this the initialisation may run again; a second one without it is refused.
void term_groups_management() {
  check_init();
  operationnel = false;
  group_table.clear();
}

void create_group(groups& g) {
  check_init();
  // Only the caller's object is reset. A group enters the table through add_group alone, whatever
  // the put functions do to it before.
  g = groups{};
}

void destroy_group(groups& g) {
  check_init();
  g.group_name = vt_strings::vstring{};
  glst::erase_lst(g.lst_users);
}

void put_group_id(groups& g, std::string_view id) { put_group_id(g, vt_strings::to_vstring(id)); }
void put_group_id(groups& g, const vt_strings::vstring& id) {
  check_init();
  g.group_name = id;
}

void put_group_user(groups& g, std::string_view usr) { put_group_user(g, vt_strings::to_vstring(usr)); }
void put_group_user(groups& g, const vt_strings::vstring& usr) {
  check_init();
  // Neither duplicates nor the user's existence are checked here; add_group checks the existence,
  // but does not remove duplicates.
  g.lst_users = glst::ajouter_tete(usr, g.lst_users);
}

vt_strings::vstring get_group_id(const groups& g) {
  check_init();
  return g.group_name;
}
std::string get_group_id_str(const groups& g) { return vt_strings::to_string(get_group_id(g)); }

std::int32_t get_nb_group() {
  check_init();
  return static_cast<std::int32_t>(group_table.size());
}

// Positions run from 1 to get_nb_group(), in table order: with 3 groups, 3 is the last and 4 is
// refused.
groups get_group_by_pos(std::int32_t pos) {
  check_init();
  // Tested before the conversion to an unsigned index: 0 would pass the next test and then index
  // the table at -1, turned into a huge number.
  if (pos < 1) throw range_failure("GET_GROUP_BY_POS : position below 1");
  if (static_cast<std::size_t>(pos) > group_table.size())
    refuse("GET_GROUP_BY_POS : There are fewer groups than you asked for");
  groups g = group_table[static_cast<std::size_t>(pos - 1)];
  // The caller gets a member list of its own, so changing it does not alter the current table.
  g.lst_users = glst::copie_liste(g.lst_users);
  return g;
}

groups get_group_by_name(std::string_view group_id) {
  check_init();
  const groups* g = find(group_id);
  if (!g) throw group_not_registered(std::string(group_id));
  groups copy = *g;
  copy.lst_users = glst::copie_liste(copy.lst_users);
  return copy;
}
groups get_group_by_name(const vt_strings::vstring& group_id) {
  return get_group_by_name(vt_strings::to_string(group_id));
}

bool does_group_exist(std::string_view gname) {
  check_init();
  return find(gname) != nullptr;
}

glst::liste get_user_list(std::string_view g_name) {
  check_init();
  const groups* g = find(g_name);
  if (!g) throw group_not_registered(std::string(g_name));
  return glst::premier_element(glst::copie_liste(g->lst_users));
}
glst::liste get_user_list(const vt_strings::vstring& g_name) { return get_user_list(vt_strings::to_string(g_name)); }

// The answer is given by the way out: a plain return means the user is a member, not_in_group that
// he is not.
void check_user_name(const groups& g, const vt_strings::vstring& u_name) {
  check_init();
  for (const auto* n = g.lst_users.premier.get(); n; n = n->suivant.get())
    if (n->obj == u_name) {
      trace("droits (CHECK_USER_NAME) " + vt_strings::to_string(u_name) + " trouve dans le groupe " +
            vt_strings::to_string(g.group_name));
      return;
    }
  throw not_in_group(vt_strings::to_string(u_name));
}
void check_user_name(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name) {
  check_init();
  const groups* g = find(vt_strings::to_string(g_name));
  // An unknown group fails differently from a missing member, so callers can tell the two apart.
  if (!g) throw group_not_registered(vt_strings::to_string(g_name));
  check_user_name(*g, u_name);
}

void add_group(const groups& g) {
  check_init();
  add_group_checked(g, true);
}

void delete_group(std::string_view gname) {
  check_init();
  const std::string name(gname);
  trace("--> DELETE_GROUP (" + name + ")");
  check_whole("DELETE_GROUP");
  // An empty table passes this test and ends below as an unregistered group.
  if (group_table.size() == 1) refuse("DELETE_GROUP : there must be at least one group!!!");
  if (vt_strings::to_vstring(name) == donnees_environnement::admin_group_name)
    refuse("DELETE_GROUP : Cannot delete " + vt_strings::to_string(donnees_environnement::admin_group_name) +
           " group!!!");
  if (!find(name)) {
    const std::string text = "DELETE_GROUP : Cannot delete " + name + " while it does not exist.";
    affiche_trace(categorie_de_traces::internal_error, text);
    throw group_not_registered(text);
  }
  std::vector<groups> table;
  groups removed;
  bool taken = false;
  for (std::size_t i = 0; i < group_table.size(); ++i) {
    trace("travail sur le groupe numero" + images::integer(static_cast<std::int64_t>(i + 1)));
    // Only the first group of that name is left out. The reader accepts a file with the same name
    // twice, and the second group then stays in the table.
    if (!taken && vt_strings::to_string(group_table[i].group_name) == name) {
      removed = group_table[i];
      taken = true;
    } else {
      table.push_back(group_table[i]);
    }
  }
  // The lists are copied before the removed group is destroyed, so the new table does not depend
  // on those of the old one.
  table = own_copy(table);
  update_group_file(table);
  // Done after the write because removed is a plain copy of a group still in the current table:
  // had the write failed, that group must keep its members.
  destroy_group(removed);
  group_table = std::move(table);
  trace("<-- DELETE_GROUP");
  menu_cache::erase_all_menu_cache();
}

void add_user_in_group(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name) {
  check_init();
  add_user_checked(g_name, u_name, true);
}

namespace {

// Writes table to "VT_groups" once, then runs commit() (the user table
// writing its own file); the table becomes the current one only once both
// are done. commit() failing: the file is put back as it was (byte for
// byte when it could be read, else from the current table) and commit's
// failure goes on; that write-back failing too: group_file_not_restored.
void write_then_commit(const char* operation, std::vector<groups> table, const std::function<void()>& commit) {
  std::string why;
  // The bytes must be taken before the rewrite. A file that cannot be read does not stop the
  // operation; it only means that the write-back will use the table.
  const std::optional<std::string> before = admin_file_reader::read_regular_file(group_file_path(), why);
  // A failure here goes straight to the caller: commit has not run and the current table is
  // unchanged.
  update_group_file(table);
  try {
    commit();
  } catch (...) {
    try {
      if (before)
        question_trees_files::rewrite_whole_file(group_file_path(), *before);
      else
        update_group_file(group_table);
    } catch (const vantor_failure& e) {
      const std::string text =
          std::string(operation) + " : the group file cannot be written back (" + std::string(e.what()) + ")";
      affiche_trace(categorie_de_traces::internal_error, text);
      throw group_file_not_restored(text);
    }
    // Rethrows commit's own failure, once the group file is back in its former state.
    throw;
  }
  group_table = std::move(table);
}

} // namespace

void rename_member(const vt_strings::vstring& old_name, const vt_strings::vstring& new_name,
                   const std::function<void()>& commit) {
  check_init();
  trace("--> RENAME_MEMBER (" + vt_strings::to_string(old_name) + ", " + vt_strings::to_string(new_name) + ")");
  check_whole("RENAME_MEMBER");
  check_member_name("RENAME_MEMBER", new_name);
  std::vector<groups> table = own_copy(group_table);
  for (groups& g : table) {
    if (!is_member(g, old_name)) continue;
    // A group that already holds the new name must not get it twice: renaming a to b turns [a, b]
    // into [b], and [a, c] into [b, c].
    const bool both = is_member(g, new_name);
    glst::liste renamed;
    for (const auto* n = g.lst_users.premier.get(); n; n = n->suivant.get()) {
      if (n->obj == old_name) {
        // Adding at the tail keeps the members' order, and the new name takes the place of the old
        // one.
        if (!both) renamed = glst::ajouter_queue(new_name, renamed);
      } else {
        renamed = glst::ajouter_queue(n->obj, renamed);
      }
    }
    // The old list is erased only after the loop that walks it. It belongs to the copied table, so
    // the current one keeps its members if the write or commit fails.
    glst::erase_lst(g.lst_users);
    g.lst_users = renamed;
  }
  // Runs even when no group holds the old name: the same groups are written again and commit still
  // gets its turn.
  write_then_commit("RENAME_MEMBER", std::move(table), commit);
  trace("<-- RENAME_MEMBER");
}

void add_member(const std::vector<std::string>& g_names, const vt_strings::vstring& u_name,
                const std::function<void()>& commit) {
  check_init();
  trace("--> ADD_MEMBER (" + vt_strings::to_string(u_name) + ")");
  check_whole("ADD_MEMBER");
  check_member_name("ADD_MEMBER", u_name);
  // All the group names are checked before any list is touched, so one unknown group refuses the
  // whole request. The user's existence is not checked, unlike in add_user_in_group.
  for (const std::string& gn : g_names)
    if (!find(gn)) throw group_not_registered(gn);
  std::vector<groups> table = own_copy(group_table);
  for (const std::string& gn : g_names)
    for (groups& g : table)
      if (vt_strings::to_string(g.group_name) == gn) {
        // The membership test also makes a group named twice in g_names harmless.
        if (!is_member(g, u_name)) g.lst_users = glst::ajouter_tete(u_name, g.lst_users);
        break;
      }
  write_then_commit("ADD_MEMBER", std::move(table), commit);
  trace("<-- ADD_MEMBER");
}

void remove_member(const vt_strings::vstring& u_name, const std::function<void()>& commit) {
  check_init();
  trace("--> REMOVE_MEMBER (" + vt_strings::to_string(u_name) + ")");
  check_whole("REMOVE_MEMBER");
  std::vector<groups> table = own_copy(group_table);
  bool held = false;
  // There is no break: the user is taken out of every group that holds him, and the file is then
  // written once for all of them.
  for (groups& g : table)
    if (is_member(g, u_name)) {
      g.lst_users = glst::supprimer_el(g.lst_users, u_name);
      held = true;
    }
  // A user in no group leaves the group file as it is.
  if (held) write_then_commit("REMOVE_MEMBER", std::move(table), commit);
  else commit();
  trace("<-- REMOVE_MEMBER");
}

void del_user_in_group(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name) {
  check_init();
  trace("--> DEL_USER_IN_GROUP (" + vt_strings::to_string(g_name) + ", " + vt_strings::to_string(u_name) + ")");
  check_whole("DEL_USER_IN_GROUP");
  const std::string gn = vt_strings::to_string(g_name);
  if (!find(gn)) throw group_not_registered(gn);
  // The group is known to exist here, and the edit is made on a copy so that a failed write leaves
  // the current members alone.
  std::vector<groups> table = own_copy(group_table);
  for (groups& g : table)
    if (g.group_name == g_name) {
      g.lst_users = glst::supprimer_el(g.lst_users, u_name);
      break;
    }
  update_group_file(table);
  group_table = std::move(table);
  // Comes after the new table is current, so a menu rebuilt from then on sees the user's remaining
  // groups.
  menu_cache::erase_all_menu_cache_for(u_name);
  trace("<-- DEL_USER_IN_GROUP");
}

} // namespace gestion_groupes
