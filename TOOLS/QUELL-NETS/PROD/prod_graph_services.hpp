// The reachability-graph builder and the pieces of the graph services that
// are tested on their own: the reading of PROD's node listing, the page it
// gives, and the generation script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"

namespace prod_drivers_utilities {

enum class type_node { initial, terminal, node };

struct dsc_node {
  type_node node_type = type_node::node;
  std::uint32_t node_id = 0;             // PROD's node number
  std::vector<std::string> state_attr;  // the lines of its state
};

struct dsc_arc {
  std::int32_t arc_id = 0;              // the connector's object identifier
  std::uint32_t input = 0, output = 0;  // PROD numbers of its ends
  std::string trans_attr;               // the transition's name
  std::vector<std::string> bind_attr;   // the lines of its binding
};

// Node records by number (0 .. gma_size) and firings in reading order.
struct gma_listing {
  std::vector<dsc_node> nodes;
  std::vector<dsc_arc> arcs;
};

// Reads the listing of nodes 0 .. gma_size. A listing cut short anywhere:
// "Unexpected end of PROD output", vt_processed_with_problem; a firing
// without a transition name, a destination that is no node number up to
// gma_size: range_failure.
gma_listing read_gma_listing(std::uint32_t gma_size, const services_fichiers::file_link& output_file);

// Page 1 of formalism "ReachabilityGraph": the graph node 1 with its type,
// authors and information, node n as object n + 2, the firings as
// connectors numbered from gma_size + 4.
void build_gma_page(const gma_listing& g, std::uint32_t gma_size, low_level_model_management::page_description& page);

// Turns PROD's listing into the model "<model_name>_GMA" and writes its
// VEXA description into gma_vexa_desc, with node positions (ROUTE_NODE)
// and arc inflexion points (ROUTE_ARC) when the layout kit is installed.
void build_gma_from_prod_output(std::uint32_t gma_size, const vt_strings::vstring& model_name,
                                const services_fichiers::file_link& output_file,
                                const services_fichiers::file_link& gma_vexa_desc, const prod_options& options);

namespace prod_service_internal {

// The generation lines after the environment and the change of directory:
// the old graph removed (new_gma), the cache emptied, the generator
// "./<net>" started in the background (continuing an existing graph), its
// number recorded, the watchdog of a time limit (duration in seconds, none
// when empty) stopped once the generator has ended, the done marker.
std::string generation_lines(const std::string& net, const std::string& option_string, const std::string& duration,
                             bool new_gma);

} // namespace prod_service_internal

} // namespace prod_drivers_utilities
