// pn_probe: loads a net and runs editing, write-back, store and printing
// actions on it, as the net services tool does. Runs as a stand-alone tool
// (it adds "-s" in front of its arguments); traces have no file of their
// own and go to standard output, enabled by -t.
//
//   pn_probe [-t] SOURCE [+ ACTION]...
//   SOURCE: scratch | session (the model of "VT_MNGR/", as a fusion loads
//           it) | dir D (a model directory, as a Tessel run loads it)
//   D = KIND NAME [FIELD=TEXT]...      R = KIND NAME X Y [FIELD=TEXT]...
//   ACTION: nodes | content D | exists D | create R | modify KIND NAME R |
//           clone NAME R | delete D | connect A B VAL [inhibitor] |
//           disconnect A B | modarc A B VAL [inhibitor] | print |
//           store FILE | writeback | designate ID... (object k = the k-th
//           ID) | fuse places|transitions|queues|immediates |
//           merge KIND NAME1 NAME2 R (the two stored records into R) |
//           tessel FILE [silent|failed|verbose] (the program run on the
//           net as the tool runs it, in that warning mode, failed when
//           none is given)
// A failure prints "raised <UNIT.NAME>" and the next action runs.


#include <fstream>
#include <stdexcept>
#include <iostream>
#include <string>
#include <vector>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_launch.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "tests/probes/morvane_probe_main.hpp"

namespace {

using pn_types::t_node_class;
using pn_types::t_node_enum;
using words = std::vector<std::string>;

t_node_enum kind_of(const std::string& s) {
  for (int k = 0; k <= 4; ++k)
    if (pn_types::image(static_cast<t_node_enum>(k)) == s) return static_cast<t_node_enum>(k);
  return t_node_enum::empty;
}

std::string& field(t_node_class& n, const std::string& f) {
  if (f == "p_domain") return n.p_domain();
  if (f == "p_marking") return n.p_marking();
  if (f == "p_component") return n.p_component();
  if (f == "t_guard") return n.t_guard();
  if (f == "t_priority") return n.t_priority();
  if (f == "t_delay") return n.t_delay();
  if (f == "t_action") return n.t_action();
  if (f == "q_domain") return n.q_domain();
  if (f == "q_marking") return n.q_marking();
  if (f == "i_guard") return n.i_guard();
  if (f == "i_priority") return n.i_priority();
  if (f == "i_weight") return n.i_weight();
  if (f == "net_declaration") return n.net_declaration();
  if (f == "net_authors") return n.net_authors();
  throw range_failure("no field " + f);
}

// KIND NAME [X Y] [FIELD=TEXT]... from w[k]; k moves past it.
t_node_class record(const words& w, std::size_t& k, bool position) {
  t_node_class n(kind_of(k < w.size() ? w[k] : ""));
  ++k;
  if (k < w.size()) n.name = w[k++];
  if (position && k + 1 < w.size()) {
    n.x = std::stoi(w[k]);
    n.y = std::stoi(w[k + 1]);
    k += 2;
  }
  while (k < w.size() && w[k].find('=') != std::string::npos) {
    const std::size_t eq = w[k].find('=');
    field(n, w[k].substr(0, eq)) = w[k].substr(eq + 1);
    ++k;
  }
  return n;
}

t_node_class named(const std::string& name) {
  t_node_class n(t_node_enum::place);
  n.name = name;
  return n;
}

// The stored record of a named node; a name not in the table: a record of
// that kind and name only.
t_node_class stored(const std::string& kind, const std::string& name, const pn_manip::rdp_graphe& g) {
  const pn_manip::rdp_h_cell* c = pn_manip::rdp_assoc_find(name, g);
  if (c) return pn_manip::rdp_instance::retrieve_node(c->assoc.id, g.gr_internal);
  t_node_class n(kind_of(kind));
  n.name = name;
  return n;
}

const char* tf(bool b) { return b ? "T" : "F"; }

std::string line_of(const t_node_class& n, pn_manip::vt_object_identifier key, const pn_manip::rdp_graphe& g) {
  std::string s = pn_types::image(n.node_type) + " " + std::to_string(key) + " (" + std::to_string(n.x) + "," +
                  std::to_string(n.y) + ") " + n.name + " [";
  for (int i = 0; i < n.field_count(); ++i) s += (i ? "|" : "") + n.field(i);
  s += "] ";
  const pn_manip::rdp_h_cell* c = pn_manip::rdp_assoc_find(n.name, g);
  if (c && c->assoc.id == key) s += std::string(tf(c->assoc.original)) + tf(c->assoc.modify);
  else s += "--";
  return s;
}

void nodes(const pn_manip::rdp_graphe& g) {
  using ri = pn_manip::rdp_instance;
  for (int k = 0; k <= 4; ++k)
    for (auto n = ri::init_n_iter(static_cast<t_node_enum>(k), g.gr_internal); n.ptr; n = ri::next_n_iter(n)) {
      const auto key = ri::get_id_n_iter(n);
      std::cout << line_of(*ri::get_content_n_iter(n), key, g) << '\n';
      for (auto i = ri::init_a_iter(key, g.gr_internal); i.ptr; i = ri::next_a_iter(i)) {
        if (ri::get_from_a_iter(i) != key) continue;
        const pn_manip::t_arc_real_class& a = *ri::get_content_a_iter(i);
        std::cout << "  " << a.vexa_id << ' ' << ri::get_id_a_iter(i) << " [" << a.val.valuation << ']'
                  << (a.val.is_inhibitor ? " inhibitor" : "") << ' ' << tf(a.original) << tf(a.modify) << '\n';
      }
    }
}

pn_types::t_arc_class arc_of(const words& w, std::size_t k) {
  pn_types::t_arc_class a;
  a.valuation = k < w.size() ? w[k] : "";
  a.is_inhibitor = k + 1 < w.size() && w[k + 1] == "inhibitor";
  return a;
}

void writeback(pn_manip::rdp_graphe& g) {
  pn_manip::maj_pn(g);
  std::cout << std::flush;
  const std::string path = services_fichiers::get_path(services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::tmp_data, "tmp_change_storage", "", "", "", "", 0, false));
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) std::cout << "| " << l << '\n';
}

void action(const words& w, pn_manip::rdp_graphe& g) {
  const std::string& a = w[0];
  std::size_t k = 1;
  if (a == "nodes") {
    nodes(g);
  } else if (a == "content") {
    t_node_class n = record(w, k, false);
    pn_manip::get_node_content(n, g);
    std::cout << line_of(n, pn_manip::rdp_assoc_get_vt(n, g), g) << '\n';
  } else if (a == "exists") {
    std::cout << (pn_manip::node_exists(record(w, k, false), g) ? "TRUE" : "FALSE") << '\n';
  } else if (a == "create") {
    pn_manip::create_node(record(w, k, true), g, false);
  } else if (a == "modify") {
    const t_node_class old_node = record(w, k, false);
    pn_manip::modify_node(old_node, record(w, k, true), g);
  } else if (a == "clone") {
    const t_node_class root = named(w.at(1));
    k = 2;
    pn_manip::clone_node(root, record(w, k, true), g);
  } else if (a == "delete") {
    pn_manip::delete_node(record(w, k, false), g);
  } else if (a == "connect") {
    pn_manip::connect_nodes(named(w.at(1)), named(w.at(2)), arc_of(w, 3), g, false);
  } else if (a == "disconnect") {
    pn_manip::disconnect_nodes(named(w.at(1)), named(w.at(2)), g);
  } else if (a == "modarc") {
    pn_manip::modify_arc(named(w.at(1)), named(w.at(2)), arc_of(w, 3), g);
  } else if (a == "print") {
    pn_manip::print_pn(g);
  } else if (a == "store") {
    pn_manip::store_pn(g, w.at(1));
  } else if (a == "writeback") {
    writeback(g);
  } else if (a == "designate") {
    // The context keeps the last one added first.
    for (std::size_t i = w.size() - 1; i >= 1; --i)
      contexte_global::add_a_designated_object({low_level_model_management::root_page_id, std::stoi(w[i])});
  } else if (a == "fuse") {
    const std::string& what = w.at(1);
    if (what == "places") pn_manip::merge_places(g);
    else if (what == "transitions") pn_manip::merge_trans(g);
    else if (what == "queues") pn_manip::merge_queue(g);
    else if (what == "immediates") pn_manip::merge_imm(g);
    else throw std::invalid_argument(what);
  } else if (a == "merge") {
    const t_node_class node_a = stored(w.at(1), w.at(2), g);
    const t_node_class node_b = stored(w.at(1), w.at(3), g);
    k = 4;
    t_node_class node_c = record(w, k, true);
    pn_manip::merge_nodes(node_a, node_b, node_c, g, false, false);
  } else if (a == "tessel") {
    const std::string m = w.size() > 2 ? w[2] : "failed";
    using tessel_types::warning_mode;
    if (m == "silent") tessel_interpret::mode = warning_mode::SILENT_MODE;
    else if (m == "verbose") tessel_interpret::mode = warning_mode::VERBOSE_MODE;
    else if (m == "failed") tessel_interpret::mode = warning_mode::FAILED_MODE;
    else throw std::invalid_argument(m);
    tessel_launch::launch_interpret(w.at(1), g, false, false);
  } else {
    std::cout << "unknown action " << a << '\n';
  }
}

void body() {
  words args;
  std::size_t k = morvane_probe::arguments(args);
  std::vector<words> groups(1);
  for (; k < args.size(); ++k) {
    if (args[k] == "+") groups.emplace_back();
    else groups.back().push_back(args[k]);
  }
  const words& src = groups[0];
  pn_manip::rdp_graphe g;
  try {
    if (!src.empty() && src[0] == "scratch") g = pn_manip::load_pn(true, false, "");
    else if (!src.empty() && src[0] == "session") g = pn_manip::load_pn(false, true, "");
    else if (src.size() > 1 && src[0] == "dir") g = pn_manip::load_pn(false, false, src[1]);
    else {
      std::cout << "usage: pn_probe [-t] scratch|session|dir D [+ ACTION]..." << std::endl;
      return;
    }
  } catch (const vantor_failure& f) {
    std::cout << "raised " << f.name() << std::endl;
    return;
  }
  for (std::size_t i = 1; i < groups.size(); ++i) {
    if (groups[i].empty()) continue;
    try {
      action(groups[i], g);
    } catch (const vantor_failure& f) {
      std::cout << "raised " << f.name() << '\n';
    } catch (const std::logic_error&) {
      std::cout << "bad action " << groups[i][0] << '\n';
    }
    std::cout << std::flush;
  }
  pn_manip::destroy_session(g);
}

} // namespace

int main(int argc, char** argv) { return morvane_probe::main(argc, argv, "pn_probe", "Net probe", body); }
