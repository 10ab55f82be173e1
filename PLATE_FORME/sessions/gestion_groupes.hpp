// The platform's groups of users, read from "VT_groups" in the global
// administration directory when the package is initialised.
//
// File layout (one item a line):
//   This is the file that contains all the groups of the
//   Vantor platform
//   <empty>
//   NB_GROUP <n>
//   <empty>
//   then per group: DEF_GROUP / name / one line per member / END_DEF_GROUP / <empty>
// Members are added at the front of a group's list, so a file read lists
// each group's members in the reverse order of its lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace gestion_groupes {

struct groups {
  vt_strings::vstring group_name;
  glst_chaine_variables::internal_glst_chv::liste lst_users;
};

VANTOR_FAILURE(gestion_groupes_not_initialized, "GESTION_GROUPES.GESTION_GROUPES_NOT_INITIALIZED");
VANTOR_FAILURE(groups_management_error, "GESTION_GROUPES.GROUPS_MANAGEMENT_ERROR");
VANTOR_FAILURE(group_not_registered, "GESTION_GROUPES.GROUP_NOT_REGISTERED");
VANTOR_FAILURE(not_in_group, "GESTION_GROUPES.NOT_IN_GROUP");
// The group file could not be written back after a rename that failed
// half-way (rename_member): it names the new member, its text says why.
VANTOR_FAILURE(group_file_not_restored, "GESTION_GROUPES.GROUP_FILE_NOT_RESTORED");

// Marks the package initialised and reads the file (twice: traced,
// groups_management_error). A missing file is created with the one group
// "Admin" holding "Administrator". An unreadable or corrupted file: traced,
// groups_management_error, the package left initialised with what was
// read; the changes below are then refused until a whole read.
void init_groups_management();
// Marks the package not initialised and drops the table.
void term_groups_management();

// Every operation below fails with gestion_groupes_not_initialized while
// the package is not initialised.

void create_group(groups& g);
// Empties the name and the members.
void destroy_group(groups& g);
void put_group_id(groups& g, std::string_view id);
void put_group_id(groups& g, const vt_strings::vstring& id);
// Adds usr at the front of the members, duplicates not checked.
void put_group_user(groups& g, std::string_view usr);
void put_group_user(groups& g, const vt_strings::vstring& usr);
vt_strings::vstring get_group_id(const groups& g);
std::string get_group_id_str(const groups& g);
std::int32_t get_nb_group();
// Beyond the count: traced, groups_management_error; below 1: range_failure.
groups get_group_by_pos(std::int32_t pos);
// None of that name: group_not_registered.
groups get_group_by_name(std::string_view group_id);
groups get_group_by_name(const vt_strings::vstring& group_id);
bool does_group_exist(std::string_view gname);
// A fresh copy of the members, its cursor on the first; none of that name:
// group_not_registered.
glst_chaine_variables::internal_glst_chv::liste get_user_list(std::string_view g_name);
glst_chaine_variables::internal_glst_chv::liste get_user_list(const vt_strings::vstring& g_name);
// Returns when u_name is a member of g (traced), else not_in_group.
void check_user_name(const groups& g, const vt_strings::vstring& u_name);
// The same for the group named g_name; none of that name: group_not_registered.
void check_user_name(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name);

// The changes below rewrite "VT_groups" (by rename) and erase the menu
// caches they make stale. After a read that did not end whole each is
// traced and refused with groups_management_error, nothing changed.

// Appends g; a name already there, or a group or member name the file
// cannot keep (services_fichiers::is_bad_admin_name): traced,
// groups_management_error; a member not in the user table:
// gestion_utilisateurs::user_not_registered. Every user's caches are
// erased (a message catalogue not loaded is ignored).
void add_group(const groups& g);
// Removes the group; the only group, "Admin" or an unknown name: traced,
// groups_management_error (group_not_registered for the unknown name).
// Every user's caches are erased.
void delete_group(std::string_view gname);
// Adds u_name at the front of the group's members when absent; the file is
// rewritten and the user's caches erased in any case. An unknown group:
// group_not_registered; a user name the file cannot keep
// (services_fichiers::is_bad_admin_name): traced, groups_management_error;
// a user not in the user table: gestion_utilisateurs::user_not_registered;
// nothing changed in these cases.
void add_user_in_group(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name);
// For a user's rename: every membership of old_name goes to new_name in its
// place (a group that already held new_name keeps it once), and
// "VT_groups" is rewritten once; then commit() runs (the user table writes
// its own file). The table changes only once both are done. The first
// write failing: its failure, nothing changed. commit() failing: the file
// is written back as it was and commit's failure goes on; that write-back
// failing too: group_file_not_restored. After a read that did not end
// whole: traced, groups_management_error, nothing changed. No menu cache
// is erased.
void rename_member(const vt_strings::vstring& old_name, const vt_strings::vstring& new_name,
                   const std::function<void()>& commit);
// For a new user: u_name goes at the front of the members of each group
// named (when absent), "VT_groups" is rewritten once, then commit() runs
// (the user table adds the user to its file), as for rename_member; the
// user table is not consulted. An unknown group: group_not_registered; a
// name the file cannot keep: traced, groups_management_error; nothing
// changed in these cases. No menu cache is erased.
void add_member(const std::vector<std::string>& g_names, const vt_strings::vstring& u_name,
                const std::function<void()>& commit);
// For a user's deletion: u_name leaves every group, "VT_groups" is
// rewritten once (not at all when no group holds it), then commit() runs
// (the user table removes the user from its file), as for rename_member.
// No menu cache is erased.
void remove_member(const vt_strings::vstring& u_name, const std::function<void()>& commit);
// Removes u_name from the group's members when there; the file is rewritten
// and the user's caches erased in any case. An unknown group:
// group_not_registered.
void del_user_in_group(const vt_strings::vstring& g_name, const vt_strings::vstring& u_name);

} // namespace gestion_groupes
