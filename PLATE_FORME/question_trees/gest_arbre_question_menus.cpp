// What the front-end and the session server get from a question tree: the
// menu declaration, the question states after evaluation, the service
// table, and the purged tree.

#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question_internal.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"

namespace gest_arbre_question {

namespace {

using namespace internal;
using glst_vexa_instructions::programme;
using prog = glst_vexa_instructions::internal_glst_vexa_instruction;
using node = internal_tree::node;
namespace vc = vexa_constructor;
namespace ts = gest_table_des_services;

template <class F>
void each_son(const node& n, F f) {
  // The sons are held through pointers, so a const node still yields modifiable sons;
  // evaluation::visit depends on this to update them.
  for (std::int32_t i = 0; i < n.nb_son; ++i) f(*n.son_lst[static_cast<std::size_t>(i)]);
}

// ---- menu declaration -----------------------------------------------------------

vexa_constructor::vexa_instruction add_question(const qtree_node& q, const std::string& father) {
  const std::string name = text(q.node_nam);
  switch (q.node_typ) {
  // The two container kinds differ only in the behaviour constant, which follows from the node
  // type; behaviour_typ is not consulted here.
  case node_type::SMENU_ENTRY:
    return vc::make_add_question(father, name, vc::question_type_sub_menu, vc::question_sb_behaviour_only_one,
                                 vc::yes_no_none::yn_not_set, false, false, "", q.initially_enable);
  case node_type::LST_CHECK_MARKS:
    return vc::make_add_question(father, name, vc::question_type_sub_menu, vc::question_sb_behaviour_at_least_one,
                                 vc::yes_no_none::yn_not_set, false, false, "", q.initially_enable);
  case node_type::MENU_ITEM: {
    // The first flag set wins, in the order text, object, objects. An item with both is_there_text
    // and is_there_object is declared as sending text.
    const std::int32_t type = q.is_there_text       ? vc::question_type_terminal_text_is_sent
                              : q.is_there_object   ? vc::question_type_terminal_object_is_sent
                              : q.are_there_objects ? vc::question_type_terminal_objects_are_sent
                                                    : vc::question_type_terminal;
    return vc::make_add_question(father, name, type, vc::question_sb_behaviour_none, vc::yes_no_none::yn_not_set,
                                 q.historic, q.stop, text(q.output_formalism), q.initially_enable);
  }
  case node_type::CHECK_MARK:
    return vc::make_add_question(father, name, vc::question_type_terminal, vc::question_sb_behaviour_none,
                                 q.set_item ? vc::yes_no_none::yn_yes : vc::yes_no_none::yn_no, false, false, "",
                                 q.initially_enable);
  // declare() handles a root itself and never passes it here, so reaching this point means a
  // misplaced node; refuse() does not return.
  case node_type::ROOT:
  case node_type::NULL_NODE: break;
  }
  refuse("PRODUCE_VEXA_SEQUENCE : there is a null node");
}

void declare(const node& n, const std::string& father, programme& seq) {
  const qtree_node& q = n.pt_contenu;
  const std::string name = text(q.node_nam);
  switch (q.node_typ) {
  case node_type::NULL_NODE: refuse("PRODUCE_VEXA_SEQUENCE : there is a null node");
  case node_type::ROOT:
    seq = prog::ajouter_queue(vc::make_begin_qtree(), seq);
    seq = prog::ajouter_queue(vc::make_create_main_question(name), seq);
    each_son(n, [&](const node& s) { declare(s, name, seq); });
    seq = prog::ajouter_queue(vc::make_end_qtree(), seq);
    seq = prog::ajouter_queue(vc::make_enable_main_question(name), seq);
    return;
  case node_type::SMENU_ENTRY:
  case node_type::LST_CHECK_MARKS:
    seq = prog::ajouter_queue(add_question(q, father), seq);
    each_son(n, [&](const node& s) { declare(s, name, seq); });
    return;
  case node_type::MENU_ITEM:
  case node_type::CHECK_MARK: seq = prog::ajouter_queue(add_question(q, father), seq); return;
  }
}

// ---- evaluation -------------------------------------------------------------------

struct evaluation {
  // The tree whose nodes visit() is changing; through this reference only its variable and tag
  // lists are read, to evaluate the conditions.
  const question_tree& qt;
  std::string tree_name;
  bool modif;
  bool force;
  programme out;

  // Updates initially_enable in place from the top down, so a node's sons are looked at only once
  // the node itself is found enabled.
  void visit(node& n) {
    qtree_node& q = n.pt_contenu;
    const bool before = q.initially_enable;
    // Without a precondition a menu item is disabled, while any other node is enabled and its sons
    // visited. Neither case adds an instruction, even when force is set.
    if (qtree_services::internal_cstree::is_tree_empty(q.s_precond)) {
      if (q.node_typ == node_type::MENU_ITEM) {
        q.initially_enable = false;
        return;
      }
      q.initially_enable = true;
      each_son(n, [&](node& s) { visit(s); });
      return;
    }
    const bool now = qtree_services::eval_service_condition(q.s_precond, qt.svar_list, qt.sflag_list);
    // With modif alone, an instruction is added only on a change: false before and true now gives
    // an enable, true before and true now gives nothing. With force, each evaluated condition
    // gives one, whatever modif says.
    if (force || (modif && now != before))
      out = prog::ajouter_queue(vc::make_etat_question(tree_name, text(q.node_nam),
                                                       now ? vc::enable_question : vc::disable_question, ""),
                                out);
    q.initially_enable = now;
    // Below a disabled node the sons are not visited and keep the flag of an earlier evaluation.
    // filter() does not go below a disabled node that has sons, so such flags do not reach the
    // purged tree.
    if (now) each_son(n, [&](node& s) { visit(s); });
  }
};

// ---- service table ------------------------------------------------------------------

ts::table_service table_of(const node& n, const vstring& main, const vstring& origin, bool is_start) {
  const qtree_node& q = n.pt_contenu;
  ts::table_service t;
  ts::tab_serv_entry e;
  switch (q.node_typ) {
  case node_type::NULL_NODE: refuse("PRODUCE_SERVICE_TABLE : there is a null node");
  case node_type::ROOT:
  case node_type::SMENU_ENTRY:
  case node_type::LST_CHECK_MARKS: {
    const vstring passed = origin.l == 0 && !is_start ? q.node_nam : origin;
    each_son(n, [&](const node& s) { t = ts::internal_table::merge_ordonne(t, table_of(s, main, passed, false)); });
    return t;
  }
  case node_type::MENU_ITEM:
    ts::create_service_entry(e, ts::create_clef(main, q.node_nam, origin), q.internal_name, q.executable,
                             q.comm_type, q.protocol_is_safe, q.parameter);
    return ts::internal_table::ajouter_ordonne(e, t);
  // An option has the same three-part key as a service, but its entry takes no executable,
  // communication mode or protocol flag.
  case node_type::CHECK_MARK:
    ts::create_option_entry(e, ts::create_clef(main, q.node_nam, origin), q.internal_name, q.parameter);
    return ts::internal_table::ajouter_ordonne(e, t);
  }
  return t;
}

// ---- purge ------------------------------------------------------------------------------

question_tree filter(const node& n) {
  const qtree_node& q = n.pt_contenu;
  trace("--> RECURSIVE_FILTER (ORGN_TREE)");
  trace("On travaille sur le noeud : " + text(q.node_nam));
  question_tree kept;
  // The number of sons decides, not the node type: an enabled container without sons is treated as
  // a terminal and kept.
  if (n.nb_son > 0) {
    if (q.initially_enable) {
      trace("     non terminal and accessible");
      each_son(n, [&](const node& s) {
        const question_tree r = filter(s);
        if (is_question_tree_empty(r)) return;
        // The container is created only when a first son survives. If all its sons are filtered
        // out, kept stays empty and the father drops the container in turn.
        if (is_question_tree_empty(kept)) create_qtree(kept, q);
        add_fils(kept, r);
      });
    }
  } else {
    trace("     terminal...");
    if (q.initially_enable) {
      create_qtree(kept, q);
      trace("                 and accessible.");
    }
  }
  trace("<-- RECURSIVE_FILTER");
  return kept;
}

} // namespace

void produce_vexa_sequence(const question_tree& qt, programme& vexa_seq) {
  aff_arbre(qt);
  // Filled apart from the caller's sequence, which therefore stays unchanged if declare() refuses
  // a node.
  programme seq;
  internal_tree::current_content_access(qt.content);  // no current node: the tree's own error
  declare(*qt.content.current, "", seq);
  vexa_seq = seq;
}

void evaluate_qtree(question_tree& tree_to_evaluate, bool modif_instructions, programme& vexa_modif_instructions,
                    bool force_modif_instruction) {
  // Evaluation covers the whole tree wherever its current node was, and leaves the tree positioned
  // on the root. The other producers here start from the current node.
  tree_to_evaluate.content = internal_tree::current_goto_root(tree_to_evaluate.content);
  evaluation e{tree_to_evaluate, get_qtree_name_str(tree_to_evaluate), modif_instructions, force_modif_instruction, {}};
  e.visit(*tree_to_evaluate.content.current);
  vexa_modif_instructions = e.out;
}

void produce_service_table(const question_tree& qt, ts::table_service& table) {
  internal_tree::current_content_access(qt.content);  // no current node: the tree's own error
  const node& start = *qt.content.current;
  // The start node gives the main name of every key; passing true keeps that name from also being
  // used as the origin.
  table = table_of(start, start.pt_contenu.node_nam, {}, true);
}

// Relies on the enabled flags as they stand, so evaluate_qtree has to run first for the result to
// reflect the session. The argument is released on the way; callers go on with the returned tree.
question_tree purge_qtree(question_tree& tree_to_purge) {
  trace("--> PURGE_QTREE (TREE_TO_PURGE)");
  aff_arbre(tree_to_purge);
  // A copy, not a reference: it is needed to rebuild the top node when filter() keeps nothing.
  const qtree_node root = *internal_tree::current_content_access(tree_to_purge.content);
  question_tree result = filter(*tree_to_purge.content.current);
  // When no node survives, the result is the former top node with a single item carrying the
  // no-service message, so the caller never receives an empty tree.
  if (is_question_tree_empty(result)) {
    create_qtree(result, root);
    qtree_node none = create_node(
        node_type::MENU_ITEM,
        framework_err_msg::internal_msg_erreur::get_message(framework_err_msg::fm_msg_no_service));
    initially_desactivate_question(none);
    add_fils(result, none);
  }
  dessaloc_qtree(tree_to_purge);
  aff_arbre(result);
  trace("<-- PURGE_QTREE");
  return result;
}

} // namespace gest_arbre_question
