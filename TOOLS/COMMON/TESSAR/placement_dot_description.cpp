// The settings of the layout utilities and the dot description of a page.
#include <string>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace placement_utilities {

// Start of the description's file name; a dot and the page id's text follow it.
vt_strings::vstring dot_model_root = vt_strings::to_vstring("dot");
// Also read by route_arc, which may reverse an arc's points when it is true, so keep it unchanged
// from writing the description to reading the layout.
bool oriented_graph = true;
bool rotation_l_f = false;
// Tested negated: false, the default, writes rankdir=BT, while true adds no line.
bool rotation_d_t = false;
// Factor compute_parvis_pos applies to dot's coordinates before rounding: at 72, "1.5" becomes
// 108.
std::int32_t pixel_per_dot_size_unit = 72;

namespace llmm = low_level_model_management;
namespace sf = services_fichiers;

// Nodes are never declared: dot creates them from the edge ends, so an object that no connector
// touches gets no position.
void create_dot_file_for_a_page(const llmm::page_description& page, sf::file_link& computed_file_link) {
  using utilitaires_traces::categorie_de_traces;
  const auto trace = [](const std::string& s) { utilitaires_traces::affiche_trace(categorie_de_traces::u_default, s); };
  trace("--> CREATE_DOT_FILE_FOR_A_PAGE (PAGE, COMPUTED_FILE_LINK)");
  const std::string name = vt_strings::to_string(dot_model_root) + "." +
                           llmm::vexa_page_id_to_string(llmm::get_page_id(page));
  computed_file_link = sf::recup_nom(sf::categorie_de_fichiers::default_, name, "", "", "", "", 0, false);
  const presentation::fic_txt out = presentation::create(computed_file_link);
  presentation::write_and_close(out, [&] {
    presentation::ecrire(out, oriented_graph ? "digraph  G {" : "graph  G {", true);
    if (rotation_l_f) presentation::ecrire(out, "rankdir=LR", true);
    if (!rotation_d_t) presentation::ecrire(out, "rankdir=BT", true);
    // dot rejects "--" in a digraph and "->" in a graph, so this follows the same flag as the
    // header.
    const std::string link = oriented_graph ? " -> " : " -- ";
    const std::int32_t n = llmm::get_nb_connectors(page);
    for (std::int32_t k = 1; k <= n; ++k) {
      const llmm::programme dsc = llmm::get_connector_n_dsc(page, k, false);
      llmm::vexa_obj_id start = -1, end = -1, id = -1;
      llmm::get_arc_ends(dsc, start, end);
      vt_strings::vstring cls;
      llmm::parvis_classification kind{};
      llmm::get_entity_information(dsc, cls, kind, id);
      const std::string a = llmm::vexa_obj_id_to_string(id);
      const std::string s = llmm::vexa_obj_id_to_string(start);
      const std::string e = llmm::vexa_obj_id_to_string(end);
      trace("No " + a + ": " + s + " vers " + e);
      // The label carries the connector's id back through dot's plain output, where route_arc
      // reads it after the points; connector 7 from 3 to 5 gives 3 -> 5 [label="7"].
      presentation::ecrire(out, s, link, e, " [label=\"", a, "\"]", true);
    }
    presentation::ecrire(out, "}", true);
  });
  trace("<-- CREATE_DOT_FILE_FOR_A_PAGE");
}

} // namespace placement_utilities
