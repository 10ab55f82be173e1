// Printing: every node of the net, its non-empty texts and its arcs'
// valuations, into the trace (u_default).
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_class;
using pn_types::t_node_enum;

namespace {

// The fields are joined in index order and empty ones skipped without a placeholder, so the text
// does not show which field a value came from: a node t1 whose one non-empty field is x>0 gives
// "t1 ( x>0 )".
std::string node_to_string(const t_node_class& n) {
  std::string s = n.name + " (";
  for (int i = 0; i < n.field_count(); ++i)
    if (!n.field(i).empty()) s += " " + n.field(i);
  return s + " )";
}

} // namespace

void print_pn(const rdp_graphe& g) {
  for (t_node_enum k : {t_node_enum::place, t_node_enum::transition, t_node_enum::queue, t_node_enum::immediate,
                        t_node_enum::net})
    for (auto n = rdp_init_n_iter(k, g); n.ptr; n = rdp_next_n_iter(n)) {
      const t_node_class& node = *rdp_get_content_n_iter(n);
      trace("PN iteration sur noeuds :" + node_to_string(node));
      // No store mark is consulted here, unlike in store_pn, so an arc that the iteration reaches
      // from both of its ends is traced twice.
      for (auto i = rdp_instance::init_a_iter(rdp_assoc_get_vt(node, g), g.gr_internal); i.ptr;
           i = rdp_instance::next_a_iter(i))
        trace("PN arcs du noeud en cours : " + rdp_instance::get_content_a_iter(i)->val.valuation);
      trace("PN #####################");
    }
}

} // namespace pn_manip
