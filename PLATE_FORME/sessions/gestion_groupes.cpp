#include "PLATE_FORME/sessions/gestion_groupes.hpp"

#include <optional>
#include <vector>

#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/text_lines.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace gestion_groupes {

namespace {

using glst = glst_chaine_variables::internal_glst_chv;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
namespace rd = utilitaires_pour_fichiers_texte;

bool operationnel = false;
std::vector<groups> group_table;

void check_init() {
  if (!operationnel) throw gestion_groupes_not_initialized();
}

void trace(const std::string& text) { affiche_trace(categorie_de_traces::u_gestion_groupes, text); }

[[noreturn]] void refuse(const std::string& text) {
  affiche_trace(categorie_de_traces::internal_error, text);
  throw groups_management_error(text);
}

enum class read_fault { none, bad_header, corrupted };

read_fault read_groups(rd::fic_txt_lect f) {
  const vt_strings::vstring header = rd::recuperer_ligne(f, donnees_environnement::mc_nb_group, 1, true, false);
  if (header.l == 0) return read_fault::bad_header;
  const auto n = text_lines::read_natural(rd::cherche_nieme_mot_str(f, header, 2));
  if (!n) return read_fault::bad_header;
  group_table.assign(static_cast<std::size_t>(*n), groups{});
  for (groups& g : group_table) {
    if (rd::recuperer_ligne(f, donnees_environnement::mc_def_group, 1, false, false).l == 0)
      return read_fault::corrupted;
    if (rd::fin_de_fichier(f)) return read_fault::corrupted;
    g.group_name = rd::recuperer_ligne(f, 1, false);
    trace("reading group " + vt_strings::to_string(g.group_name));
    while (true) {
      if (rd::fin_de_fichier(f)) return read_fault::corrupted;
      const vt_strings::vstring line = rd::recuperer_ligne(f, 1, false);
      if (rd::cherche_premier_mot_str(f, line) == donnees_environnement::mc_end_def_group) break;
      g.lst_users = glst::ajouter_tete(line, g.lst_users);
    }
  }
  return read_fault::none;
}

const groups* find(std::string_view name) {
  for (const groups& g : group_table)
    if (vt_strings::to_string(g.group_name) == name) return &g;
  return nullptr;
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
    throw types_predefinis::not_implemented("INIT_GROUPS_MANAGEMENT : creating the default group file");
  }
  std::optional<rd::slot_guard> slot;
  try {
    slot.emplace(file, false);
  } catch (const io_exceptions::io_failure&) {
    refuse("INIT_GROUPS_MANAGEMENT : It seems that there is no group description file.");
  }
  read_fault fault;
  try {
    fault = read_groups(slot->id());
  } catch (const vantor_failure&) {
    fault = read_fault::corrupted;
  }
  slot.reset();
  if (fault == read_fault::bad_header) refuse("Bad header : the group management file is corrupted");
  if (fault == read_fault::corrupted) refuse("INIT_GROUPS_MANAGEMENT : The group management file is corrupted");
  trace("<-- INIT_GROUPS_MANAGEMENT");
}

void term_groups_management() {
  check_init();
  operationnel = false;
  group_table.clear();
}

void create_group(groups& g) {
  check_init();
  g = groups{};
}

void put_group_id(groups& g, std::string_view id) { put_group_id(g, vt_strings::to_vstring(id)); }
void put_group_id(groups& g, const vt_strings::vstring& id) {
  check_init();
  g.group_name = id;
}

void put_group_user(groups& g, std::string_view usr) { put_group_user(g, vt_strings::to_vstring(usr)); }
void put_group_user(groups& g, const vt_strings::vstring& usr) {
  check_init();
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

groups get_group_by_pos(std::int32_t pos) {
  check_init();
  if (pos < 1) throw range_failure("GET_GROUP_BY_POS : position below 1");
  if (static_cast<std::size_t>(pos) > group_table.size())
    refuse("GET_GROUP_BY_POS : There are fewer groups than you asked for");
  groups g = group_table[static_cast<std::size_t>(pos - 1)];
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
  if (!g) throw group_not_registered(vt_strings::to_string(g_name));
  check_user_name(*g, u_name);
}

} // namespace gestion_groupes
