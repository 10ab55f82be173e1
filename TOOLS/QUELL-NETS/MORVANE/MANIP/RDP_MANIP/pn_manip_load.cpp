// The net load: the root page of a model (the session's, a model directory
// or an empty one) into a new net, and the run's model-change session.
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"

#include <algorithm>
#include <initializer_list>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_class;
using pn_types::t_node_enum;
namespace llmm = low_level_model_management;
namespace gvi = glst_vexa_instructions;
using chv_list = glst_chaine_variables::internal_glst_chv;

namespace {

// The dialog title and the two questions for one node kind: first when the model gives no name,
// retry when the name is already in use.
struct naming_texts {
  const char* title;
  const char* first;
  const char* retry;
};

naming_texts texts_of(t_node_enum k) {
  switch (k) {
  case t_node_enum::transition:
    return {"TransNameChecker", "Please enter a name for this transition",
            "Please enter another name for this transition : the old one already exists"};
  case t_node_enum::queue:
    return {"QueueNameChecker", "Please enter a name for this queue",
            "Please enter another name for this queue : the old one already exists"};
  case t_node_enum::immediate:
    return {"ImmNameChecker", "Please enter a name for this immediate",
            "Please enter another name for this transition : the old one already exists"};
  // Places take this branch, and so does any kind without a case above.
  default:
    return {"PlaceNameChecker", "Please enter a name for this place",
            "Please enter another name for this place : the old one already exists"};
  }
}

const char* const net_clash =
    "ERROR : two (or more) nodes with name \"Net\" cannot exist in the Petri Net. Please rename concerned objects.";

// Tells whether the attribute is present at all. first_line cannot, since it returns an empty text
// both for a missing attribute and for an empty one.
bool has_attribute(const llmm::programme& dsc, const std::string& name) {
  for (const auto* n = dsc.premier.get(); n; n = n->suivant.get()) {
    const auto t = gvi::get_instruction_type(n->obj);
    if ((t == gvi::type_vexa_instruction::create_text || t == gvi::type_vexa_instruction::create_multi_text) &&
        gvi::get_nieme_arg_str(n->obj, 1) == name)
      return true;
  }
  return false;
}

chv_list::liste attribute(const llmm::programme& dsc, const std::string& name) {
  return llmm::get_attribute_value(dsc, vt_strings::to_vstring(name));
}

// Gives an empty text when the attribute has no lines; further lines are ignored.
std::string first_line(const llmm::programme& dsc, const std::string& name) {
  const chv_list::liste l = attribute(dsc, name);
  return l.premier ? vt_strings::to_string(l.premier->obj) : std::string();
}

// All lines joined by "/", the lines kept for the write-back.
std::string all_lines(const llmm::programme& dsc, const std::string& name, vt_object_identifier id, rdp_graphe& g) {
  const chv_list::liste l = attribute(dsc, name);
  if (!l.premier) return {};
  std::vector<std::string> lines;
  for (const auto* n = l.premier.get(); n; n = n->suivant.get()) lines.push_back(vt_strings::to_string(n->obj));
  // Joining loses the line boundaries: the lines "a/b" and "c" read "a/b/c" once joined. The exact
  // lines are therefore kept under the object and attribute. A missing attribute has returned
  // above and gets no entry.
  g.loaded->lines[{id, name}] = lines;
  return liste_chaine_to_unbounded(l);
}

// The object's attributes whose names the load does not read, in order.
void keep_others(const llmm::programme& dsc, vt_object_identifier id, std::initializer_list<const char*> read,
                 rdp_graphe& g) {
  std::vector<kept_attribute> kept;
  for (const auto* n = dsc.premier.get(); n; n = n->suivant.get()) {
    const auto t = gvi::get_instruction_type(n->obj);
    const bool ct = t == gvi::type_vexa_instruction::create_text;
    // Only the two instructions that create text attributes matter here; the rest of the
    // description is skipped.
    if (!ct && t != gvi::type_vexa_instruction::create_multi_text) continue;
    const std::string name = gvi::get_nieme_arg_str(n->obj, 1);
    // The caller lists the names it has read itself. A name left off that list would be both
    // loaded into the node and kept here.
    if (std::find_if(read.begin(), read.end(), [&](const char* r) { return name == r; }) != read.end()) continue;
    if (ct) {
      kept.push_back({name, false, {gvi::get_nieme_arg_str(n->obj, 3)}});
      continue;
    }
    // A multi-line attribute can appear in several instructions. The first one fetches all its
    // lines, so the later ones with that name are skipped.
    if (std::any_of(kept.begin(), kept.end(), [&](const kept_attribute& k) { return k.multi && k.name == name; }))
      continue;
    kept_attribute k{name, true, {}};
    const chv_list::liste l = attribute(dsc, name);
    for (const auto* m = l.premier.get(); m; m = m->suivant.get()) k.lines.push_back(vt_strings::to_string(m->obj));
    kept.push_back(std::move(k));
  }
  // An object with nothing to keep gets no entry.
  if (!kept.empty()) g.loaded->others[id] = std::move(kept);
}

// Only displays the message; the callers throw after it.
void fatal(const char* message) { current_display::put_error(message, true, true); }

// Names a place, transition, queue or immediate transition and enters it.
void name_node(t_node_class& node, const llmm::programme& dsc, vt_object_identifier id, bool from_parvis,
               rdp_graphe& g) {
  const naming_texts t = texts_of(node.node_type);
  // Set once the name comes from a dialog and not from the model. It is passed as the modify flag,
  // which marks the node as changed.
  bool typed = false;
  // A name attribute that is present but empty is accepted as it is, without a question.
  if (has_attribute(dsc, "name")) {
    node.name = first_line(dsc, "name");
  } else if (!from_parvis) {
    vt_strings::vstring answer;
    if (!current_display::get_a_line(t.first, answer, "", t.title)) throw escape_now();
    node.name = vt_strings::to_string(answer);
    typed = true;
  }
  // With from_parvis nothing is asked and no table entry is made; the node only carries the name
  // read from the model.
  if (from_parvis) return;
  // Repeats until the table accepts the name. Each clash offers the refused name as default, and a
  // cancel leaves the load through escape_now.
  for (;;) {
    try {
      rdp_assoc_insert(node, id, g, true, typed);
      return;
    } catch (const rdp_node_exist&) {
      vt_strings::vstring answer = vt_strings::to_vstring(node.name);
      if (!current_display::get_a_line(t.retry, answer, node.name, t.title)) throw escape_now();
      node.name = vt_strings::to_string(answer);
      typed = true;
    }
  }
}

// The name of the net node is fixed, so a clash cannot be settled by asking for another one. It is
// reported and ends the load.
void enter_net(const t_node_class& net, vt_object_identifier id, bool orig, bool modify, rdp_graphe& g) {
  try {
    rdp_assoc_insert(net, id, g, orig, modify);
  } catch (const rdp_node_exist&) {
    fatal(net_clash);
    throw types_predefinis::panique_a_bord(net_clash);
  }
}

void load_nodes(bool from_parvis, rdp_graphe& g) {
  bool net_found = false;
  const std::int32_t count = llmm::get_nb_node(pn_root_page);
  for (std::int32_t i = 1; i <= count; ++i) {
    llmm::programme dsc = llmm::get_node_n_dsc(pn_root_page, i, false);
    // Stays empty when the object matches none of the known classes, which ends the load just
    // below.
    t_node_enum kind = t_node_enum::empty;
    for (t_node_enum k : pn_types::node_kinds)
      if (check_object_type(pn_root_page, dsc, pn_types::class_name(k))) {
        kind = k;
        break;
      }
    if (kind == t_node_enum::empty) {
      // The description is released before the throw, because nothing further up holds it.
      gvi::destroy_vexa_program(dsc);
      fatal("Node type used not yet supported");
      throw types_predefinis::panique_a_bord("Node type used not yet supported");
    }
    t_node_class node(kind);
    vt_strings::vstring cls;
    llmm::parvis_classification typ{};
    llmm::vexa_obj_id id = -1;
    std::int32_t pos_v = 0, pos_h = 0;
    llmm::get_entity_information(dsc, cls, typ, id, pos_v, pos_h);
    // The vertical position goes to x and the horizontal one to y.
    node.x = pos_v;
    node.y = pos_h;
    if (kind == t_node_enum::net) {
      // The net node gets this fixed name whatever its description says, and net_found prevents a
      // second one from being added after the loop.
      node.name = "net";
      if (!from_parvis) enter_net(node, id, true, false, g);
      net_found = true;
    } else {
      // Naming comes before the graph insertion, so the node stored there already bears the
      // accepted name.
      name_node(node, dsc, id, from_parvis, g);
    }
    switch (kind) {
    case t_node_enum::place:
      node.p_domain() = first_line(dsc, "domain");
      node.p_marking() = all_lines(dsc, "marking", id, g);
      // The names listed must match the attributes read just above. The same pairing holds in each
      // case of this switch.
      keep_others(dsc, id, {"name", "domain", "marking"}, g);
      break;
    case t_node_enum::transition:
      node.t_guard() = all_lines(dsc, "guard", id, g);
      keep_others(dsc, id, {"name", "guard"}, g);
      break;
    case t_node_enum::queue:
      node.q_domain() = first_line(dsc, "domain");
      node.q_marking() = all_lines(dsc, "marking", id, g);
      keep_others(dsc, id, {"name", "domain", "marking"}, g);
      break;
    case t_node_enum::immediate:
      node.i_guard() = all_lines(dsc, "guard", id, g);
      node.i_priority() = first_line(dsc, "priority");
      node.i_weight() = first_line(dsc, "weight");
      keep_others(dsc, id, {"name", "guard", "priority", "weight"}, g);
      break;
    // Only the net node gets here, as the empty kind was refused before the switch.
    default:
      node.net_declaration() = all_lines(dsc, "declaration", id, g);
      node.net_authors() = all_lines(dsc, "author(s)", id, g);
      keep_others(dsc, id, {"declaration", "author(s)"}, g);
      break;
    }
    gvi::destroy_vexa_program(dsc);
    rdp_instance::insert_node(node, id, g.gr_internal);
  }
  // A model without a net node gets one at position 20, 20. Its identifier comes from the change
  // session, which must therefore be open already, and its table entry is marked not original and
  // modified.
  if (net_found) return;
  t_node_class net(t_node_enum::net);
  net.name = "net";
  net.x = 20;
  net.y = 20;
  const vt_object_identifier id = vt_api_user_interface::vt_get_new_obj_ident(pn_session);
  if (!from_parvis) enter_net(net, id, false, true, g);
  rdp_instance::insert_node(net, id, g.gr_internal);
}

// Must run after load_nodes, because both ends of each arc are fetched from the graph to check
// their kinds.
void load_arcs(rdp_graphe& g) {
  trace("chargement des arcs");
  const std::int32_t count = llmm::get_nb_connectors(pn_root_page);
  for (std::int32_t j = 1; j <= count; ++j) {
    llmm::programme dsc = llmm::get_connector_n_dsc(pn_root_page, j, false);
    vt_strings::vstring cls;
    llmm::parvis_classification typ{};
    llmm::vexa_obj_id id = -1;
    llmm::get_entity_information(dsc, cls, typ, id);
    t_arc_real_class arc;
    arc.vexa_id = id;
    arc.val.valuation = all_lines(dsc, "valuation", id, g);
    // Any connector class other than "arc" is taken as an inhibitor.
    arc.val.is_inhibitor = vt_strings::to_string(cls) != "arc";
    arc.original = true;
    keep_others(dsc, id, {"valuation"}, g);
    llmm::vexa_obj_id start = -1, arrival = -1;
    // The ends are read from the description, so this has to come before it is released.
    llmm::get_arc_ends(dsc, start, arrival);
    gvi::destroy_vexa_program(dsc);
    const t_node_class from = rdp_instance::retrieve_node(start, g.gr_internal);
    const t_node_class to = rdp_instance::retrieve_node(arrival, g.gr_internal);
    // The same rule connect_nodes applies to new arcs, so a loaded net and an edited one obey the
    // same limits.
    if (!internal::arc_ends_allowed(from.node_type, to.node_type)) throw rdp_type_not_concordant(a_get_unbounded(start, arrival));
    trace("avant insert_arc");
    try {
      // A second arc from one node to the same other node is refused: the error is displayed and
      // the load stops.
      rdp_instance::insert_arc(start, arrival, a_get_unbounded(start, arrival), arc, g.gr_internal);
    } catch (const rdp_instance::item_already_exist&) {
      current_display::put_error("There seems to be an inconsistency two arcs in the same way between two  nodes", true,
                                 false);
      throw vt_api_environment_communication::vt_processed_with_problem();
    }
    trace("apres insert_arc");
  }
}

} // namespace

// Lets the fusion dialogs use the same retry wording as the load.
const char* internal::name_retry_message(t_node_enum kind) { return texts_of(kind).retry; }

// Fills the shared model, root page and session before it reads anything, since the loaders and
// the editing operations work through them. The order is fixed: model, root page, session, nodes,
// arcs. The returned net owns its table and line store, both created here with new.
rdp_graphe load_pn(bool scratch, bool from_parvis, std::string_view dir_launch) {
  trace("PN load_pn");
  // An empty model takes precedence over the other two sources. The launch directory is used only
  // when both flags are false.
  if (scratch) {
    llmm::create_empty_model(model, false);
  } else if (from_parvis) {
    llmm::acquire_model_from_disk(model, vt_api_data_management::vt_empty_file_link);
  } else {
    const services_fichiers::file_link dir = services_fichiers::recup_nom(
        services_fichiers::categorie_de_fichiers::default_, dir_launch, "", "", "", "", 0, false);
    llmm::acquire_model_from_disk(model, dir);
  }
  llmm::get_root_page(model, pn_root_page);
  vt_api_user_interface::vt_new_model_change_session(pn_session, model, 1, "Change session");
  rdp_graphe g;
  g.gr_internal = rdp_instance::init_graph(true);
  g.assoc = new rdp_h_tab{};
  // Needed before load_nodes: all_lines and keep_others write through this pointer without testing
  // it.
  g.loaded = new net_lines;
  try {
    load_nodes(from_parvis, g);
    load_arcs(g);
  } catch (...) {
    // What was built is not returned.
    rdp_graphe partial = g;
    // The graph, the table cells, the table and the line store are released one by one, because
    // the caller never receives the net and could not free them.
    rdp_instance::destroy_graph(partial.gr_internal);
    if (partial.assoc)
      for (rdp_h_cell* h : *partial.assoc)
        while (h) {
          // The link is read before the cell that holds it is deleted.
          rdp_h_cell* next = h->next;
          delete h;
          h = next;
        }
    delete partial.assoc;
    delete partial.loaded;
    // The original exception goes on unchanged, so a cancel remains distinguishable from an error.
    throw;
  }
  return g;
}

namespace internal {

// True when no node, connector or box of the root page bears the identifier. It reads the model
// page and not the graph, so objects that exist only in the graph are not seen.
bool object_free(vt_object_identifier wanted) {
  // Takes charge of the description it is given: the identifier is copied out and the description
  // released before the comparison, so the loops below have nothing to free.
  const auto bears = [&](llmm::programme dsc) {
    vt_strings::vstring cls;
    llmm::parvis_classification typ{};
    llmm::vexa_obj_id id = -1;
    llmm::get_entity_information(dsc, cls, typ, id);
    gvi::destroy_vexa_program(dsc);
    return id == wanted;
  };
  for (std::int32_t i = 1; i <= llmm::get_nb_node(pn_root_page); ++i)
    if (bears(llmm::get_node_n_dsc(pn_root_page, i, false))) return false;
  for (std::int32_t i = 1; i <= llmm::get_nb_connectors(pn_root_page); ++i)
    if (bears(llmm::get_connector_n_dsc(pn_root_page, i, false))) return false;
  for (std::int32_t i = 1; i <= pn_root_page.nb_boxes; ++i)
    if (bears(llmm::get_box_n_dsc(pn_root_page, i, false))) return false;
  return true;
}

} // namespace internal

} // namespace pn_manip
