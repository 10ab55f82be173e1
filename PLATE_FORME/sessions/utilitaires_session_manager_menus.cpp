// Question-tree acquisition for a session: the user's menu cache, or the
// tree built from the reference file, cached and sent.

#include <string>

#include "PARSERS/qtree_parser.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/menu_cache.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace utilitaires_session_manager {

namespace {

namespace gaq = gest_arbre_question;
namespace sf = services_fichiers;
using namespace internal;

// manage_administration_menu passes this same numbered message, written as 58, as the menu type.
// acquire_question_tree recognises the administration menu by comparing the two texts, so both
// numbers must stay equal.
constexpr std::int32_t admin_menu_message = 58;
constexpr std::int32_t own_parameters_message = 359;
constexpr std::int32_t pb_menu_root_message = 38;

// The question through which the user edits his own record.
gaq::qtree_node own_parameters_item() {
  gaq::qtree_node item =
      gaq::create_node(gaq::node_type::MENU_ITEM, msg(own_parameters_message, contexte_global::get_connected_user_name()));
  // The executable is kept as a full path, resolved here from the framework's programs with the
  // architecture-dependent lookup.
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

// Turns the tree into a VEXA program and sends it through the given file. The program is released
// by hand, so both the normal path and the handler destroy it. The last argument is true for the
// throwaway problem menus and false for the menu whose file belongs to the cache.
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
  // The entry only carries a message, so it starts disabled and cannot be chosen as a question.
  gaq::initially_desactivate_question(entry);
  gaq::add_fils(tree, entry);
  // The tree is sent here and also returned, so the caller keeps exactly the menu that the
  // front-end received.
  send_tree(tree, sf::recup_nom(sf::categorie_de_fichiers::tmp_data, "pb_menu", "", "", "", "", 0, false), true);
  return tree;
}

} // namespace

// Looks in the cache first; a miss arrives as an exception, so the whole building of the tree
// happens inside its handler. There the reference file is parsed, the tree completed, saved, sent
// and only then given to the caller. The three parser errors end in a problem menu and a normal
// return. Other exceptions go up to the caller, as do those raised while a problem menu is sent.
void acquire_question_tree(const sf::file_link& ref_file_name, gaq::question_tree& the_question_tree,
                           std::string_view menu_type) {
  trace("--> ACQUIRE_QUESTION_TREE (" + sf::get_path(ref_file_name) + ", THE_QUESTION_TREE, " + std::string(menu_type) +
        ")");
  // The administration menu is cached under its own type text, other menus under the id of the
  // session's formalism, whatever menu_type holds. The session's formalism must therefore be set
  // before a services menu is acquired.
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
      // A local tree is filled first, so a parse that fails halfway leaves nothing half-built in
      // the_question_tree.
      gaq::question_tree tree;
      qtree_parser::get_qtree(ref_file_name, vt_strings::to_vstring(contexte_global::get_connected_user_name()),
                              tree);
      // The user's own-record item goes in as the first child of the root, and before the save, so
      // the cached tree and the sent one both contain it. The administration menu does not get it.
      if (!is_admin)
        tree.content = gaq::internal_tree::se_add_first_son_to_current_node(std::move(tree.content),
                                                                            own_parameters_item());
      menu_cache::save_to_cache(key, tree);
      // The file link is computed from menu_type, whereas the tree was saved under key. For a
      // services menu the two agree because one_session passes the formalism's id as the type.
      send_tree(tree,
                menu_cache::compute_cache_file_link(vt_strings::to_vstring(type), menu_cache::type_cache::VEXA, {},
                                                    donnees_environnement::vt_available_architectures::
                                                        NO_ARCHITECTURE_RELATED),
                false);
      the_question_tree = tree;
    } catch (const qtree_parser::qtree_semantic_error&) {
      // The parser throws before save_to_cache is reached, so a faulty menu is not cached and a
      // later call parses the reference file again. Here the user gets error 35 and a menu whose
      // entry is message 39; a syntax error gives 36 and 40 in the same way.
      trace_error("ACQUIRE_QUESTION_TREE : erreurs semantiques dans le menu " + type);
      current_display::put_error(msg(35, type), false, false);
      the_question_tree = problem_menu(39);
    } catch (const qtree_parser::qtree_syntaxic_error&) {
      trace_error("ACQUIRE_QUESTION_TREE : erreurs syntaxiques dans le menu " + type);
      current_display::put_error(msg(36, type), false, false);
      the_question_tree = problem_menu(40);
    } catch (const qtree_parser::qtree_file_problem&) {
      // Unlike the two cases above, a file problem shows no separate error: the user sees only the
      // problem menu, with message 56 as its entry.
      trace_error("ACQUIRE_QUESTION_TREE : Probleme de fichier dans le menu " + type);
      the_question_tree = problem_menu(56);
    }
  }
  trace("<-- ACQUIRE_QUESTION_TREE");
}

} // namespace utilitaires_session_manager

// ---- The two menus of a session ------------------------------------------------

namespace utilitaires_session_manager {

namespace {

namespace gaq = gest_arbre_question;
namespace sf = services_fichiers;
using namespace internal;

// One menu: its root name, its service table the first time, and the
// question-state changes of its evaluation sent through a temporary file
// named after the root.
void work_on_one_set(gaq::question_tree& tree_to_be_processed, gest_table_des_services::table_service& resulted_serv_tab,
                     vt_strings::vstring& root_menu_name, bool first_time) {
  // The root name is handed back at each call because one_session and get_question use it to tell
  // which menu a question came from.
  root_menu_name = gaq::get_qtree_name(tree_to_be_processed);
  // The service table is built once; later evaluations change the state of questions but leave the
  // table as it is.
  if (first_time) gaq::produce_service_table(tree_to_be_processed, resulted_serv_tab);
  glst_vexa_instructions::programme changes;
  gaq::evaluate_qtree(tree_to_be_processed, true, changes, first_time);
  try {
    // An evaluation that changes nothing sends nothing, and no temporary file is asked for.
    if (!glst_vexa_instructions::internal_glst_vexa_instruction::est_vide(changes))
      send_vexa_commands(changes,
                         sf::recup_nom(sf::categorie_de_fichiers::tmp_data, vt_strings::to_string(root_menu_name), "",
                                       "", "", "", 0, false),
                         true);
  } catch (...) {
    glst_vexa_instructions::destroy_vexa_program(changes);
    throw;
  }
  glst_vexa_instructions::destroy_vexa_program(changes);
}

} // namespace

// A user outside the administration group is an ordinary case: the method returns with the tree
// and the flag as the caller set them. The flag becomes true only after the tree has been
// acquired, so a failure on the way cannot announce a menu that was not obtained.
void manage_administration_menu(gaq::question_tree& administration_qtree, bool& admin_menu_reachable) {
  try {
    try {
      gestion_groupes::check_user_name(donnees_environnement::admin_group_name,
                                       vt_strings::to_vstring(contexte_global::get_connected_user_name()));
    } catch (const gestion_groupes::not_in_group&) {
      return;
    }
    acquire_question_tree(sf::recup_nom(sf::categorie_de_fichiers::framework_global_admin,
                                        donnees_environnement::admin_ref_file_name, "", "", "", "", 0, false),
                          administration_qtree, msg(58));
    admin_menu_reachable = true;
  } catch (const vantor_failure&) {
    const std::string text = "Problems while reading the Administration menu description";
    // The session server tells the front-end of the fatal problem itself and then throws; the
    // other program leaves both to big_problem.
    if (is_session_server) {
      trace(text);
      interface_environnement::send_vexa_instruction(interface_environnement::side::CLIENT,
                                                     vexa_constructor::make_vantor_fatal_pb(msg(17, msg(18))));
      throw utilitaires_session_manager_error(text);
    }
    big_problem(text, msg(17, msg(18)));
  }
}

void manage_services_menus(gaq::question_tree& service_tree, gaq::question_tree& administration_tree,
                           vt_strings::vstring& serv_root_menu_name, vt_strings::vstring& admn_root_menu_name,
                           gest_table_des_services::table_service& tab_services_menu,
                           gest_table_des_services::table_service& tab_admin_menu, bool first_time) {
  // The tree is still empty when the user is not an administrator. Its table and its root name are
  // then left untouched, which is why one_session tests the name before it saves that menu's
  // context.
  if (!(administration_tree == gaq::arbre_q_vide))
    work_on_one_set(administration_tree, tab_admin_menu, admn_root_menu_name, first_time);
  work_on_one_set(service_tree, tab_services_menu, serv_root_menu_name, first_time);
  // The end of transmission goes out once, after both menus. When menus are reset after a model
  // change, one_session sends its own end of transmission, since this call then has first_time
  // false.
  if (first_time)
    interface_environnement::send_vexa_instruction(interface_environnement::side::CLIENT,
                                                   vexa_constructor::make_end_menu_transmission(true));
}

} // namespace utilitaires_session_manager
