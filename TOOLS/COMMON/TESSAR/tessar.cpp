// tessar, the object placement tool: lays out the root page of a model with
// dot and sends the node positions and arc inflexion points to the
// front-end; or only writes the page's dot description.
#include <algorithm>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"
#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"

namespace tessar_body {

namespace llmm = low_level_model_management;
namespace sf = services_fichiers;
namespace pu = placement_utilities;

namespace {

void state(const std::string& s) { current_display::put_msg(s, false, false, false, ""); }

constexpr const char* usage_lines[] = {
    "usage: tessar ... -h|-g|-dg [-90] [-180] [-bld_dot_dsc path|-modl_in_dir path]",
    "       -h: this help page",
    "       -g: generate positions for a non directed graph",
    "       -dg: generate positions for a directed graph",
    "       -90: rotation of 90 degrees",
    "       -180: upside down",
    "       -bld_dot_file into_file: build the dot description file",
    "           into path (non hierarchical formalisms only)",
    "       -modl_in_dir path: arrange the model stored in directory path",
    "            this model must be store using Vantor standards",
};

// The value after option i; none: the environment's error.
std::string value_of(std::int32_t i, const std::string& option) {
  // The value must itself be an argument: with a count of 3 and the option at index 2, index 3
  // does not exist and the run ends here. The caller's index is not moved, so a caller that goes
  // on parsing must step over the value itself.
  if (i + 1 >= interface_environnement::env_arg_count())
    throw interface_environnement::catastrophe_avec_environnement("TESSAR: " + option + " needs a value");
  return interface_environnement::env_arg_value(i + 1);
}

// Reads a decimal number from 0 to 2147483647, ignoring spaces at both ends; a sign, an inner
// space or an empty text raises range_failure.
std::int32_t natural_of(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::size_t j = text.size();
  while (j > i && text[j - 1] == ' ') --j;
  const std::string digits = text.substr(i, j - i);
  // The order of the tests matters: stoll is reached only with 1 to 10 digits, which always fit a
  // long long. 2147483648 has 10 digits, so it passes the length test and is refused by the
  // comparison. Leading zeros count towards the 10.
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos ||
      std::stoll(digits) > 2147483647)
    throw range_failure("TESSAR: -dotunit needs a natural number, not \"" + text + "\"");
  return static_cast<std::int32_t>(std::stoll(digits));
}

// Writes the description of the session's model into <path>.<root page>.
void build_dot_file(const std::string& path) {
  llmm::model_description model;
  llmm::acquire_model_from_disk(model, sf::empty_file_link);
  // Tested before the root name is set and the description written, so a hierarchical model leaves
  // no file behind.
  if (llmm::is_it_hierarchical(model)) {
    current_display::put_error("Hierarchical models not yet implemented for this option", true, false);
    throw vt_api_environment_communication::vt_processed_with_problem("TESSAR: hierarchical model");
  }
  pu::dot_model_root = vt_strings::to_vstring(path);
  llmm::page_description root;
  llmm::get_root_page(model, root);
  sf::file_link written;
  pu::create_dot_file_for_a_page(root, written);
}

} // namespace

// The elements of l whose object is in the page; each other object is
// named once in a warning.
pu::lst_position in_page(const llmm::page_description& page, const pu::lst_position& l, const char* what) {
  // Looks up each identifier in the page at most once, remembering the answer in known or missing,
  // since an arc with several inflexion points repeats its identifier. For identifiers 7, 9, 7
  // with 9 not in the page, both elements of 7 are kept and 9 gives one warning.
  pu::lst_position kept;
  std::vector<llmm::vexa_obj_id> known, missing;
  for (const auto* n = l.content.premier.get(); n; n = n->suivant.get()) {
    const llmm::vexa_obj_id id = n->obj.vexa_id;
    bool there = std::find(known.begin(), known.end(), id) != known.end();
    if (!there && std::find(missing.begin(), missing.end(), id) == missing.end()) {
      // The lookup reports an unknown object by raising, so the exception is the negative answer
      // here. Failures of other types pass through to the caller.
      try {
        (void)llmm::get_obj_desc(page, id);
        known.push_back(id);
        there = true;
      } catch (const llmm::model_management_error&) {
        missing.push_back(id);
        current_display::put_warning("dot placed " + std::string(what) + " " + llmm::vexa_obj_id_to_string(id) +
                                         ", which is not in the model: skipped",
                                     false);
      }
    }
    // Elements are taken in the order read, which matters for arcs: their consecutive points
    // follow the routing.
    if (there) kept.content = pu::internal_glst_position::ajouter_queue(n->obj, kept.content);
  }
  return kept;
}

// Reads the options from left to right into the shared layout settings, then loads, lays out and
// sends. The settings must be complete before the description is written, because the layout steps
// read them directly.
void body() {
  bool kind_given = false;
  bool do_arcs = true;
  std::string model_dir;
  const std::int32_t count = interface_environnement::env_arg_count();
  for (std::int32_t i = 1; i < count; ++i) {
    const std::string a = interface_environnement::env_arg_value(i);
    if (a == "-h") {
      for (const char* l : usage_lines) state(l);
      // Leaves at once: later arguments are not even checked, and neither -g nor -dg is needed.
      return;
    } else if (a == "-g") {
      pu::oriented_graph = false;
      // When both -g and -dg are given, the last one decides the orientation; this flag only
      // records that one was seen.
      kind_given = true;
    } else if (a == "-dg") {
      pu::oriented_graph = true;
      kind_given = true;
    } else if (a == "-90") {
      pu::rotation_l_f = true;
    } else if (a == "-180") {
      pu::rotation_d_t = true;
    } else if (a == "-dotunit") {
      pu::pixel_per_dot_size_unit = natural_of(value_of(i, a));
      // Skips the value just read; otherwise the loop would take it for an option and refuse it as
      // unknown.
      ++i;
    } else if (a == "-no_arc") {
      do_arcs = false;
    } else if (a == "-bld_dot_file") {
      // Ends the run after writing, so only settings given before this option shape the
      // description: -dg counts when it stands in front, and is never read when it follows.
      build_dot_file(value_of(i, a));
      return;
    } else if (a == "-modl_in_dir") {
      model_dir = value_of(i, a);
      ++i;
    } else {
      throw types_predefinis::panique_a_bord("TESSAR: unknown argument " + a);
    }
  }

  state("Loading the model");
  // Checked after the whole command line, so the option may stand anywhere, and before the model
  // is loaded.
  if (!kind_given) throw types_predefinis::panique_a_bord("TESSAR: -g or -dg is required");
  llmm::model_description model;
  llmm::acquire_model_from_disk(model, model_dir.empty() ? sf::empty_file_link
                                                         : sf::recup_nom(sf::categorie_de_fichiers::default_,
                                                                         model_dir, "", "", "", "", 0, false));
  // Done for -no_arc runs too, and before any new inflexion point is sent.
  vt_api_user_interface::vt_delete_intermediary_points_on_arcs();
  if (llmm::is_it_hierarchical(model))
    current_display::put_warning("Hierarchical models not yet fully implemented, layout is computed for the root page only",
                                 false);
  state("Generating dot description");
  llmm::page_description root;
  llmm::get_root_page(model, root);
  sf::file_link description;
  pu::create_dot_file_for_a_page(root, description);
  state("Computing layout for this model");
  pu::lst_position positions, inflexions;
  // With do_arcs false the edge lines are not read, so inflexions stays empty and the filter below
  // has nothing to do for it.
  pu::compute_object_positions(description, positions, inflexions, do_arcs);
  // dot places every end of an arc, also one the page lacks: only objects
  // of the page are moved.
  positions = in_page(root, positions, "node");
  inflexions = in_page(root, inflexions, "arc");
  state("Sending object positions to Parvis");
  // The empty link selects the default file, which is what makes the sender pass it to the
  // front-end inside the platform.
  pu::send_computed_positions(positions, sf::empty_file_link);
  if (do_arcs) {
    state("Sending arc inflexions to Parvis");
    pu::send_computed_inflexion(inflexions, sf::empty_file_link);
  }
}

} // namespace tessar_body

// Fills the parameter block, then gives control to the generic main, which receives body as a
// function; its result becomes the exit status of the process.
int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Tessar";
  p.is_standalone_supported = true;
  p.tool_name = "tessar";
  p.tool_version = "2.0";
  p.tool_copyright = "Layout by dot (AT&T Bell Laboratories), integrated into the platform by the Corvane layout team";
  p.kit_name = "GRAPHIC_DISPLAY";
  p.on_line_help =
      "tessar ... -h |-g|-dg [-90] [-180] [-dotunit valeur] [-no_arc] [-bld_dot_dsc path|-modl_in_dir path]";
  p.body = tessar_body::body;
  return vantor_generic_main(p);
}
