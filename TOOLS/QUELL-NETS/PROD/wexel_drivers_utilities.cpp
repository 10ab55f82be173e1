/*
 * Lets the user pick one net from the list file that the translation from Wexel leaves, and hands
 * back its name and file. The list is read line by line into entries, whose two halves are kept in
 * parallel vectors so that the number picked in the dialog finds both. A missing or empty list is
 * traced, shown and thrown as a processed problem, whereas a dialog left without a choice is a
 * plain 0.
 */
#include "TOOLS/QUELL-NETS/PROD/wexel_drivers_utilities.hpp"

#include <fstream>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace wexel_drivers_utilities {

namespace {

// The trace is written in every case and also becomes the exception's text; shown only decides
// whether the user sees the general message.
[[noreturn]] void internal_error(const std::string& trace, bool shown) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, trace);
  if (shown) current_display::put_error("Internal error (check trace files).", true, false);
  throw vt_api_environment_communication::vt_processed_with_problem(trace);
}

// The words of a line: separated by tabs and blanks.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> r;
  std::string w;
  for (char c : line) {
    // The carriage return counts as a separator, so a line ending in CR LF does not leave one
    // stuck to its last word.
    if (c == '\t' || c == ' ' || c == '\r') {
      // The test keeps a run of separators from giving empty words.
      if (!w.empty()) r.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  // The last word has no separator after it to push it.
  if (!w.empty()) r.push_back(w);
  return r;
}

} // namespace

// The first two words of a line make an entry: "a b c" gives "a" and "b", and "a" alone gets an
// empty second half. Blank lines give no entry.
std::vector<net_list_entry> read_net_list(std::istream& in) {
  std::vector<net_list_entry> r;
  for (std::string line; std::getline(in, line);) {
    const auto w = words(line);
    if (w.empty()) continue;
    r.push_back({w[0], w.size() > 1 ? w[1] : std::string()});
  }
  return r;
}

std::int32_t get_the_working_model(bool quell_net_models, bool prod_net_models, vt_strings::vstring& model_name,
                                   vt_strings::vstring& model_file) {
  // Cleared first, so that they stay empty on every way out but a valid choice.
  model_name = vt_strings::empty_vstring;
  model_file = vt_strings::empty_vstring;
  // Exactly one of the two flags must be true, as it selects both the list file and the dialog's
  // wording.
  if (quell_net_models == prod_net_models)
    internal_error("GET_THE_WORKING_MODEL: QUELL_NET_MODELS and PROD_NET_MODELS cannot have the same value", false);
  std::vector<std::string> shown, files;
  try {
    const auto list = services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::default_,
                                                   quell_net_models ? "VEXA_RdP_list" : "PROD_RdP_list", "", "", "",
                                                   "", 0, false);
    std::ifstream in(services_fichiers::get_path(list));
    if (!in) throw io_exceptions::name_error(services_fichiers::get_path(list));
    for (const auto& e : read_net_list(in)) {
      files.push_back(e.file);
      shown.push_back(e.shown);
    }
  } catch (const vantor_failure&) {
    internal_error("GET_THE_WORKING_MODEL: No Petri net list, you should run first the translator from Wexel to "
                   "Petri net",
                   true);
  }
  // Tested after the try block, so an empty list keeps its own message.
  if (files.empty())
    internal_error(
        "GET_THE_WORKING_MODEL: The Petri net list is empty. Maybe the WEXEL transformer had some probblem", true);
  current_display::lines items;
  for (const auto& s : shown)
    items = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(s), std::move(items));
  const std::int32_t k = current_display::select_item_in_list(
      quell_net_models ? "Please select one Quell-Net model" : "Please select one PROD-Net model", items, "OK",
      "CANCEL", quell_net_models ? "Quell Net browser" : "PROD Net browser", true);
  // Choices count from 1: with three nets, 3 reads index 2, while 0 or 4 returns 0.
  if (k <= 0 || static_cast<std::size_t>(k) > files.size()) return 0;
  model_name = vt_strings::to_vstring(shown[static_cast<std::size_t>(k) - 1]);
  model_file = vt_strings::to_vstring(files[static_cast<std::size_t>(k) - 1]);
  return k;
}

} // namespace wexel_drivers_utilities
