#include "PLATE_FORME/sessions/menu_cache.hpp"

#include <algorithm>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace menu_cache {

namespace {

using arch = donnees_environnement::vt_available_architectures;
using utilitaires_traces::affiche_trace;
using utilitaires_traces::categorie_de_traces;
using msg = framework_err_msg::internal_msg_erreur;

constexpr std::int32_t admin_menu_message = 58;
constexpr std::int32_t cannot_erase_message = 346;

void trace(const std::string& text) { affiche_trace(categorie_de_traces::u_gest_arbre_question, text); }

vt_strings::vstring admin_key() { return vt_strings::to_vstring(msg::get_message(admin_menu_message)); }

void erase_one(const services_fichiers::file_link& f) {
  trace("deleting cache " + services_fichiers::get_path(f));
  if (interface_os::existe(f)) interface_os::delete_file(f);
}

} // namespace

services_fichiers::file_link compute_cache_file_link(const vt_strings::vstring& key, type_cache category,
                                                     const vt_strings::vstring& for_user, arch for_arch) {
  const std::string architecture =
      for_arch == arch::NO_ARCHITECTURE_RELATED ? std::string() : donnees_environnement::image(for_arch);
  const std::string root = key == admin_key() ? "Admin" : vt_strings::to_string(key);
  const std::string name = root + (category == type_cache::MENU ? "_menu_cache" : "_VEXA_cache");
  return services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::global_user_space, name, "Vantor",
                                      vt_strings::to_string(for_user), architecture, "",
                                      services_fichiers::architecture_dependent, false);
}

void save_to_cache(const vt_strings::vstring& cache_key, const gest_arbre_question::question_tree& the_menu_desc) {
  trace("--> SAVE_TO_CACHE (" + vt_strings::to_string(cache_key) + ", THE_MENU_DESC)");
  gest_arbre_question::save_question_tree(
      the_menu_desc, compute_cache_file_link(cache_key, type_cache::MENU, {}, arch::NO_ARCHITECTURE_RELATED));
  trace("<-- SAVE_TO_CACHE");
}

void load_from_cache(const vt_strings::vstring& cache_key, gest_arbre_question::question_tree& the_menu_desc,
                     bool multi_session_enabled) {
  const std::string key = vt_strings::to_string(cache_key);
  trace("--> LOAD_FROM_CACHE (" + key + ", THE_MENU_DESC, " + images::boolean(multi_session_enabled) + ")");
  try {
    const services_fichiers::file_link menu_file =
        compute_cache_file_link(cache_key, type_cache::MENU, {}, arch::NO_ARCHITECTURE_RELATED);
    const services_fichiers::file_link vexa_file =
        compute_cache_file_link(cache_key, type_cache::VEXA, {}, arch::NO_ARCHITECTURE_RELATED);
    if (!interface_os::existe(menu_file)) {
      interface_environnement::send_vexa_instruction(
          interface_environnement::side::CLIENT,
          vexa_constructor::make_send_log_msg_line(
              msg::get_message(framework_err_msg::vt_build_cache_msg, key, interface_os::get_os_name())));
      throw no_cache_for_this_menu("no menu cache for " + key);
    }
    if (!interface_os::existe(vexa_file)) {
      affiche_trace(categorie_de_traces::internal_error, "LOAD_FROM_CACHE: Warning, cache coherence problem on " + key);
      throw no_cache_for_this_menu("no VEXA cache for " + key);
    }
    // The tree and its context are read before anything is sent, so that a
    // cache that cannot be read back leaves the front-end without a menu
    // and the caller builds and sends it once.
    gest_arbre_question::question_tree tree;
    gest_arbre_question::load_question_tree(tree, menu_file);
    gest_arbre_question::get_session_context(tree, cache_key == admin_key());
    if (multi_session_enabled)
      interface_environnement::send_vexa_instruction(
          interface_environnement::side::CLIENT,
          vexa_constructor::make_send_vexa_file(services_fichiers::get_path(vexa_file), false));
    else
      utilitaires_session_manager::send_vexa_file_to_client(vexa_file, false);
    the_menu_desc = std::move(tree);
  } catch (const no_cache_for_this_menu&) {
    trace("<-- LOAD_FROM_CACHE (misfit)");
    throw;
  } catch (const vantor_failure& f) {
    trace("<-- LOAD_FROM_CACHE (misfit)");
    throw no_cache_for_this_menu(std::string("cache of ") + key + " not usable: " + f.name());
  }
  trace("<-- LOAD_FROM_CACHE");
}

void erase_menu_cache_for_user(const vt_strings::vstring& for_user, const vt_strings::vstring& cache_key) {
  const std::string user = vt_strings::to_string(for_user);
  const std::string key = vt_strings::to_string(cache_key);
  trace("--> ERASE_MENU_CACHE_FOR_USER (" + user + ", " + key + ")");
  // The named architectures, and the running host's when it is none of
  // them: its caches are the ones written here (no architecture given).
  std::vector<arch> architectures{arch::SUN_SUNOS, arch::PC_LINUX, arch::MAC_DARWIN, arch::ULTRA_SOLARIS};
  const std::string host = vt_strings::to_string(contexte_global::get_architecture());
  if (std::none_of(architectures.begin(), architectures.end(),
                   [&](arch a) { return donnees_environnement::image(a) == host; }))
    architectures.push_back(arch::NO_ARCHITECTURE_RELATED);
  for (arch a : architectures) {
    try {
      erase_one(compute_cache_file_link(cache_key, type_cache::MENU, for_user, a));
      erase_one(compute_cache_file_link(cache_key, type_cache::VEXA, for_user, a));
    } catch (const io_exceptions::io_failure&) {
      current_display::put_msg(msg::get_message(cannot_erase_message, user, key), false, false, false, "");
    } catch (const gestion_utilisateurs::user_not_registered&) {
      affiche_trace(categorie_de_traces::internal_error, "Warning, a problem occured for " + user + "-" + key);
    } catch (const services_fichiers::panique_nom_de_fichiers&) {
      affiche_trace(categorie_de_traces::internal_error, "Warning, a problem occured for " + user + "-" + key);
    } catch (const services_fichiers::cannot_create_file&) {
      affiche_trace(categorie_de_traces::internal_error, "Warning, a problem occured for " + user + "-" + key);
    } catch (const vt_strings::string_too_long&) {
      affiche_trace(categorie_de_traces::internal_error, "Warning, a problem occured for " + user + "-" + key);
    }
  }
  trace("<-- ERASE_MENU_CACHE_FOR_USER");
}

void erase_all_menu_cache_for(const vt_strings::vstring& for_user) {
  erase_menu_cache_for_user(for_user, admin_key());
  for (std::int32_t i = 1; i <= formalism_management::get_nb_formalism(); ++i)
    erase_menu_cache_for_user(
        for_user, formalism_management::get_formalism_id(formalism_management::get_formalism_by_position(i)));
}

void erase_menu_cache_for_all(const vt_strings::vstring& cache_key) {
  for (std::int32_t i = 1; i <= gestion_utilisateurs::get_nb_users(); ++i)
    erase_menu_cache_for_user(gestion_utilisateurs::get_user_id(gestion_utilisateurs::get_user_by_position(i)),
                              cache_key);
}

void erase_all_menu_cache() {
  erase_menu_cache_for_all(admin_key());
  for (std::int32_t i = 1; i <= formalism_management::get_nb_formalism(); ++i)
    erase_menu_cache_for_all(
        formalism_management::get_formalism_id(formalism_management::get_formalism_by_position(i)));
}

} // namespace menu_cache
