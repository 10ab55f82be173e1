// The menu cache file of a question tree and the tree's session context.
//
// Cache file: one value a line. A node record is its kind, name, internal
// name, parameter, enabled flag, "CONDITION", the precondition's nodes in
// preorder (kind, then the operator, variable name or constant),
// "END_CONDITION", the behaviour, six flags (set item, text, object,
// objects, historic, stop), output formalism, executable, communication
// mode and protocol safety; a container's sons follow, then "END_SUBTREE".
// The file ends with one more "END_SUBTREE". Texts are written as they
// are.

#include <optional>
#include <string>
#include <vector>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question_internal.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace gest_arbre_question {

namespace {

using namespace internal;
using node = internal_tree::node;
using qtree_services::an_operator;
using qtree_services::internal_cstree;
using qtree_services::internal_lst_sv;
using qtree_services::type_node;
namespace reader = utilitaires_pour_fichiers_texte;

void internal_trace(const std::string& t) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, t);
}

// For faults in the file's structure; a word that is no known literal raises range_failure from
// literal() instead. As this never returns, the switch in condition() needs no break after a call
// to it.
[[noreturn]] void misformed(const std::string& t) {
  internal_trace(t);
  throw types_predefinis::panique_a_bord(t);
}

// Writer and reader both ask this whether sons and a closing END_SUBTREE follow a record. A change
// here alters the file format on both sides, and cache files written earlier may no longer parse.
bool is_container(node_type t) {
  return t == node_type::ROOT || t == node_type::SMENU_ENTRY || t == node_type::LST_CHECK_MARKS;
}

// The file stores no son counts, so condition() relies on this number to know where a subtree
// ends. The default of 0 covers the two constants, which stand alone. An operator added to the
// enumeration without a case here would be read back without its operands.
std::int32_t arity(an_operator op) {
  switch (op) {
  case an_operator::CMP_EQ:
  case an_operator::CMP_NEQ:
  case an_operator::OPR_AND:
  case an_operator::OPR_OR: return 2;
  case an_operator::OPR_NOT:
  case an_operator::OPR_LAUNCHED_OK:
  case an_operator::OPR_LAUNCHED_PB:
  case an_operator::OPR_NOT_LAUNCHED: return 1;
  default: return 0;
  }
}

// ---- writing ---------------------------------------------------------------------

void put(std::string& out, const std::string& line) { out.append(line).push_back('\n'); }

// Fields go out in the exact order in which cache_reader::record() takes them back. Lines carry no
// field names, so adding, dropping or moving one must be done in both methods at once.
void write_record(const node& n, std::string& out) {
  const qtree_node& q = n.pt_contenu;
  put(out, image(q.node_typ));
  put(out, text(q.node_nam));
  put(out, text(q.internal_name));
  put(out, text(q.parameter));
  put(out, images::boolean(q.initially_enable));
  put(out, "CONDITION");
  // Preorder puts an operator ahead of its operands, which is what lets the reader rebuild the
  // tree in one pass. A comparison of variable V with constant 1 gives six lines: operator kind,
  // comparison, variable kind, V, constant kind, 1.
  internal_cstree::pre_order_walk(
      q.s_precond, [&](qtree_services::node_service_condition& c, std::int32_t, std::int32_t, std::int32_t, bool) {
        put(out, qtree_services::image(c.typ));
        if (c.typ == type_node::OPERATOR) put(out, qtree_services::image(c.the_operator));
        else if (c.typ == type_node::VAR_REF) put(out, text(c.var_name));
        else if (c.typ == type_node::STR_CONSTANT) put(out, text(c.the_constant));
      });
  put(out, "END_CONDITION");
  put(out, image(q.behaviour_typ));
  for (bool flag : {q.set_item, q.is_there_text, q.is_there_object, q.are_there_objects, q.historic, q.stop})
    put(out, images::boolean(flag));
  put(out, text(q.output_formalism));
  put(out, text(q.executable));
  put(out, interface_environnement::image(q.comm_type));
  put(out, images::boolean(q.protocol_is_safe));
  // Menu items and check marks end with the protocol line. A container always gets its
  // END_SUBTREE, even with no sons, because the reader looks for it before trying each son.
  if (!is_container(q.node_typ)) return;
  for (std::int32_t i = 0; i < n.nb_son; ++i) write_record(*n.son_lst[static_cast<std::size_t>(i)], out);
  put(out, "END_SUBTREE");
}

// ---- reading ---------------------------------------------------------------------

// A literal of an enumeration or a boolean: any case, blanks around.
std::string literal_word(const vstring& line) {
  std::string s = text(line);
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  s = s.substr(b, s.find_last_not_of(" \t") - b + 1);
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

// Booleans read like the enumerations (the others are found by their type).
std::string image(bool b) { return images::boolean(b); }

// The call to image() depends on E: for the enumerations it is resolved through their namespace,
// but bool has none, so the overload for bool has to stay declared above this template.
template <class E, std::size_t N>
E literal(const vstring& line, const E (&values)[N], const char* type) {
  const std::string w = literal_word(line);
  for (E v : values)
    if (image(v) == w) return v;
  // Reached when no listed value matches, an empty line included; the message quotes the line as
  // it was read, before trimming and upper-casing.
  throw range_failure(std::string(type) + "'VALUE : " + text(line));
}

// These tables are the full set of words the reader accepts. An enumerator missing here can still
// be written by write_record, but the file then fails to load with range_failure.
constexpr node_type node_types[] = {node_type::NULL_NODE,       node_type::ROOT,      node_type::SMENU_ENTRY,
                                    node_type::LST_CHECK_MARKS, node_type::MENU_ITEM, node_type::CHECK_MARK};
constexpr behaviour behaviours[] = {behaviour::ONLY_ONE, behaviour::AT_LEAST_ONE, behaviour::NO_BEHAVIOUR};
constexpr bool booleans[] = {false, true};
constexpr comm_behaviour_type modes[] = {comm_behaviour_type::NONE, comm_behaviour_type::SOCKET,
                                         comm_behaviour_type::COMM_STD_OUT, comm_behaviour_type::COMM_NAMMED_PIPE,
                                         comm_behaviour_type::COMM_NMS};
// NULL_COND_NODE is listed although no file may hold it, so that condition() can recognise it and
// raise its own message. NO_OP in the operators and NULL_NODE in the node types are there for the
// same reason.
constexpr type_node cond_kinds[] = {type_node::NULL_COND_NODE, type_node::OPERATOR, type_node::VAR_REF,
                                    type_node::STR_CONSTANT};
constexpr an_operator operators[] = {
    an_operator::NO_OP,           an_operator::CMP_EQ,          an_operator::CMP_NEQ,
    an_operator::OPR_AND,         an_operator::OPR_OR,          an_operator::OPR_NOT,
    an_operator::OPR_LAUNCHED_OK, an_operator::OPR_LAUNCHED_PB, an_operator::OPR_NOT_LAUNCHED,
    an_operator::FALSE_CONSTANT,  an_operator::TRUE_CONSTANT};

// The file's lines with a cursor; reading past the end gives the empty
// text, stepping back stops at the first line.
struct cache_reader {
  std::vector<vstring> lines;
  std::size_t pos = 0;
  // Non-empty internal names in file order, a node before its sons. Duplicates may occur;
  // add_service_tag ignores a name it already has.
  std::vector<vstring> names_met;

  // The cursor advances even past the end, so that back() undoes exactly one read there too. With
  // 5 lines and pos 5, a read moves to 6 and back() returns to 5; were pos left at 5, back() would
  // go to 4 and hand out the last line again.
  vstring read() { return pos < lines.size() ? lines[pos++] : (++pos, vstring{}); }
  void back(std::size_t n = 1) { pos = pos > n ? pos - n : 0; }
  bool flag() { return literal(read(), booleans, "BOOLEAN"); }

  // Reads one whole subtree and leaves the cursor on the line after it. This is what makes the
  // recursion work: once the first operand is read, the cursor stands on the kind of the second.
  qtree_services::service_condition condition() {
    const type_node kind = literal(read(), cond_kinds, "TYPE_NODE");
    qtree_services::node_service_condition c;
    switch (kind) {
    case type_node::NULL_COND_NODE: misformed("GEST_ARBRE_QUESTION : NULL_COND_NODE impossible in a cache file!!!");
    case type_node::OPERATOR: {
      const an_operator op = literal(read(), operators, "AN_OPERATOR");
      if (op == an_operator::NO_OP) misformed("GEST_ARBRE_QUESTION : NO_OP impossible in a cache file!!!");
      c = qtree_services::create_condition_node(kind, op, {});
      break;
    }
    case type_node::VAR_REF:
    // Both kinds are followed by a single line of text, passed as the third argument; the operator
    // slot is filled with NO_OP, which is accepted here and refused only when read from the file.
    case type_node::STR_CONSTANT: c = qtree_services::create_condition_node(kind, an_operator::NO_OP, read()); break;
    }
    qtree_services::service_condition t = internal_cstree::create_n_ary_tree(c);
    // Variables and constants are leaves whatever their operator slot holds, so the arity is
    // looked up for operators only.
    const std::int32_t sons = kind == type_node::OPERATOR ? arity(c.the_operator) : 0;
    for (std::int32_t i = 0; i < sons; ++i) t = internal_cstree::se_add_son_to_current_node(t, condition());
    return t;
  }

  void end_condition_missing() {
    internal_trace("GEST_ARBRE_QUESTION : misformed cache file END_CONDITION");
    // Steps back 10 lines and traces up to 20, to show the lines on both sides of the fault. Near
    // the top of the file, at pos 4 for instance, it starts from the first line.
    back(10);
    for (std::size_t i = 0; i < 20 && pos < lines.size(); ++i) internal_trace(text(read()));
    throw types_predefinis::panique_a_bord("GEST_ARBRE_QUESTION : misformed cache file END_CONDITION");
  }

  // Recursive: returns the node with all its sons attached. Each field is read in a statement of
  // its own, since the order of the reads is the file format.
  question_tree record() {
    qtree_node q;
    q.node_typ = literal(read(), node_types, "NODE_TYPE");
    q.node_nam = read();
    q.internal_name = read();
    q.parameter = read();
    q.initially_enable = flag();
    if (text(read()) != "CONDITION") misformed("GEST_ARBRE_QUESTION : misformed cache file CONDITION");
    // Looks one line ahead. END_CONDITION at once means no precondition, and s_precond stays
    // empty; otherwise the line is the kind of the condition's top node and is given back for
    // condition() to read.
    if (text(read()) != "END_CONDITION") {
      back();
      q.s_precond = condition();
      if (text(read()) != "END_CONDITION") end_condition_missing();
    }
    q.behaviour_typ = literal(read(), behaviours, "BEHAVIOUR");
    q.set_item = flag();
    q.is_there_text = flag();
    q.is_there_object = flag();
    q.are_there_objects = flag();
    q.historic = flag();
    q.stop = flag();
    q.output_formalism = read();
    q.executable = read();
    q.comm_type = literal(read(), modes, "COMM_BEHAVIOUR_TYPE");
    q.protocol_is_safe = flag();
    // Only collected here, as this node may be deep in the tree; load_question_tree creates the
    // tags on the complete tree.
    if (q.internal_name.l != 0) names_met.push_back(q.internal_name);
    if (q.node_typ == node_type::NULL_NODE)
      misformed("GEST_ARBRE_QUESTION : NULL_NODE impossible in a cache file!!!");
    question_tree t;
    create_qtree(t, q);
    if (is_container(q.node_typ)) {
      // The same look-ahead: a line other than the terminator is the kind of the next son. In a
      // truncated file the reads past the end never give END_SUBTREE, so the loop goes on into
      // record(), whose first literal() finds only an empty word.
      while (text(read()) != "END_SUBTREE") {
        back();
        add_fils(t, record());
      }
    }
    return t;
  }
};

std::string suffix(bool is_admin) { return is_admin ? ".adm" : ".usr"; }

} // namespace

// Writing starts at the tree's current node, not at its root, so the position of the caller's tree
// decides what is saved.
void save_question_tree(const question_tree& qt, const services_fichiers::file_link& in_file) {
  internal_tree::current_content_access(qt.content);  // no current node: the tree's own error
  std::string out;
  write_record(*qt.content.current, out);
  // Comes on top of the terminator the top container wrote for itself. The loader stops after the
  // first complete record and does not read this line.
  put(out, "END_SUBTREE");
  question_trees_files::rewrite_whole_file(services_fichiers::get_path(in_file), out);
}

void load_question_tree(question_tree& qt, const services_fichiers::file_link& from_file) {
  cache_reader r;
  // Built apart from qt, which is assigned only at the very end: a load that throws leaves the
  // caller's tree as it was.
  question_tree loaded;
  {
    std::optional<reader::slot_guard> opened;  // closed when the block is left
    try {
      try {
        // Opened inside the inner try so that only a name error from the opening gets that trace.
        // The rethrown error then passes through the outer handler, which adds its own line.
        opened.emplace(from_file, false);
      } catch (const io_exceptions::name_error& e) {
        internal_trace(std::string("LOAD_QUESTION_TREE: ") + e.what());  // missing, a FIFO, a directory...
        throw;
      }
      const reader::slot_guard& f = *opened;
      while (!reader::fin_de_fichier(f.id())) {
        r.lines.push_back(reader::recuperer_ligne(f.id(), 1, false));
        // The reader follows a line of a full bounded string's length
        // with an empty entry of its own; the text was written as one line.
        if (r.lines.back().l == vt_strings::vstring_size && !reader::fin_de_fichier(f.id())) {
          const vstring next = reader::recuperer_ligne(f.id(), 1, false);
          if (next.l != 0) r.lines.push_back(next);
        }
      }
      loaded = r.record();
    } catch (...) {
      internal_trace("LOAD_QUESTION_TREE: internal problem...");
      throw;
    }
  }
  for (const vstring& name : r.names_met) add_service_tag(loaded, name);
  // Replaces the whole object, so the session variables and service tags that qt held before are
  // replaced too.
  qt = loaded;
}

void get_session_context(question_tree& qt, bool is_admin) {
  qtree_services::load_session_variables(qt.svar_list, vt_strings::to_vstring("session_var" + suffix(is_admin)));
  qtree_services::load_session_variables(qt.sflag_list, vt_strings::to_vstring("services_tag" + suffix(is_admin)));
}

void save_session_context(const question_tree& qt, bool is_admin) {
  qtree_services::save_session_variables(qt.svar_list, vt_strings::to_vstring("session_var" + suffix(is_admin)));
  qtree_services::save_session_variables(qt.sflag_list, vt_strings::to_vstring("services_tag" + suffix(is_admin)));
}

// One entry point creates, changes and deletes: an empty value deletes an existing variable and
// creates nothing for an unknown one. The persistency counts only at creation; changing an
// existing variable does not pass it on.
void add_session_var(question_tree& qt, const vstring& new_var, const vstring& its_value, bool its_persistency) {
  trace("--> ADD_SESSION_VAR (QT, " + text(new_var) + ", \"" + text(its_value) + "\", " +
        images::boolean(its_persistency) + ")");
  qtree_services::display_table_of_session_variables(qt.svar_list);
  const bool exists = internal_lst_sv::existe_estampille(qt.svar_list, new_var);
  trace("La variable existe-t-elle ? " + images::boolean(exists));
  if (!exists && its_value.l == 0) {
    internal_trace("ADD_SESSION_VAR : Warning, new variable " + text(new_var) +
                   " has empty value and is not created.");
  } else if (!exists) {
    qt.svar_list = internal_lst_sv::ajouter_ordonne(
        qtree_services::create_session_variable(new_var, its_value, its_persistency), qt.svar_list);
  } else if (its_value.l == 0) {
    trace("On procede a la destruction");
    qt.svar_list = internal_lst_sv::supprimer_estampille(qt.svar_list, new_var);
  } else {
    qtree_services::reset_session_var_value(qt.svar_list, new_var, its_value);
  }
  qtree_services::display_table_of_session_variables(qt.svar_list);
  trace("<-- ADD_SESSION_VAR");
}

void add_session_var(question_tree& qt, std::string_view new_var, std::string_view its_value, bool its_persistency) {
  add_session_var(qt, vt_strings::to_vstring(new_var), vt_strings::to_vstring(its_value), its_persistency);
}

// An unknown service is traced as an internal error but does not fail: its tag is created with the
// given state, so the caller's result is kept.
void set_service_tag(question_tree& qt, const vstring& serv_name, bool l_ok, bool l_pb, bool no_l) {
  if (internal_lst_sv::existe_estampille(qt.sflag_list, serv_name)) {
    qtree_services::reset_service_tag_value(qt.sflag_list, serv_name, l_ok, l_pb, no_l);
    return;
  }
  internal_trace("SET_SERVICE_TAG : no service tag for " + text(serv_name));
  qt.sflag_list = internal_lst_sv::ajouter_ordonne(
      qtree_services::create_session_service_tag(serv_name, l_ok, l_pb, no_l), qt.sflag_list);
}

// A tag that exists keeps its launch state. A new one starts as not launched, the same state
// reset_qtree restores.
void add_service_tag(question_tree& qt, const vstring& new_serv) {
  trace("--> ADD_SERVICE_TAG");
  if (!internal_lst_sv::existe_estampille(qt.sflag_list, new_serv)) {
    trace("l'estampille n'existe pas!!!");
    qt.sflag_list = internal_lst_sv::ajouter_ordonne(
        qtree_services::create_session_service_tag(new_serv, false, false, true), qt.sflag_list);
  }
  trace("<-- ADD_SERVICE_TAG");
}

bool is_special_var_set(const question_tree& qt, const vstring& var_ame) {
  return internal_lst_sv::existe_estampille(qt.svar_list, var_ame);
}
bool is_special_var_set(const question_tree& qt, std::string_view var_ame) {
  return is_special_var_set(qt, vt_strings::to_vstring(var_ame));
}

// Variables are all dropped, persistent ones included, while tags stay in the list and only go
// back to not launched. Keeping them means set_service_tag still finds each service afterwards.
void reset_qtree(question_tree& tree_to_reset) {
  tree_to_reset.svar_list = {};
  for (auto* n = tree_to_reset.sflag_list.l.premier.get(); n; n = n->suivant.get()) {
    n->obj.tag_launched_ok = false;
    n->obj.tag_launched_pb = false;
    n->obj.tag_not_launched = true;
  }
}

} // namespace gest_arbre_question
