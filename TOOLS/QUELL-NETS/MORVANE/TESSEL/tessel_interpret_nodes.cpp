// Attribute lists, fusion patterns, node designations, name patterns, list
// building and the node-to-list index.
#include <deque>
#include <unordered_set>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_list_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_regex.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"

namespace tessel_interpret {

using namespace tessel_types;
using pn_types::t_node_class;
using pn_types::t_node_enum;

namespace {

void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}

// Evaluated attributes and compiled attribute patterns: records of one
// statement, dropped together between statements.
struct statement_records {
  // The records link to one another by address and process_attribute hands those addresses out. A
  // deque's emplace_back leaves earlier elements where they are, so the links stay valid while
  // more records are added; a vector would move them.
  std::deque<v_attr_list_processed> attributes;
  std::deque<v_attr_list_rgxp_processed> patterns;
  std::size_t made = 0;
};

// One store for the whole process, built at the first call. Every chain of evaluated attributes or
// compiled patterns points into it.
statement_records& per_statement() {
  static statement_records r;
  return r;
}

// The count goes up by the call itself, not by an insertion, so call this once for each record
// about to be added.
std::deque<v_attr_list_processed>& attribute_records() {
  ++per_statement().made;
  return per_statement().attributes;
}

// The invalid-attribute report by mode: null result in silent and verbose
// mode, tq_error in failed mode.
pn_types::ptr_t_node_class invalid(const t_node_class& n, attribute_type a) {
  report_failure(tessel_util::invalid_attribute_to_string(n, a));
  return nullptr;
}

// The text field an attribute sets on a designated node, null when the
// kind has none (the name and the positions are handled by the callers).
std::string* text_field(t_node_class& n, attribute_type a) {
  // The kind is settled before a field accessor is called. The pointer leads into n itself:
  // writing through it changes the node, and it lasts no longer than the node does.
  switch (n.node_type) {
  case t_node_enum::place:
    if (a == attribute_type::DOMAIN_ATTR) return &n.p_domain();
    if (a == attribute_type::MARKING_ATTR) return &n.p_marking();
    if (a == attribute_type::COMPONENT_ATTR) return &n.p_component();
    break;
  case t_node_enum::transition:
    if (a == attribute_type::GUARD_ATTR) return &n.t_guard();
    if (a == attribute_type::PRIORITY_ATTR) return &n.t_priority();
    if (a == attribute_type::DELAY_ATTR) return &n.t_delay();
    if (a == attribute_type::ACTION_ATTR) return &n.t_action();
    break;
  case t_node_enum::queue:
    if (a == attribute_type::DOMAIN_ATTR) return &n.q_domain();
    if (a == attribute_type::MARKING_ATTR) return &n.q_marking();
    break;
  case t_node_enum::immediate:
    if (a == attribute_type::GUARD_ATTR) return &n.i_guard();
    if (a == attribute_type::PRIORITY_ATTR) return &n.i_priority();
    if (a == attribute_type::WEIGHT_ATTR) return &n.i_weight();
    break;
  case t_node_enum::net:
    if (a == attribute_type::DECLARATION_ATTR) return &n.net_declaration();
    if (a == attribute_type::AUTHORS_ATTR) return &n.net_authors();
    break;
  default: break;
  }
  return nullptr;
}

bool is_position(attribute_type a) {
  return a == attribute_type::X_POS || a == attribute_type::Y_POS || a == attribute_type::R_POS ||
         a == attribute_type::T_POS;
}

// Any kind but a place is taken for a queue here, so callers must know that the node has a domain
// before they ask for it.
std::string& domain_of(t_node_class& n) { return n.node_type == t_node_enum::place ? n.p_domain() : n.q_domain(); }
std::string& marking_of(t_node_class& n) {
  return n.node_type == t_node_enum::place ? n.p_marking() : n.q_marking();
}

bool has_domain(const t_node_class& n) {
  return n.node_type == t_node_enum::place || n.node_type == t_node_enum::queue;
}

// The link appears between two texts that both hold something: "a" and "b" with "_" give "a_b",
// while "" and "b" give "b". Two empty texts give an empty one.
std::string merge_attributes(const std::string& a1, const std::string& a2, const std::string& link) {
  if (a1.empty()) return a2;
  if (a2.empty()) return a1;
  return a1 + link + a2;
}

list_processed_component last_of(list_processed_component c) {
  while (c && c->next) c = c->next;
  return c;
}

// The cell at a position of a variable's list, null outside it.
list_processed_component cell_at(hash_variable v, std::int32_t position) {
  // Positions count from 0. Without this test a negative position would skip the loop below and
  // return the head of the list.
  if (position < 0) return nullptr;
  list_processed_component c = v->list_head();
  for (std::int32_t i = 0; c && i < position; ++i) c = c->next;
  return c;
}

// Replaces the first cell named `name` of every variable in the chain by a
// copy of n.
void refresh_copies(tessel_list_hash::hash_list chain, const std::string& name, const t_node_class& n) {
  // The chain holds the variables to visit, and the search compares the name a cell still bears,
  // so after a rename the old name must be passed.
  for (; chain; chain = chain->next)
    for (list_processed_component c = chain->list->list_head(); c; c = c->next)
      if (c->contents->name == name) {
        // The cell gets a new record instead of having its old one overwritten. Whoever saved the
        // old pointer, as rename_undo does, can put the earlier contents back.
        c->contents = new_node(n);
        break;
      }
}

// The field an attribute pattern tests on a searched node, null when the
// kind lacks it.
const std::string* pattern_field(const t_node_class& n, attribute_type a) {
  if (a == attribute_type::NAME_ATTR || n.node_type == t_node_enum::net ||
      a == attribute_type::DECLARATION_ATTR || a == attribute_type::AUTHORS_ATTR)
    return nullptr;
  // The cast lets a read share text_field with the writers. The result goes back as a pointer to
  // const, so the searched node is not changed through it.
  return text_field(const_cast<t_node_class&>(n), a);
}

} // namespace

// ---- Attributes and fusion patterns ------------------------------------------------

attr_list_processed process_attribute(attr_list_component component) {
  // Evaluates the tree from left to right into one flat chain, in the order of the statement. An
  // empty tree gives null, which process_pattern takes as a request for its default merging rules.
  if (!component) return nullptr;
  switch (component->v_attr_list_component_type) {
  case attr_list_component_type::COMPONENT_STR_EXPR: {
    v_attr_list_processed& a = attribute_records().emplace_back(component->attr_type_str());
    a.attr_value_str = eval_string_expr(component->attr_value_str());
    return &a;
  }
  case attr_list_component_type::COMPONENT_AR_EXPR: {
    const std::int32_t v = eval_ar_expr(component->attr_value_ar());
    trace("Attribute value " + std::to_string(v));
    v_attr_list_processed& a = attribute_records().emplace_back(component->attr_type_ar());
    // Numeric values are held at zero or above: an expression worth -3 is stored as 0, one worth
    // 12 as 12.
    a.attr_value_ar = v < 0 ? 0 : v;
    return &a;
  }
  case attr_list_component_type::COMPOSED: {
    // Either half may be empty. With A on the left and a composed B and C on the right, the
    // recursion returns B, C and the loop hangs it behind A, giving A, B, C.
    const attr_list_processed first = process_attribute(component->left());
    if (!first) return process_attribute(component->right());
    attr_list_processed end = first;
    while (end->next) end = end->next;
    end->next = process_attribute(component->right());
    return first;
  }
  }
  throw range_failure("TESSEL_INTERPRET : attribute list of no kind");
}

// Computes the merged record without changing the net, which is consulted just to find a free
// default name. The kind comes from n1. A null result means that an attribute does not suit that
// kind and has been reported; the fusions turn it into quiet_stop.
pn_types::ptr_t_node_class process_pattern(pn_types::ptr_t_node_class n1, pn_types::ptr_t_node_class n2,
                                           attr_list_component attributes, std::int32_t suffix) {
  const attr_list_processed pattern = process_attribute(attributes);
  trace("Fusion pattern of " + n1->name + " and " + n2->name);
  const pn_types::ptr_t_node_class merged = new_node(n1->node_type);
  const std::string join = n1->name + "_" + n2->name;
  // With a pattern, just the name, the marking and the domain have a fallback. Other fields the
  // pattern does not give, such as a component or a guard, stay as new_node left them and are not
  // joined from the operands.
  if (pattern) {
    bool name_settled = false;
    bool marking_settled = false;
    bool domain_settled = false;
    bool r_given = false;
    bool t_given = false;
    std::int32_t distance = 0;
    std::int32_t angle = 0;
    for (attr_list_processed a = pattern; a; a = a->next) {
      const attribute_type k = a->attr_type;
      if (k == attribute_type::NAME_ATTR) {
        // The suffix keeps the names of a series of fusions apart: "m" becomes "m1", "m2" and so
        // on, and 0 adds nothing. A name given here is not checked against the net; a clash shows
        // when the caller merges.
        merged->name = a->attr_value_str + (suffix != 0 ? tessel_util::print_unbounded_integer(suffix) : "");
        name_settled = true;
      } else if (k == attribute_type::X_POS) {
        merged->x = a->attr_value_ar;
      } else if (k == attribute_type::Y_POS) {
        merged->y = a->attr_value_ar;
      } else if (k == attribute_type::R_POS) {
        // Distance and angle are set aside until the whole pattern is read, so that X_POS and
        // Y_POS may follow them in the statement and still serve as the origin.
        distance = a->attr_value_ar;
        r_given = true;
      } else if (k == attribute_type::T_POS) {
        angle = a->attr_value_ar;
        t_given = true;
      } else if (std::string* f = merged->node_type == t_node_enum::net ? nullptr : text_field(*merged, k)) {
        *f = a->attr_value_str;
        if (k == attribute_type::DOMAIN_ATTR) {
          // The pattern can restate the operands' common domain but not change it. Operands both
          // in "D" with a pattern asking for "E" are refused just as operands in "D" and "E" are.
          if (domain_of(*n1) != domain_of(*n2) || domain_of(*n2) != a->attr_value_str)
            throw fusion_not_same_domain(merged->name);
          domain_settled = true;
        } else if (k == attribute_type::MARKING_ATTR) {
          marking_settled = true;
        }
      } else {
        return invalid(*merged, k);
      }
    }
    // The default name is the join, then the join with a space and a counter until the net has no
    // such node: "p_q", "p_q 1", "p_q 2". The branch without a pattern puts no space before the
    // counter.
    if (!name_settled) {
      merged->name = join;
      for (std::int32_t counter = 1; pn_manip::node_exists(*merged, graph); ++counter)
        merged->name = join + " " + tessel_util::print_unbounded_integer(counter);
    }
    if (has_domain(*merged)) {
      // An empty domain sends both markings to add_unbounded_strings. Otherwise they are texts
      // joined by "/+/": "<a>" and "<b>" give "<a>/+/<b>". A marking from the pattern is kept as
      // given.
      if (!marking_settled)
        marking_of(*merged) = domain_of(*n1).empty()
                                  ? tessel_util::add_unbounded_strings(marking_of(*n1), marking_of(*n2))
                                  : merge_attributes(marking_of(*n1), marking_of(*n2), "/+/");
      // n1's domain is taken without comparing it to n2's. The merge step of the fusions counts on
      // this choice and presents the second node with the first one's domain.
      if (!domain_settled) domain_of(*merged) = domain_of(*n1);
    }
    // A distance without an angle, or an angle without a distance, moves nothing.
    if (r_given && t_given) {
      merged->x = tessel_util::polar_x(merged->x, distance, angle);
      merged->y = tessel_util::polar_y(merged->y, distance, angle);
    }
  } else {
    merged->name = join;
    for (std::int32_t counter = 1; pn_manip::node_exists(*merged, graph); ++counter)
      merged->name = join + tessel_util::print_unbounded_integer(counter);
    switch (merged->node_type) {
    case t_node_enum::place:
    case t_node_enum::queue:
      // Without a pattern nothing settles which domain wins, so operands that differ are refused
      // here, whereas a pattern silent about the domain lets n1's stand.
      if (domain_of(*n1) != domain_of(*n2)) throw fusion_not_same_domain(merged->name);
      domain_of(*merged) = domain_of(*n1);
      marking_of(*merged) = domain_of(*n1).empty()
                                ? tessel_util::add_unbounded_strings(marking_of(*n1), marking_of(*n2))
                                : merge_attributes(marking_of(*n1), marking_of(*n2), "/+/");
      if (merged->node_type == t_node_enum::place)
        merged->p_component() = merge_attributes(n1->p_component(), n2->p_component(), "_");
      break;
    case t_node_enum::transition:
    case t_node_enum::immediate:
      // Each text field is joined with its counterpart at the same index: guards "g1" and "g2"
      // give "g1_g2", and an empty field leaves the other operand's text alone.
      for (int i = 0; i < merged->field_count(); ++i) merged->field(i) = merge_attributes(n1->field(i), n2->field(i), "_");
      break;
    default: break;
    }
  }
  trace("Merged node " + node_to_string(*merged));
  return merged;
}

// ---- Node designations ---------------------------------------------------------------

pn_types::ptr_t_node_class process_node(node n, pn_types::ptr_t_node_class node_to_modify) {
  // Resolves a designation in one of three ways: a copy of a list element, a new record filled
  // from the attributes, or, when node_to_modify is given, that record updated in place. The net
  // itself is not written here; modify_through does that afterwards with the result.
  if (!n) throw range_failure("TESSEL_INTERPRET : missing node designation");
  if (n->v_node_type == nodes_type::LIST_ACCESS) {
    const std::int32_t position = eval_ar_expr(n->expr());
    const hash_variable v = lookup(n->var_name(), variable_type::VAR_LIST);
    const list_processed_component c = cell_at(v, position);
    // Null tells the caller that the position lies outside the list.
    if (!c) return nullptr;
    if (c->contents->node_type == t_node_enum::net)
      throw range_failure("TESSEL_INTERPRET : list element of kind net");
    // The caller gets its own copy, so changing it leaves the list alone. Its fields are those the
    // list holds, which may differ from the net's; the fusions call fill to read the net's.
    return new_node(*c->contents);
  }
  // The attributes are evaluated before the net is read or a name expression is run, so any effect
  // of their evaluation comes first and happens even if the node turns out to be absent.
  const attr_list_processed attributes = process_attribute(n->head_list_attribute());
  pn_types::ptr_t_node_class record = node_to_modify;
  std::string old_name;
  if (record) {
    // Starting from the net's record means that attributes the statement does not mention keep
    // their present values. If the node is absent, rdp_node_not_found passes through to the
    // caller.
    pn_manip::get_node_content(*record, graph);
    old_name = record->name;
  } else {
    record = new_node(n->node_type());
    record->name = n->node_type() == t_node_enum::net ? "net" : eval_string_expr(n->name());
  }
  const bool net = record->node_type == t_node_enum::net;
  bool r_given = false;
  bool t_given = false;
  std::int32_t distance = 0;
  std::int32_t angle = 0;
  for (attr_list_processed a = attributes; a; a = a->next) {
    const attribute_type k = a->attr_type;
    if (k == attribute_type::NAME_ATTR) {
      // The net's record keeps its name: a name attribute on it is skipped without a report,
      // whereas a position on it ends in the invalid-attribute report below.
      if (!net) record->name = a->attr_value_str;
    } else if (is_position(k) && !net) {
      if (k == attribute_type::X_POS) record->x = a->attr_value_ar;
      else if (k == attribute_type::Y_POS) record->y = a->attr_value_ar;
      else if (k == attribute_type::R_POS) distance = a->attr_value_ar, r_given = true;
      else angle = a->attr_value_ar, t_given = true;
    } else if (std::string* f = is_position(k) ? nullptr : text_field(*record, k)) {
      *f = a->attr_value_str;
    } else {
      // Leaving here keeps the list copies and the index untouched, but attributes earlier in the
      // chain are already written into the record. modify_through passes a copy for that reason to
      // be harmless to its own node.
      return invalid(*record, k);
    }
  }
  // The origin is the X and Y just given, or else the position the record had before the loop.
  if (!net && r_given && t_given) {
    record->x = tessel_util::polar_x(record->x, distance, angle);
    record->y = tessel_util::polar_y(record->y, distance, angle);
  }
  // Brings the list variables into line with the changed record, ahead of the net. Should the net
  // then refuse the new name, modify_through restores the cells and the index through rename_undo.
  if (node_to_modify && !net) {
    const std::string& new_name = record->name;
    if (old_name == new_name) {
      refresh_copies(tessel_list_hash::list_hash::get(old_name), old_name, *record);
    } else if (tessel_list_hash::list_hash::has(old_name)) {
      // The index is keyed by node name, so the chain of variables moves to the new name. The
      // cells still bear the old name at this point, which is why refresh_copies searches for
      // old_name. A later removal looks the node up under its new name and needs the entry there.
      const tessel_list_hash::hash_list chain = tessel_list_hash::list_hash::get(old_name);
      tessel_list_hash::list_hash::set(new_name, chain);
      refresh_copies(chain, old_name, *record);
      tessel_list_hash::list_hash::remove(old_name);
    }
  }
  return record;
}

// ---- Name patterns ---------------------------------------------------------------------

std::size_t statement_records_made() { return per_statement().made; }

// Ends the life of every chain returned by process_attribute and process_regexp_attribute, so no
// such pointer may be used afterwards. Nodes filled from them hold their own copies of the texts.
void drop_statement_records() {
  statement_records& r = per_statement();
  r.attributes.clear();
  r.patterns.clear();
  r.made = 0;
}

attr_list_rgxp_processed process_regexp_attribute(attr_list_rgxp_component component) {
  if (!component) return nullptr;
  if (component->v_attr_list_rgxp_component_type == attr_list_rgxp_component_type::RGXP_COMPONENT) {
    ++per_statement().made;
    v_attr_list_rgxp_processed& p = per_statement().patterns.emplace_back(component->attr_type());
    // Compiled once here and then applied to each candidate node by process_regexp.
    p.attr_value = tessel_regex::compile(component->attr_rgxp_value());
    return &p;
  }
  const attr_list_rgxp_processed first = process_regexp_attribute(component->left());
  const attr_list_rgxp_processed rest = process_regexp_attribute(component->right());
  if (!first) return rest;
  attr_list_rgxp_processed end = first;
  while (end->next) end = end->next;
  end->next = rest;
  return first;
}

// Collects the nodes of one kind whose name and attributes all match, leaving out those already in
// var; a null var leaves out none. The excluded nodes enter neither list_rgxp_size nor doublet, so
// they need no correction when an extension computes its new size.
list_processed_component process_regexp(regexp r, hash_variable var) {
  if (!r) throw range_failure("TESSEL_INTERPRET : missing name pattern");
  trace("process_regexp " + r->name_to_find);
  list_rgxp_size = 0;
  v_node_matcher matcher;
  matcher.name = tessel_regex::compile(r->name_to_find);
  matcher.list = process_regexp_attribute(r->head_list_attr_rgxp);
  // The matching nodes, as the net holds them, before they are copied.
  std::vector<v_list_processed_component> found;
  for (auto i = pn_manip::rdp_init_n_iter(r->node_type_to_find, graph); i.ptr; i = pn_manip::rdp_next_n_iter(i)) {
    const pn_types::ptr_t_node_class n = pn_manip::rdp_get_content_n_iter(i);
    if (!tessel_regex::matches(*matcher.name, n->name)) continue;
    bool match = true;
    // The net's node is chosen by its name alone.
    if (n->node_type != t_node_enum::net)
      for (attr_list_rgxp_processed a = matcher.list; a && match; a = a->next) {
        const std::string* f = pattern_field(*n, a->attr_type);
        if (!f) {
          invalid(*n, a->attr_type);
          return nullptr;
        }
        // The loop stops at the first pattern that does not match, so later attributes are not
        // examined for that node.
        match = tessel_regex::matches(*a->attr_value, *f);
      }
    if (!match || (var && node_is_in_list(*n, var))) continue;
    found.push_back({n, nullptr});
    ++list_rgxp_size;
  }
  // The links are set once the vector has its final size, since push_back may move the elements
  // and leave earlier addresses dangling.
  for (std::size_t k = 0; k + 1 < found.size(); ++k) found[k].next = &found[k + 1];
  trace("process_regexp found " + std::to_string(list_rgxp_size));
  // The copy clears the duplicate count; an extension still needs the
  // duplicates counted before this component.
  const std::int32_t kept = doublet;
  // Members of var were filtered out above, so the copy needs no variable to compare with.
  const list_processed_component result = copy_list(found.empty() ? nullptr : &found[0], nullptr);
  doublet = kept;
  return result;
}

// Prints or stays silent according to the mode but does not throw. Callers that must stop in
// failed mode throw tq_error themselves right after.
void node_not_found(const t_node_class& n, warning_mode m) {
  const std::string text = tessel_util::node_type_to_string(n) + " \"" + n.name + "\" not found";
  if (m == warning_mode::VERBOSE_MODE) current_display::put_msg("WARNING: " + text, false, false, true, "");
  else if (m == warning_mode::FAILED_MODE) tessel_util::show_failure("ERROR: " + text);
}

void node_not_found(const t_node_class& n1, const t_node_class& n2, warning_mode m) {
  const std::string text = tessel_util::node_type_to_string(n1) + " \"" + n1.name + "\" or " +
                           tessel_util::node_type_to_string(n2) + " \"" + n2.name + "\" not found";
  if (m == warning_mode::VERBOSE_MODE) current_display::put_msg("WARNING: " + text, false, false, true, "");
  else if (m == warning_mode::FAILED_MODE) tessel_util::show_failure("ERROR: " + text);
}

// ---- Lists ---------------------------------------------------------------------------

list_processed_component process_list(list_component l, hash_variable target) {
  // Builds new cells in the order of the designation and adds to the shared counters list_size and
  // doublet, which it does not reset; extension_with_list sets both to 0 before the call.
  if (!l) return nullptr;
  trace("process_list");
  switch (l->v_list_component_type) {
  case list_component_type::NODE_COMPONENT: {
    const pn_types::ptr_t_node_class n = process_node(l->node_to_processed(), nullptr);
    if (!n) throw range_failure("TESSEL_INTERPRET : list element outside its list");
    if (!pn_manip::node_exists(*n, graph)) {
      node_not_found(*n, mode);
      if (mode == warning_mode::FAILED_MODE) throw tq_error("node not found");
      // Outside failed mode an absent node just drops out of the result, uncounted, and the rest
      // of the designation is still processed.
      return nullptr;
    }
    // Counted even if it proves a duplicate, because doublet then takes it off again. Extending a
    // list of 3 with one node it holds and a pattern finding 2 new ones gives list_size 3 and
    // doublet 1, so 3 + 3 - 1 = 5.
    ++list_size;
    pn_manip::get_node_content(*n, graph);
    if (target && node_is_in_list(*n, target)) {
      ++doublet;
      return nullptr;
    }
    return new_cell(n);
  }
  case list_component_type::REGEXP_COMPONENT: {
    const list_processed_component c = process_regexp(l->rgxp_to_match(), target);
    list_size += list_rgxp_size;
    return c;
  }
  case list_component_type::COMPOSED: {
    // Left goes first to keep the order of the statement. Both halves are compared with the
    // target's present list, which does not change during the walk.
    const list_processed_component left = process_list(l->left(), target);
    const list_processed_component right = process_list(l->right(), target);
    if (!left) return right;
    last_of(left)->next = right;
    return left;
  }
  }
  throw range_failure("TESSEL_INTERPRET : list designation of no kind");
}

// Copies a chain, keeping the first cell of each name and setting list_size to the number kept: a,
// b, a gives a, b and 2. The chain passed in is left as it was.
list_processed_component clean_list(list_processed_component chain) {
  static std::unordered_set<std::string> seen;
  list_size = 0;
  list_processed_component head = nullptr;
  list_processed_component tail = nullptr;
  for (list_processed_component c = chain; c; c = c->next) {
    if (!seen.insert(c->contents->name).second) continue;
    const list_processed_component copy = new_cell(new_node(*c->contents));
    (tail ? tail->next : head) = copy;
    tail = copy;
    ++list_size;
  }
  // The set outlives the call, so it must be emptied or the next list would lose the names seen in
  // this one.
  seen.clear();
  return head;
}

list_processed_component copy_list(list_processed_component chain, hash_variable var) {
  // Clears the shared count, so a caller in the middle of counting must save it first, as
  // process_regexp does. For a chain a, b, c and a variable holding b, the result is a, c with
  // doublet at 1.
  doublet = 0;
  list_processed_component head = nullptr;
  list_processed_component tail = nullptr;
  for (list_processed_component c = chain; c; c = c->next) {
    const pn_types::ptr_t_node_class n = new_node(*c->contents);
    if (var && node_is_in_list(*n, var)) {
      ++doublet;
      continue;
    }
    const list_processed_component copy = new_cell(n);
    (tail ? tail->next : head) = copy;
    tail = copy;
  }
  return head;
}

// Compares names alone, so nodes of different kinds with the same name count as the same element.
// The variable must not be null.
bool node_is_in_list(const t_node_class& n, hash_variable var) {
  trace("node_is_in_list " + n.name);
  for (list_processed_component c = var->list_head(); c; c = c->next)
    if (c->contents->name == n.name) return true;
  return false;
}

// Records in the index that var holds the node. This does not touch the list itself; the caller
// links the cell and updates the size.
void add_var_to_node(const t_node_class& n, hash_variable var) {
  const tessel_list_hash::hash_list cell = tessel_list_hash::new_cell(var);
  tessel_list_hash::hash_list chain = tessel_list_hash::list_hash::get(n.name);
  if (!chain) {
    tessel_list_hash::list_hash::set(n.name, cell);
    return;
  }
  while (chain->next) chain = chain->next;
  chain->next = cell;
}

void add_var_components_to_nodes(hash_variable var) {
  for (list_processed_component c = var->list_head(); c; c = c->next) add_var_to_node(*c->contents, var);
}

// Removes the link from both sides, the variable's list and the node's index chain, so that the
// two agree. Each half does nothing if it finds no match.
void delete_node_from_var(const t_node_class& n, hash_variable var) {
  trace("delete_node_from_var " + n.name + " " + var->name);
  list_processed_component previous = nullptr;
  for (list_processed_component c = var->list_head(); c; previous = c, c = c->next)
    if (c->contents->name == n.name) {
      (previous ? previous->next : var->list_head()) = c->next;
      // Lowered just when a cell was unlinked, and not below zero.
      if (var->list_size() > 0) --var->list_size();
      break;
    }
  tessel_list_hash::hash_list before = nullptr;
  for (tessel_list_hash::hash_list h = tessel_list_hash::list_hash::get(n.name); h; before = h, h = h->next)
    if (h->list == var) {
      // Without a predecessor the chain's head changes, so the index must be given the new one,
      // null when var was the last variable.
      if (before) before->next = h->next;
      else tessel_list_hash::list_hash::set(n.name, h->next);
      break;
    }
}

// Takes the node out of the list variables but not out of the net; remove_everywhere does both.
void delete_node_from_all_var(const t_node_class& n) {
  // Unlinked cells keep their links: the chain taken here is walked whole.
  for (tessel_list_hash::hash_list h = tessel_list_hash::list_hash::get(n.name); h; h = h->next)
    delete_node_from_var(n, h->list);
  tessel_list_hash::list_hash::remove(n.name);
}

// Removes the element at a position, counted from 0, and with it the node of that name from the
// other variables that hold it. Returns false, with nothing removed, when the position is outside
// the list.
bool delete_node_from_list(node n, t_node_class* removed) {
  if (!n) throw range_failure("TESSEL_INTERPRET : missing node designation");
  const std::int32_t position = eval_ar_expr(n->expr());
  const hash_variable var = lookup(n->var_name(), variable_type::VAR_LIST);
  trace("delete_node_from_list " + var->name);
  if (position < 0 || position >= var->list_size()) return false;
  list_processed_component previous = nullptr;
  list_processed_component c = var->list_head();
  for (std::int32_t i = 0; c && i < position; ++i) previous = c, c = c->next;
  if (!c) throw range_failure("TESSEL_INTERPRET : list shorter than its size");
  // A copy by value, so that the name used below and the record given to the caller do not depend
  // on the cell being unlinked.
  const t_node_class element = *c->contents;
  if (tessel_list_hash::list_hash::has(element.name)) {
    // var is skipped because its own cell is unlinked by position below. Removing it here by name
    // could take the cell that previous or c points to, and would lower the size twice.
    for (tessel_list_hash::hash_list h = tessel_list_hash::list_hash::get(element.name); h; h = h->next)
      if (h->list != var) delete_node_from_var(element, h->list);
    tessel_list_hash::list_hash::remove(element.name);
  }
  (previous ? previous->next : var->list_head()) = c->next;
  if (var->list_size() > 0) --var->list_size();
  // The caller may pass null when it does not need the removed record.
  if (removed) *removed = element;
  return true;
}

} // namespace tessel_interpret
