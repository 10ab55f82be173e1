// Fusion, extension and modification statements.
//
// Every fusion runs in one frame (run_fusion): its body throws at the first
// problem and the frame turns it into the statement's report. Nothing done
// before is undone: merged pairs, clones and accumulators stay in the net,
// variables keep what they held.
//
//   met in the body                     report
//   ----------------------------------  -------------------------------------------------
//   fusion_empty                        Node or list empty
//   fusion_itself                       Trying to merge a node with itself
//   fusion_not_same_domain              Trying to merge two nodes with different domains
//                                       (pairwise) / ... nodes with different domains
//                                       (into one node)
//   name_taken (clone, accumulator,     Impossible to merge: Node "<name>" already exists
//     step or merged node)
//   node_missing / nodes_missing        the one- or two-node not-found report (a node
//                                       with a list or variable: of the node)
//   quiet_stop                          nothing: the pattern has reported its invalid
//                                       attribute already
//
// Pairwise fusions merge two nodes x and y (the operands or clones of them)
// into the node process_pattern computes from the operands' records as the
// net holds them. A clone is a copy of its node's record under a reserved
// name, with a copy of every arc touching the node.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_ext.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_list_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"

namespace tessel_interpret::ext {

namespace {

using namespace tessel_types;
using pn_types::t_node_class;
using pn_types::t_node_enum;
using node_ptr = pn_types::ptr_t_node_class;
using nodes = std::vector<t_node_class>;

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }
std::string image(std::int32_t i) { return tessel_util::print_unbounded_integer(i); }

// The one- and two-node not-found reports, then tq_error in failed mode.
void missing(const t_node_class& n) {
  node_not_found(n, mode);
  if (mode == warning_mode::FAILED_MODE) throw tq_error("node not found");
}
void missing(const t_node_class& a, const t_node_class& b) {
  node_not_found(a, b, mode);
  if (mode == warning_mode::FAILED_MODE) throw tq_error("node not found");
}

// ---- The fusion frame ------------------------------------------------------------------

struct name_taken {
  std::string name;
};
struct node_missing {
  t_node_class n;
};
struct nodes_missing {
  t_node_class a, b;
};
struct quiet_stop {};

template <class Body> void run_fusion(const char* domain_text, Body body) {
  try {
    body();
  } catch (const fusion_empty&) {
    report_failure("Node or list empty");
  } catch (const fusion_itself&) {
    report_failure("Trying to merge a node with itself");
  } catch (const fusion_not_same_domain&) {
    report_failure(domain_text);
  } catch (const name_taken& e) {
    report_failure("Impossible to merge: Node " + quoted(e.name) + " already exists");
  } catch (const node_missing& e) {
    missing(e.n);
  } catch (const nodes_missing& e) {
    missing(e.a, e.b);
  } catch (const quiet_stop&) {
  }
}

constexpr const char* pairwise_domains = "Trying to merge two nodes with different domains";
constexpr const char* member_domains = "Trying to merge nodes with different domains";

// ---- Net operations as the fusions use them ----------------------------------------------

// The record as the net holds it.
void fill(t_node_class& n) {
  try {
    pn_manip::get_node_content(n, graph);
  } catch (const pn_manip::rdp_node_not_found&) {
    throw node_missing{n};
  }
}

// Adds a clone of root (its stored record and its arcs) under the name; the
// clone's record.
t_node_class make_clone(const t_node_class& root, const std::string& name) {
  t_node_class clone = root;
  fill(clone);
  clone.name = name;
  try {
    pn_manip::clone_node(root, clone, graph);
  } catch (const pn_manip::rdp_node_not_found&) {
    throw node_missing{root};
  } catch (const pn_manip::rdp_node_exist&) {
    throw name_taken{name};
  }
  return clone;
}

// Merges x and y into merged, which enters the net with every arc of both.
// The pattern has settled the merged node's domain: when it gives none, the
// first node's is kept whatever the second's (every other difference was
// refused by process_pattern), so the net's own check sees y with x's
// domain.
void merge(const t_node_class& x, const t_node_class& y, t_node_class& merged) {
  t_node_class second = y;
  if (second.node_type == t_node_enum::place && x.node_type == t_node_enum::place)
    second.p_domain() = x.p_domain();
  else if (second.node_type == t_node_enum::queue && x.node_type == t_node_enum::queue)
    second.q_domain() = x.q_domain();
  try {
    pn_manip::merge_nodes(x, second, merged, graph, false, false);
  } catch (const pn_manip::rdp_node_exist&) {
    throw name_taken{merged.name};
  } catch (const pn_manip::rdp_node_not_found&) {
    throw node_missing{pn_manip::rdp_assoc_find(x.name, graph) ? y : x};
  }
}

// The merged node of a and b, or quiet_stop when the pattern has reported
// an invalid attribute.
node_ptr pattern_of(t_node_class& a, t_node_class& b, attr_list_component pattern, std::int32_t suffix) {
  const node_ptr merged = process_pattern(&a, &b, pattern, suffix);
  if (!merged) throw quiet_stop();
  return merged;
}

// Out of every list variable, then out of the net.
void remove_everywhere(const t_node_class& n) {
  delete_node_from_all_var(n);
  try {
    pn_manip::delete_node(n, graph);
  } catch (const pn_manip::rdp_node_not_found&) {
    throw node_missing{n};
  }
}

// ---- Operands ------------------------------------------------------------------------------

nodes records_of(list_processed_component c) {
  nodes v;
  for (; c; c = c->next) v.push_back(*c->contents);
  return v;
}

// The list a fusion names, evaluated without a target variable.
nodes list_operand(list_component l) { return records_of(process_list(l, nullptr)); }

hash_variable variable(const std::string& name) { return lookup(name, variable_type::VAR_LIST); }

void empty_variable(hash_variable v) {
  v->list_type() = pn_types::t_node_list_enum::empty;
  v->list_size() = 0;
  v->list_head() = nullptr;
}

// ---- Pairwise fusions ------------------------------------------------------------------------

// Node n with each node e of the list, in order, index i from 1: a clone of
// n named n's name + clone_tag + i merged with e.
void merge_node_with_each(t_node_class& n, nodes& list, attr_list_component pattern, const char* clone_tag) {
  std::int32_t i = 1;
  for (t_node_class& e : list) {
    if (e.name == n.name) throw fusion_itself(e.name);
    const t_node_class clone = make_clone(n, n.name + clone_tag + image(i));
    fill(n);
    fill(e);
    const node_ptr merged = pattern_of(n, e, pattern, i);
    trace("Fusion of " + clone.name + " and " + e.name + " into " + merged->name);
    merge(clone, e, *merged);
    ++i;
  }
}

// Every outer node with every inner node, through clones: the outer node's
// clone carries the inner index j, the inner node's the outer index i; the
// merged node the pair's rank k.
void merge_crosswise(nodes& outer, nodes& inner, attr_list_component pattern, const char* outer_tag,
                     const char* inner_tag) {
  std::int32_t k = 1;
  std::int32_t i = 1;
  for (t_node_class& e1 : outer) {
    std::int32_t j = 1;
    for (t_node_class& e2 : inner) {
      if (e1.name == e2.name) throw fusion_itself(e1.name);
      const t_node_class c1 = make_clone(e1, e1.name + outer_tag + image(j));
      const t_node_class c2 = make_clone(e2, e2.name + inner_tag + image(i));
      fill(e1);
      fill(e2);
      const node_ptr merged = pattern_of(e1, e2, pattern, k);
      trace("Fusion of " + c1.name + " and " + c2.name + " into " + merged->name);
      merge(c1, c2, *merged);
      ++j;
      ++k;
    }
    ++i;
  }
}

void fusion_node_and_node(instruction s) {
  const node d1 = s->fusion_node1();
  const node d2 = s->fusion_node2();
  const node_ptr a = process_node(d1, nullptr);
  const node_ptr b = process_node(d2, nullptr);
  if (!a || !b) throw fusion_empty("node");
  const t_node_class a_designated = *a;
  const t_node_class b_designated = *b;
  try {
    fill(*a);
    fill(*b);
    const node_ptr merged = pattern_of(*a, *b, s->n_n_pattern(), 0);
    trace("Fusion of " + a->name + " and " + b->name + " into " + merged->name);
    if (a->name == b->name) throw fusion_itself(a->name);
    merge(*a, *b, *merged);
  } catch (const node_missing&) {
    throw nodes_missing{a_designated, b_designated};
  }
  // A list element leaves its own list; other variables are not changed.
  if (d1->v_node_type == nodes_type::LIST_ACCESS) delete_node_from_var(*a, variable(d1->var_name()));
  if (d2->v_node_type == nodes_type::LIST_ACCESS) delete_node_from_var(*b, variable(d2->var_name()));
}

void fusion_node_and_list(instruction s) {
  nodes list = list_operand(s->fusion_list());
  const node_ptr n = process_node(s->fusion_node(), nullptr);
  if (list.empty() || !n) throw fusion_empty("list");
  const t_node_class designated = *n;
  try {
    merge_node_with_each(*n, list, s->n_l_pattern(), "Tessel_Tmp_Node_FTJY");
    remove_everywhere(*n);
  } catch (const node_missing&) {
    throw node_missing{designated};
  }
}

void fusion_node_and_var(instruction s) {
  const hash_variable v = variable(s->fusion_id());
  const node_ptr n = process_node(s->fusion_node_n(), nullptr);
  if (!v->list_head() || !n) throw fusion_empty("variable");
  nodes list = records_of(v->list_head());
  const t_node_class designated = *n;
  try {
    merge_node_with_each(*n, list, s->n_v_pattern(), "Tessel_Tmp_Node_RAINUJNOVEMBERS");
    remove_everywhere(*n);
  } catch (const node_missing&) {
    throw node_missing{designated};
  }
  for (const t_node_class& e : records_of(v->list_head()))
    if (pn_manip::node_exists(e, graph)) delete_node_from_all_var(e);
  empty_variable(v);
}

void fusion_list_and_list(instruction s) {
  trace("Fusion of two lists");
  nodes l1 = list_operand(s->fusion_list1());
  nodes l2 = list_operand(s->fusion_list2());
  if (l1.empty() || l2.empty()) throw fusion_empty("list");
  merge_crosswise(l1, l2, s->l_l_pattern(), "Tessel_Tmp_Node_BHKC", "Tessel_Tmp_Node_JWKJ");
  for (const t_node_class& e : l1) remove_everywhere(e);
  for (const t_node_class& e : l2) {
    delete_node_from_all_var(e);
    if (pn_manip::node_exists(e, graph)) pn_manip::delete_node(e, graph);
  }
}

void fusion_var_and_var(instruction s) {
  const hash_variable v = variable(s->fusion_id1());
  const hash_variable w = variable(s->fusion_id2());
  if (!v->list_head() || !w->list_head()) throw fusion_empty("variable");
  nodes outer = records_of(v->list_head());
  nodes inner = records_of(w->list_head());
  merge_crosswise(outer, inner, s->v_v_pattern(), "Tessel_Tmp_Node_POIGVYJFCU56GSDF",
                  "Tessel_Tmp_Node_NGRTYIDSRXGCXWOM");
  for (const t_node_class& e : outer) remove_everywhere(e);
  for (const t_node_class& e : inner) remove_everywhere(e);
  empty_variable(v);
  empty_variable(w);
}

void fusion_list_and_var(instruction s) {
  nodes list = list_operand(s->fusion_list_l());
  const hash_variable v = variable(s->fusion_list_id());
  if (!v->list_head() || list.empty()) throw fusion_empty("variable");
  nodes outer = records_of(v->list_head());
  merge_crosswise(outer, list, s->l_v_pattern(), "Tessel_Tmp_Node_BVYRFSDGYYGKUYTDYY", "Tessel_Tmp_Node_DJEHUWJYFHDTFT");
  for (const t_node_class& e : list) remove_everywhere(e);
  for (const t_node_class& e : outer) remove_everywhere(e);
  empty_variable(v);
}

// ---- Fusions into one node -------------------------------------------------------------------

bool has_domain(const t_node_class& n) {
  return n.node_type == t_node_enum::place || n.node_type == t_node_enum::queue;
}
const std::string& domain_of(const t_node_class& n) {
  return n.node_type == t_node_enum::place ? n.p_domain() : n.q_domain();
}

// Every node of the list into one: an accumulator of the first node's kind
// (and domain) collects the arcs of each member through a step node that
// gives the accumulator its record back; the result's name and attributes
// come from the first and the last member and the pattern.
void merge_into_one(nodes& list, attr_list_component pattern, const std::string& accumulator_name,
                    const char* step_tag) {
  if (list.empty()) throw fusion_empty("list");
  t_node_class& first = list.front();
  t_node_class acc(first.node_type);
  acc.name = accumulator_name;
  if (first.node_type == t_node_enum::place) acc.p_domain() = first.p_domain();
  if (first.node_type == t_node_enum::queue) acc.q_domain() = first.q_domain();
  try {
    pn_manip::create_node(acc, graph, false);
  } catch (const pn_manip::rdp_node_exist&) {
    throw name_taken{acc.name};
  }
  for (const t_node_class& e : list) {
    t_node_class step = acc;
    step.name = accumulator_name + step_tag;
    // A member of another kind is left to merge_nodes, which refuses it.
    if (has_domain(acc) && e.node_type == acc.node_type && domain_of(e) != domain_of(acc))
      throw fusion_not_same_domain(e.name);
    trace("Fusion of " + e.name + " into " + step.name);
    merge(acc, e, step);
    pn_manip::modify_node(step, acc, graph);
  }
  const node_ptr result = pattern_of(first, list.back(), pattern, 0);
  trace("Fusion into " + node_to_string(*result));
  try {
    pn_manip::modify_node(acc, *result, graph);
  } catch (const pn_manip::rdp_node_exist&) {
    throw name_taken{result->name};
  }
  for (const t_node_class& e : list) delete_node_from_all_var(e);
}

void fusion_list_into_node(instruction s) {
  nodes list = list_operand(s->fusion_list_src());
  merge_into_one(list, s->l_pattern(), "Tessel_Fake_Node_TRAMBOLIZEKWITHCONCONUTSONTHEBEACH",
                 "_new_tmp_node_SDGDHFGJY");
}

void fusion_var_into_node(instruction s) {
  const hash_variable v = variable(s->fusion_var_src());
  nodes list = records_of(v->list_head());
  merge_into_one(list, s->v_pattern(), "Tessel_Fake_Node_QSGUIONGTYBGF_BROSKEVAN", "_new_tmp_node_RTYU");
  empty_variable(v);
}

// ---- Modifications ----------------------------------------------------------------------------

// An attribute list of constants: the values an evaluated list holds, in
// its order, so that resolving it evaluates nothing a second time.
class constant_attributes {
public:
  explicit constant_attributes(attr_list_processed a) {
    attr_list_component* link = &head_;
    for (; a; a = a->next) {
      attr_list_component one = nullptr;
      if (a->attr_type >= attribute_type::X_POS) {
        auto& v = make<v_expr_ar>(expr_arithmetic_type::CONSTANT_EXPR);
        v.val() = a->attr_value_ar;
        auto& c = make<v_attr_list_component>(attr_list_component_type::COMPONENT_AR_EXPR);
        c.attr_type_ar() = a->attr_type;
        c.attr_value_ar() = &v;
        one = &c;
      } else {
        auto& v = make<v_string_expr>(string_expr_type::STRING_VALUE);
        v.val() = a->attr_value_str;
        auto& c = make<v_attr_list_component>(attr_list_component_type::COMPONENT_STR_EXPR);
        c.attr_type_str() = a->attr_type;
        c.attr_value_str() = &v;
        one = &c;
      }
      auto& composed = make<v_attr_list_component>(attr_list_component_type::COMPOSED);
      composed.left() = one;
      *link = &composed;
      link = &composed.right();
    }
  }
  attr_list_component head() const { return head_; }

private:
  template <class R, class K> R& make(K kind) { return *records_.make<R>(kind); }
  arena records_;
  attr_list_component head_ = nullptr;
};

// The list copies and index entries a rename of old_name to new_name
// changes, kept to be put back when the net refuses the new name.
class rename_undo {
public:
  rename_undo(const std::string& old_name, const std::string& new_name) : old_(old_name), new_(new_name) {
    old_had_ = tessel_list_hash::list_hash::has(old_);
    new_had_ = tessel_list_hash::list_hash::has(new_);
    old_chain_ = tessel_list_hash::list_hash::get(old_);
    new_chain_ = tessel_list_hash::list_hash::get(new_);
    for (tessel_list_hash::hash_list h = old_chain_; h; h = h->next)
      for (list_processed_component c = h->list->list_head(); c; c = c->next)
        if (c->contents->name == old_) cells_.push_back({c, c->contents});
  }
  void put_back() const {
    for (const auto& [cell, contents] : cells_) cell->contents = contents;
    if (old_had_) tessel_list_hash::list_hash::set(old_, old_chain_);
    if (new_had_) tessel_list_hash::list_hash::set(new_, new_chain_);
    else tessel_list_hash::list_hash::remove(new_);
  }

private:
  std::string old_, new_;
  bool old_had_ = false, new_had_ = false;
  tessel_list_hash::hash_list old_chain_ = nullptr, new_chain_ = nullptr;
  std::vector<std::pair<list_processed_component, node_ptr>> cells_;
};

// Gives the net node old the statement's attributes: a nameless designation
// of old's kind resolved in modification mode on a copy of old. A new name
// that another node bears leaves the net node, the list copies and the
// index as they were.
void modify_through(const t_node_class& old, attr_list_component attributes) {
  const attr_list_processed evaluated = process_attribute(attributes);
  const constant_attributes constants(evaluated);
  std::optional<rename_undo> undo;
  if (old.node_type != t_node_enum::net) {
    std::string new_name = old.name;
    for (attr_list_processed a = evaluated; a; a = a->next)
      if (a->attr_type == attribute_type::NAME_ATTR) new_name = a->attr_value_str;
    if (new_name != old.name) undo.emplace(old.name, new_name);
  }
  v_string_expr no_name(string_expr_type::STRING_VALUE);
  v_node designation(nodes_type::NODES);
  designation.name() = &no_name;
  designation.node_type() = old.node_type;
  designation.head_list_attribute() = constants.head();
  node_ptr result = nullptr;
  try {
    result = process_node(&designation, new_node(old));
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(old);
    return;
  }
  if (!result) return;
  try {
    pn_manip::modify_node(old, *result, graph);
  } catch (const pn_manip::rdp_node_exist&) {
    if (undo) undo->put_back();
    report_failure("Impossible to modify node " + quoted(old.name) + ". Its new name is already in use");
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(old);
  }
}

void modify_node_statement(instruction s) {
  const node d = s->modification_node();
  if (!d) throw range_failure("TESSEL_INTERPRET : modification without a node");
  trace("Modification of a node");
  if (d->v_node_type == nodes_type::NODES) {
    if (const node_ptr old = process_node(d, nullptr)) modify_through(*old, s->modification_attributes());
    return;
  }
  // A list element: resolving it evaluates its position, and the range
  // check evaluates it again.
  process_node(d, nullptr);
  const std::int32_t position = eval_ar_expr(d->expr());
  const hash_variable v = variable(d->var_name());
  list_processed_component c = position < 0 || position >= v->list_size() ? nullptr : v->list_head();
  for (std::int32_t i = 0; c && i < position; ++i) c = c->next;
  if (!c) {
    report_failure("Out of a list");
    return;
  }
  if (c->contents->node_type == t_node_enum::net) throw range_failure("TESSEL_INTERPRET : list element of kind net");
  t_node_class element = *c->contents;
  try {
    pn_manip::get_node_content(element, graph);
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(element);
    return;
  }
  modify_through(element, s->modification_attributes());
}

void modify_arc_statement(instruction s) {
  const node_ptr a = process_node(s->modification_node_start(), nullptr);
  const node_ptr b = process_node(s->modification_node_end(), nullptr);
  pn_types::t_arc_class arc;
  arc.valuation = eval_string_expr(s->modification_valuation());
  arc.is_inhibitor = false;
  if (!a || !b) return;
  trace("Modification of the arc from " + a->name + " to " + b->name);
  try {
    pn_manip::modify_arc(*a, *b, arc, graph);
  } catch (const pn_manip::rdp_arc_not_found&) {
    report_failure("Arc (" + quoted(a->name) + "," + quoted(b->name) + ") not found");
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(*a, *b);
  }
}

// ---- Extensions -------------------------------------------------------------------------------

void append(hash_variable v, list_processed_component chain) {
  if (!v->list_head()) {
    v->list_head() = chain;
    return;
  }
  list_processed_component last = v->list_head();
  while (last->next) last = last->next;
  last->next = chain;
}

void extension_with_list(instruction s) {
  const hash_variable v = variable(s->extension_list_var());
  trace("Extension of " + v->name + " with a list");
  doublet = 0;
  list_size = 0;
  if (!v->list_head()) {
    v->list_head() = process_list(s->extension_list_extender(), nullptr);
    v->list_size() = list_size;
  } else {
    const list_processed_component chain = process_list(s->extension_list_extender(), v);
    append(v, chain);
    v->list_size() = v->list_size() + list_size - doublet;
  }
  add_var_components_to_nodes(v);
}

void extension_with_id(instruction s) {
  const hash_variable v = variable(s->extension_id_var());
  const hash_variable w = variable(s->extension_id_extender());
  trace("Extension of " + v->name + " with " + w->name);
  doublet = 0;
  append(v, copy_list(w->list_head(), v));
  v->list_size() = w->list_size() + v->list_size() - doublet;
  for (list_processed_component c = w->list_head(); c; c = c->next) add_var_to_node(*c->contents, v);
}

void extension_with_node(instruction s) {
  const hash_variable v = variable(s->extension_node_var());
  const node_ptr n = process_node(s->extension_node_extender(), nullptr);
  if (!n) return;
  trace("Extension of " + v->name + " with " + n->name);
  if (node_is_in_list(*n, v)) return;
  try {
    pn_manip::get_node_content(*n, graph);
  } catch (const pn_manip::rdp_node_not_found&) {
    missing(*n);
    return;
  }
  append(v, new_cell(n));
  ++v->list_size();
  add_var_to_node(*n, v);
}

} // namespace

void exec_fusion(instruction s) {
  switch (s->v_instruction_type) {
  case instruction_type::FUSION_NODE_AND_NODE: run_fusion(pairwise_domains, [&] { fusion_node_and_node(s); }); break;
  case instruction_type::FUSION_NODE_AND_LIST: run_fusion(pairwise_domains, [&] { fusion_node_and_list(s); }); break;
  case instruction_type::FUSION_LIST_AND_LIST: run_fusion(pairwise_domains, [&] { fusion_list_and_list(s); }); break;
  case instruction_type::FUSION_NODE_AND_VAR: run_fusion(pairwise_domains, [&] { fusion_node_and_var(s); }); break;
  case instruction_type::FUSION_VAR_AND_VAR: run_fusion(pairwise_domains, [&] { fusion_var_and_var(s); }); break;
  case instruction_type::FUSION_LIST_AND_VAR: run_fusion(pairwise_domains, [&] { fusion_list_and_var(s); }); break;
  case instruction_type::FUSION_LIST_INTO_NODE: run_fusion(member_domains, [&] { fusion_list_into_node(s); }); break;
  case instruction_type::FUSION_VAR_INTO_NODE: run_fusion(member_domains, [&] { fusion_var_into_node(s); }); break;
  default: throw range_failure("TESSEL_INTERPRET : not a fusion statement");
  }
}

void exec_extension(instruction s) {
  switch (s->v_instruction_type) {
  case instruction_type::EXTENSION_WITH_LIST: extension_with_list(s); break;
  case instruction_type::EXTENSION_WITH_ID: extension_with_id(s); break;
  case instruction_type::EXTENSION_WITH_NODE: extension_with_node(s); break;
  default: throw range_failure("TESSEL_INTERPRET : not an extension statement");
  }
}

void exec_modification(instruction s) {
  switch (s->v_instruction_type) {
  case instruction_type::MODIFY_ARC: modify_arc_statement(s); break;
  case instruction_type::MODIFY_NODE: modify_node_statement(s); break;
  default: throw range_failure("TESSEL_INTERPRET : not a modification statement");
  }
}

} // namespace tessel_interpret::ext
