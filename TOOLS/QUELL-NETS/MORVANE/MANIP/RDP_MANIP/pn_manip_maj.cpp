// The write-back: the net's changes into the run's change session, sent to
// the front-end as one change file, then CHANGE_MODEL.
//
//   1. deletions of the deletion list, in order;
//   2. every name-table entry with modify set (chains a..e, chain order):
//      its deletion when original, its creation, position, the kind's
//      attributes, then the attributes the load kept for it;
//   3. every arc that is new, modified, or has an end rewritten in step 2
//      (its old object went with that node): its deletion when original,
//      its creation, its valuation, then its kept attributes;
//   4. the arcs' store marks cleared;
//   5. the sending.
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

#include <set>

#include "PLATE_FORME/display/current_display.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_class;
using pn_types::t_node_enum;
namespace ui = vt_api_user_interface;

namespace {

void one_line(const rdp_graphe&, vt_object_identifier id, const char* attr, const std::string& text) {
  ui::vt_put_new_attribute_in_session(pn_session, id, attr, restrict_attr(text));
}

void lines(const rdp_graphe& g, vt_object_identifier id, const char* attr, const std::string& text) {
  ui::vt_put_new_attribute_in_session(pn_session, id, attr, lines_of(g, id, attr, text));
}

void kept(const rdp_graphe& g, vt_object_identifier id) {
  if (!g.loaded) return;
  auto it = g.loaded->others.find(id);
  if (it == g.loaded->others.end()) return;
  for (const kept_attribute& k : it->second) {
    if (!k.multi) {
      ui::vt_put_new_attribute_in_session(pn_session, id, k.name, restrict_attr(k.lines.empty() ? "" : k.lines[0]));
      continue;
    }
    glst_chaine_variables::internal_glst_chv::liste l;
    for (const std::string& line : k.lines)
      l = glst_chaine_variables::internal_glst_chv::ajouter_queue(vt_strings::to_vstring(restrict_attr(line)), l);
    ui::vt_put_new_attribute_in_session(pn_session, id, k.name, l);
  }
}

const char* kind_line(t_node_enum k) {
  switch (k) {
  case t_node_enum::place: return "PN on a une place dans le graphe";
  case t_node_enum::transition: return "PN on a une transition dans le graphe";
  case t_node_enum::queue: return "PN on a une queue dans le graphe";
  case t_node_enum::immediate: return "PN on a une immediate transition dans le graphe";
  default: return "PN on a un noeud net dans le graphe";
  }
}

void write_attributes(const rdp_graphe& g, vt_object_identifier id, const t_node_class& n) {
  switch (n.node_type) {
  case t_node_enum::place:
  case t_node_enum::queue: {
    const bool place = n.node_type == t_node_enum::place;
    one_line(g, id, "name", n.name);
    if (place) trace("PN maj : nouveau nom : " + n.name);
    const std::string& domain = place ? n.p_domain() : n.q_domain();
    if (domain != "null" && domain != " " && !domain.empty()) one_line(g, id, "domain", domain);
    const std::string& marking = place ? n.p_marking() : n.q_marking();
    if (!marking.empty() && marking != "0") lines(g, id, "marking", marking);
    if (place) trace("PN MAJ_PN : fin maj attribut marking place");
    break;
  }
  case t_node_enum::transition:
    one_line(g, id, "name", n.name);
    trace("PN maj : nouveau nom : " + n.name);
    if (n.t_guard() != "true" && !n.t_guard().empty()) lines(g, id, "guard", n.t_guard());
    break;
  case t_node_enum::immediate:
    one_line(g, id, "name", n.name);
    if (n.i_guard() != "true" && !n.i_guard().empty()) lines(g, id, "guard", n.i_guard());
    if (n.i_priority() != "1" && !n.i_priority().empty()) one_line(g, id, "priority", n.i_priority());
    if (!n.i_weight().empty() && n.i_weight() != " " && n.i_weight() != "null") one_line(g, id, "weight", n.i_weight());
    break;
  default:
    if (n.net_declaration() != " " && !n.net_declaration().empty())
      lines(g, id, "declaration", n.net_declaration());
    if (!n.net_authors().empty()) lines(g, id, "author(s)", n.net_authors());
    break;
  }
  kept(g, id);
}

// The readers of a model take the net's attributes on object 1. The net
// node the load made for a model that had none is numbered like any new
// object; when a declaration or authors are given to it, it is written as
// object 1 instead, when the model has no object 1 (no reader would see
// them elsewhere), and refused, saying so, when it has. A net node of the
// model at another number is refused the same way when they are given to
// it. Returns the identifier the node is written under.
vt_object_identifier net_object_for(rdp_graphe& g, vt_object_identifier id, bool original, const t_node_class& n) {
  if (n.node_type != t_node_enum::net || id == net_object) return id;
  const bool declared = n.net_declaration() != " " && !n.net_declaration().empty();
  if (!declared && n.net_authors().empty()) return id;
  const auto refuse = [](const std::string& text) {
    current_display::put_error(text, true, false);
    throw vt_api_environment_communication::vt_processed_with_problem(text);
  };
  if (original)
    refuse("The net is object " + std::to_string(id) + ", its declaration is read on object 1: refused");
  if (!internal::object_free(net_object) || rdp_instance::g_node_exist(net_object, g.gr_internal))
    refuse("Object 1, where the net's declaration goes, is another node: refused");
  trace("PN maj : le noeud net devient l'objet 1");
  rdp_instance::remove_node(id, g.gr_internal);
  rdp_instance::insert_node(n, net_object, g.gr_internal);
  return net_object;
}

void check_position(const t_node_class& n) {
  if (n.x < -1 || n.y < -1)
    throw range_failure("MAJ_PN : position (" + std::to_string(n.x) + "," + std::to_string(n.y) + ") of " + n.name);
}

} // namespace

void maj_pn(rdp_graphe& g) {
  trace("PN maj_pn");
  // A position the change file cannot hold fails before anything is
  // appended or sent.
  if (g.assoc)
    for (rdp_h_cell* h : *g.assoc)
      for (rdp_h_cell* c = h; c; c = c->next)
        if (c->assoc.modify) {
          const t_node_class n = rdp_instance::retrieve_node(c->assoc.id, g.gr_internal);
          check_position(n);
          c->assoc.id = net_object_for(g, c->assoc.id, c->assoc.original, n);
        }

  for (remove_cell* c = g.remove_lst; c; c = c->next) {
    ui::vt_delete_object_in_session(pn_session, c->id);
    trace("PN on supprime un objet");
  }
  while (g.remove_lst) {
    remove_cell* next = g.remove_lst->next;
    delete g.remove_lst;
    g.remove_lst = next;
  }
  trace("PN maj_pn fin de boucle de destruction");

  std::set<vt_object_identifier> recreated;
  if (g.assoc)
    for (rdp_h_cell* h : *g.assoc)
      for (rdp_h_cell* c = h; c; c = c->next) {
        if (!c->assoc.modify) continue;
        c->assoc.modify = false;
        const vt_object_identifier id = c->assoc.id;
        const t_node_class n = rdp_instance::retrieve_node(id, g.gr_internal);
        trace(kind_line(n.node_type));
        const bool pt = n.node_type == t_node_enum::place || n.node_type == t_node_enum::transition;
        if (c->assoc.original) {
          if (pt)
            trace("PN on efface le noeud de coordonnee X : " + internal::image(n.x) + " Y : " + internal::image(n.y));
          ui::vt_delete_object_in_session(pn_session, id);
          recreated.insert(id);
        }
        c->assoc.original = true;
        if (pt)
          trace("PN on reinsere le noeud de coordonnee X : " + internal::image(n.x) + " Y : " + internal::image(n.y));
        ui::vt_put_node_in_session(pn_session, pn_types::class_name(n.node_type), id, n.x, n.y);
        write_attributes(g, id, n);
      }

  for (t_node_enum k : pn_types::node_kinds) {
    trace("PN MAJ arcs : iter sur un type");
    for (auto n = rdp_instance::init_n_iter(k, g.gr_internal); n.ptr; n = rdp_instance::next_n_iter(n)) {
      trace("PN MAJ : iter sur un noeud");
      for (auto i = rdp_instance::init_a_iter(rdp_instance::get_id_n_iter(n), g.gr_internal); i.ptr;
           i = rdp_instance::next_a_iter(i)) {
        trace("PN MAJ : iter sur les arcs du noeud");
        t_arc_real_class* a = rdp_instance::get_content_a_iter(i);
        const bool changed = a->modify;
        a->modify = false;
        if (a->store) continue;
        a->store = true;
        const vt_object_identifier from = rdp_instance::get_from_a_iter(i), to = rdp_instance::get_to_a_iter(i);
        const bool end_recreated = recreated.count(from) || recreated.count(to);
        if (a->original && !changed && !end_recreated) continue;
        if (a->original) {
          trace("PN MAJ : arc detruit : " + std::to_string(a->vexa_id));
          ui::vt_delete_object_in_session(pn_session, a->vexa_id);
        }
        a->original = true;
        if (a->val.is_inhibitor) {
          trace("PN MAJ : arc inhibiteur");
          ui::vt_put_arc_in_session(pn_session, "inhibitor arc", a->vexa_id, from, to);
        } else {
          trace("PN MAJ arc non inhibiteur");
          ui::vt_put_arc_in_session(pn_session, "arc", a->vexa_id, from, to);
        }
        const std::string& v = a->val.valuation;
        if (v != "1" && !v.empty() && v != " ") lines(g, a->vexa_id, "valuation", v);
        kept(g, a->vexa_id);
      }
    }
  }

  for (t_node_enum k : pn_types::node_kinds)
    for (auto n = rdp_instance::init_n_iter(k, g.gr_internal); n.ptr; n = rdp_instance::next_n_iter(n))
      for (auto i = rdp_instance::init_a_iter(rdp_instance::get_id_n_iter(n), g.gr_internal); i.ptr;
           i = rdp_instance::next_a_iter(i))
        rdp_instance::get_content_a_iter(i)->store = false;

  trace("PN juste avant d'envoyer la mise a jour");
  ui::vt_send_change_session_to_ui(pn_session);
  ui::vt_change_current_model_date();
}

} // namespace pn_manip
