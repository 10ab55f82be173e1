// Node merging and the fusions of designated places, transitions, queues
// and immediate transitions.
//
// A fusion checks every designated object and asks every question before
// it changes the net; then it creates the result node and merges the
// designated nodes' arcs into it, one node at a time.
//
// Texts that cannot be added are combined as "first/+/second". Since "/"
// also separates the lines of a multi-line attribute, a combined text keeps
// its lines beside it: the first text's lines, a line "+", the second's
// (a text's lines: those it was loaded from while they still join to it,
// else its cut at each "/"). Dialogs offer those lines, and the write-back
// writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/MANIP/RDP_MANIP/pn_manip.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace pn_manip {

using internal::trace;
using pn_types::t_node_class;
using pn_types::t_node_enum;
using chv_list = glst_chaine_variables::internal_glst_chv;
using line_vec = std::vector<std::string>;

namespace {

// A decimal numeral with optional surrounding blanks and sign, within the
// signed 32-bit range.
std::optional<std::int64_t> read_int(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  // Either sign is consumed by the increment; only a minus sets the flag.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  std::int64_t v = 0;
  std::size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
    v = v * 10 + (s[i] - '0');
    // The bound is one above the largest signed 32-bit value so that "-2147483648" can still be
    // read. Testing after each digit also keeps v from overflowing, however long the numeral is.
    if (v > 2147483648LL) return std::nullopt;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  // Refuses an empty text, a lone sign, and anything left after the trailing blanks, such as "12a"
  // or "1 2".
  if (digits == 0 || i != s.size()) return std::nullopt;
  if (neg) v = -v;
  // An unsigned "2147483648" gets through the digit loop and is refused here.
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}

// Declared ahead because marking_rule reports through it before its definition.
[[noreturn]] void problem(const char* message);

// The sum of two numerals, when both are numerals (64 bits: no sum of two
// 32-bit numbers overflows it).
std::optional<std::int64_t> wide_sum_of(const std::string& a, const std::string& b) {
  const auto x = read_int(a), y = read_int(b);
  if (!x || !y) return std::nullopt;
  return std::int64_t{*x} + *y;
}

// The image of the sum of two numerals, when both are numerals and the sum
// fits in 32 bits.
std::optional<std::string> sum_of(const std::string& a, const std::string& b) {
  // An empty result stands for two cases, a text that is no numeral and a sum out of range.
  // Callers that must refuse the second call wide_sum_of first.
  const auto s = wide_sum_of(a, b);
  if (!s || *s < INT32_MIN || *s > INT32_MAX) return std::nullopt;
  return internal::image(static_cast<std::int32_t>(*s));
}

line_vec to_vec(const chv_list::liste& l) {
  line_vec v;
  for (const auto* n = l.premier.get(); n; n = n->suivant.get()) v.push_back(vt_strings::to_string(n->obj));
  return v;
}

chv_list::liste to_list(const line_vec& v) {
  chv_list::liste l;
  for (const std::string& s : v) l = chv_list::ajouter_queue(vt_strings::to_vstring(s), l);
  return l;
}

// The lines "a" and "b" give "a/b"; no lines give an empty text.
std::string joined(const line_vec& v) {
  std::string s;
  for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "/" : "") + v[i];
  return s;
}

// A text and the lines it is written as.
struct combined {
  // The value stored in the node or arc. The lines must join back to it, so whatever changes one
  // has to change the other.
  std::string text;
  line_vec lines;
};

combined text_of(const rdp_graphe& g, vt_object_identifier id, const char* attr, const std::string& text) {
  return {text, to_vec(lines_of(g, id, attr, text))};
}

// Text and lines grow in step: "a/b" with "c" gives the text "a/b/+/c" and the lines "a", "b",
// "+", "c".
void concat(combined& c, const combined& w) {
  c.text += "/+/" + w.text;
  c.lines.push_back("+");
  c.lines.insert(c.lines.end(), w.lines.begin(), w.lines.end());
}

// The text rule: an empty second text changes nothing, an empty first one
// takes the second, else both joined.
void text_rule(combined& c, const combined& w) {
  if (w.text.empty()) return;
  if (c.text.empty()) {
    // The lines come over with the text, so the pair stays consistent.
    c = w;
    return;
  }
  concat(c, w);
}

// Markings: their sum when both places are ordinary and both are numerals,
// else the text rule.
void marking_rule(combined& c, const combined& w, bool ordinary) {
  if (ordinary) {
    // A sum past an integer is refused before anything changes: the joined
    // texts would offer a marking no place holds.
    if (const auto s = wide_sum_of(c.text, w.text); s && (*s < INT32_MIN || *s > INT32_MAX)) {
      const std::string text = "The sum of " + c.text + " and " + w.text + " does not fit in an integer";
      problem(text.c_str());
    }
  }
  // For ordinary places "2" and "3" become the single line "5". An empty marking is no numeral, so
  // "" with "4" falls through to the text rule and gives "4"; "2" with "x" gives "2/+/x".
  if (ordinary)
    if (const auto s = sum_of(c.text, w.text)) {
      c = {*s, {*s}};
      return;
    }
  text_rule(c, w);
}

void keep_lines(rdp_graphe& g, vt_object_identifier id, const char* attr, const line_vec& lines) {
  // Lines are held per object and attribute, and a new entry replaces the previous one. A net
  // without a line store keeps none.
  if (g.loaded) g.loaded->lines[{id, attr}] = lines;
}

// A multi-line confirmation dialog; a cancel ends the run quietly.
combined ask_text(const char* msg, const char* title, const combined& c) {
  current_display::lines answer;
  if (!current_display::get_a_text(msg, answer, to_list(c.lines), title)) throw escape_now();
  line_vec v = to_vec(answer);
  // The text is rebuilt from the edited lines, so both describe what the user confirmed.
  return {joined(v), v};
}

// The default is offered both as the initial answer and as the default argument; a cancel leaves
// through escape_now, as in ask_text.
std::string ask_line(const char* msg, const char* title, const std::string& def) {
  vt_strings::vstring answer = vt_strings::to_vstring(def);
  if (!current_display::get_a_line(msg, answer, def, title)) throw escape_now();
  return vt_strings::to_string(answer);
}

// What differs between the four fusions, gathered in one row per kind, so that fuse holds the
// common sequence. The rows below are filled by position: a field added or moved here must be
// added or moved in all of them.
struct fusion_texts {
  t_node_enum kind;
  const char* start;
  const char* too_few;
  const char* checked;
  const char* cls;
  const char* wrong_class;
  // Adds a trace before the wrong-class error, but only for objects after the first designated
  // one.
  bool trace_wrong_later;
  const char* first_node;
  // Null for the kinds without a domain; fuse reads it only for places and queues.
  const char* domain_error;
  const char* name_msg;
  const char* name_title;
  const char* inserted;
};

const fusion_texts place_texts{t_node_enum::place,
                               "merge_place",
                               "not enough objects selected",
                               "PN on a des places a fusionner",
                               "place",
                               "selected objects should be places",
                               false,
                               "PN premier noeud place : test deuxieme",
                               "places to merge have to have same domain",
                               "Please type name of resultant place",
                               "PlaceName",
                               "9999999"};
const fusion_texts trans_texts{t_node_enum::transition,
                               "merge_trans",
                               "not enougth objects selected",
                               "PN on a des trans a fusionner",
                               "transition",
                               "selected objects should be transitions",
                               false,
                               "PN premier noeud transition : test deuxieme",
                               nullptr,
                               "Please type name of resultant transition",
                               "TransName",
                               "1111100000000"};
const fusion_texts queue_texts{t_node_enum::queue,
                               "merge_queue",
                               "not enougth objects selected",
                               "PN on a des queues a fusionner",
                               "queue",
                               "selected objects should be queues",
                               true,
                               "PN premier noeud queue : test deuxieme",
                               "queues to merge have to have same domain",
                               "Please type name of resultant queue",
                               "QueueName",
                               "11111222222"};
// This kind has no case of its own in fuse: it is handled by the default branches, which also
// combine priority and weight.
const fusion_texts imm_texts{t_node_enum::immediate,
                             "merge_imm",
                             "not enougth objects selected",
                             "PN on a des imm a fusionner",
                             "immediate transition",
                             "selected objects should be immediate transitions",
                             true,
                             "PN premier noeud immediate : test deuxieme",
                             nullptr,
                             "Please type name of resultant immediate transition",
                             "ImmTransName",
                             "1111100000011111"};

// Shows the message, then throws. It never returns, so callers use it as a guard and go on without
// an else branch.
[[noreturn]] void problem(const char* message) {
  current_display::put_error(message, true, false);
  throw vt_api_environment_communication::vt_processed_with_problem();
}

// Designated objects are numbered from 1, while the vector of identifiers in fuse starts at 0.
vt_object_identifier designated(std::int32_t k) {
  low_level_model_management::vexa_obj_id id = -1;
  contexte_global::get_a_designated_object(k, id);
  return id;
}

// Whether the designated object is of the class; one the net does not hold
// is refused, named.
bool designated_of_class(const low_level_model_management::page_description& page, vt_object_identifier id,
                         std::string_view cls) {
  try {
    return check_object_type(page, id, cls);
  } catch (const low_level_model_management::model_management_error&) {
    const std::string text = "The designated object " + std::to_string(id) + " is not in the net";
    problem(text.c_str());
  }
}

// Whether a net node other than the designated ones bears the name.
bool name_taken(const std::string& name, const std::vector<vt_object_identifier>& ids, const rdp_graphe& g) {
  // Goes through the node kinds numbered 0 to 4, so the name must be free across kinds and not
  // only among nodes of the kind being fused.
  for (int k = 0; k <= 4; ++k)
    for (auto n = rdp_instance::init_n_iter(static_cast<t_node_enum>(k), g.gr_internal); n.ptr;
         n = rdp_instance::next_n_iter(n)) {
      const vt_object_identifier key = rdp_instance::get_id_n_iter(n);
      bool ours = false;
      // A designated node does not count as a holder of the name: it leaves the graph in the
      // merge, so the result may take over its name.
      for (vt_object_identifier d : ids) ours = ours || d == key;
      if (!ours && rdp_instance::get_content_n_iter(n)->name == name) return true;
    }
  return false;
}

// The name of the result: an empty answer asks again; a name another node
// already bears asks for another one, with the typed name as default.
std::string ask_name(const fusion_texts& t, const std::vector<vt_object_identifier>& ids, const rdp_graphe& g) {
  const char* msg = t.name_msg;
  std::string def;
  for (;;) {
    vt_strings::vstring answer;
    if (!current_display::get_a_line(msg, answer, def, t.name_title)) throw escape_now();
    const std::string name = vt_strings::to_string(answer);
    // An empty answer changes neither message nor default, so the same question comes back.
    if (name.empty()) continue;
    if (!name_taken(name, ids, g)) return name;
    // From the first clash on, the retry message stays in use and the last refused name is offered
    // as default.
    msg = internal::name_retry_message(t.kind);
    def = name;
  }
}

// The wording is seen from the merged node: an arc that leaves it goes "to" the other node, one
// that enters it comes "from" that node.
std::string valuations_too_large(const std::string& a, const std::string& b, bool leaves, const std::string& other) {
  return "The sum of the valuations " + a + " and " + b + " of the arcs " + (leaves ? "to " : "from ") + other +
         " does not fit in an integer";
}

// The arcs of the designated nodes that the fusion joins (those to, or
// from, one same node) have their valuations summed as the merge will,
// node after node: a sum of two numerals past an integer is refused,
// naming the arcs, before anything changes, since the joined texts would
// give an arc a valuation no reader of the model takes.
void check_joined_valuations(const std::vector<vt_object_identifier>& ids, const rdp_graphe& g) {
  // One entry for each far node and direction, holding the valuation as combined so far. It
  // mirrors the single arc that merge_nodes will leave there.
  struct joined_arcs {
    vt_object_identifier other;
    bool leaves;
    std::string valuation;
  };
  std::vector<joined_arcs> seen;
  for (vt_object_identifier d : ids) {
    for (auto i = rdp_instance::init_a_iter(d, g.gr_internal); i.ptr; i = rdp_instance::next_a_iter(i)) {
      const bool leaves = rdp_instance::get_from_a_iter(i) == d;
      const vt_object_identifier other = leaves ? rdp_instance::get_to_a_iter(i) : rdp_instance::get_from_a_iter(i);
      const std::string& v = rdp_instance::get_content_a_iter(i)->val.valuation;
      joined_arcs* j = nullptr;
      // If nodes 3 and 4 have arcs to 9 valued "2" and "3", the first adds the entry {9, leaves,
      // "2"} and the second turns its valuation into "5". An arc from 9 to 3 gets a separate
      // entry, because the direction differs.
      for (joined_arcs& k : seen)
        if (k.other == other && k.leaves == leaves) j = &k;
      if (!j) {
        seen.push_back({other, leaves, v});
        continue;
      }
      if (const auto sum = wide_sum_of(j->valuation, v)) {
        if (*sum < INT32_MIN || *sum > INT32_MAX) {
          problem(valuations_too_large(j->valuation, v, leaves, rdp_instance::retrieve_node(other, g.gr_internal).name)
                      .c_str());
        }
        // The running sum is stored back, so a third arc is tested against the total and not
        // against the first valuation alone.
        j->valuation = internal::image(static_cast<std::int32_t>(*sum));
      } else {
        // Once a text such as "2/+/x" is stored it is no longer a numeral, so later valuations are
        // appended to it, just as in merge_nodes.
        j->valuation += "/+/" + v;
      }
    }
  }
}

// What one fusion combines, pass by pass, and confirms.
struct fusion_state {
  // Begins as a copy of the first designated node, collects the midpoint position and the
  // confirmed texts, and ends as the result node.
  t_node_class p1;
  combined marking;  // places and queues
  combined guard;    // transitions and immediate transitions
  combined priority; // immediate transitions
  combined weight;   // immediate transitions
};

// Runs in three phases: check and combine the designated nodes in memory, ask the user to confirm
// texts and name, then change the net. An error or a cancel in the first two phases leaves the net
// unchanged, so a new check or question belongs before the table insertion.
void fuse(rdp_graphe& g, const fusion_texts& t) {
  trace(t.start);
  if (!contexte_global::is_there_designated_objects() || contexte_global::get_number_of_designated_objects() < 2) {
    trace("PN pas assez d'objets selectionnes");
    problem(t.too_few);
  }
  trace(t.checked);
  const std::int32_t n = contexte_global::get_number_of_designated_objects();
  std::vector<vt_object_identifier> ids;
  // The first object is handled apart from the loop because it seeds the state the others are
  // combined into.
  ids.push_back(designated(1));
  if (!designated_of_class(pn_root_page, ids[0], t.cls)) problem(t.wrong_class);
  const bool places = t.kind == t_node_enum::place, queues = t.kind == t_node_enum::queue;
  fusion_state s{rdp_instance::retrieve_node(ids[0], g.gr_internal), {}, {}, {}, {}};
  t_node_class& p1 = s.p1;
  switch (t.kind) {
  case t_node_enum::place: s.marking = text_of(g, ids[0], "marking", p1.p_marking()); break;
  case t_node_enum::queue: s.marking = text_of(g, ids[0], "marking", p1.q_marking()); break;
  case t_node_enum::transition: s.guard = text_of(g, ids[0], "guard", p1.t_guard()); break;
  default:
    s.guard = text_of(g, ids[0], "guard", p1.i_guard());
    // Priority and weight are one-line attributes, so each is its own only line.
    s.priority = {p1.i_priority(), {p1.i_priority()}};
    s.weight = {p1.i_weight(), {p1.i_weight()}};
    break;
  }
  trace(t.first_node);
  for (std::int32_t i = 2; i <= n; ++i) {
    const vt_object_identifier id = designated(i);
    ids.push_back(id);
    if (!designated_of_class(pn_root_page, id, t.cls)) {
      if (t.trace_wrong_later) trace("PN envoi d'un message d'erreur");
      problem(t.wrong_class);
    }
    trace("PN avant retrieve");
    const t_node_class p2 = rdp_instance::retrieve_node(id, g.gr_internal);
    trace("PN apres retrieve");
    if (places || queues) {
      const std::string& d1 = places ? p1.p_domain() : p1.q_domain();
      const std::string& d2 = places ? p2.p_domain() : p2.q_domain();
      // Every later node is compared with the first one, whose domain does not change in the loop,
      // so passing here means that all of them share it.
      if (d1 != d2) {
        trace("PN envoi d'un message d'erreur (sur domain)");
        problem(t.domain_error);
      }
    }
    trace("PN avant  .X et .Y");
    // A running midpoint, not the mean of all the positions: x values 0, 10 and 20 give 5, then
    // 12. The later a node was designated, the more it weighs. Adding in 64 bits keeps two large
    // coordinates from overflowing.
    p1.x = static_cast<std::int32_t>((static_cast<std::int64_t>(p1.x) + p2.x) / 2);
    p1.y = static_cast<std::int32_t>((static_cast<std::int64_t>(p1.y) + p2.y) / 2);
    trace("PN apres .X et .Y");
    switch (t.kind) {
    case t_node_enum::place:
      // Both domains must be "null" for the markings to be added as numbers; with another domain
      // they are combined as texts.
      marking_rule(s.marking, text_of(g, id, "marking", p2.p_marking()),
                   p1.p_domain() == "null" && p2.p_domain() == "null");
      break;
    case t_node_enum::queue:
      marking_rule(s.marking, text_of(g, id, "marking", p2.q_marking()),
                   p1.q_domain() == "null" && p2.q_domain() == "null");
      break;
    case t_node_enum::transition:
      if (p2.t_guard() != "true") concat(s.guard, text_of(g, id, "guard", p2.t_guard()));
      trace("PN avant reboucle");
      break;
    default:
      if (p2.i_guard() != "true" && s.guard.text != "true") concat(s.guard, text_of(g, id, "guard", p2.i_guard()));
      // The combined priority and weight are texts, never sums: "1" and "2" give "1/+/2", which
      // the user can replace in the dialog further on.
      text_rule(s.priority, {p2.i_priority(), {p2.i_priority()}});
      text_rule(s.weight, {p2.i_weight(), {p2.i_weight()}});
      trace("PN avant reboucle");
      break;
    }
  }
  // Placed ahead of the dialogs, so the user is not asked to confirm texts for a fusion that would
  // then be refused.
  check_joined_valuations(ids, g);
  if (places || queues) {
    trace("PN on a verifie que toutes les places avaient le meme domain" +
          (places ? p1.p_domain() : p1.q_domain()) + "marking :##" + s.marking.text + "##");
    // An empty marking has nothing to confirm, so no dialog opens. Otherwise the answer replaces
    // the text as well as the lines stored for the result.
    if (!s.marking.text.empty())
      s.marking = ask_text("Please check the initial marking", places ? "PlaceMarking" : "QueueMarking", s.marking);
    (places ? p1.p_marking() : p1.q_marking()) = s.marking.text;
  } else if (t.kind == t_node_enum::transition) {
    // The guard "true" is taken without a question; the same test serves immediate transitions
    // below.
    if (s.guard.text != "true") s.guard = ask_text("Please check the initial guard", "TransGuard", s.guard);
    p1.t_guard() = s.guard.text;
  } else {
    if (s.guard.text != "true") s.guard = ask_text("Please check the initial guard", "ImmGuard", s.guard);
    p1.i_guard() = s.guard.text;
    if (!s.priority.text.empty())
      s.priority.text = ask_line("Please check the initial priority", "ImmPriority", s.priority.text);
    p1.i_priority() = s.priority.text;
    if (!s.weight.text.empty())
      s.weight.text = ask_line("Please check the initial weight", "ImmWeight", s.weight.text);
    p1.i_weight() = s.weight.text;
  }
  // The last question. Past this point there is no dialog to cancel, and the net begins to change.
  p1.name = ask_name(t, ids, g);
  const vt_object_identifier nres = vt_api_user_interface::vt_get_new_obj_ident(pn_session);
  // The entry must exist before the merges: merge_nodes gets p1 with already_create set and finds
  // the identifier of the result through this table.
  rdp_assoc_insert(p1, nres, g, false, true);
  // The lines are stored under the identifier of the result, so the confirmed line breaks survive
  // even where a line itself contains "/".
  if (places || queues) keep_lines(g, nres, "marking", s.marking.lines);
  else keep_lines(g, nres, "guard", s.guard.lines);
  trace(t.inserted);
  rdp_instance::insert_node(p1, nres, g.gr_internal);
  // The first call connects the result: it copies over the arcs of the first node, then folds in
  // those of the second.
  merge_nodes(ids[0], ids[1], p1, g, true, false, true);
  // The result now stands in as first node and is already connected, so each further call only
  // folds in one more designated node.
  for (std::size_t i = 2; i < ids.size(); ++i) merge_nodes(nres, ids[i], p1, g, true, true, true);
}

// An arc held by value with its two ends, so that it remains usable after the node it came from is
// removed.
struct arc_at {
  vt_object_identifier from;
  vt_object_identifier to;
  t_arc_real_class arc;
};

// A snapshot of the arcs at a node. The merge inserts arcs while it goes through them, so it must
// not walk the live chain.
std::vector<arc_at> arcs_of(vt_object_identifier n, const rdp_graphe& g) {
  std::vector<arc_at> v;
  for (auto i = rdp_instance::init_a_iter(n, g.gr_internal); i.ptr; i = rdp_instance::next_a_iter(i))
    v.push_back({rdp_instance::get_from_a_iter(i), rdp_instance::get_to_a_iter(i), *rdp_instance::get_content_a_iter(i)});
  return v;
}

// The copy keeps its identifier and with it the lines stored under that identifier; only the flags
// change, to not original and modified.
t_arc_real_class copy_of(const t_arc_real_class& a) {
  t_arc_real_class c = a;
  c.original = false;
  c.modify = true;
  return c;
}

// Replaces the end that was the old node and leaves the other one alone. With old node 3 and
// result 20, an arc 3 to 9 becomes 20 to 9, and 9 to 3 becomes 9 to 20.
void insert_copy(const arc_at& a, vt_object_identifier old_end, vt_object_identifier nres, rdp_graphe& g) {
  const vt_object_identifier from = a.from == old_end ? nres : a.from;
  const vt_object_identifier to = a.from == old_end ? a.to : nres;
  rdp_instance::insert_arc(from, to, a_get_unbounded(from, to), copy_of(a.arc), g.gr_internal);
}

} // namespace

// Works in two steps: the arcs of id1 are copied to the result as they are, then those of id2 are
// copied or combined with a matching arc. The two flags skip the creation and the first step.
// Neither source node is taken out of the name table here.
void merge_nodes(vt_object_identifier id1, vt_object_identifier id2, t_node_class& node_c, rdp_graphe& g,
                 bool already_create, bool already_connect, bool from_parvis) {
  vt_object_identifier nres = -1;
  if (!already_create) {
    if (node_exists(node_c, g)) throw rdp_node_exist(node_c.name);
    nres = vt_api_user_interface::vt_get_new_obj_ident(pn_session);
    rdp_assoc_insert(node_c, nres, g, false, true);
    trace("888888");
    rdp_instance::insert_node(node_c, nres, g.gr_internal);
  } else {
    // With already_create the result must be in the name table beforehand, since its identifier is
    // looked up from there.
    nres = rdp_assoc_get_vt(node_c, g);
  }
  if (!already_connect) {
    // The result has no arcs of its own to match yet, so they are copied without searching for a
    // partner. The old node goes only after its arcs are copied.
    for (const arc_at& a : arcs_of(id1, g)) insert_copy(a, id1, nres, g);
    rdp_instance::remove_node(id1, g.gr_internal);
    // With from_parvis the removal is recorded here. The overload taking nodes passes false and
    // records it itself, for original nodes only.
    if (from_parvis) lst_remove_add(id1, g);
  }
  for (const arc_at& f : arcs_of(id2, g)) {
    const bool leaves = f.from == id2;
    rdp_instance::a_iter partner{};
    // Looks for an arc of the result with the same direction and the same far end. The chain is
    // read again for each arc, so those inserted in earlier turns are seen too.
    for (auto i = rdp_instance::init_a_iter(nres, g.gr_internal); i.ptr; i = rdp_instance::next_a_iter(i)) {
      const bool same = leaves ? rdp_instance::get_from_a_iter(i) == nres && rdp_instance::get_to_a_iter(i) == f.to
                               : rdp_instance::get_to_a_iter(i) == nres && rdp_instance::get_from_a_iter(i) == f.from;
      if (same) {
        partner = i;
        break;
      }
    }
    if (!partner.ptr) {
      insert_copy(f, id2, nres, g);
      continue;
    }
    // A reference into the graph: changes to the valuation take effect in place, with no storing
    // back.
    t_arc_real_class& p = *rdp_instance::get_content_a_iter(partner);
    // An inhibitor and a normal arc have no common valuation, so the pair is refused and not
    // combined.
    if (p.val.is_inhibitor != f.arc.val.is_inhibitor)
      problem("There seems to be an inconsistency in connecting arcs: normal and inhibitors");
    // In a fusion, check_joined_valuations has already refused such a sum with a dialog. A program
    // that merges nodes directly gets this exception instead.
    if (const auto w = wide_sum_of(p.val.valuation, f.arc.val.valuation); w && (*w < INT32_MIN || *w > INT32_MAX))
      throw rdp_sum_too_large(valuations_too_large(p.val.valuation, f.arc.val.valuation, leaves,
                                                   rdp_instance::retrieve_node(leaves ? f.to : f.from, g.gr_internal).name));
    if (const auto s = sum_of(p.val.valuation, f.arc.val.valuation)) {
      trace("PN pas de CONSTRAINT_ERROR : " + *s);
      p.val.valuation = *s;
      // The stored lines are replaced along with the valuation; otherwise the old lines would
      // remain under this arc beside the new sum.
      keep_lines(g, p.vexa_id, "valuation", {*s});
    } else {
      trace("PN dans le CONSTRAINT_ERROR");
      // Each side brings the lines stored under its own arc identifier, and the result goes under
      // that of the arc that stays.
      combined c = text_of(g, p.vexa_id, "valuation", p.val.valuation);
      concat(c, text_of(g, f.arc.vexa_id, "valuation", f.arc.val.valuation));
      p.val.valuation = c.text;
      keep_lines(g, p.vexa_id, "valuation", c.lines);
    }
  }
  // Removed last, when each of its arcs has been copied or combined.
  rdp_instance::remove_node(id2, g.gr_internal);
  if (from_parvis) lst_remove_add(id2, g);
}

// The form that takes nodes instead of identifiers. It checks kinds and domains, completes the
// position, lets the other overload do the merge, then clears the two source nodes from the table.
void merge_nodes(const t_node_class& node_a, const t_node_class& node_b, t_node_class& node_c, rdp_graphe& g,
                 bool already_create, bool already_connect) {
  // Both identifiers are looked up first, since the merge and the clean-up after it need them.
  const vt_object_identifier id1 = rdp_assoc_get_vt(node_a, g);
  const vt_object_identifier id2 = rdp_assoc_get_vt(node_b, g);
  const t_node_enum k = node_a.node_type;
  if (k == t_node_enum::net || node_b.node_type == t_node_enum::net || node_c.node_type == t_node_enum::net ||
      node_b.node_type != k || node_c.node_type != k)
    throw rdp_type_not_concordant(node_c.name);
  if (k == t_node_enum::place &&
      (node_a.p_domain() != node_b.p_domain() || node_c.p_domain() != node_a.p_domain()))
    throw rdp_type_not_concordant(node_c.name);
  if (k == t_node_enum::queue &&
      (node_a.q_domain() != node_b.q_domain() || node_c.q_domain() != node_a.q_domain()))
    throw rdp_type_not_concordant(node_c.name);
  // A zero coordinate counts as not given and is replaced by the midpoint, each axis on its own:
  // sources at x 10 and 20 give 15. The caller sees the change, as node_c is passed by reference.
  if (node_c.x == 0) node_c.x = static_cast<std::int32_t>((static_cast<std::int64_t>(node_a.x) + node_b.x) / 2);
  if (node_c.y == 0) node_c.y = static_cast<std::int32_t>((static_cast<std::int64_t>(node_a.y) + node_b.y) / 2);
  merge_nodes(id1, id2, node_c, g, already_create, already_connect, false);
  // Whether a node is original is asked while its entry is still in the table; the entries are
  // removed only afterwards.
  if (is_node_orig(node_a, g)) lst_remove_add(id1, g);
  if (is_node_orig(node_b, g)) lst_remove_add(id2, g);
  rdp_assoc_remove(node_a, id1, g);
  rdp_assoc_remove(node_b, id2, g);
}

// The four entry points differ only in the row of texts they pass; the kind in that row selects
// the branches in fuse.
void merge_places(rdp_graphe& g) { fuse(g, place_texts); }
void merge_trans(rdp_graphe& g) { fuse(g, trans_texts); }
void merge_queue(rdp_graphe& g) { fuse(g, queue_texts); }
void merge_imm(rdp_graphe& g) { fuse(g, imm_texts); }

} // namespace pn_manip
