// The scenario builder: PROD's path listing replayed on the session's net,
// one result set a step, with the step's places or transition designated.
//
// Path listing, as read here:
//   Node <i> :              a state; its lines up to "Arrow" or "----------"
//     <place>:<marking>     (two blanks first) designates the place
//   Arrow <k> : <t>, ...    the firing of t; binding lines up to "Node"
//   ----------              the end, after the final state
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_listing.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace prod_drivers_utilities {

namespace sf = services_fichiers;
namespace llmm = low_level_model_management;
namespace pl = prod_listing;

namespace {

using utilitaires_traces::categorie_de_traces;
using prod_output::trace;

// The -1 stands until an entry is filled with the identifier read from the model.
struct table_element {
  llmm::vexa_obj_id vexa_id = -1;
  bool is_place = false;
};
// Objects of the root page by name; a place wins over a transition of the
// same name.
using conversion_table = std::map<std::string, table_element>;

// Every interpretation error of this file leaves through here as an exception, so steps already
// sent stay sent and the rest of the listing is not replayed.
[[noreturn]] void problem(const std::string& why) {
  throw vt_api_environment_communication::vt_processed_with_problem(why);
}

// Walks the nodes numbered 1 to n of the page and maps each name to its object, which is how
// PROD's names lead back to the net.
conversion_table build_conversion_table(const llmm::page_description& page) {
  trace("--> BUILD_CONVERSION_TABLE");
  conversion_table table;
  const std::int32_t n = llmm::get_nb_node(page);
  for (std::int32_t k = 1; k <= n; ++k) {
    const llmm::programme dsc = llmm::get_node_n_dsc(page, k, false);
    vt_strings::vstring cls;
    llmm::parvis_classification typ{};
    llmm::vexa_obj_id id = -1;
    llmm::get_entity_information(dsc, cls, typ, id);
    const std::string c = vt_strings::to_string(cls);
    // Other classes are skipped before the name is looked at, so an unnamed object of another kind
    // does not stop the run.
    if (c != "transition" && c != "place") continue;
    const auto names = llmm::get_attribute_value(dsc, vt_strings::to_vstring("name"));
    if (!names.premier) {
      current_display::put_error("This object has no name... impossible to interpret PROD output", id, "name", 1, 0,
                                 false, false);
      problem("object without a name");
    }
    const std::string name = vt_strings::to_string(names.premier->obj);
    trace(" " + llmm::vexa_obj_id_to_string(id) + " _ " + name);
    const table_element e{id, c == "place"};
    // emplace keeps the entry already there. With a transition "a" of id 5 met first and a place
    // "a" of id 9 next, fresh is false and the entry becomes 9; met the other way round, the place
    // stays. Between two objects of the same class the first one met stays.
    auto [it, fresh] = table.emplace(name, e);
    if (!fresh && e.is_place && !it->second.is_place) it->second = e;
  }
  trace("<-- BUILD_CONVERSION_TABLE");
  return table;
}

// Turns the names of one step into the object list to designate. One unknown name fails the whole
// step, since a net and a listing that disagree cannot be replayed.
current_display::object_list node_ident_to_vexa_id(const conversion_table& table, const std::vector<std::string>& names) {
  trace("--> NODE_IDENT_TO_VEXA_ID");
  current_display::object_list result;
  using gl = glst_extended_vexa_id::internal_glst_ecid;
  for (const std::string& name : names) {
    const auto it = table.find(name);
    if (it == table.end()) {
      const std::string text = "Are you sure that selected nodes id belong to the reachability graph?";
      utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, text);
      current_display::put_error(text, false, false);
      problem("unknown name " + name);
    }
    result = gl::ajouter_tete(llmm::create_extended_vexa_id(it->second.vexa_id, 1), result);
    trace("lu: " + name + "   => " + llmm::vexa_obj_id_to_string(it->second.vexa_id));
  }
  trace("<-- NODE_IDENT_TO_VEXA_ID");
  return result;
}

// What one message shows: lines is its text, names the places or the transition to designate,
// resolved only when the step is sent.
struct step {
  std::vector<std::string> lines;
  std::vector<std::string> names;
};

// Names are resolved before the text is built, so a step with an unknown name throws without being
// displayed.
void send_step(const conversion_table& table, const step& s, const std::string& title) {
  const current_display::object_list objects = node_ident_to_vexa_id(table, s.names);
  current_display::lines text;
  for (const std::string& l : s.lines)
    text = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(l), text);
  // A step may designate nothing (a state without a marked place line).
  current_display::internal_put_message(text, current_display::msg_type::T_NORMAL, objects, false, true, 0, title);
}

} // namespace

// The net is loaded and the table built first, as every step needs it. Then the listing is read
// once, forward only, and each state or firing is sent as soon as its last line is known.
void build_scenario_from_output(const sf::file_link& output_file, const sf::file_link& result_desc) {
  trace("--> BUILD_SCENARIO_FROM_OUTPUT ()");
  llmm::model_description model;
  llmm::acquire_model_from_disk(model, vt_api_data_management::vt_empty_file_link);
  llmm::page_description root;
  llmm::get_root_page(model, root);
  const conversion_table table = build_conversion_table(root);
  pl::reader in(output_file);
  try {
    // Emptied only after the listing has been opened, so a listing that cannot be opened leaves
    // the earlier content in place.
    sf::replace_private_file(sf::get_path(result_desc), "");
  } catch (const sf::cannot_create_file& e) {
    // Callers get the same exception type as for a listing that cannot be opened.
    throw io_exceptions::name_error(e.what());
  }

  std::string line = in.must_next();
  trace("      LIGNE = " + line);
  // Skips whatever comes before the first state. A listing without a Node line runs to its end
  // here, and must_next ends the run.
  while (!(line.size() > 4 && pl::word(line, 1) == "Node")) {
    line = in.must_next();
    trace("      LIGNE = " + line);
  }
  // Each pass handles one state and the firing after it. On entry line already holds the Node
  // header, left by the skip loop above or by the binding loop below, so it must not be read
  // again.
  for (;;) {
    trace("      LIGNE = " + line);
    if (pl::is_dashes(line)) break;
    if (pl::word(line, 1) != "Node") {
      line = in.must_next();
      continue;
    }
    step s;
    // A break inside the inner loop leaves that loop only; last carries the end of the listing to
    // the outer one.
    bool last = false;
    for (;;) {
      line = in.must_next();
      trace("      LIGNE-1 = " + line);
      if (pl::is_dashes(line)) {
        send_step(table, s, "Final state");
        last = true;
        break;
      }
      if (pl::word(line, 1) == "Arrow") {
        send_step(table, s, "State");
        break;
      }
      s.lines.push_back(line);
      // Every line of the state is shown, but only an indented one names a place. "  p1: 2" has
      // "p1:" as its first word and gives the name "p1"; without a colon the whole word is taken.
      if (line.size() > 1 && line.compare(0, 2, "  ") == 0) {
        const std::string w = pl::word(line, 1);
        s.names.push_back(w.substr(0, w.find(':')));
      }
    }
    if (last) break;
    // In "Arrow 1 : t3, x" the words are "Arrow", "1", ":" and "t3,", so the fourth, cut at its
    // comma, gives "t3". The blanks around the colon count: without them the transition would not
    // be word 4.
    const std::string w4 = pl::word(line, 4);
    const std::string t = w4.substr(0, w4.find(','));
    std::vector<std::string> binding;
    // Only a Node line ends the binding. It is left in line for the next pass of the outer loop.
    for (;;) {
      line = in.must_next();
      trace("      LIGNE-2 = " + line);
      if (pl::word(line, 1) == "Node") break;
      binding.push_back(line);
    }
    step f;
    // The transition is looked up in the same table as the places, so a name that the net lacks
    // fails here too.
    f.names.push_back(t);
    if (binding.empty()) {
      f.lines.push_back(t + ", ordinary binding");
    } else {
      f.lines.push_back(t + ", binding is:");
      f.lines.insert(f.lines.end(), binding.begin(), binding.end());
    }
    send_step(table, f, "Firing " + t);
  }
  trace("<-- BUILD_SCENARIO_FROM_OUTPUT");
}

} // namespace prod_drivers_utilities
