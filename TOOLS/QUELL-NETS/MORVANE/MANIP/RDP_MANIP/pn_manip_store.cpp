// The store: the whole net as a flat list of VEXA instructions, one a
// line: every node (CN, PO, its name, its attributes) by kind, then every
// arc once (CA, its valuation).
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_class;
using pn_types::t_node_enum;
namespace gvi = glst_vexa_instructions;
namespace vc = vexa_constructor;
using gvil = gvi::internal_glst_vexa_instruction;

namespace {

// Collects the instructions in call order, since add appends at the tail; that order becomes the
// line order of the file. The graph is held by reference because lines_of needs it to split a
// text.
struct store_list {
  const rdp_graphe& g;
  gvi::programme lst;

  void add(const gvi::vexa_instruction& i) { lst = gvil::ajouter_queue(i, lst); }
  void one_line(vt_object_identifier id, const char* attr, const std::string& text) {
    add(vc::make_creer_texte(attr, id, restrict_attr(text)));
  }
  // One text may give several instructions, so the list built for it is walked and each element
  // appended in turn, which keeps the lines in sequence.
  void lines(vt_object_identifier id, const char* attr, const std::string& text) {
    gvi::programme cms = vc::make_creer_texte_multi(attr, id, lines_of(g, id, attr, text));
    for (const auto* n = cms.premier.get(); n; n = n->suivant.get()) add(n->obj);
  }
};

// The creation comes first because the position and attributes that follow refer to its
// identifier. Values equal to the kind's default are left out, such as marking "0", guard "true"
// or priority "1", so their absence in the file stands for the default.
void put_node(store_list& s, vt_object_identifier id, const t_node_class& n) {
  s.add(vc::make_creer_noeud(pn_types::class_name(n.node_type), low_level_model_management::vexa_obj_id_to_integer(id)));
  // One coordinate other than -1 is enough: (-1,40) gets a position, (-1,-1) gets none.
  if (n.x != -1 || n.y != -1) s.add(vc::make_object_position(id, n.x, n.y));
  s.one_line(id, "name", n.name);
  switch (n.node_type) {
  case t_node_enum::place:
  case t_node_enum::queue: {
    const bool place = n.node_type == t_node_enum::place;
    const std::string& domain = place ? n.p_domain() : n.q_domain();
    if (domain != "null" && domain != " " && !domain.empty()) s.one_line(id, "domain", domain);
    const std::string& marking = place ? n.p_marking() : n.q_marking();
    if (!marking.empty() && marking != "0") s.lines(id, "marking", marking);
    break;
  }
  case t_node_enum::transition:
    if (n.t_guard() != "true" && !n.t_guard().empty()) s.lines(id, "guard", n.t_guard());
    break;
  case t_node_enum::immediate:
    if (n.i_guard() != "true" && !n.i_guard().empty()) s.lines(id, "guard", n.i_guard());
    if (n.i_priority() != "1" && !n.i_priority().empty()) s.one_line(id, "priority", n.i_priority());
    if (n.i_weight() != "true" && !n.i_weight().empty() && n.i_weight() != " ")
      s.one_line(id, "weight", n.i_weight());
    break;
  default:
    if (!n.net_declaration().empty()) s.lines(id, "declaration", n.net_declaration());
    if (!n.net_authors().empty()) s.lines(id, "author(s)", n.net_authors());
    break;
  }
}

// The ends are passed in because they come from the iterator, not from the arc's record. A
// valuation of "1" is left out like an empty one.
void put_a_in_vexa_lst(const t_arc_real_class& a, vt_object_identifier from, vt_object_identifier to, store_list& s) {
  s.add(vc::make_creer_connecteur(a.val.is_inhibitor ? "inhibitor arc" : "arc", a.vexa_id, from, to));
  const std::string& v = a.val.valuation;
  if (v != "1" && !v.empty() && v != " ") s.lines(a.vexa_id, "valuation", v);
}

} // namespace

// Nodes are all listed before the first arc, so that a connector names ends already created. The
// modify and original marks are not touched: storing leaves the pending changes for maj_pn to
// send.
void store_pn(rdp_graphe& g, std::string_view s) {
  trace("PN Store_Pn");
  store_list vexa_lst_store{g, {}};
  for (t_node_enum k : pn_types::node_kinds)
    for (auto n = rdp_instance::init_n_iter(k, g.gr_internal); n.ptr; n = rdp_instance::next_n_iter(n))
      put_node(vexa_lst_store, rdp_instance::get_id_n_iter(n), *rdp_instance::get_content_n_iter(n));
  for (t_node_enum k : pn_types::node_kinds)
    for (auto n = rdp_instance::init_n_iter(k, g.gr_internal); n.ptr; n = rdp_instance::next_n_iter(n))
      for (auto i = rdp_instance::init_a_iter(rdp_instance::get_id_n_iter(n), g.gr_internal); i.ptr;
           i = rdp_instance::next_a_iter(i)) {
        t_arc_real_class* a = rdp_instance::get_content_a_iter(i);
        // The iteration can meet an arc again from its other end; the mark set at the first
        // meeting keeps it from being listed twice.
        if (a->store) continue;
        a->store = true;
        put_a_in_vexa_lst(*a, rdp_instance::get_from_a_iter(i), rdp_instance::get_to_a_iter(i), vexa_lst_store);
      }
  // The marks must be cleared again, since maj_pn and the next store_pn skip an arc whose mark is
  // set. It takes a pass of its own: clearing during the listing would let an arc be listed again
  // from its other end. Being done before the file is created, it also holds when that creation
  // fails.
  for (t_node_enum k : pn_types::node_kinds)
    for (auto n = rdp_instance::init_n_iter(k, g.gr_internal); n.ptr; n = rdp_instance::next_n_iter(n))
      for (auto i = rdp_instance::init_a_iter(rdp_instance::get_id_n_iter(n), g.gr_internal); i.ptr;
           i = rdp_instance::next_a_iter(i))
        rdp_instance::get_content_a_iter(i)->store = false;

  const services_fichiers::file_link name = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::default_, s, "", "", "", "", 0, false);
  presentation::fic_txt f = presentation::create(name);
  // The list is complete by now, so the file is written in one go from it, one instruction at a
  // time.
  presentation::write_and_close(f, [&] {
    for (const auto* n = vexa_lst_store.lst.premier.get(); n; n = n->suivant.get())
      presentation::ecrire_texte(f, presentation::marge_nulle, gvi::vexa_instruction_to_string_str(n->obj), true);
  });
  // Comes after the writing, which still walks this list.
  gvi::destroy_vexa_program(vexa_lst_store.lst);
}

} // namespace pn_manip
