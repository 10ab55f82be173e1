// The platform's table of registered users, read once per process from
// "VT_users" in the global administration directory.
//
// Passwords are stored as yescrypt hashes ("$y$..."). An older entry in
// any other form is taken as the password itself; once it has been checked
// successfully it is rewritten as a hash.
//
// File layout (one item a line):
//   This is the file that contains all the users of the
//   Vantor environment
//   <empty>
//   NB_USERS <n>
//   <empty>
//   then per user: DEF_USER / name / home directory / stored password / <empty>
// Keywords match in any case; the three lines after DEF_USER are taken
// whole. After a read the table is in ascending order of name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace gestion_utilisateurs {

struct users {
  vt_strings::vstring user_name;
  vt_strings::vstring home_dir;
  vt_strings::vstring password;  // scrambled, as stored in the file
  bool operator==(const users&) const = default;
};

VANTOR_FAILURE(gestion_utilisateurs_not_initialized, "GESTION_UTILISATEURS.GESTION_UTILISATEURS_NOT_INITIALIZED");
VANTOR_FAILURE(users_management_error, "GESTION_UTILISATEURS.USERS_MANAGEMENT_ERROR");
VANTOR_FAILURE(user_not_registered, "GESTION_UTILISATEURS.USER_NOT_REGISTERED");
VANTOR_FAILURE(bad_password, "GESTION_UTILISATEURS.BAD_PASSWORD");
VANTOR_FAILURE(admin_destruction_error, "GESTION_UTILISATEURS.ADMIN_DESTRUCTION_ERROR");

// Marks the package initialised without reading the file; twice: traced,
// users_management_error.
void init_users_management();
// Marks it not initialised; the table read so far is kept.
void term_user_management();

// Every operation below fails with gestion_utilisateurs_not_initialized
// while the package is not initialised.

void create_user(users& u);
void destroy_user(users& u);
void put_user_id(users& u, std::string_view id);
void put_user_id(users& u, const vt_strings::vstring& id);
void put_user_home_dir(users& u, std::string_view home_dir);
void put_user_home_dir(users& u, const vt_strings::vstring& home_dir);
// Stores the yescrypt hash of pass (random salt); the hash cannot be made:
// traced, users_management_error.
void put_user_password(users& u, std::string_view pass);
void put_user_password(users& u, const vt_strings::vstring& pass);
vt_strings::vstring get_user_id(const users& u);
std::string get_user_id_str(const users& u);
vt_strings::vstring get_user_home_dir(const users& u);
std::string get_user_home_dir_str(const users& u);

// Returns when passwd is the password of u, else bad_password. A matching
// entry not yet hashed is rewritten in "VT_users" under the administration
// lock (skipped while the lock is held by another; a failure is traced and
// the check still succeeds).
void check_password(const users& u, std::string_view passwd);
void check_password(const users& u, const vt_strings::vstring& passwd);

// The number of users; the first query reads the file. A missing file:
// stand-alone, no users (the file is not looked for again); inside the
// platform a default file is written with the one user "Administrator",
// whose home is the temporary-data path "AdmWorkspace" of this process and
// whose password is donnees_environnement::default_admin_password(). An
// unreadable or corrupted file: traced, users_management_error, the table
// left unread.
std::int32_t get_nb_users();
// A copy of the record of that name; none: user_not_registered.
users get_user_by_name(std::string_view user);
users get_user_by_name(const vt_strings::vstring& user);
// A copy of the record at position p (1 to the count); beyond the count:
// traced, users_management_error; below 1: range_failure.
users get_user_by_position(std::int32_t p);
bool does_user_exist(std::string_view name);
bool does_user_exist(const vt_strings::vstring& name);

// Appends u (its password already stored by put_user_password) and rewrites
// the file; a name already there, or one the files cannot keep
// (services_fichiers::is_bad_admin_name): traced, users_management_error.
void add_user(const users& u);
// The same, u becoming a member of each group named: the group file is
// written once (gestion_groupes::add_member), then the user file, SIGTERM,
// SIGHUP and SIGINT held back meanwhile; the new user's menu caches are
// then erased. A write that fails leaves the old state (the group file
// written back) or, when that write-back fails too, says which file holds
// the user: traced, io_exceptions::use_error. An unknown group:
// gestion_groupes::group_not_registered, nothing changed. No group named:
// add_user(u).
void add_user(const users& u, const std::vector<std::string>& groups);
// Erases the user's menu caches, then removes the user from every group
// with one write of the group file (gestion_groupes::remove_member) and
// the record with a rewrite of the user file, SIGTERM, SIGHUP and SIGINT
// held back meanwhile; a write that fails is reported as for add_user with
// groups. "Administrator": traced, admin_destruction_error; an unknown
// name: traced, users_management_error; nothing changed in either case.
void delete_user(std::string_view name);
void delete_user(const vt_strings::vstring& name);
// Replaces the record of old_name by u in place (same position) with one
// rewrite of the file, and erases the user's menu caches as delete_user
// does. When u carries another name, each group holding old_name then holds
// the new name in its place: the group file is written once, then the user
// file (gestion_groupes::rename_member), SIGTERM, SIGHUP and SIGINT held
// back meanwhile. A write that fails leaves the old state (the group file
// written back) or, when that write-back fails too, says which file holds
// which name: traced, io_exceptions::use_error. Refused,
// nothing changed: old_name unknown, u's name held by another user, or u
// not writable (as add_user; a name kept needs only pass
// services_fichiers::is_bad_listed_name): traced, users_management_error.
void update_user(std::string_view old_name, const users& u);

} // namespace gestion_utilisateurs
