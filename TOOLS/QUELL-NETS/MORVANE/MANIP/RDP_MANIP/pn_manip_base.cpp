// Name table, text conversions, deletion list, globals, iterator wrappers
// and the release of a net.
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace pn_manip {

namespace chv = glst_chaine_variables;
using chv_list = chv::internal_glst_chv;

low_level_model_management::model_description model;
low_level_model_management::page_description pn_root_page;
vt_api_user_interface::vt_model_change_session pn_session;

namespace internal {

void trace(std::string_view s) { utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s); }

bool arc_ends_allowed(pn_types::t_node_enum from, pn_types::t_node_enum to) {
  using K = pn_types::t_node_enum;
  const auto place_like = [](K k) { return k == K::place || k == K::queue; };
  const auto trans_like = [](K k) { return k == K::transition || k == K::immediate; };
  return (place_like(from) && trans_like(to)) || (trans_like(from) && place_like(to));
}

std::string image(std::int32_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }

} // namespace internal

using internal::trace;

rdp_h_enum get_index(vt_object_identifier k) { return static_cast<rdp_h_enum>(static_cast<std::uint32_t>(k) & 3u); }

// ---- Name table ----------------------------------------------------------------------

rdp_h_enum rdp_assoc_index(std::string_view s) { return static_cast<rdp_h_enum>(s.size() % 4); }

namespace {

rdp_h_tab& table(const rdp_graphe& g) {
  if (!g.assoc) throw types_predefinis::panique_a_bord("name table not allocated");
  return *g.assoc;
}

} // namespace

rdp_h_cell* rdp_assoc_find(std::string_view name, const rdp_graphe& g) {
  const rdp_h_tab& t = table(g);
  const auto at = t.by_name.find(name);
  return at == t.by_name.end() ? nullptr : at->second;
}

void rdp_assoc_insert(const pn_types::t_node_class& n, vt_object_identifier id, rdp_graphe& g, bool orig,
                      bool modify) {
  trace("PN rdp_assoc_insert ### " + n.name + " ###");
  rdp_h_tab& t = table(g);
  if (t.by_name.count(n.name) != 0) throw rdp_node_exist(n.name);
  trace("PN rdp_assoc_insert 2 ### " + n.name + " ###");
  const auto k = static_cast<std::size_t>(rdp_assoc_index(n.name));
  auto* cell = new rdp_h_cell{n.name, assoc_cell{id, orig, modify}, nullptr, t.tails[k]};
  (t.tails[k] ? t.tails[k]->next : t.heads[k]) = cell;
  t.tails[k] = cell;
  t.by_name.emplace(cell->name, cell);
  trace("PN rdp_assoc_insert 3 ### " + n.name + " ###");
}

vt_object_identifier rdp_assoc_get_vt(const pn_types::t_node_class& n, const rdp_graphe& g) {
  const rdp_h_cell* c = rdp_assoc_find(n.name, g);
  if (!c) throw rdp_node_not_found(n.name);
  return c->assoc.id;
}

bool is_node_orig(const pn_types::t_node_class& node, const rdp_graphe& g) {
  const rdp_h_cell* c = rdp_assoc_find(node.name, g);
  if (!c) throw rdp_node_not_found(node.name);
  return c->assoc.original;
}

void rdp_assoc_remove(const pn_types::t_node_class& n, vt_object_identifier, rdp_graphe& g) {
  trace("PN rdp_assoc_remove");
  rdp_h_tab& t = table(g);
  const auto at = t.by_name.find(n.name);
  if (at == t.by_name.end()) throw rdp_node_not_found(n.name);
  rdp_h_cell* c = at->second;
  const auto k = static_cast<std::size_t>(rdp_assoc_index(c->name));
  (c->prev ? c->prev->next : t.heads[k]) = c->next;
  (c->next ? c->next->prev : t.tails[k]) = c->prev;
  t.by_name.erase(at);
  delete c;
}

// ---- Text conversions --------------------------------------------------------------------

std::string a_get_unbounded(vt_object_identifier from, vt_object_identifier to) {
  return low_level_model_management::vexa_obj_id_to_string(from) + "+" +
         low_level_model_management::vexa_obj_id_to_string(to);
}

namespace {

chv_list::liste append_line(chv_list::liste l, std::string_view line) {
  return chv_list::ajouter_queue(vt_strings::to_vstring(restrict_attr(line)), l);
}

} // namespace

chv_list::liste unbounded_to_liste_chaine(std::string_view s_in) {
  trace("PN Unbounded_To_Liste_Chaine : " + std::string(s_in));
  chv_list::liste result;
  std::size_t start = 0;
  bool any = false;
  for (std::size_t i = 0; i <= s_in.size(); ++i) {
    if (i < s_in.size() && s_in[i] != '/') continue;
    // A piece ends here; a run of "/" gives no empty piece between its
    // slashes, but a leading or trailing "/" gives an empty first or last
    // piece.
    const bool after_slash = start > 0 && i == start && i < s_in.size();
    if (!after_slash) {
      result = append_line(result, s_in.substr(start, i - start));
      any = true;
    }
    start = i + 1;
  }
  if (!any) result = append_line(result, "");
  return result;
}

std::string liste_chaine_to_unbounded(const chv_list::liste& s_in) {
  if (!s_in.premier) throw chv_list::illegal_use_of_liste_error("LISTE_CHAINE_TO_UNBOUNDED : empty list");
  std::string result;
  bool first = true;
  for (const auto* n = s_in.premier.get(); n; n = n->suivant.get()) {
    if (!first) result += '/';
    result += vt_strings::to_string(n->obj);
    first = false;
  }
  trace("PN LISTE_CHAINE_TO_UNBOUNDED : " + result);
  return result;
}

chv_list::liste lines_of(const rdp_graphe& g, vt_object_identifier id, std::string_view attr,
                         std::string_view text) {
  if (g.loaded) {
    auto it = g.loaded->lines.find({id, std::string(attr)});
    if (it != g.loaded->lines.end() && !it->second.empty()) {
      std::string joined;
      for (std::size_t i = 0; i < it->second.size(); ++i) joined += (i ? "/" : "") + it->second[i];
      if (joined == text) {
        chv_list::liste l;
        for (const std::string& line : it->second) l = append_line(l, line);
        return l;
      }
    }
  }
  return unbounded_to_liste_chaine(text);
}

// ---- Deletion list and flags ------------------------------------------------------------

void lst_remove_add(vt_object_identifier id, rdp_graphe& g) {
  trace("PN Lst_Remove_Add");
  auto* cell = new remove_cell{id, nullptr};
  if (!g.remove_lst) {
    trace("PN premier element");
    g.remove_lst = cell;
    return;
  }
  trace("PN deja un element");
  remove_cell* last = g.remove_lst;
  while (last->next) last = last->next;
  last->next = cell;
}

t_arc_real_class raz_arc(const t_arc_real_class& arc, vt_object_identifier, vt_object_identifier) {
  t_arc_real_class r = arc;
  r.modify = false;
  return r;
}

void raz_modify(rdp_graphe& g) {
  if (!g.assoc) return;
  for (rdp_h_cell* h : *g.assoc)
    for (rdp_h_cell* c = h; c; c = c->next) {
      c->assoc.modify = false;
      rdp_instance::arc_iterator(raz_arc, c->assoc.id, g.gr_internal);
    }
}

void destroy_session(rdp_graphe& g) {
  vt_api_user_interface::vt_destroy_model_change_session(pn_session);
  rdp_instance::destroy_graph(g.gr_internal);
  if (g.assoc) {
    for (rdp_h_cell* h : *g.assoc)
      while (h) {
        rdp_h_cell* next = h->next;
        delete h;
        h = next;
      }
    delete g.assoc;
    g.assoc = nullptr;
  }
  while (g.remove_lst) {
    remove_cell* next = g.remove_lst->next;
    delete g.remove_lst;
    g.remove_lst = next;
  }
  delete g.loaded;
  g.loaded = nullptr;
}

// ---- Iterator wrappers ----------------------------------------------------------------

rdp_instance::n_iter rdp_init_n_iter(pn_types::t_node_enum kind, const rdp_graphe& g) {
  return rdp_instance::init_n_iter(kind, g.gr_internal);
}
rdp_instance::n_iter rdp_next_n_iter(rdp_instance::n_iter i) { return rdp_instance::next_n_iter(i); }
rdp_instance::n_iter rdp_prev_n_iter(rdp_instance::n_iter i) { return rdp_instance::prev_n_iter(i); }
pn_types::ptr_t_node_class rdp_get_content_n_iter(rdp_instance::n_iter i) {
  return rdp_instance::get_content_n_iter(i);
}
void rdp_set_content_n_iter(rdp_instance::n_iter i, const pn_types::t_node_class& n) {
  rdp_instance::set_content_n_iter(i, n);
}
rdp_instance::a_iter rdp_init_a_iter(const pn_types::t_node_class& n, const rdp_graphe& g) {
  return rdp_instance::init_a_iter(rdp_assoc_get_vt(n, g), g.gr_internal);
}
rdp_instance::a_iter rdp_next_a_iter(rdp_instance::a_iter i) { return rdp_instance::next_a_iter(i); }
rdp_instance::a_iter rdp_prev_a_iter(rdp_instance::a_iter i) { return rdp_instance::prev_a_iter(i); }
pn_types::t_arc_class rdp_get_content_a_iter(rdp_instance::a_iter i) {
  const t_arc_real_class* a = rdp_instance::get_content_a_iter(i);
  if (!a) throw rdp_instance::item_not_found("RDP_GET_CONTENT_A_ITER");
  return a->val;
}
void rdp_set_content_a_iter(rdp_instance::a_iter i, const pn_types::t_arc_class& val) {
  t_arc_real_class* a = rdp_instance::get_content_a_iter(i);
  if (!a) throw rdp_instance::item_not_found("RDP_SET_CONTENT_A_ITER");
  a->val = val;
  a->modify = true;
}

} // namespace pn_manip
