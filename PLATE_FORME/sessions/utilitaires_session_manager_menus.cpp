// Question-tree acquisition for a session: the user's menu cache, or the
// tree built from the reference file, cached and sent.

#include <string>

#include "PARSERS/qtree_parser.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager_internal.hpp"

namespace utilitaires_session_manager {

namespace {

namespace gaq = gest_arbre_question;
namespace sf = services_fichiers;
using namespace internal;

constexpr std::int32_t admin_menu_message = 58;
constexpr std::int32_t own_parameters_message = 359;
constexpr std::int32_t pb_menu_root_message = 38;

// The question through which the user edits his own record.
gaq::qtree_node own_parameters_item() {
  gaq::qtree_node item =
      gaq::create_node(gaq::node_type::MENU_ITEM, msg(own_parameters_message, contexte_global::get_connected_user_name()));
  gaq::set_executable_node(
      item, sf::get_path(sf::recup_nom(sf::categorie_de_fichiers::framework_programs, "kelvane", "", "", "", "",
                                       sf::architecture_dependent, false)));
  gaq::set_parameter_node(item, "-usr");
  gaq::set_comm_mode_node(item, interface_environnement::comm_behaviour_type::COMM_NAMMED_PIPE);
  gaq::set_protocol_safety(item, true);
  gaq::set_int_name_node(item, "MY_OWN_PARAMETERS");
  gaq::initially_activate_question(item);
  return item;
}

void send_tree(const gaq::question_tree& tree, const sf::file_link& file, bool is_temporary_file) {
  glst_vexa_instructions::programme seq;
  gaq::produce_vexa_sequence(tree, seq);
  try {
    send_vexa_commands(seq, file, is_temporary_file);
  } catch (...) {
    glst_vexa_instructions::destroy_vexa_program(seq);
    throw;
  }
  glst_vexa_instructions::destroy_vexa_program(seq);
}

// The one-entry menu shown instead of a menu whose files have errors.
gaq::question_tree problem_menu(std::int32_t entry_message) {
  gaq::question_tree tree;
  gaq::create_qtree(tree, gaq::create_node(gaq::node_type::ROOT, msg(pb_menu_root_message)));
  gaq::qtree_node entry = gaq::create_node(gaq::node_type::MENU_ITEM, msg(entry_message));
  gaq::initially_desactivate_question(entry);
  gaq::add_fils(tree, entry);
  send_tree(tree, sf::recup_nom(sf::categorie_de_fichiers::tmp_data, "pb_menu", "", "", "", "", 0, false), true);
  return tree;
}

} // namespace

void acquire_question_tree(const sf::file_link& ref_file_name, gaq::question_tree& the_question_tree,
                           std::string_view menu_type) {
  trace("--> ACQUIRE_QUESTION_TREE (" + sf::get_path(ref_file_name) + ", THE_QUESTION_TREE, " + std::string(menu_type) +
        ")");
  const bool is_admin = menu_type == msg(admin_menu_message);
  const vt_strings::vstring key =
      is_admin ? vt_strings::to_vstring(menu_type)
               : vt_strings::to_vstring(
                     formalism_management::get_formalism_id_str(contexte_global::get_session_formalism()));
  try {
    menu_cache::load_from_cache(key, the_question_tree, is_session_server);
    trace("Cache fit!!!");
  } catch (const menu_cache::no_cache_for_this_menu&) {
    trace("Cache misfit!!!");
    const std::string type(menu_type);
    try {
      gaq::question_tree tree;
      qtree_parser::get_qtree(ref_file_name, vt_strings::to_vstring(contexte_global::get_connected_user_name()),
                              tree);
      if (!is_admin)
        tree.content = gaq::internal_tree::se_add_first_son_to_current_node(std::move(tree.content),
                                                                            own_parameters_item());
      menu_cache::save_to_cache(key, tree);
      send_tree(tree,
                menu_cache::compute_cache_file_link(vt_strings::to_vstring(type), menu_cache::type_cache::VEXA, {},
                                                    donnees_environnement::vt_available_architectures::
                                                        NO_ARCHITECTURE_RELATED),
                false);
      the_question_tree = tree;
    } catch (const qtree_parser::qtree_semantic_error&) {
      trace_error("ACQUIRE_QUESTION_TREE : erreurs semantiques dans le menu " + type);
      current_display::put_error(msg(35, type), false, false);
      the_question_tree = problem_menu(39);
    } catch (const qtree_parser::qtree_syntaxic_error&) {
      trace_error("ACQUIRE_QUESTION_TREE : erreurs syntaxiques dans le menu " + type);
      current_display::put_error(msg(36, type), false, false);
      the_question_tree = problem_menu(40);
    } catch (const qtree_parser::qtree_file_problem&) {
      trace_error("ACQUIRE_QUESTION_TREE : Probleme de fichier dans le menu " + type);
      the_question_tree = problem_menu(56);
    }
  }
  trace("<-- ACQUIRE_QUESTION_TREE");
}

} // namespace utilitaires_session_manager
