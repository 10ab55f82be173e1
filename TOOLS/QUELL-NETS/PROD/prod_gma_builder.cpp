// The reachability-graph builder: PROD's node listing ("goto i", "look",
// "succ" for every node) turned into a ReachabilityGraph model, saved as
// "<net>_GMA", laid out with dot when the layout kit is installed, and
// written as one VEXA description.
//
// Listing of one node, as this reader classifies its lines:
//   <..>Node <i> : ...            state header; its lines up to "----------"
//   ... <w2> transition <t>, ...  firing of t; its binding up to "to node <j>"
//   <..>Node <i> has <k> ...      footer (k = 0: terminal)
// Any other line is skipped.
#include <limits>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/process_tmp_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_graph_services.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_listing.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_service_call.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_private_files.hpp"

namespace prod_drivers_utilities {

namespace sf = services_fichiers;
namespace llmm = low_level_model_management;
namespace gvi = glst_vexa_instructions;
namespace pl = prod_listing;
using cat = services_fichiers::categorie_de_fichiers;
using T = gvi::type_vexa_instruction;

namespace {

using prod_output::trace;
using prod_output::state;
// A non-negative number gets a leading blank in the place of the sign, so texts are joined without
// one: "nodes :" and 50 give "nodes : 50", and the information line for 5 nodes reads " 5 nodes".
std::string image(long long v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }
std::string q(std::string_view s) { return interface_os::quote_for_shell(s); }
sf::file_link recup(cat c, const std::string& root) { return sf::recup_nom(c, root, "", "", "", "", 0, false); }

// The size test comes first because the subtraction is unsigned: a string shorter than the tail
// would give a huge start position and make compare throw.
bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A natural of the listing; anything else fails the run.
std::uint32_t natural(const std::string& w, std::uint32_t max, const std::string& where) {
  // The length and digit tests must precede stoull: ten digits always fit in 64 bits, so it can
  // neither overflow nor throw. The comparison with max is then made before the cast to 32 bits,
  // so nothing is truncated. With max 4, "4" passes, while "5", "-1" and "3," are refused.
  if (w.empty() || w.size() > 10 || w.find_first_not_of("0123456789") != std::string::npos || std::stoull(w) > max)
    throw range_failure("BUILD_GMA_FROM_PROD_OUTPUT: bad node number \"" + w + "\" in \"" + where + "\"");
  return static_cast<std::uint32_t>(std::stoull(w));
}

gvi::vexa_instruction ins(T t) { return gvi::create_vexa_instruction(t); }

// The instructions are chained in the order given and go into the page as one program, so an
// object's creation stands ahead of the texts that refer to its identifier.
void put(llmm::page_description& page, std::initializer_list<gvi::vexa_instruction> is) {
  llmm::programme p;
  for (const auto& i : is) p = gvi::internal_glst_vexa_instruction::ajouter_queue(i, p);
  llmm::put_object_in_page(page, p);
}

// The lines as one CM attribute of object id, line numbers from 1.
void put_lines(llmm::page_description& page, const std::string& name, std::int32_t id,
               const std::vector<std::string>& lines) {
  // No lines means no attribute at all, rather than an empty one; a firing without binding lines
  // simply has no "value".
  if (lines.empty()) return;
  llmm::programme p;
  std::int32_t n = 0;
  for (const std::string& l : lines) {
    gvi::vexa_instruction i = ins(T::create_multi_text);
    gvi::add_argument(i, std::string_view(name));
    gvi::add_argument(i, id);
    // Incremented before use, so the first line is number 1.
    gvi::add_argument(i, ++n);
    gvi::add_argument(i, 1);
    gvi::add_argument(i, std::string_view(l));
    p = gvi::internal_glst_vexa_instruction::ajouter_queue(i, p);
  }
  llmm::put_object_in_page(page, p);
}

gvi::vexa_instruction node_ins(const std::string& type, std::int32_t id) {
  gvi::vexa_instruction i = ins(T::create_node);
  gvi::add_argument(i, std::string_view(type));
  gvi::add_argument(i, id);
  return i;
}
gvi::vexa_instruction text_ins(const std::string& name, std::int32_t id, const std::string& value) {
  gvi::vexa_instruction i = ins(T::create_text);
  gvi::add_argument(i, std::string_view(name));
  gvi::add_argument(i, id);
  gvi::add_argument(i, std::string_view(value));
  return i;
}

} // namespace

gma_listing read_gma_listing(std::uint32_t gma_size, const sf::file_link& output_file) {
  // Each record is indexed by PROD's node number, which starts at 0, hence gma_size + 1 records.
  // The graph is complete only when the footer of node gma_size has been read; every other way out
  // of the loop is an exception.
  gma_listing g;
  g.nodes.resize(static_cast<std::size_t>(gma_size) + 1);
  for (std::uint32_t k = 0; k <= gma_size; ++k) g.nodes[k].node_id = k;
  // The node whose block is being read. Footers alone advance it and the number printed in the
  // listing is not compared with it, so the listing must give the nodes in ascending order from 0,
  // as the "goto" queries ask for them.
  std::uint32_t current = 0;
  // Objects 2 to gma_size + 2 are the nodes, so connectors start above them. With gma_size 4, the
  // graph is object 1, the nodes are 2 to 6 and the first connector is 8.
  std::int32_t next_arc = static_cast<std::int32_t>(gma_size) + 4;
  pl::reader in(output_file);
  std::string line;
  for (;;) {
    // The end of the file is an error here even between two nodes, since the last footer leaves
    // the loop before another line is asked for.
    if (!in.next(line)) pl::unexpected_end();
    const std::string w1 = pl::word(line, 1), w3 = pl::word(line, 3);
    // A first word shorter than "Node" (an empty line included) makes no
    // kind of line, whatever follows it.
    if (w1.size() < 4) continue;
    // Header and footer both have a first word ending in "Node"; only the third word tells them
    // apart. This test takes the headers, so the last branch sees nothing but footers.
    if (ends_with(w1, "Node") && w3 != "has") {
      for (std::string l = in.must_next(); !pl::is_dashes(l); l = in.must_next())
        g.nodes[current].state_attr.push_back(l);
    } else if (w3 == "transition") {
      // The fourth word carries the name with one closing character, so it needs at least two
      // characters: "t1," is accepted, a lone "," is not.
      const std::string w4 = pl::word(line, 4);
      if (w4.size() < 2) throw range_failure("BUILD_GMA_FROM_PROD_OUTPUT: no transition name in \"" + line + "\"");
      // Connector numbers are object identifiers: past the largest one the
      // listing is refused, never wrapped.
      if (next_arc == std::numeric_limits<std::int32_t>::max())
        throw range_failure("BUILD_GMA_FROM_PROD_OUTPUT: more firings than object identifiers");
      dsc_arc a;
      // The check above keeps this increment within the signed range, where an overflow would be
      // undefined.
      a.arc_id = next_arc++;
      // A firing belongs to the node whose footer has not come yet, so its origin needs no
      // parsing.
      a.input = current;
      // Cuts the closing character: "t1," becomes "t1".
      a.trans_attr = w4.substr(0, w4.size() - 1);
      for (std::string l = in.must_next();; l = in.must_next()) {
        if (pl::word(l, 1) == "to" && pl::word(l, 2) == "node") {
          // The bound guarantees that the destination has a record in g.nodes and thus an object
          // on the page.
          a.output = natural(pl::word(l, 3), gma_size, l);
          break;
        }
        a.bind_attr.push_back(l);
      }
      g.arcs.push_back(std::move(a));
    } else if (w1 == "Node" || ends_with(w1, "Node")) {
      dsc_node& n = g.nodes[current];
      if (pl::word(line, 4) == "0") n.node_type = type_node::terminal;
      if ((current + 2) % 50 == 0)
        state("Analyzing PROD graph (processed nodes :" + image(current + 2) + " out of" +
              image(static_cast<long long>(gma_size) + 1) + ")");
      // Set after the terminal test on purpose: a node 0 without successors stays initial.
      if (current == 0) n.node_type = type_node::initial;
      // Leaves before the increment, so current never indexes past the last record. Whatever
      // follows this footer is not read.
      if (current == gma_size) break;
      ++current;
    }
  }
  return g;
}

// Nodes are put before connectors, so both ends of a connector are already on the page when it is
// added. The identifiers computed here must agree with those given out by read_gma_listing.
void build_gma_page(const gma_listing& g, std::uint32_t gma_size, llmm::page_description& page) {
  llmm::create_page("ReachabilityGraph", 1, page);
  put(page, {node_ins("graph", 1), text_ins("type", 1, "prod_graph"),
             text_ins("author(s)", 1, "Graph generated by PROD in Corvane")});
  put_lines(page, "information", 1,
            {image(static_cast<long long>(gma_size) + 1) + " nodes",
             image(static_cast<long long>(g.arcs.size())) + " arcs"});
  for (const dsc_node& n : g.nodes) {
    // The shift by 2 makes node 0 object 2, as object 1 is the graph itself. The connector ends
    // below need the same shift.
    const std::int32_t id = static_cast<std::int32_t>(n.node_id) + 2;
    const char* type = n.node_type == type_node::initial    ? "initial_state"
                       : n.node_type == type_node::terminal ? "terminal_state"
                                                            : "state";
    put(page, {node_ins(type, id)});
    put_lines(page, "value", id, n.state_attr);
  }
  for (const dsc_arc& a : g.arcs) {
    gvi::vexa_instruction ca = ins(T::create_arc);
    gvi::add_argument(ca, "event");
    gvi::add_argument(ca, a.arc_id);
    gvi::add_argument(ca, static_cast<std::int32_t>(a.input) + 2);
    gvi::add_argument(ca, static_cast<std::int32_t>(a.output) + 2);
    put(page, {ca, text_ins("label", a.arc_id, a.trans_attr)});
    put_lines(page, "value", a.arc_id, a.bind_attr);
  }
}

void build_gma_from_prod_output(std::uint32_t gma_size, const vt_strings::vstring& model_name,
                                const sf::file_link& output_file, const sf::file_link& gma_vexa_desc,
                                const prod_options& options) {
  trace("--> BUILD_GMA_FROM_PROD_OUTPUT (" + std::to_string(gma_size) + ", " + vt_strings::to_string(model_name) +
        ", " + sf::get_path(output_file) + ", " + sf::get_path(gma_vexa_desc) + ")");
  state("Analyzing PROD graph");
  // Reading comes before any directory or file is made, so a bad listing fails the run without
  // leaving a partial model.
  const gma_listing g = read_gma_listing(gma_size, output_file);

  state("Building Parvis Graph");
  llmm::model_description model;
  llmm::create_empty_model(model, false);
  llmm::page_description page;
  build_gma_page(g, gma_size, page);
  llmm::put_page_in_model(model, page, true);

  const sf::file_link model_dir = recup(cat::default_, vt_strings::to_string(model_name) + "_GMA");
  const sf::file_link script = recup(cat::tmp_data, "merge_gma");
  const sf::file_link node_pos = recup(cat::tmp_data, "node_pos");
  const sf::file_link arc_pos = recup(cat::tmp_data, "arc_pos");
  // One use, also when a signal ends the tool half-way.
  const sf::one_use_files one_use({script, node_pos, arc_pos});
  state("Saving Parvis Graph");
  // A directory left by an earlier run is reused and the model saved into it again.
  if (!interface_os::existe(model_dir)) interface_os::mkdir(model_dir, vt_api_data_management::access_to_all);
  llmm::save_model(model, model_dir);
  const std::string saved = q(sf::get_path(model_dir) + "/.model");
  const std::string desc = q(sf::get_path(gma_vexa_desc));
  script_text s;
  // Commands are echoed to the error output, so prod_stderr also shows which step failed.
  s.line("set -x");

  const bool route_node = options[prod_option_index::ROUTE_NODE];
  const bool route_arc = options[prod_option_index::ROUTE_ARC];
  // The kit counts as installed when this one program exists.
  const bool kit = interface_os::existe(recup(cat::tool_programs, "GRAPHIC_DISPLAY/tessar"));
  if (kit && (route_node || route_arc)) {
    state("Computing layouts for the reachability graph");
    sf::file_link dot_file;
    placement_utilities::create_dot_file_for_a_page(page, dot_file);
    placement_utilities::lst_position positions, inflexions;
    placement_utilities::compute_object_positions(dot_file, positions, inflexions, route_arc);
    // Shared directory: each file is made here for this user alone, so the
    // positions are never written through a link left at its name.
    if (route_node) vt_api_data_management::vt_write_private_file(node_pos, "", sf::private_data_mode);
    if (route_arc) vt_api_data_management::vt_write_private_file(arc_pos, "", sf::private_data_mode);
    // The positions must be on disk before the script runs, as its cat commands append them to the
    // description.
    if (route_node) placement_utilities::send_computed_positions(positions, node_pos);
    if (route_arc) placement_utilities::send_computed_inflexion(inflexions, arc_pos);
    // The script writes its own DB() and FB() around the saved model, whose own markers are
    // filtered out next. The positions can then be appended inside the single pair, ahead of the
    // closing FB().
    s.line("echo 'DB()' > " + desc + " || exit 1");
    // The status 1 of grep only means that no line was selected, so just 2 and above stop the
    // script.
    s.line("grep -v -e 'DB()' -e 'FB()' " + saved + " >> " + desc + "; [ $? -le 1 ] || exit 1");
    if (route_node) {
      s.line("cat " + q(sf::get_path(node_pos)) + " >> " + desc + " || exit 1");
      s.line("rm " + q(sf::get_path(node_pos)));
    }
    if (route_arc) {
      s.line("cat " + q(sf::get_path(arc_pos)) + " >> " + desc + " || exit 1");
      s.line("rm " + q(sf::get_path(arc_pos)));
    }
    s.line("echo 'FB()' >> " + desc + " || exit 1");
    s.line("rm " + q(sf::get_path(dot_file)));
  } else {
    // The warning is for users who asked for a layout; without such a request the plain
    // description is all that is expected.
    if (route_node || route_arc)
      current_display::put_msg("Warning: to get a pretty reachability graph, you should install the GRAPHIC_DISPLAY kit",
                               false, false, true, "");
    // The saved model is moved, not copied: on this path the model directory keeps no ".model",
    // whereas the layout path leaves it there.
    s.line("mv " + saved + " " + desc + " || exit 1");
  }
  vt_api_data_management::vt_write_private_file(script, s.text, sf::private_script_mode);
  const int status =
      interface_os::executer_programme(sf::create_file_link("sh "), q(sf::get_path(script)), " 2> prod_stderr", false);
  // Removed before the status is looked at, so a failed run drops the script too.
  interface_os::delete_file(script);
  if (status != 0) {
    // Nothing half-written may be taken later for a computed result.
    for (const sf::file_link* f : {&gma_vexa_desc, &node_pos, &arc_pos})
      if (interface_os::existe(*f)) interface_os::delete_file(*f);
    prod_service_internal::prod_error("prod_stderr");
  }
  trace("<-- BUILD_GMA_FROM_PROD_OUTPUT");
}

} // namespace prod_drivers_utilities
