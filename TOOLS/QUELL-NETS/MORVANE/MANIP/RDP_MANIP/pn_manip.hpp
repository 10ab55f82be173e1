// The net of one run of the net services tool: the graph of nodes and arcs
// (rdp_instance), the name table (node name -> platform object and the
// write-back flags), the list of model objects to delete, and the lines
// the load read for each multi-line text and the attributes it does not
// read, which the write-back gives back unchanged.
//
// Sources: pn_manip_base.cpp (name table, text conversions, deletion list,
// globals, iterator wrappers, release), pn_manip_query.cpp (node queries),
// pn_manip_load.cpp (net load), pn_manip_edit.cpp (node and arc editing),
// pn_manip_maj.cpp (write-back), pn_manip_store.cpp (VEXA store),
// pn_manip_print.cpp (printing into the trace).
//
// Flags: original = the object exists in the session's model under its
// identifier; modify = it must be written back (for a node, on its name
// table entry; for an arc, on its record).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/COMMON/pn_types.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/GRAPH_GEN/graph_pk.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_api_data_management.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace pn_manip {

using vt_object_identifier = vt_api_data_management::vt_object_identifier;

VANTOR_FAILURE(rdp_node_not_found, "PN_MANIP.RDP_NODE_NOT_FOUND");
VANTOR_FAILURE(rdp_arc_not_found, "PN_MANIP.RDP_ARC_NOT_FOUND");
VANTOR_FAILURE(rdp_node_exist, "PN_MANIP.RDP_NODE_EXIST");
VANTOR_FAILURE(rdp_arc_exist, "PN_MANIP.RDP_ARC_EXIST");
VANTOR_FAILURE(rdp_type_not_concordant, "PN_MANIP.RDP_TYPE_NOT_CONCORDANT");
// Two numeral valuations of arcs a merge joins whose sum does not fit in an
// integer: the text names the valuations and the arcs.
VANTOR_FAILURE(rdp_sum_too_large, "PN_MANIP.RDP_SUM_TOO_LARGE");
VANTOR_FAILURE(escape_now, "PN_MANIP.ESCAPE_NOW");

// The arc as the graph keeps it.
struct t_arc_real_class {
  vt_object_identifier vexa_id = -1;
  pn_types::t_arc_class val;
  bool original = false;
  bool modify = false;
  bool store = false;
  bool operator==(const t_arc_real_class&) const = default;
};
using ptr_t_arc_real_class = t_arc_real_class*;

// Buckets of the graph's index and chains of the name table.
enum class rdp_h_enum : std::uint8_t { a, b, c, d, e };

// The bucket of a key: k mod 4 (-1 in bucket d).
rdp_h_enum get_index(vt_object_identifier k);

struct rdp_traits {
  using key_type = vt_object_identifier;
  using node_enum = pn_types::t_node_enum;
  using node_class = pn_types::t_node_class;
  using arc_class = t_arc_real_class;
  static constexpr std::size_t node_kinds = 5;
  static constexpr const char* failure_prefix = "PN_MANIP.RDP_INSTANCE";
  static node_enum kind_of(const node_class& n) { return n.node_type; }
};
using rdp_instance = graph_pk<rdp_traits>;

struct assoc_cell {
  vt_object_identifier id = -1;
  bool original = false;
  bool modify = false;
};
struct rdp_h_cell {
  std::string name;
  assoc_cell assoc;
  rdp_h_cell* next = nullptr;
  rdp_h_cell* prev = nullptr;
};
// The name table: five chains (indexed by rdp_h_enum; t[k] is the head of
// chain k, and the table iterates over the heads), each kept with its last
// cell, and an index from each name to its cell, so that finding,
// inserting and removing a name cost the same whatever the table holds.
struct rdp_h_tab {
  std::array<rdp_h_cell*, 5> heads{};
  std::array<rdp_h_cell*, 5> tails{};
  // Keys view the names of the cells themselves.
  std::unordered_map<std::string_view, rdp_h_cell*> by_name;

  rdp_h_cell* operator[](std::size_t k) const { return heads[k]; }
  auto begin() const { return heads.begin(); }
  auto end() const { return heads.end(); }
};
using rdp_h_root = rdp_h_tab*;

struct remove_cell {
  vt_object_identifier id = -1;
  remove_cell* next = nullptr;
};
using ptr_remove_cell = remove_cell*;

// What the load read that the records do not hold: the lines of every
// multi-line text (by object and attribute), and each object's attributes
// of names it does not read, in their order (a CT has one line, a run of CM
// its lines).
struct kept_attribute {
  std::string name;
  bool multi = false;
  std::vector<std::string> lines;
};
struct net_lines {
  std::map<std::pair<vt_object_identifier, std::string>, std::vector<std::string>> lines;
  std::map<vt_object_identifier, std::vector<kept_attribute>> others;
};
using ptr_net_lines = net_lines*;

// The net handle: a record of references (a copy shares the net).
struct rdp_graphe {
  rdp_instance::graphe gr_internal;
  rdp_h_root assoc = nullptr;
  ptr_remove_cell remove_lst = nullptr;
  ptr_net_lines loaded = nullptr;
};

// ---- Globals of the run --------------------------------------------------------

extern low_level_model_management::model_description model;
extern low_level_model_management::page_description pn_root_page;
// The object on which the readers of a model take the net's attributes.
inline constexpr vt_object_identifier net_object = 1;
extern vt_api_user_interface::vt_model_change_session pn_session;

// ---- Name table ------------------------------------------------------------------

// The chain of a name: its length mod 4.
rdp_h_enum rdp_assoc_index(std::string_view s);
// Appends the record's name; a name in the table: rdp_node_exist.
void rdp_assoc_insert(const pn_types::t_node_class& n, vt_object_identifier id, rdp_graphe& g, bool orig,
                      bool modify);
// Absent names: rdp_node_not_found.
vt_object_identifier rdp_assoc_get_vt(const pn_types::t_node_class& n, const rdp_graphe& g);
bool is_node_orig(const pn_types::t_node_class& node, const rdp_graphe& g);
// id is not consulted.
void rdp_assoc_remove(const pn_types::t_node_class& n, vt_object_identifier id, rdp_graphe& g);
// The cell of a name, null when absent.
rdp_h_cell* rdp_assoc_find(std::string_view name, const rdp_graphe& g);

// ---- Text conversions, deletion list, release ----------------------------------------

// "<from>+<to>".
std::string a_get_unbounded(vt_object_identifier from, vt_object_identifier to);
// Cut at "/" (a run of "/" is one cut; "" gives one empty line), each line
// at most 255 characters.
glst_chaine_variables::internal_glst_chv::liste unbounded_to_liste_chaine(std::string_view s_in);
// Lines joined by "/"; an empty list: the list's misuse failure.
std::string liste_chaine_to_unbounded(const glst_chaine_variables::internal_glst_chv::liste& s_in);
void lst_remove_add(vt_object_identifier id, rdp_graphe& g);
t_arc_real_class raz_arc(const t_arc_real_class& arc, vt_object_identifier from, vt_object_identifier to);
// Every change flag of the net cleared.
void raz_modify(rdp_graphe& g);
// Ends the run's change session and releases the net.
void destroy_session(rdp_graphe& g);

// The lines to write for a multi-line text of an object: the lines it was
// loaded from when, joined by "/", they still equal the text; otherwise the
// text cut as unbounded_to_liste_chaine does. Lines stop at 255 characters.
glst_chaine_variables::internal_glst_chv::liste lines_of(const rdp_graphe& g, vt_object_identifier id,
                                                        std::string_view attr, std::string_view text);

// ---- Iterator wrappers --------------------------------------------------------------

rdp_instance::n_iter rdp_init_n_iter(pn_types::t_node_enum kind, const rdp_graphe& g);
rdp_instance::n_iter rdp_next_n_iter(rdp_instance::n_iter i);
rdp_instance::n_iter rdp_prev_n_iter(rdp_instance::n_iter i);
// The stored record, null past the end.
pn_types::ptr_t_node_class rdp_get_content_n_iter(rdp_instance::n_iter i);
void rdp_set_content_n_iter(rdp_instance::n_iter i, const pn_types::t_node_class& n);
// On the node whose record is given, found by name in the name table.
rdp_instance::a_iter rdp_init_a_iter(const pn_types::t_node_class& n, const rdp_graphe& g);
rdp_instance::a_iter rdp_next_a_iter(rdp_instance::a_iter i);
rdp_instance::a_iter rdp_prev_a_iter(rdp_instance::a_iter i);
// Past the end: rdp_instance::item_not_found.
pn_types::t_arc_class rdp_get_content_a_iter(rdp_instance::a_iter i);
// Replaces the public part and sets modify.
void rdp_set_content_a_iter(rdp_instance::a_iter i, const pn_types::t_arc_class& val);

// ---- Node queries ---------------------------------------------------------------

// Never raises; true for any net record.
bool node_exists(const pn_types::t_node_class& node, const rdp_graphe& g);
// The stored record (place domain " "/"null" and transition guard
// "true"/" " given as empty); no such node: rdp_node_not_found.
void get_node_content(pn_types::t_node_class& node, const rdp_graphe& g);
bool check_object_type(const low_level_model_management::page_description& from, vt_object_identifier obj,
                       std::string_view tobj);
bool check_object_type(const low_level_model_management::page_description& from,
                       const low_level_model_management::programme& dsc_obj, std::string_view tobj);
// At most 255 characters.
std::string restrict_attr(std::string_view s_in);

// ---- Load -----------------------------------------------------------------------

rdp_graphe load_pn(bool scratch, bool from_parvis, std::string_view dir_launch);

// ---- Editing ---------------------------------------------------------------------

void create_node(const pn_types::t_node_class& node, rdp_graphe& g, bool orig);
void modify_node(const pn_types::t_node_class& old_node, const pn_types::t_node_class& new_node, rdp_graphe& g);
void clone_node(const pn_types::t_node_class& root_node, const pn_types::t_node_class& new_node, rdp_graphe& g);
void delete_node(const pn_types::t_node_class& node, rdp_graphe& g);
void connect_nodes(const pn_types::t_node_class& n_start, const pn_types::t_node_class& n_end,
                   const pn_types::t_arc_class& arc, rdp_graphe& g, bool orig);
void disconnect_nodes(const pn_types::t_node_class& n_start, const pn_types::t_node_class& n_end, rdp_graphe& g);
void modify_arc(const pn_types::t_node_class& n_start, const pn_types::t_node_class& n_end,
                const pn_types::t_arc_class& new_arc, rdp_graphe& g);

// ---- Node merging and fusions ------------------------------------------------------

// Merges node_a and node_b (found by name) into node_c, whose zero
// coordinates become the midpoint; kinds and domains must agree.
void merge_nodes(const pn_types::t_node_class& node_a, const pn_types::t_node_class& node_b,
                 pn_types::t_node_class& node_c, rdp_graphe& g, bool already_create, bool already_connect);
// Moves the arcs of id1 (unless already_connect) and of id2 to node_c's
// node, combining arcs to the same neighbour in the same direction, and
// removes both nodes; from_parvis puts them on the deletion list.
void merge_nodes(vt_object_identifier id1, vt_object_identifier id2, pn_types::t_node_class& node_c, rdp_graphe& g,
                 bool already_create, bool already_connect, bool from_parvis);
// The fusions of the designated objects into one new node.
void merge_places(rdp_graphe& g);
void merge_trans(rdp_graphe& g);
void merge_queue(rdp_graphe& g);
void merge_imm(rdp_graphe& g);

// ---- Write-back, store, printing ---------------------------------------------------

// Sends the changes as one change file, then CHANGE_MODEL.
void maj_pn(rdp_graphe& g);
// The whole net as VEXA instructions, one a line, into the file s.
void store_pn(rdp_graphe& g, std::string_view s);
// Every node and its arcs' valuations into the trace (u_default).
void print_pn(const rdp_graphe& g);

namespace internal {
void trace(std::string_view s);
// Whether an arc may join nodes of these kinds.
bool arc_ends_allowed(pn_types::t_node_enum from, pn_types::t_node_enum to);
// " 10", "-1": the integer's image.
std::string image(std::int32_t v);
// The load's message asking for another name of a node of that kind.
const char* name_retry_message(pn_types::t_node_enum kind);
// Whether no object of the loaded root page bears the identifier.
bool object_free(vt_object_identifier wanted);
} // namespace internal

} // namespace pn_manip
