// Model version and verification: the session's model directory follows
// the front-end's model, and the formalism's verifier runs once per model.

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager.hpp"
#include "PLATE_FORME/sessions/utilitaires_session_manager_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace utilitaires_session_manager {

namespace gi = glst_vexa_instructions;
namespace ie = interface_environnement;
namespace sf = services_fichiers;
namespace fm = formalism_management;
using namespace internal;

namespace {

constexpr std::int32_t msg_fetching = 32;
constexpr std::int32_t msg_verifying = 33;
constexpr std::int32_t msg_model_pb = 34;

sf::file_link model_file(std::string_view name) {
  return sf::recup_nom(sf::categorie_de_fichiers::model_data, name, "", "", "", "", 0, true);
}

// Page 0 holds the structure of a hierarchical model, the other numbers its pages. The root tells
// the model part from the layout part.
sf::file_link page_file(std::string_view root, std::int32_t page) {
  return sf::recup_nom(sf::categorie_de_fichiers::hierarchical_model_description, root, "", "", "", "", page, true);
}

// Writes the lines through the private-file service: a private file of the
// same directory renamed over the old one, so that a failed write leaves
// the old file whole and a link or a pipe at the name is refused.
void write_lines(const sf::file_link& file, const std::vector<std::string>& lines) {
  const std::string path = sf::get_path(file);
  std::string content;
  // Each line gets its newline, the last one too; an empty vector gives an empty file.
  for (const std::string& l : lines) content += l + '\n';
  try {
    sf::replace_private_file(path, content);
  } catch (const sf::cannot_create_file& e) {
    trace_error(std::string("MANAGE_MODEL_VERSION : ") + e.what());
    current_display::put_error(e.what(), true, false);
    // The failure is passed on as session_file_refused, which one_session catches to end the
    // answer under way as a failed run without ending the session.
    throw session_file_refused(e.what());
  }
}

// The first line of the file (a date or a state word, no more than a
// bounded string is read); the file must exist, and be a regular file.
std::string first_line(const sf::file_link& file) {
  parsers_input::regular_stream in(sf::get_path(file), static_cast<std::size_t>(vt_strings::vstring_size) + 2, true);
  std::string line;
  // A file that cannot be opened or has no line gives an empty string. manage_model_verification
  // takes that as an incoherent state, not as a model still to be verified.
  if (!in.is_open() || !std::getline(in, line)) line.clear();
  return line;
}

std::string current_formalism_id() {
  return fm::get_formalism_id_str(contexte_global::get_session_formalism());
}

// Sends the request alone and reads the front-end's answer.
std::vector<gi::vexa_instruction> ask(std::int32_t page, std::int32_t query, gi::programme& answer) {
  gi::programme request;
  request = gi::internal_glst_vexa_instruction::ajouter_queue(vexa_constructor::make_ask_for_description(page, query),
                                                              request);
  request = gi::internal_glst_vexa_instruction::premier_element(request);
  ie::send_vexa_sequence(ie::side::CLIENT, request);
  // The request is released here, but the answer stays with the caller, who must destroy it once
  // done with it.
  gi::destroy_vexa_program(request);
  ie::get_vexa_sequence(ie::side::CLIENT, answer);
  return instructions(answer);
}

// Splits an answer into its model and layout lines. keep_frame: DB and FB
// go to the model lines, else they are passed over.
void dispatch(const std::vector<gi::vexa_instruction>& answer, bool keep_frame, std::vector<std::string>& model,
              std::vector<std::string>& aestetic) {
  // Sorts by wire code and keeps the order of arrival inside each list. For an answer DB, CN, PO,
  // FB, the model gets DB, CN, FB and the layout PO; with keep_frame false the model gets CN
  // alone.
  for (const gi::vexa_instruction& i : answer) {
    const std::string c = code(i);
    const std::string text = gi::vexa_instruction_to_string_str(i);
    if (c == "DB" || c == "FB") {
      if (keep_frame) model.push_back(text);
    } else if (c == "CN" || c == "CA" || c == "CT" || c == "CM" || c == "CB") {
      model.push_back(text);
    } else if (c == "PO" || c == "PT" || c == "PI") {
      aestetic.push_back(text);
    } else {
      // An unexpected instruction stops the split by an exception. The callers write their files
      // only after dispatch returns, so nothing of such an answer reaches the disk.
      fail("MANAGE_MODEL_VERSION : VEXA instruction " + text + " should not take place here");
    }
  }
}

// A page number: decimal digits, blanks around allowed.
bool to_natural(const std::string& s, std::int32_t& n) {
  // For " 12 " b is 1 and e is 2, so d is "12" and n becomes 12. An empty or blank text returns
  // false, and n is left alone on each refusal.
  std::size_t b = s.find_first_not_of(' ');
  std::size_t e = s.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  const std::string d = s.substr(b, e - b + 1);
  // Nine digits at most keep the value under 999999999, which fits in 32 bits, so std::stoi cannot
  // overflow. A sign or a blank between digits is refused too.
  if (d.size() > 9 || d.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(d);
  return true;
}

// Fetches the structure graph first, then one page for each of its nodes. Every node must name its
// page through a CT instruction whose first argument is "pagenb" and whose third is the number as
// text. With "12" there, page 12 is asked for and saved as page 12 of the model and of the layout.
void fetch_hierarchical() {
  namespace llmm = low_level_model_management;
  gi::programme structure;
  const std::vector<gi::vexa_instruction> all = ask(0, 1, structure);
  std::vector<std::string> lines;
  for (const gi::vexa_instruction& i : all) lines.push_back(gi::vexa_instruction_to_string_str(i));
  // The structure is written as received, without dispatch, so its frame and layout instructions
  // stay in page 0.
  write_lines(page_file(".model", 0), lines);

  llmm::page_description page;
  llmm::create_page(current_formalism_id(), llmm::integer_to_vexa_page_id(0), page);
  // The page is built from the structure program, which is therefore kept until the loop over the
  // nodes is over.
  llmm::put_object_in_page(page, structure);
  const std::int32_t nb = llmm::get_nb_node(page);
  trace("Nombre de noeuds : " + images::integer(nb));
  for (std::int32_t n = 1; n <= nb; ++n) {
    trace("Travail sur le noeud" + images::integer(n));
    const gi::programme dsc = llmm::get_node_n_dsc(page, n, false);
    bool found = false;
    std::int32_t page_nb = 0;
    for (const gi::vexa_instruction& i : instructions(dsc)) {
      if (code(i) != "CT" || gi::get_nb_arg(i) < 3 || gi::get_nieme_arg_str(i, 1) != "pagenb") continue;
      // The argument must be a string before its value is read. Only the first "pagenb"
      // instruction counts: if its value is not a number, found stays false and the fetch fails,
      // even if another one follows.
      const glst_vexa_args::vexa_arg a = gi::get_nieme_arg_rec(i, 3);
      found = glst_vexa_args::is_vexa_string_arg(a) &&
              to_natural(vt_strings::to_string(glst_vexa_args::get_vexa_arg_value(a)), page_nb);
      break;
    }
    if (!found) fail("MANAGE_MODEL_VERSION : Structure graph is not correct");
    gi::programme answer;
    std::vector<std::string> model, aestetic;
    // The frame instructions are dropped from the pages here, while the flat model in
    // manage_model_version keeps them.
    dispatch(ask(page_nb, 3, answer), false, model, aestetic);
    write_lines(page_file(".model", page_nb), model);
    write_lines(page_file(".aestetic", page_nb), aestetic);
    gi::destroy_vexa_program(answer);
  }
  gi::destroy_vexa_program(structure);
}

} // namespace

// Compares the date stored beside the model with the one the front-end gave, and fetches the model
// again when the file is absent or the dates differ. With equal dates nothing is asked for and the
// files are used as they are.
void manage_model_version() {
  trace("--> MANAGE_MODEL_VERSION");
  const fm::formalism f = contexte_global::get_session_formalism();
  trace("   on dispose des donnees suivantes :");
  trace("      GET_CONNECTED_USER_NAME_HOME = " + contexte_global::get_connected_user_name_home());
  trace("      GET_SESSION_NAME             = " + contexte_global::get_session_name());
  trace("      FORMALISM ID                 = " + fm::get_formalism_id_str(f));
  const sf::file_link date_file = model_file(".model.date");
  bool fetch = false;
  if (!interface_os::existe(date_file)) {
    trace("Fichiers absents, le modele doit etre nouveau");
    fetch = true;
  } else if (first_line(date_file) != contexte_global::get_model_date()) {
    trace("Dates differentes");
    // The old directory goes before the new model is written, so no page or verdict of the former
    // version is left in it beside the new files.
    interface_os::delete_directory(sf::recup_nom(sf::categorie_de_fichiers::model_data_exec_dir,
                                                 contexte_global::get_session_name(), fm::get_formalism_id_str(f),
                                                 contexte_global::get_connected_user_name_home(), "", "", 0, false));
    fetch = true;
  }
  trace(std::string("Demander le modele a Parvis? ") + (fetch ? "TRUE" : "FALSE"));
  if (fetch) {
    ie::send_vexa_instruction(ie::side::CLIENT,
                              vexa_constructor::make_etat_question(contexte_global::get_current_service(),
                                                                   contexte_global::get_current_question(), 2,
                                                                   msg(msg_fetching)));
    write_lines(model_file(".formalism"), {fm::get_formalism_id_str(f)});
    if (!fm::is_formalism_hierarchic(f)) {
      gi::programme answer;
      std::vector<std::string> model, aestetic;
      // A flat model is a single page, asked for as page 1, and its DB and FB are kept in the
      // model file.
      dispatch(ask(1, 3, answer), true, model, aestetic);
      write_lines(model_file(".model"), model);
      write_lines(model_file(".aestetic"), aestetic);
      gi::destroy_vexa_program(answer);
    } else {
      fetch_hierarchical();
    }
    // Resets the verdict so that manage_model_verification runs the verifier on the new model. It
    // is written before the date, so a new date is not recorded beside an old verdict.
    if (fm::does_formalism_need_verif(f)) write_lines(model_file(".model.state"), {"NOT_COMPILED"});
    // The date is written last because it marks the fetch as complete. If an earlier step throws,
    // the date stays absent or old, and the next service question fetches the model again.
    write_lines(date_file, {contexte_global::get_model_date()});
  }
  trace("<-- MANAGE_MODEL_VERSION");
}

// Returns whether the service may run. A formalism that needs no verification gives true without
// any file being read. It relies on manage_model_version having run first, since that is what
// creates the state file.
bool manage_model_verification() {
  trace("--> MANAGE_MODEL_VERIFICATION (CONTINUE)");
  const fm::formalism f = contexte_global::get_session_formalism();
  bool go_on = true;
  if (fm::does_formalism_need_verif(f)) {
    const sf::file_link state_file = model_file(".model.state");
    // A missing state file reads as an empty word, which matches no known state and ends in the
    // failure below.
    const std::string state = interface_os::existe(state_file) ? first_line(state_file) : std::string();
    if (state == "COMPILED_OK") {
      go_on = true;
    } else if (state == "NOT_COMPILED") {
      const std::string id = fm::get_formalism_id_str(f);
      ie::send_vexa_instruction(ie::side::CLIENT,
                                vexa_constructor::make_etat_question(contexte_global::get_current_service(),
                                                                     contexte_global::get_current_question(), 2,
                                                                     msg(msg_verifying, id)));
      const ie::comm_behaviour_type mode = fm::get_comm_behav_verificator(f);
      gest_arbre_question::question_tree no_tree;
      // The verifier runs like a tool, but with no objects, no texts and an empty question tree. A
      // true result means that it found a problem.
      const bool verif_error =
          invoke_tool(fm::get_formalism_verificator(f), fm::get_formalism_verificator_parameters_str(f), mode, {}, {},
                      mode == ie::comm_behaviour_type::COMM_STD_OUT, no_tree, vt_strings::vstring(), false);
      // The verdict is kept for the following questions. After a true result the file holds
      // COMPILED_PB, and the next question on the same model shows the error and returns false
      // without running the verifier. If invoke_tool throws, the state stays NOT_COMPILED and the
      // verifier runs again next time.
      write_lines(state_file, {verif_error ? "COMPILED_PB" : "COMPILED_OK"});
      go_on = !verif_error;
    } else if (state == "COMPILED_PB") {
      current_display::put_error(msg(msg_model_pb), true, false);
      go_on = false;
    } else {
      fail("MANAGE_MODEL_VERIFICATION : incoerent state for a model in file .model.state");
    }
  }
  trace("<-- MANAGE_MODEL_VERIFICATION");
  return go_on;
}

} // namespace utilitaires_session_manager
