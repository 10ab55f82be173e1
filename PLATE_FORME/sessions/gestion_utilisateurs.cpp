#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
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

// Why a read of the file failed.
enum class read_fault { none, corrupted, bad_header };

read_fault read_blocks(rd::fic_txt_lect f, std::vector<users>& table) {
  const vt_strings::vstring header = rd::recuperer_ligne(f, donnees_environnement::mc_nb_user, 1, true, false);
  if (header.l == 0) return read_fault::bad_header;
  const auto n = text_lines::read_natural(rd::cherche_nieme_mot_str(f, header, 2));
  if (!n) return read_fault::bad_header;
  table.assign(static_cast<std::size_t>(*n), users{});
  for (users& u : table) {
    if (rd::recuperer_ligne(f, donnees_environnement::mc_def_user, 1, false, false).l == 0)
      return read_fault::corrupted;
    for (vt_strings::vstring* field : {&u.user_name, &u.home_dir, &u.password}) {
      if (rd::fin_de_fichier(f)) return read_fault::corrupted;
      *field = rd::recuperer_ligne(f, 1, false);
    }
  }
  return read_fault::none;
}

[[noreturn]] void corrupted() {
  internal("GET_USER_LIST_INFO : The user management file is corrupted");
  throw users_management_error("GET_USER_LIST_INFO : The user management file is corrupted");
}

// Reads the user file into a new table.
std::vector<users> get_user_list_info(bool& found) {
  const auto file = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::framework_global_admin,
                                                 donnees_environnement::user_description_file, "", "", "", "",
                                                 0, false);
  found = interface_os::existe(file);
  std::vector<users> table;
  if (!found) return table;
  std::optional<rd::slot_guard> slot;
  try {
    slot.emplace(file, false);
  } catch (const io_exceptions::io_failure&) {
    internal("GET_USER_LIST_INFO : It seems that there is no user list file.");
    corrupted();
  }
  read_fault fault;
  try {
    fault = read_blocks(slot->id(), table);
  } catch (const vantor_failure&) {
    fault = read_fault::corrupted;
  }
  slot.reset();
  if (fault == read_fault::bad_header) internal("GET_USER_LIST_INFO : Bas header, the user management file is corrupted");
  if (fault != read_fault::none) corrupted();
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i; j < table.size(); ++j)
      if (vt_strings::to_string(table[j].user_name) < vt_strings::to_string(table[i].user_name))
        std::swap(table[i], table[j]);
  return table;
}

std::int32_t loaded_count() {
  if (number_of_users == -1) {
    bool found = false;
    std::vector<users> table = get_user_list_info(found);
    if (!found && contexte_global::est_dans_env_gl())
      throw types_predefinis::not_implemented("GET_USER_LIST_INFO : creating the default user file");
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

} // namespace gestion_utilisateurs
