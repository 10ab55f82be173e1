#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"

#include <crypt.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "PLATE_FORME/sessions/admin_file_reader.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/text_lines.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace gestion_utilisateurs {

namespace {

using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
namespace rd = utilitaires_pour_fichiers_texte;

bool operationnel = false;
std::int32_t number_of_users = -1;  // -1: the file has not been read
std::vector<users> user_table;

void check_init() {
  if (!operationnel) throw gestion_utilisateurs_not_initialized();
}

void internal(const std::string& text) { affiche_trace(categorie_de_traces::internal_error, text); }

[[noreturn]] void corrupted(const std::string& at = {}) {
  internal("GET_USER_LIST_INFO : The user management file is corrupted");
  throw users_management_error("GET_USER_LIST_INFO : The user management file is corrupted" +
                               (at.empty() ? std::string() : " (" + at + ")"));
}

// Reads the user file into a new table.
std::vector<users> get_user_list_info(bool& found) {
  const auto file = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                                 donnees_environnement::user_description_file, "", "", "", "",
                                                 0, false);
  found = interface_os::existe(file);
  std::vector<users> table;
  if (!found) return table;
  // Opened without blocking: a FIFO or a device at the name is refused at
  // once, naming it.
  std::string why;
  const std::optional<std::string> read = admin_file_reader::read_regular_file(services_fichiers::get_path(file), why);
  if (!read) {
    internal("GET_USER_LIST_INFO : It seems that there is no user list file.");
    internal("GET_USER_LIST_INFO : " + why);
    corrupted(why);
  }
  const std::string& content = *read;
  // The file is read whole or refused: a partial read is never taken for
  // the table a change would write back.
  std::vector<admin_file_reader::user_entry> entries;
  const admin_file_reader::fault fault = admin_file_reader::read_users(content, entries);
  if (fault.kind != admin_file_reader::fault_kind::none) {
    const std::string at = admin_file_reader::where(services_fichiers::get_path(file), fault);
    internal("GET_USER_LIST_INFO : " + at);
    if (fault.kind == admin_file_reader::fault_kind::bad_header)
      internal("GET_USER_LIST_INFO : Bas header, the user management file is corrupted");
    corrupted(at);
  }
  for (const auto& e : entries)
    table.push_back(users{vt_strings::to_vstring(e.name), vt_strings::to_vstring(e.home_dir),
                          vt_strings::to_vstring(e.password)});
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i; j < table.size(); ++j)
      if (vt_strings::to_string(table[j].user_name) < vt_strings::to_string(table[i].user_name))
        std::swap(table[i], table[j]);
  return table;
}

services_fichiers::file_link user_file() {
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                      donnees_environnement::user_description_file, "", "", "", "", 0, false);
}

std::string text(const vt_strings::vstring& v) { return vt_strings::to_string(v); }

// The whole file for a table.
void write_user_table(const std::vector<users>& table) {
  std::string out = "This is the file that contains all the users of the\nVantor environment\n\n";
  out += std::string(donnees_environnement::mc_nb_user) + images::integer(static_cast<std::int64_t>(table.size())) +
         "\n\n";
  for (const users& u : table) {
    out += std::string(donnees_environnement::mc_def_user) + "\n";
    out += text(u.user_name) + "\n" + text(u.home_dir) + "\n" + text(u.password) + "\n\n";
  }
  question_trees_files::rewrite_whole_file(services_fichiers::get_path(user_file()), out,
                                          services_fichiers::shared_table_mode());
}

// A change of both files: change() rewrites the group file once and hands
// the user file's write (commit) to the group table, which puts the group
// file back when that write fails. Ending signals are held meanwhile, so
// the change is seen whole or not at all. A failure is traced and raised
// as io_exceptions::use_error, its text naming the state the files are
// in: unchanged (the group file written back), or, when the group file
// cannot be put back, split.
void change_both_files(const std::string& operation, const std::string& unchanged, const std::string& split,
                       const std::function<void(const std::function<void()>&)>& change,
                       const std::vector<users>& table) {
  const question_trees_files::ending_signals_held held;
  bool users_tried = false;
  const auto failed = [&](const std::string& why, const std::string& state) {
    const std::string t = operation + " : " + why + ": " + state;
    internal(t);
    throw io_exceptions::use_error(t);
  };
  try {
    change([&] {
      users_tried = true;
      write_user_table(table);
    });
  } catch (const gestion_groupes::group_file_not_restored& e) {
    failed(e.what(), split);
  } catch (const io_exceptions::io_failure& e) {
    failed(std::string(e.what()), users_tried ? unchanged + " (the group file was written back)" : unchanged);
  }
}

constexpr std::string_view hash_prefix = "$y$";

// The yescrypt hash of pass with a fresh random salt.
vt_strings::vstring hashed(std::string_view pass) {
  const std::string clear(pass);
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  auto data = std::make_unique<crypt_data>();
  const char* result = nullptr;
  if (clear.find('\0') == std::string::npos &&
      crypt_gensalt_rn(hash_prefix.data(), 0, nullptr, 0, salt, sizeof salt) != nullptr)
    result = crypt_rn(clear.c_str(), salt, data.get(), sizeof *data);
  if (result == nullptr || std::string_view(result).substr(0, hash_prefix.size()) != hash_prefix) {
    internal("PUT_USER_PASSWORD : cannot hash the password");
    throw users_management_error("PUT_USER_PASSWORD : cannot hash the password");
  }
  return vt_strings::to_vstring(result);
}

// Equality of two texts in a time that depends on their lengths only.
bool same_text(std::string_view a, std::string_view b) {
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff = static_cast<unsigned char>(diff | (x ^ y));
  }
  return diff == 0;
}

std::string upper_first_word(const std::string& line) {
  const std::size_t from = line.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  std::string w = line.substr(from, line.find(' ', from) - from);
  for (char& c : w) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return w;
}

// Replaces, in the file as it is now, the stored password of user when it
// is still old_pw. False when the entry is gone or has changed.
bool replace_password_line(const std::string& user, const std::string& old_pw, const std::string& new_pw) {
  const std::string path = services_fichiers::get_path(user_file());
  std::string why;
  const std::optional<std::string> read = admin_file_reader::read_regular_file(path, why);
  if (!read) throw io_exceptions::use_error(why);
  const std::string& content = *read;
  std::vector<std::string> lines;
  for (std::size_t from = 0;;) {
    const std::size_t end = content.find('\n', from);
    lines.push_back(content.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
    if (upper_first_word(lines[i]) != donnees_environnement::mc_def_user || lines[i + 1] != user) continue;
    if (lines[i + 3] != old_pw) return false;
    lines[i + 3] = new_pw;
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (k > 0) out += '\n';
      out += lines[k];
    }
    question_trees_files::rewrite_whole_file(path, out, services_fichiers::shared_table_mode());
    return true;
  }
  return false;
}

// Rewrites the entry of u, whose clear password has just been checked, as
// a hash, holding the administration lock.
void rewrite_clear_password(const users& u, std::string_view clear) {
  const std::string name = text(u.user_name);
  const std::string warning = "CHECK_PASSWORD : Warning, cannot rewrite the password of " + name;
  const vt_strings::vstring& lock = donnees_environnement::adm_lock_name;
  try {
    if (services_fichiers::is_lock_set(lock, false, false)) return;  // another holds it: a later check retries
    services_fichiers::set_lock(lock, false, false);
  } catch (const vantor_failure&) {
    internal(warning);
    return;
  }
  bool ok = true;
  try {
    const vt_strings::vstring hash = hashed(clear);
    if (replace_password_line(name, text(u.password), text(hash)))
      for (users& r : user_table)
        if (r.user_name == u.user_name && r.password == u.password) r.password = hash;
  } catch (const vantor_failure&) {
    ok = false;
  }
  try {
    services_fichiers::unset_lock(lock, false, false);
  } catch (const vantor_failure&) {
    ok = false;
  }
  if (!ok) internal(warning);
}

std::int32_t loaded_count() {
  if (number_of_users == -1) {
    bool found = false;
    std::vector<users> table = get_user_list_info(found);
    if (!found && contexte_global::est_dans_env_gl()) {
      const auto workspace = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::tmp_data,
                                                          "AdmWorkspace", "", "", "", "", 0, false);
      internal("GET_USER_LIST_INFO: Warning, creating default user file");
      users admin;
      admin.user_name = donnees_environnement::default_admin_name;
      admin.home_dir = vt_strings::to_vstring(services_fichiers::get_path(workspace));
      admin.password = hashed(text(donnees_environnement::default_admin_password()));
      table.assign(1, admin);
      write_user_table(table);
    }
    user_table = std::move(table);
    number_of_users = static_cast<std::int32_t>(user_table.size());
  }
  return number_of_users;
}

const users* find(std::string_view name) {
  const std::int32_t n = loaded_count();
  for (std::int32_t i = 0; i < n; ++i)
    if (vt_strings::to_string(user_table[static_cast<std::size_t>(i)].user_name) == name)
      return &user_table[static_cast<std::size_t>(i)];
  return nullptr;
}

} // namespace

void init_users_management() {
  if (operationnel) {
    internal("INIT_USERS_MANAGEMENT : GESTION_UTILISATEURS is already initialized");
    throw users_management_error("INIT_USERS_MANAGEMENT : GESTION_UTILISATEURS is already initialized");
  }
  operationnel = true;
}

void term_user_management() {
  check_init();
  operationnel = false;
}

void create_user(users& u) {
  check_init();
  u = users{};
}

void destroy_user(users& u) {
  check_init();
  u = users{};
}

void put_user_id(users& u, std::string_view id) { put_user_id(u, vt_strings::to_vstring(id)); }
void put_user_id(users& u, const vt_strings::vstring& id) {
  check_init();
  u.user_name = id;
}

void put_user_home_dir(users& u, std::string_view home_dir) { put_user_home_dir(u, vt_strings::to_vstring(home_dir)); }
void put_user_home_dir(users& u, const vt_strings::vstring& home_dir) {
  check_init();
  u.home_dir = home_dir;
}

void put_user_password(users& u, std::string_view pass) {
  check_init();
  u.password = hashed(pass);
}
void put_user_password(users& u, const vt_strings::vstring& pass) { put_user_password(u, text(pass)); }

void check_password(const users& u, std::string_view passwd) {
  check_init();
  const std::string stored = text(u.password);
  if (stored.substr(0, hash_prefix.size()) == hash_prefix) {
    const std::string given(passwd);
    auto data = std::make_unique<crypt_data>();
    const char* result =
        given.find('\0') == std::string::npos ? crypt_rn(given.c_str(), stored.c_str(), data.get(), sizeof *data)
                                              : nullptr;
    if (result == nullptr || !same_text(result, stored)) throw bad_password(text(u.user_name));
    return;
  }
  // An older entry: the password itself.
  if (!same_text(passwd, stored)) throw bad_password(text(u.user_name));
  rewrite_clear_password(u, passwd);
}
void check_password(const users& u, const vt_strings::vstring& passwd) { check_password(u, text(passwd)); }

vt_strings::vstring get_user_id(const users& u) {
  check_init();
  return u.user_name;
}
std::string get_user_id_str(const users& u) { return vt_strings::to_string(get_user_id(u)); }

vt_strings::vstring get_user_home_dir(const users& u) {
  check_init();
  return u.home_dir;
}
std::string get_user_home_dir_str(const users& u) { return vt_strings::to_string(get_user_home_dir(u)); }

std::int32_t get_nb_users() {
  check_init();
  return loaded_count();
}

users get_user_by_name(std::string_view user) {
  check_init();
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "--> GET_USER_BY_NAME (" + std::string(user) + ")");
  const users* u = find(user);
  if (!u) throw user_not_registered(std::string(user));
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "<-- GET_USER_BY_NAME");
  return *u;
}
users get_user_by_name(const vt_strings::vstring& user) { return get_user_by_name(vt_strings::to_string(user)); }

users get_user_by_position(std::int32_t p) {
  check_init();
  if (p < 1) throw range_failure("GET_USER_BY_POSITION : position below 1");
  if (p > loaded_count()) {
    const std::string text = "GET_USER_BY_POSITION : there is less than" + images::integer(p) + " users";
    internal(text);
    throw users_management_error(text);
  }
  return user_table[static_cast<std::size_t>(p - 1)];
}

bool does_user_exist(std::string_view name) {
  check_init();
  return find(name) != nullptr;
}
bool does_user_exist(const vt_strings::vstring& name) { return does_user_exist(vt_strings::to_string(name)); }

namespace {

// A user add_user can take: traced, users_management_error otherwise.
void check_addable(const users& u) {
  const std::string name = text(u.user_name);
  if (find(name)) {
    internal("ADD_USER : The user " + name + " already exists.");
    throw users_management_error("ADD_USER : The user " + name + " already exists.");
  }
  // The file holds one field a line, the name is a key of file names, and
  // the group file must never take it for one of its keywords.
  if (services_fichiers::is_bad_admin_name(name) || text(u.home_dir).find('\n') != std::string::npos ||
      text(u.password).find('\n') != std::string::npos) {
    const std::string t = "ADD_USER : The user \"" + name + "\" cannot be written in the user file.";
    internal(t);
    throw users_management_error(t);
  }
}

} // namespace

void add_user(const users& u) {
  check_init();
  const std::string name = text(u.user_name);
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "--> ADD_USER (" + name + ")");
  check_addable(u);
  std::vector<users> table = user_table;
  table.push_back(u);
  write_user_table(table);
  user_table = std::move(table);
  ++number_of_users;
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "<-- ADD_USER");
}

void add_user(const users& u, const std::vector<std::string>& groups) {
  if (groups.empty()) {
    add_user(u);
    return;
  }
  check_init();
  const std::string name = text(u.user_name);
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "--> ADD_USER (" + name + ")");
  check_addable(u);
  std::vector<users> table = user_table;
  table.push_back(u);
  // The group file once, with the user in each chosen group, then the user
  // file.
  change_both_files(
      "ADD_USER", "nothing changed, " + name + " is not a user",
      "the group file names " + name + ", the user file does not",
      [&](const std::function<void()>& commit) { gestion_groupes::add_member(groups, u.user_name, commit); }, table);
  user_table = std::move(table);
  ++number_of_users;
  // A cache found through the new user's home is no longer the right one.
  try {
    menu_cache::erase_all_menu_cache_for(u.user_name);
  } catch (const framework_err_msg::internal_msg_erreur::gest_message_generique_not_initialized&) {
  }
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "<-- ADD_USER");
}

void delete_user(std::string_view name) {
  check_init();
  const std::string n(name);
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "--> DELETE_USER (" + n + ")");
  if (vt_strings::to_vstring(n) == donnees_environnement::default_admin_name) {
    internal("DELETE_USER : The user " + n + " cannot be deleted.");
    throw admin_destruction_error("DELETE_USER : The user " + n + " cannot be deleted.");
  }
  if (!find(n)) {
    internal("DELETE_USER : Cannot delete " + n + " while he/she does not exist.");
    throw users_management_error("DELETE_USER : Cannot delete " + n + " while he/she does not exist.");
  }
  // Caches first, while the user can still be named: a cache left behind
  // would serve a later user of the same name. Then the group file once,
  // without the user, and the user file.
  const vt_strings::vstring v = vt_strings::to_vstring(n);
  menu_cache::erase_all_menu_cache_for(v);
  std::vector<users> table;
  for (const users& u : user_table)
    if (text(u.user_name) != n) table.push_back(u);
  change_both_files(
      "DELETE_USER", "nothing changed, " + n + " is still a user",
      "the group file no longer names " + n + ", the user file still does",
      [&](const std::function<void()>& commit) { gestion_groupes::remove_member(v, commit); }, table);
  user_table = std::move(table);
  --number_of_users;
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "<-- DELETE_USER");
}
void delete_user(const vt_strings::vstring& name) { delete_user(text(name)); }

void update_user(std::string_view old_name, const users& u) {
  check_init();
  const std::string old(old_name);
  const std::string name = text(u.user_name);
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "--> UPDATE_USER (" + old + ", " + name + ")");
  auto refuse = [](const std::string& t) {
    internal(t);
    throw users_management_error(t);
  };
  if (!find(old)) refuse("UPDATE_USER : Cannot update " + old + " while he/she does not exist.");
  const bool renamed = name != old;
  if (renamed && find(name)) refuse("UPDATE_USER : The user " + name + " already exists.");
  // A name kept goes back as the file already holds it; a new name must be
  // one the users' and groups' files can keep.
  const bool bad_name =
      renamed ? services_fichiers::is_bad_admin_name(name) : services_fichiers::is_bad_listed_name(name);
  if (bad_name || text(u.home_dir).find('\n') != std::string::npos || text(u.password).find('\n') != std::string::npos)
    refuse("UPDATE_USER : The user \"" + name + "\" cannot be written in the user file.");
  // The caches are found through the user's home: the old record's first,
  // while it can still be named, then the new one's when it moved.
  const vt_strings::vstring v_old = vt_strings::to_vstring(old);
  const bool moved = renamed || text(find(old)->home_dir) != text(u.home_dir);
  menu_cache::erase_all_menu_cache_for(v_old);
  std::vector<users> table = user_table;
  for (users& r : table)
    if (text(r.user_name) == old) r = u;
  if (!renamed) {
    write_user_table(table);
  } else {
    // The groups' file is written once, with the new name in the old one's
    // places, then the users' file.
    change_both_files(
        "UPDATE_USER", "nothing changed, the user is still " + old,
        "the group file names " + name + ", the user file " + old,
        [&](const std::function<void()>& commit) { gestion_groupes::rename_member(v_old, u.user_name, commit); },
        table);
  }
  user_table = std::move(table);
  if (moved) menu_cache::erase_all_menu_cache_for(u.user_name);
  affiche_trace(categorie_de_traces::u_gestion_utilisateurs, "<-- UPDATE_USER");
}

} // namespace gestion_utilisateurs
