// Node queries: existence of a node matching a record, its stored record,
// the class of a model object, the 255-character cut of attributes.
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_enum;
namespace llmm = low_level_model_management;

// The record works as a pattern: its name finds the entry, its kind must agree, and each non-empty
// field must equal the stored one. A place p1 with an empty marking matches a stored p1 whatever
// its marking, while marking "2" does not match a stored "3".
bool node_exists(const pn_types::t_node_class& node, const rdp_graphe& g) {
  trace("PN node_exists");
  // A net record is accepted before any lookup, so true here does not prove that the graph has an
  // entry under that name.
  if (node.node_type == t_node_enum::net) return true;
  const rdp_h_cell* c = rdp_assoc_find(node.name, g);
  if (!c) return false;
  if (!rdp_instance::g_node_exist(c->assoc.id, g.gr_internal)) return false;
  const pn_types::t_node_class stored = rdp_instance::retrieve_node(c->assoc.id, g.gr_internal);
  // A stored net node accepts a record of another kind, which is why get_node_content compares the
  // kinds again.
  if (stored.node_type == t_node_enum::net) return true;
  if (stored.node_type != node.node_type) return false;
  for (int i = 0; i < node.field_count(); ++i)
    if (!node.field(i).empty() && node.field(i) != stored.field(i)) return false;
  return true;
}

void get_node_content(pn_types::t_node_class& node, const rdp_graphe& g) {
  trace("PN Get_Node_Content");
  if (!node_exists(node, g)) throw rdp_node_not_found(node.name);
  const rdp_h_cell* c = rdp_assoc_find(node.name, g);
  // Still needed after node_exists, which lets a net record through without looking up its name.
  if (!c) throw rdp_node_not_found(node.name);
  pn_types::t_node_class stored = rdp_instance::retrieve_node(c->assoc.id, g.gr_internal);
  if (stored.node_type != node.node_type) throw rdp_node_not_found(node.name);
  // Default texts are handed back as empty, the form node_exists reads as "not asked". The
  // clearing is done on the local copy, so the graph keeps its own text.
  if (stored.node_type == t_node_enum::place && (stored.p_domain() == " " || stored.p_domain() == "null"))
    stored.p_domain().clear();
  if (stored.node_type == t_node_enum::transition && (stored.t_guard() == "true" || stored.t_guard() == " "))
    stored.t_guard().clear();
  node = stored;
}

namespace {

bool class_is(const llmm::programme& dsc, std::string_view tobj) {
  vt_strings::vstring cls;
  llmm::parvis_classification typ{};
  llmm::vexa_obj_id id = -1;
  llmm::get_entity_information(dsc, cls, typ, id);
  const std::string c = vt_strings::to_string(cls);
  trace("type trouve sur le noeud : " + c);
  return c == tobj;
}

} // namespace

// This overload obtains the description itself and destroys it once the class is compared; the
// other one leaves the caller's programme alone.
bool check_object_type(const llmm::page_description& from, vt_object_identifier obj, std::string_view tobj) {
  llmm::programme dsc = llmm::get_obj_desc(from, obj);
  const bool r = class_is(dsc, tobj);
  glst_vexa_instructions::destroy_vexa_program(dsc);
  return r;
}

bool check_object_type(const llmm::page_description&, const llmm::programme& dsc_obj, std::string_view tobj) {
  trace("on verifie le type d'un noeud");
  return class_is(dsc_obj, tobj);
}

// Exactly 255 characters pass unchanged; 256 lose the last one, with no error beyond the trace.
std::string restrict_attr(std::string_view s_in) {
  if (s_in.size() <= 255) {
    trace("PN RESTRICT_ATTR : sortie sans modifcation");
    return std::string(s_in);
  }
  const std::string cut(s_in.substr(0, 255));
  trace("PN RESTRICT_ATTR : sortie avec modifcation : " + cut);
  return cut;
}

} // namespace pn_manip
