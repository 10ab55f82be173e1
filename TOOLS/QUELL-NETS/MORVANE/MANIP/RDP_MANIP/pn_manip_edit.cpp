// Node and arc editing: the operations through which Tessel programs
// change the net. They set the flags the write-back reads and take every
// new identifier from the run's change session.
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_class;
using pn_types::t_node_enum;
namespace ui = vt_api_user_interface;

namespace {

void trace_position(const char* what, const t_node_class& n) {
  trace(std::string("PN ") + what + " X : " + internal::image(n.x) + " Y : " + internal::image(n.y));
}

} // namespace

// The name is checked before an identifier is drawn, so a duplicate throws with the table and the
// graph both untouched. The table entry and the graph node then share one identifier, and the
// entry goes in with its modify flag set.
void create_node(const t_node_class& node, rdp_graphe& g, bool orig) {
  trace("PN create_node");
  if (node_exists(node, g)) throw rdp_node_exist(node.name);
  const vt_object_identifier id = ui::vt_get_new_obj_ident(pn_session);
  rdp_assoc_insert(node, id, g, orig, true);
  rdp_instance::insert_node(node, id, g.gr_internal);
  trace_position("create_node : position", node);
}

// The node keeps its identifier and its original flag; only its table entry and its content are
// replaced. All the refusals come before the first change, so a throw from them leaves the net as
// it was.
void modify_node(const t_node_class& old_node, const t_node_class& new_node, rdp_graphe& g) {
  trace("PN Modify_Node");
  if (old_node.node_type != new_node.node_type) throw rdp_type_not_concordant(new_node.name);
  if (new_node.node_type == t_node_enum::net) {
    // The net node may change its content but not its name. For the other kinds the clash search
    // runs only on a real rename, since an unchanged name would find the node's own entry.
    if (old_node.name != new_node.name) throw rdp_type_not_concordant(new_node.name);
  } else if (old_node.name != new_node.name && rdp_assoc_find(new_node.name, g)) {
    throw rdp_node_exist(new_node.name);
  }
  const rdp_h_cell* c = rdp_assoc_find(old_node.name, g);
  if (!c) throw rdp_node_not_found(old_node.name);
  const vt_object_identifier id = c->assoc.id;
  const t_node_class stored = rdp_instance::retrieve_node(id, g.gr_internal);
  // A name of a node of another kind: the table and the graph stay as they
  // are.
  if (stored.node_type != old_node.node_type) throw rdp_node_not_found(old_node.name);
  // The flag is read before the removal below, and the cell is not used again after it.
  const bool orig = c->assoc.original;
  rdp_assoc_remove(old_node, id, g);
  // The old entry has to be gone first: when the name is unchanged, inserting the new one would
  // clash with it and throw rdp_node_exist.
  rdp_assoc_insert(new_node, id, g, orig, true);
  rdp_instance::affect_node(id, new_node, g.gr_internal);
  trace_position("Modify_Node : ancienne position", stored);
  trace_position("Modify_Node : nouvelle position", new_node);
}

// The copy and its arcs are entered as not original, so deleting them later in the run adds
// nothing to the removal list. Each copied arc goes through connect_nodes and so gets an
// identifier of its own.
void clone_node(const t_node_class& root_node, const t_node_class& new_node, rdp_graphe& g) {
  trace("PN Clone_Node");
  const vt_object_identifier id_root = rdp_assoc_get_vt(root_node, g);
  create_node(new_node, g, false);
  // The arcs to copy, read before the first copy joins the chain.
  struct to_copy {
    // True when the root is the arc's start; other is then the opposite end. With root 5, an arc 5
    // to 8 gives {true, 8} and an arc 8 to 5 gives {false, 8}.
    bool starts_here;
    vt_object_identifier other;
    pn_types::t_arc_class val;
  };
  std::vector<to_copy> arcs;
  for (auto i = rdp_instance::init_a_iter(id_root, g.gr_internal); i.ptr; i = rdp_instance::next_a_iter(i)) {
    const vt_object_identifier from = rdp_instance::get_from_a_iter(i), to = rdp_instance::get_to_a_iter(i);
    arcs.push_back({from == id_root, from == id_root ? to : from, rdp_instance::get_content_a_iter(i)->val});
  }
  for (const to_copy& a : arcs) {
    const t_node_class other = rdp_instance::retrieve_node(a.other, g.gr_internal);
    if (a.starts_here) connect_nodes(new_node, other, a.val, g, false);
    else connect_nodes(other, new_node, a.val, g, false);
  }
}

// The net node cannot be deleted and is refused as not found. An original node is also put on the
// removal list, while one created during the run just leaves the graph and the table.
void delete_node(const t_node_class& node, rdp_graphe& g) {
  trace("PN delete_node");
  if (node.node_type == t_node_enum::net) throw rdp_node_not_found(node.name);
  if (!node_exists(node, g)) throw rdp_node_not_found(node.name);
  const rdp_h_cell* c = rdp_assoc_find(node.name, g);
  // Identifier and flag are copied out because the table entry goes at the end, after both have
  // been used.
  const vt_object_identifier id = c->assoc.id;
  const bool orig = c->assoc.original;
  rdp_instance::remove_node(id, g.gr_internal);
  if (orig) {
    trace("PN delete_node : noeud d'origine");
    lst_remove_add(id, g);
  }
  rdp_assoc_remove(node, id, g);
}

void connect_nodes(const t_node_class& n_start, const t_node_class& n_end, const pn_types::t_arc_class& arc,
                   rdp_graphe& g, bool orig) {
  trace("PN Connect_nodes");
  const vt_object_identifier id1 = rdp_assoc_get_vt(n_start, g);
  const vt_object_identifier id2 = rdp_assoc_get_vt(n_end, g);
  const t_node_class from = rdp_instance::retrieve_node(id1, g.gr_internal);
  const t_node_class to = rdp_instance::retrieve_node(id2, g.gr_internal);
  // The kinds tested are those of the stored nodes, not those the caller passed in.
  if (!internal::arc_ends_allowed(from.node_type, to.node_type)) throw rdp_type_not_concordant(a_get_unbounded(id1, id2));
  t_arc_real_class r;
  r.vexa_id = ui::vt_get_new_obj_ident(pn_session);
  r.val = arc;
  r.original = orig;
  r.modify = true;
  try {
    // The graph's own exception is turned into rdp_arc_exist, so callers handle one family of
    // errors. The arc's name is built from its two end identifiers, in order.
    rdp_instance::insert_arc(id1, id2, a_get_unbounded(id1, id2), r, g.gr_internal);
  } catch (const rdp_instance::item_already_exist&) {
    throw rdp_arc_exist(a_get_unbounded(id1, id2));
  }
}

namespace {

// The arc from n_start to n_end and its ends; rdp_node_not_found or
// rdp_arc_not_found.
t_arc_real_class find_arc(const t_node_class& n_start, const t_node_class& n_end, const rdp_graphe& g,
                          vt_object_identifier& id1, vt_object_identifier& id2) {
  id1 = rdp_assoc_get_vt(n_start, g);
  id2 = rdp_assoc_get_vt(n_end, g);
  try {
    return rdp_instance::retrieve_arc(id1, id2, a_get_unbounded(id1, id2), g.gr_internal);
  } catch (const rdp_instance::item_not_found&) {
    throw rdp_arc_not_found(a_get_unbounded(id1, id2));
  }
}

} // namespace

void disconnect_nodes(const t_node_class& n_start, const t_node_class& n_end, rdp_graphe& g) {
  trace("PN Disconnect_Nodes");
  vt_object_identifier id1 = -1, id2 = -1;
  // The arc is read before it is removed, because its identifier and original flag decide
  // afterwards whether the removal list needs it.
  const t_arc_real_class arc = find_arc(n_start, n_end, g, id1, id2);
  rdp_instance::remove_arc(id1, id2, a_get_unbounded(id1, id2), g.gr_internal);
  if (arc.original) {
    trace("PN Disconnect_Nodes : ajout dans la liste de suppression");
    lst_remove_add(arc.vexa_id, g);
  }
}

void modify_arc(const t_node_class& n_start, const t_node_class& n_end, const pn_types::t_arc_class& new_arc,
                rdp_graphe& g) {
  trace("PN Modify_Arc");
  vt_object_identifier id1 = -1, id2 = -1;
  // This is a working copy: only the value and the modify flag change, so the arc keeps its
  // identifier and original flag when it is stored back.
  t_arc_real_class arc = find_arc(n_start, n_end, g, id1, id2);
  arc.val = new_arc;
  arc.modify = true;
  rdp_instance::affect_arc(id1, id2, a_get_unbounded(id1, id2), arc, g.gr_internal);
}

} // namespace pn_manip
