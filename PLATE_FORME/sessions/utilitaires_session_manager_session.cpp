// The life of one session: its opening, the recovery of what a
// disconnected session of the same model left behind, its menus and the
// question loop.

#include <fstream>
#include <string>
#include <vector>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/log_file_management.hpp"
#include "PLATE_FORME/sessions/accounting_management.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace utilitaires_session_manager {

namespace {

namespace gi = glst_vexa_instructions;
namespace gaq = gest_arbre_question;
namespace ie = interface_environnement;
namespace sf = services_fichiers;
namespace fm = formalism_management;
namespace am = accounting_management;
namespace fem = framework_err_msg;
using namespace internal;
using vt_strings::to_string;
using vt_strings::to_vstring;
using LV = gi::internal_glst_vexa_instruction;

// While this lock is set, the service of a disconnected session is taken to be still running on
// the model, and one_session offers no services menu unless the model's date has changed.
constexpr std::string_view ongoing_lock = "VT_ongoing_session";
constexpr std::string_view exec_finished_lock = "VT_exec_finished";
constexpr std::string_view rsession_information = "VT_rsession_information";
constexpr std::string_view rsession_messages = "VT_rsession_messages";

constexpr std::int32_t msg_pb_menu_root = 38;

sf::file_link model_data(std::string_view name) {
  return sf::recup_nom(sf::categorie_de_fichiers::model_data, name, "", "", "", "", 0, true);
}

sf::file_link tmp_data(std::string_view name) {
  return sf::recup_nom(sf::categorie_de_fichiers::tmp_data, name, "", "", "", "", 0, false);
}

std::vector<std::string> read_lines(const sf::file_link& file) {
  std::vector<std::string> lines;
  // A file that cannot be opened gives no lines, and line_of then turns that into an empty string,
  // so the callers need no test of their own.
  parsers_input::regular_stream in(sf::get_path(file));  // a FIFO or a device: no lines
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Word n (from 1) of a TAB-separated line; empty past its end.
std::string word(const std::string& line, std::size_t n) {
  // With "a", "b" and "c" separated by TABs and n = 2, one TAB is skipped, start is 2, stop is 3
  // and the result is "b". With n = 4 the third search finds no TAB and the result is empty.
  std::size_t start = 0;
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string::npos) return {};
    start = tab + 1;
  }
  const std::size_t stop = line.find('\t', start);
  return line.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

std::string line_of(const std::vector<std::string>& lines, std::size_t n) {
  // Lines count from 1, so n must be at least 1; past the last line the result is empty.
  return n <= lines.size() ? lines[n - 1] : std::string();
}

void delete_if_there(const sf::file_link& file) {
  if (interface_os::existe(file)) interface_os::delete_file(file);
}

bool lock_set(std::string_view name) { return sf::is_lock_set(to_vstring(name), false, true); }
void lock_unset(std::string_view name) { sf::unset_lock(to_vstring(name), false, true); }

// Sends a short list directly to the front-end, whereas send_commands goes through a temporary
// file. In both, the program built here is released whether or not the send throws.
void send_list(const std::vector<gi::vexa_instruction>& list) {
  gi::programme p;
  for (const gi::vexa_instruction& i : list) p = LV::ajouter_queue(i, std::move(p));
  p = LV::premier_element(p);
  try {
    ie::send_vexa_sequence(ie::side::CLIENT, p);
  } catch (...) {
    gi::destroy_vexa_program(p);
    throw;
  }
  gi::destroy_vexa_program(p);
}

void send_commands(const std::vector<gi::vexa_instruction>& list, std::string_view temp_name) {
  gi::programme p;
  for (const gi::vexa_instruction& i : list) p = LV::ajouter_queue(i, std::move(p));
  try {
    send_vexa_commands(p, tmp_data(temp_name), true);
  } catch (...) {
    gi::destroy_vexa_program(p);
    throw;
  }
  gi::destroy_vexa_program(p);
}

// The tree's menu declaration, with extra instructions after it, sent
// through the temporary file temp_name. An empty declaration: false,
// nothing sent.
bool send_tree_commands(const gaq::question_tree& tree, std::string_view temp_name,
                        const std::vector<gi::vexa_instruction>& after) {
  gi::programme seq;
  gaq::produce_vexa_sequence(tree, seq);
  // Only the tree's own instructions are tested, before the extra ones are added, so a menu that
  // declares nothing cannot pass because of them. recover_finished_answer takes false as an
  // internal error.
  if (LV::est_vide(seq)) return false;
  for (const gi::vexa_instruction& i : after) seq = LV::ajouter_queue(i, std::move(seq));
  try {
    send_vexa_commands(seq, tmp_data(temp_name), true);
  } catch (...) {
    gi::destroy_vexa_program(seq);
    throw;
  }
  gi::destroy_vexa_program(seq);
  return true;
}

// A menu with one disabled entry under a root of numbered message 38.
gaq::question_tree disabled_entry_menu(const std::string& entry) {
  // The tree is only built here: the caller sends it and keeps it as service_qtree, so that the
  // question loop has a services tree to work on even without a real menu.
  gaq::question_tree tree;
  gaq::create_qtree(tree, gaq::create_node(gaq::node_type::ROOT, msg(msg_pb_menu_root)));
  gaq::qtree_node item = gaq::create_node(gaq::node_type::MENU_ITEM, entry);
  gaq::initially_desactivate_question(item);
  gaq::add_fils(tree, item);
  return tree;
}

std::string formalism_id() { return fm::get_formalism_id_str(contexte_global::get_session_formalism()); }

// Steps of the opening up to the acknowledgement's answer. Returns whether
// the formalism is unknown.
bool get_session_information() {
  // The first instruction received gives the session name, the model date and the formalism, as
  // its arguments 1 to 3. An unknown formalism does not cut the exchange short: the session is
  // still acknowledged, the tables sent and the answer read, and only then does the result report
  // it.
  trace("--> GET_SESSION_INFORMATION");
  gi::programme received;
  ie::get_vexa_sequence(ie::side::CLIENT, received);
  aff_vexa(received);
  bool pb_formalism = false;
  {
    const std::vector<gi::vexa_instruction> seq = instructions(received);
    auto text = [&](std::int32_t n) -> std::string {
      // A missing instruction, a missing argument or one that is not a string all read as an empty
      // text.
      if (seq.empty() || gi::get_nb_arg(seq[0]) < n) return {};
      const glst_vexa_args::vexa_arg a = gi::get_nieme_arg_rec(seq[0], n);
      if (!glst_vexa_args::is_vexa_string_arg(a)) return {};
      return to_string(glst_vexa_args::get_vexa_arg_value(a));
    };
    const std::string name = text(1);
    // The name is later used to find the session's files, so it is checked before it is stored in
    // the global context.
    if (sf::is_bad_name_part(name)) {
      gi::destroy_vexa_program(received);
      big_problem("GET_SESSION_INFORMATION : bad session name " + name, msg(fem::fm_err_low_lv_protocol_pb));
    }
    contexte_global::set_session_name(name);
    contexte_global::set_model_date(text(2));
    try {
      contexte_global::set_session_formalism(fm::get_formalism(text(3)));
      trace("Le nom et le formalisme de la session sont positionnes");
    } catch (const fm::formalism_not_registered&) {
      trace("Unknown formalism!");
      current_display::put_error(msg(fem::fm_err_formalism_unknown), true, false);
      // Both exceptions lead to the same result here, with the session's formalism left unset.
      // one_session must therefore not go on to the steps that read it.
      pb_formalism = true;
    } catch (const fm::no_formalism_file&) {
      trace("Unknown formalism!");
      current_display::put_error(msg(fem::fm_err_formalism_unknown), true, false);
      pb_formalism = true;
    }
  }
  gi::destroy_vexa_program(received);
  const std::string session = contexte_global::get_session_name();
  ie::send_vexa_instruction(ie::side::CLIENT, is_session_server ? vexa_constructor::make_vantor_ack_session(session)
                                                                : vexa_constructor::make_begin_session(session));
  send_list({vexa_constructor::make_domain_table(), vexa_constructor::make_end_domain_table(),
             vexa_constructor::make_interlocutor_table(),
             vexa_constructor::make_one_interlocutor("Vantor environment", "Vantor session server", true),
             vexa_constructor::make_end_interlocutor_table()});
  trace("\"Table des interlocuteurs\" transmise.");
  std::int32_t multi_session_skip = 0;
  gi::programme answer;
  for (;;) {
    try {
      // Each bad_multiple_sessions is counted and the read tried again, until the awaited answer
      // arrives. Other exceptions leave the method.
      ie::get_vexa_sequence(ie::side::CLIENT, answer);
      break;
    } catch (const ie::bad_multiple_sessions&) {
      ++multi_session_skip;
    }
  }
  // Two messages are dropped for each refused attempt, after the answer has been read: with 2
  // attempts counted, 4 messages are passed over. Left unread, they would be taken for the start
  // of the next exchange.
  for (std::int32_t k = 0; k < multi_session_skip; ++k) {
    vt_strings::vstring dropped;
    ie::get_vexa_message(ie::side::CLIENT, dropped, true);
    ie::get_vexa_message(ie::side::CLIENT, dropped, true);
  }
  aff_vexa(answer);
  gi::destroy_vexa_program(answer);
  return pb_formalism;
}

// What a disconnected session left behind once its service ended: a menu
// offering to show the kept answer or to drop it.
void recover_finished_answer() {
  // Without the information file there is nothing to recover, and the session opens without this
  // extra menu.
  if (!interface_os::existe(model_data(rsession_information))) return;
  const std::vector<std::string> info = read_lines(model_data(rsession_information));
  const std::string session = line_of(info, 1);
  const std::string question = word(line_of(info, 2), 2);
  const std::string date = line_of(read_lines(model_data(".model.date")), 1);
  // An answer computed on another version of the model is worthless, so both files go and the user
  // is only warned. A missing date file reads as an empty date and so differs from any real one.
  if (date != contexte_global::get_model_date()) {
    delete_if_there(model_data(rsession_information));
    delete_if_there(model_data(rsession_messages));
    ie::send_vexa_instruction(ie::side::CLIENT,
                              vexa_constructor::make_send_warning(msg(fem::fm_msg_rsession_outdated, question)));
    return;
  }
  ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_send_warning(
                                                  msg(fem::fm_msg_get_disconx_session_result, question, session)));
  // The recovery menu's root: the answer to its other entry and its
  // removal name it, so that the front-end finds the entry and drops the
  // menu whatever the services menu's root is.
  const std::string menu = formalism_id();
  try {
    gaq::question_tree tree;
    gaq::create_qtree(tree, gaq::create_node(gaq::node_type::ROOT, menu));
    // The first entry is the question itself, the second offers to drop its answer. The choice is
    // later recognised by comparing its text with the question's.
    for (const std::string& entry : {question, msg(fem::fm_del_res_emote_session)}) {
      gaq::qtree_node item = gaq::create_node(gaq::node_type::MENU_ITEM, entry);
      gaq::initially_activate_question(item);
      gaq::add_fils(tree, item);
    }
    // The end of transmission goes with this menu because the user must choose before the other
    // menus are acquired and sent.
    if (!send_tree_commands(tree, "remote_menu", {vexa_constructor::make_end_menu_transmission(true)}))
      big_problem("ONE_SESSION: remote session standalone menu is empty. his should NEVER happend",
                  msg(fem::fm_err_internal_error));
    gi::programme choice;
    ie::get_vexa_sequence(ie::side::CLIENT, choice);
    const std::vector<gi::vexa_instruction> seq = instructions(choice);
    // The choice is expected as a DT followed by a PQ whose second argument is the chosen entry.
    // What is needed is taken out first, so that the program can be released before either check
    // reports a problem.
    const bool dt = !seq.empty() && code(seq[0]) == "DT";
    const bool pq = seq.size() > 1 && code(seq[1]) == "PQ";
    const std::string chosen = pq && gi::get_nb_arg(seq[1]) >= 2 ? gi::get_nieme_arg_str(seq[1], 2) : std::string();
    gi::destroy_vexa_program(choice);
    if (!dt)
      big_problem("ONE_SESSION : Parvis ne commence pas sa reponse avec un DT.", msg(fem::fm_err_low_lv_protocol_pb));
    if (!pq)
      big_problem("ONE_SESSION : Parvis n'envoie pas de PQ apres un DT.", msg(fem::fm_err_low_lv_protocol_pb));
    // Any text other than the question counts as the request to drop the answer.
    if (chosen == question) {
      // The session server gives the front-end the path of the kept messages in an instruction,
      // while the other program sends them with send_vexa_file_to_client. This branch does not
      // delete the file itself; one_session does so once a later question has been answered with
      // the front-end connected.
      if (is_session_server)
        ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_send_vexa_file(
                                                        sf::get_path(model_data(rsession_messages)), true));
      else
        send_vexa_file_to_client(model_data(rsession_messages), true);
    } else {
      const std::string other = msg(fem::fm_del_res_emote_session);
      // Dropping is answered like an ordinary question, with a beginning, the question, its state
      // and an end.
      send_commands({vexa_constructor::make_debut_reponse(), vexa_constructor::make_reponse_question(menu, other),
                     vexa_constructor::make_etat_question(menu, other, 3,
                                                          msg(fem::fm_get_del_res_emote_session, question)),
                     vexa_constructor::make_fin_reponse(1)},
                    "remote_menu");
      delete_if_there(model_data(rsession_messages));
    }
    // Removed after either choice, so the offer is not made twice. If the connection ends before
    // the choice, the exception passes this point by, and the files remain for a later opening.
    delete_if_there(model_data(rsession_information));
    ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_suppress_main_question(menu));
  } catch (const ie::model_change&) {
    // The model changed while the menu was shown, so the kept answer is out of date and both files
    // go. Unless a date is set again meanwhile, the emptied one no longer matches a stored date,
    // and manage_model_version fetches the model at the next service question.
    contexte_global::set_model_date("");
    delete_if_there(model_data(rsession_messages));
    delete_if_there(model_data(rsession_information));
    ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_suppress_main_question(menu));
  }
}

void trace_line(std::string_view label, const std::string& value) {
  std::string l(label);
  // Pads the label to 24 columns so that the values line up: "menu selectionne" has 16 characters
  // and gets 8 blanks. The test matters, since resize would cut a longer label.
  if (l.size() < 24) l.resize(24, ' ');
  trace(l + "  -> " + value);
}

} // namespace

// Runs in two stages. The opening settles which services menu the user gets: the real one, or one
// disabled entry when the formalism is unknown or a disconnected service still holds the model.
// The loop then takes one question per turn: model update, verification, tool, menu changes, end
// of answer, accounting. The inner handlers close an answer and keep the session alive, while the
// outer ones end the session. The only plain return is for a service that finished after its
// front-end had gone.
void one_session() {
  am::accounting_data accnt_element;
  bool admin_menu_reachable = false;
  gaq::question_tree service_qtree, administration_qtree;
  vt_strings::vstring service_menu_name, admin_menu_name;
  gest_table_des_services::table_service table_des_services, table_services_administration;
  gest_table_des_services::create_table_service(table_des_services);
  gest_table_des_services::create_table_service(table_services_administration);
  vt_strings::vstring question_name, orgn_question_name, parametres, main_q_name, internal_service_name;
  sf::file_link executable;
  glst_integer::internal_glst_integer::liste lst_obj;
  glst_chaine_variables::internal_glst_chv::liste lst_txt;
  question_protocol protocol;
  bool acquerir_service_tree = true;
  // Whether service_qtree is the formalism's own menu (its context saved).
  bool real_service_tree = false;

  try {
    try {
      const bool pb_formalism = get_session_information();
      // Thrown only after the exchange with the front-end is complete, so that an unknown
      // formalism shares the handler below, which builds the replacement menu.
      if (pb_formalism) throw fm::formalism_not_registered("GET_SESSION_INFORMATION");
      trace("<-- GET_SESSION_INFORMATION");

      if (lock_set(ongoing_lock)) {
        const std::string date = line_of(read_lines(model_data(".model.date")), 1);
        const std::vector<std::string> info = read_lines(model_data(rsession_information));
        const std::string question = word(line_of(info, 2), 2);
        // The model has changed since the disconnected service started, so its result will not be
        // wanted. The user is warned, and acquerir_service_tree stays true, so the real services
        // menu is still acquired.
        if (date != contexte_global::get_model_date()) {
          delete_if_there(model_data(rsession_information));
          delete_if_there(model_data(rsession_messages));
          ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_send_warning(
                                                          msg(fem::fm_running_rsession_destroyed, question)));
          manage_administration_menu(administration_qtree, admin_menu_reachable);
        } else {
          current_display::put_warning(msg(fem::fm_msg_disconnected_session_locked, line_of(info, 1), question), true);
          manage_administration_menu(administration_qtree, admin_menu_reachable);
          // Same model and a service still running on it: the services menu is replaced by one
          // disabled entry naming the question. The administration menu stays available.
          service_qtree = disabled_entry_menu(msg(fem::fm_msg_dcnx_lock, question));
          send_tree_commands(service_qtree, "rs_menu", {});
          acquerir_service_tree = false;
        }
      } else {
        // Comes before the administration menu, because the recovery menu is a complete exchange
        // of its own that ends with the menu's removal.
        recover_finished_answer();
        manage_administration_menu(administration_qtree, admin_menu_reachable);
        if (lock_set(exec_finished_lock)) lock_unset(exec_finished_lock);
      }

      if (acquerir_service_tree) {
        const fm::formalism f = contexte_global::get_session_formalism();
        sf::file_link ref;
        ref = fm::get_formalism_ref_file(f);
        try {
          acquire_question_tree(ref, service_qtree, fm::get_formalism_id_str(f));
          // Set only after a normal return. The menus made by disabled_entry_menu leave it false,
          // which keeps their context from being saved under the formalism later.
          real_service_tree = true;
        } catch (const vantor_failure& e) {
          const std::string text = "Problems while reading the Service menu description";
          if (is_session_server) {
            trace(text + ", exception is " + e.name());
            ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_vantor_fatal_pb(
                                                            msg(17, msg(fem::fm_err_serv_menu_designation))));
            throw utilitaires_session_manager_error(text);
          }
          big_problem(text, msg(17, msg(fem::fm_err_serv_menu_designation)));
        }
      }
    } catch (const fm::formalism_not_registered&) {
      // The administration menu is still offered, since it does not depend on the session's
      // formalism. Only the services menu is replaced.
      manage_administration_menu(administration_qtree, admin_menu_reachable);
      service_qtree = disabled_entry_menu(msg(fem::fm_msg_form_absent));
      send_tree_commands(service_qtree, "pb_menu", {});
    } catch (const fm::no_formalism_file&) {
      manage_administration_menu(administration_qtree, admin_menu_reachable);
      service_qtree = disabled_entry_menu(msg(fem::fm_form_not_installed_menu_item));
      send_tree_commands(service_qtree, "pb_menu", {});
    }
    // Builds both service tables, sends the first question states and closes the transmission of
    // the menus. The loop needs the tables and the root names that this call fills.
    manage_services_menus(service_qtree, administration_qtree, service_menu_name, admin_menu_name,
                          table_des_services, table_services_administration, true);

    const std::string rule(34, '-');
    for (;;) {
      trace("La table des services courants est :");
      gest_table_des_services::aff_table_service(table_des_services);
      trace("La table des services d'administration est :");
      gest_table_des_services::aff_table_service(table_services_administration);
      // Tells the handlers below whether there is an answer to close. It is declared outside the
      // try block so that they can read it, and starts false at each turn.
      bool reponse_commencee = false;
      // The answer under way ends as a failed run.
      const auto fail_answer = [&] {
        const std::string service = contexte_global::get_current_service();
        const std::string question = contexte_global::get_current_question();
        const std::string failed = msg(fem::fm_msg_end_pb);
        std::vector<gi::vexa_instruction> closing{vexa_constructor::make_etat_question(service, question, 6, failed)};
        // When the question has an origin, that one receives the same final state as the question
        // itself.
        if (!to_string(orgn_question_name).empty())
          closing.push_back(
              vexa_constructor::make_etat_question(service, to_string(orgn_question_name), 6, failed));
        closing.push_back(vexa_constructor::make_fin_reponse(1));
        send_list(closing);
        am::put_exec_status(accnt_element, am::tool_status::END_PB);
        am::put_new_accounting_data(accnt_element);
        // The failed run has just been recorded, so its figures are cleared and do not reach the
        // handlers that close the session.
        accnt_element = am::empty_accounting;
        contexte_global::disable_answer_mode();
        contexte_global::disable_track();
        interface_os::kill_zombies();
      };
      try {
        // get_question fills these by reference. Clearing them keeps a value of the previous
        // question from surviving: an old origin name, for instance, would send a final state for
        // the wrong question.
        question_name = {};
        orgn_question_name = {};
        main_q_name = {};
        internal_service_name = {};
        parametres = {};
        lst_obj = {};
        lst_txt = {};
        // Up to the return of this call reponse_commencee is false, so an exception raised while
        // waiting for the user closes no answer.
        protocol = get_question(table_des_services, table_services_administration, service_menu_name,
                                admin_menu_name, question_name, orgn_question_name, main_q_name, internal_service_name,
                                executable, parametres, lst_obj, lst_txt);
        trace(rule);
        trace_line("menu selectionne", to_string(main_q_name));
        trace_line("service dans le menu",
                   to_string(question_name) + ", prococol sur ? " + images::boolean(protocol.protocol_safe));
        trace_line("\"Orgine\" du service", to_string(orgn_question_name));
        trace_line("executable correspondant", sf::get_path(executable));
        trace_line("Tupe de communication", ie::image(protocol.comm_protocol));
        trace_line("parametres correspondant", to_string(parametres));
        trace("Objets associes :");
        using LI = glst_integer::internal_glst_integer;
        using LT = glst_chaine_variables::internal_glst_chv;
        for (std::int32_t n = 1; n <= LI::taille_liste(lst_obj); ++n)
          trace("      " + images::integer(LI::contenu(LI::nieme_element(lst_obj, n))));
        trace("Textes associes :");
        for (std::int32_t n = 1; n <= LT::taille_liste(lst_txt); ++n)
          trace("      " + to_string(LT::contenu(LT::nieme_element(lst_txt, n))));
        trace(rule);

        // The root name of the menu tells where the question came from. It decides whether the
        // model is needed and which tree the tool is run with.
        const bool is_service_tree = main_q_name == gaq::get_qtree_name(service_qtree);
        accnt_element = am::create_new_accounting_data();
        am::put_user_name(accnt_element, contexte_global::get_connected_user_name());
        am::put_tool_name(accnt_element, question_name);
        reponse_commencee = true;
        contexte_global::enable_answer_mode(to_string(main_q_name), to_string(question_name));
        const std::string service = contexte_global::get_current_service();
        const std::string question = contexte_global::get_current_question();

        if (is_service_tree) {
          // Done before the beginning of the answer is sent, so the exchange that fetches the
          // model comes first. If it throws, reponse_commencee is already true and the handlers
          // end the answer.
          manage_model_version();
        } else {
          const sf::file_link f = model_data(".formalism");
          try {
            // An administration question fetches no model; only the formalism file is written. A
            // refused write becomes session_file_refused, as in write_lines.
            sf::replace_private_file(sf::get_path(f), formalism_id() + '\n');
          } catch (const sf::cannot_create_file& e) {
            trace_error(std::string("ONE_SESSION : ") + e.what());
            current_display::put_error(e.what(), true, false);
            throw session_file_refused(e.what());
          }
        }

        contexte_global::enable_track();
        send_list({vexa_constructor::make_debut_reponse(), vexa_constructor::make_reponse_question(service, question)});

        bool is_there_a_problem = false;
        // The order of the test matters: an administration question skips the verification
        // altogether. When a service's model is refused, the tool is not run and the answer ends
        // as a problem.
        if (is_service_tree && !manage_model_verification()) {
          is_there_a_problem = true;
        } else {
          ie::send_vexa_instruction(ie::side::CLIENT,
                                    vexa_constructor::make_etat_question(service, question, 2,
                                                                         msg(fem::fm_msg_launch_service, question)));
          is_there_a_problem = invoke_tool(executable, to_string(parametres), protocol.comm_protocol, lst_obj, lst_txt,
                                           protocol.protocol_safe,
                                           is_service_tree ? service_qtree : administration_qtree,
                                           internal_service_name, true);
        }
        // Known from here: an end of the connection while the answer is
        // closed accounts the run as it went.
        am::put_exec_status(accnt_element, is_there_a_problem ? am::tool_status::END_PB : am::tool_status::END_OK);

        // Contexts are saved after the tool has run and before the menus are evaluated again. The
        // replacement menus are left out, and so is an administration menu without a root name.
        if (real_service_tree) gaq::save_session_context(service_qtree, false);
        if (admin_menu_reachable && !vt_strings::to_string(admin_menu_name).empty())
          gaq::save_session_context(administration_qtree, true);
        // With first_time false the tables are kept and only changes of question state are sent.
        // They go out before the closing instructions, so the front-end gets them within the same
        // answer.
        manage_services_menus(service_qtree, administration_qtree, service_menu_name, admin_menu_name,
                              table_des_services, table_services_administration, false);

        // A problem gives state 6 with the failure message, a good run state 3 with the success
        // message. The origin question gets the same state but its own message.
        const std::int32_t state = is_there_a_problem ? 6 : 3;
        const std::string message = msg(is_there_a_problem ? fem::fm_msg_end_pb : fem::fm_msg_end_ok);
        std::vector<gi::vexa_instruction> closing{vexa_constructor::make_etat_question(service, question, state, message)};
        if (!to_string(orgn_question_name).empty())
          closing.push_back(vexa_constructor::make_etat_question(service, to_string(orgn_question_name), state,
                                                                 msg(fem::fm_msg_maj_serv_cond)));
        // The end of the answer carries 1 by default. A pending request to change the model makes
        // it 3 and is used up at once, so it applies to one answer only. A locked model is tested
        // last and wins: with both set the value is 2, and the request has still been cleared.
        std::int32_t value = 1;
        if (force_parvis_to_change_model) {
          force_parvis_to_change_model = false;
          value = 3;
        }
        if (gaq::is_special_var_set(service_qtree, gaq::model_locked_session_var)) value = 2;
        closing.push_back(vexa_constructor::make_fin_reponse(value));
        // Sent before the accounting is recorded. If the connection ends here, the handlers
        // outside the loop record the run with the status already set above.
        send_list(closing);
        am::put_new_accounting_data(accnt_element);

        if (contexte_global::is_session_connected()) {
          // The user has received this answer directly, so messages kept from an earlier
          // disconnected session are no longer needed.
          delete_if_there(model_data(rsession_messages));
        } else {
          // The service ended with its front-end gone. Releasing the lock lets the next opening
          // take the recovery path instead of showing the disabled entry, and the message that
          // follows tells the user that the service has finished.
          if (lock_set(ongoing_lock)) lock_unset(ongoing_lock);
          glst_chaine_variables::internal_glst_chv::liste lines;
          using LT2 = glst_chaine_variables::internal_glst_chv;
          lines = LT2::ajouter_queue(to_vstring(" "), lines);
          lines = LT2::ajouter_queue(to_vstring(msg(fem::fm_msg_from_vantor_platform)), lines);
          lines = LT2::ajouter_queue(to_vstring(" "), lines);
          lines = LT2::ajouter_queue(to_vstring(msg(fem::fm_msg_log_end_of_disconx_service, service + "-" + question,
                                                    contexte_global::get_session_name())),
                                     lines);
          log_file_management::send_message_to_user(to_vstring(contexte_global::get_connected_user_name()), lines);
        }
        contexte_global::disable_answer_mode();
        contexte_global::disable_track();
        interface_os::kill_zombies();
        // With nobody left to ask a question the session stops here, after answer mode and
        // tracking have been switched off like at the end of any other answer.
        if (!contexte_global::is_session_connected()) return;
      } catch (const ie::model_change&) {
        // If the model changes while a question is being answered, the answer is closed with state
        // 3 and a message of interruption. If it changes between two questions there is no answer
        // to close, and only the menus are reset.
        if (reponse_commencee) {
          const std::string service = contexte_global::get_current_service();
          const std::string question = contexte_global::get_current_question();
          const std::string interrupted = msg(fem::fm_msg_special_end_service);
          std::vector<gi::vexa_instruction> closing{
              vexa_constructor::make_etat_question(service, question, 3, interrupted)};
          if (!to_string(orgn_question_name).empty())
            closing.push_back(
                vexa_constructor::make_etat_question(service, to_string(orgn_question_name), 3, interrupted));
          closing.push_back(vexa_constructor::make_fin_reponse(1));
          send_list(closing);
          contexte_global::disable_answer_mode();
          contexte_global::disable_track();
          interface_os::kill_zombies();
          // The interrupted question is not accounted.
          accnt_element = am::empty_accounting;
        }
        // Both trees go back to their initial state, as what they held belonged to the former
        // model. The administration tree is empty for users who are not administrators and is then
        // left alone.
        if (!(administration_qtree == gaq::arbre_q_vide)) gaq::reset_qtree(administration_qtree);
        gaq::reset_qtree(service_qtree);
        manage_services_menus(service_qtree, administration_qtree, service_menu_name, admin_menu_name,
                              table_des_services, table_services_administration, false);
        // manage_services_menus sends the end of transmission only on its first call, so it is
        // sent here after the reset menus.
        ie::send_vexa_instruction(ie::side::CLIENT, vexa_constructor::make_end_menu_transmission(false));
      } catch (const ie::sequence_refused&) {
        // A sequence the answer asked for (the model) held a refused line:
        // nothing of it was kept, and the answer ends as a failed run.
        if (!reponse_commencee) throw;
        fail_answer();
      } catch (const session_file_refused&) {
        // A file of the session could not be written: the same.
        if (!reponse_commencee) throw;
        fail_answer();
      } catch (const ie::bad_multiple_sessions&) {
        if (is_session_server)
          big_problem("BAD_MULTIPLE_SESSIONS raised for the session_server... This should never happed",
                      msg(fem::fm_err_internal_error));
        // No closing is sent here, unlike in the other handlers: the answer mode and the tracking
        // are switched off and the loop waits for the next question.
        if (reponse_commencee) {
          contexte_global::disable_answer_mode();
          contexte_global::disable_track();
        }
      }
    }
  } catch (const ie::end_session&) {
    // The ordinary end of a session: the last accounting element is recorded and nothing is thrown
    // again, so the caller sees a normal return.
    am::put_new_accounting_data(accnt_element);
  } catch (const connection_ended_during_run& e) {
    // The tool has been ended; the run counts by what it said.
    try {
      // The status comes from the exception because invoke_tool did not return one. A failure of
      // the accounting is swallowed, so that the caller still receives the end of the connection
      // and not the second error.
      am::put_exec_status(accnt_element, e.there_is_a_problem ? am::tool_status::END_PB : am::tool_status::END_OK);
      am::put_new_accounting_data(accnt_element);
    } catch (...) {
    }
    throw;
  } catch (const ie::bad_multiple_sessions&) {
    // Outside the question loop: the session ends without accounting.
  } catch (...) {
    // Whatever ended the session, the accounting is attempted first. Its own failure is ignored so
    // that the first exception is the one thrown again.
    try {
      am::put_new_accounting_data(accnt_element);
    } catch (...) {
    }
    throw;
  }
}

} // namespace utilitaires_session_manager
