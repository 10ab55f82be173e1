// Question trees: nodes, shape, menus, evaluation, service table, cache.
#include <gtest/gtest.h>

#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "qt_fixture.hpp"

namespace {

using namespace gest_arbre_question;
using qtree_services::an_operator;
using qtree_services::type_node;
using CT = qtree_services::internal_cstree;
using prog = glst_vexa_instructions::internal_glst_vexa_instruction;

// Builds a condition tree of a single operator node. Constants such as TRUE_CONSTANT are complete
// as they are; comparisons and connectives get their operands as sons afterwards, as var_is does.
qtree_services::service_condition cond(an_operator o) {
  return CT::create_n_ary_tree(qtree_services::create_condition_node(type_node::OPERATOR, o, {}));
}
// Condition "variable v equals value": the CMP_EQ node gets the variable reference as first son
// and the string constant as second. Each add returns the tree to go on with, so its result has to
// be kept.
qtree_services::service_condition var_is(const std::string& v, const std::string& value) {
  auto t = cond(an_operator::CMP_EQ);
  t = CT::se_add_son_to_current_node(t, qtree_services::create_condition_node(type_node::VAR_REF, {}, V(v)));
  return CT::se_add_son_to_current_node(t,
                                        qtree_services::create_condition_node(type_node::STR_CONSTANT, {}, V(value)));
}

// Nodes are enabled unless the caller says otherwise. Evaluation compares against this starting
// state, so changing the default changes which state lines the evaluation test sees.
qtree_node node(node_type t, const std::string& name, bool enabled = true) {
  qtree_node n = create_node(t, name);
  if (enabled) initially_activate_question(n);
  return n;
}

// Walks the chain of instructions from the first one and renders each as text. The pointers only
// borrow from p, which keeps ownership; an empty programme gives an empty vector.
std::vector<std::string> lines(const glst_vexa_instructions::programme& p) {
  std::vector<std::string> r;
  for (auto* n = p.premier.get(); n; n = n->suivant.get())
    r.push_back(glst_vexa_instructions::vexa_instruction_to_string_str(n->obj));
  return r;
}

TEST(QuestionTree, NewNodeAndSetters) {
  qt_dir();
  qtree_node n = create_node(node_type::MENU_ITEM);
  EXPECT_TRUE(n.historic);
  EXPECT_FALSE(n.stop || n.set_item || n.is_there_text || n.is_there_object || n.are_there_objects ||
               n.initially_enable || n.protocol_is_safe);
  EXPECT_EQ(n.behaviour_typ, behaviour::NO_BEHAVIOUR);
  EXPECT_EQ(n.comm_type, comm_behaviour_type::NONE);

  qtree_node root = create_node(node_type::ROOT, "R");
  // Taken after the root is created, so that the comparison below covers the setter calls alone.
  const std::size_t mark = trace_mark();
  // The refused setters must leave the node untouched. The comparison comes before the two
  // accepted setters, which do change it.
  const qtree_node before = root;
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { set_executable_node(root, "x"); }));
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { set_parameter_node(root, "p"); }));
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { set_comm_mode_node(root, comm_behaviour_type::SOCKET); }));
  // This refusal writes its message but no entry line, so it does not deepen the nesting: the next
  // entry line is still indented by six blanks, two for each of the three refusals before it.
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { enable_flag(root); }));
  EXPECT_EQ(root, before);
  set_int_name_node(root, "r");
  set_service_condition(root, cond(an_operator::TRUE_CONSTANT));
  // A refusal leaves without the exit line, so the nesting stays deeper.
  EXPECT_EQ(traces_since(mark),
            "--> SET_EXECUTABLE_NODE (R, x)\n"
            "  SET_EXECUTABLE_NODE : R (ROOT) is not a menu item\n"
            "  --> SET_PARAMETER_NODE (R, p)\n"
            "    SET_PARAMETER_NODE : R (ROOT) is not a terminal entry\n"
            "    --> SET_COMM_MODE_NODE (R, SOCKET)\n"
            "      SET_COMM_MODE_NODE : R (ROOT) is not a service entry\n"
            "      ENABLE_FLAG : node must be a check mark\n"
            "      --> SET_INT_NAME_NODE (R, r)\n"
            "      <-- SET_INT_NAME_NODE\n"
            "      --> SET_SERVICE_CONDITION (R, COND)\n"
            "      <-- SET_SERVICE_CONDITION\n");

  // An empty formalism does not count as set, so "PN" is still accepted after it. Once a real one
  // is there, even the same value is refused.
  set_output_formalism(n, "");
  set_output_formalism(n, "PN");
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { set_output_formalism(n, "PN"); }));
  there_are_objects(n);
  there_is_a_text(n);  // only a single object excludes a text
  // With objects and a text already declared, both a single object and a repeated declaration of
  // several objects are refused.
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { there_is_object(n); }));
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { there_are_objects(n); }));
  // A fresh node, because n already has objects and a text. Here the single object comes first and
  // is accepted, and the text after it is refused.
  qtree_node m = create_node(node_type::MENU_ITEM, "m");
  there_is_object(m);
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { there_is_a_text(m); }));
}

TEST(QuestionTree, ShapeAndQueries) {
  qt_dir();
  question_tree qt;
  // A tree without a root has no node to hang a son on; create_qtree has to come first.
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { add_fils(qt, node(node_type::MENU_ITEM, "x")); }));
  create_qtree(qt, node(node_type::ROOT, "R"));
  question_tree sub;
  create_qtree(sub, node(node_type::SMENU_ENTRY, "S"));
  add_fils(sub, node(node_type::MENU_ITEM, "I"));
  add_fils(qt, node(node_type::CHECK_MARK, "C"));
  add_fils(qt, sub);
  // R, C, S and I: grafting sub brings its son along with its root.
  EXPECT_EQ(internal_tree::number_of_nodes(qt.content), 4);
  EXPECT_EQ(get_node_name_str(qt), "R");  // the cursor stays
  std::size_t mark = trace_mark();
  EXPECT_EQ(get_nb_fils(qt), 2);
  // Sons are numbered from 1 in the order they were added, so C is 1 and S is 2; 3 is past the end
  // and raises an error.
  const question_tree s = get_nieme_fils(qt, 2);
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { get_nieme_fils(qt, 3); }));
  EXPECT_EQ(traces_since(mark),
            "--> GET_NB_FILS (QT)\n<-- GET_NB_FILS avec 2\n--> GET_NIEME_FILS (QT,  2)\n<-- GET_NIEME_FILS\n"
            "--> GET_NIEME_FILS (QT,  3)\n  GET_NIEME_FILS : there are not that much sons\n");
  EXPECT_EQ(get_node_type(s), node_type::SMENU_ENTRY);
  // The cursor of this result is on I, yet the tree name is that of the root R. get_node_name_str
  // reads the node under the cursor, get_qtree_name_str the root.
  EXPECT_EQ(get_qtree_name_str(get_nieme_fils(s, 1)), "R");
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { get_nieme_fils(get_nieme_fils(s, 1), 1); }));
  EXPECT_FALSE(is_smenu_flag(s));
  // S is a submenu entry; only the type of the node under the cursor decides whether such a query
  // is answered or refused.
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { get_node_executable(s); }));
  const question_tree item = get_nieme_fils(s, 1);
  EXPECT_FALSE(does_q_produce_model(item));
  // True without any setter call, since new nodes start with historic on.
  EXPECT_TRUE(does_q_need_historic(item));
  // The flag query belongs to check marks and the text query to menu items: each is tried on both
  // types, or on the wrong one, to show the refusal.
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { does_q_flag_set(item); }));
  EXPECT_FALSE(does_q_flag_set(get_nieme_fils(qt, 1)));
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { does_q_need_text(get_nieme_fils(qt, 1)); }));
  // The subtree was shared: the source sees the same nodes.
  internal_tree::current_content_access(sub.content)->node_nam = V("S2");
  EXPECT_EQ(get_node_name_str(get_nieme_fils(qt, 2)), "S2");
  dessaloc_qtree(sub);
  EXPECT_TRUE(is_question_tree_empty(sub));
  EXPECT_EQ(get_node_name_str(get_nieme_fils(get_nieme_fils(qt, 2), 1)), "I");
  // Counting sons needs a current node, so an empty tree raises an error where a leaf could answer
  // zero.
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { get_nb_fils(sub); }));
}

// R: I1 (no precondition), S (var ok = "y"): I2 (true); T (true): U (true): C.
question_tree sample() {
  // Seven nodes in all. The tests below depend on the names, the order of the sons and the
  // conditions, so a change here shows in their expected texts.
  question_tree qt;
  create_qtree(qt, node(node_type::ROOT, "R"));
  qtree_node i1 = node(node_type::MENU_ITEM, "I1");
  there_are_objects(i1);
  there_is_a_text(i1);
  add_fils(qt, i1);
  qtree_node s = node(node_type::SMENU_ENTRY, "S");
  set_service_condition(s, var_is("ok", "y"));
  question_tree st;
  create_qtree(st, s);
  qtree_node i2 = node(node_type::MENU_ITEM, "I2");
  there_is_object(i2);
  set_service_condition(i2, cond(an_operator::TRUE_CONSTANT));
  add_fils(st, i2);
  add_fils(qt, st);
  question_tree t, u;
  qtree_node tn = node(node_type::SMENU_ENTRY, "T"), un = node(node_type::LST_CHECK_MARKS, "U");
  set_service_condition(tn, cond(an_operator::TRUE_CONSTANT));
  set_service_condition(un, cond(an_operator::TRUE_CONSTANT));
  create_qtree(t, tn);
  create_qtree(u, un);
  qtree_node c = node(node_type::CHECK_MARK, "C");
  enable_flag(c);
  set_int_name_node(c, "c");
  // The nested part is put together from the inside out: C into U, U into T, and T into the root
  // last, so each subtree is complete when it is grafted.
  add_fils(u, c);
  add_fils(t, u);
  add_fils(qt, t);
  return qt;
}

TEST(QuestionTree, MenuDeclaration) {
  qt_dir();
  glst_vexa_instructions::programme p;
  // The expected lines run depth first with every parent ahead of its sons, and each AQ line names
  // the parent: S is declared before I2, and T before U before C.
  produce_vexa_sequence(sample(), p);
  EXPECT_EQ(lines(p), (std::vector<std::string>{
                          "DQ()", "CQ(1:R,3,3)", "AQ(1:R,2:I1,2,,,2,1,,1)", "AQ(1:R,1:S,3,3,,1,1,,1)",
                          "AQ(1:S,2:I2,4,3,,2,1,,1)", "AQ(1:R,1:T,3,3,,1,1,,1)", "AQ(1:T,1:U,3,2,,1,1,,1)",
                          "AQ(1:U,1:C,1,,1,1,1,,1)", "FQ()", "VQ(1:R)"}));
  // A single node of type NULL_NODE is enough to make both the menu and the service table
  // producers raise an error.
  question_tree bad = sample();
  add_fils(bad, create_node(node_type::NULL_NODE, "N"));
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { produce_vexa_sequence(bad, p); }));
  gest_table_des_services::table_service ts;
  EXPECT_TRUE(raises<gest_arbre_question_error>([&] { produce_service_table(bad, ts); }));
}

TEST(QuestionTree, Evaluation) {
  qt_dir();
  question_tree qt = sample();
  glst_vexa_instructions::programme p;
  // With the last argument true, a state is sent even when it equals the initial one: T was
  // already enabled and still gives a 7 line.
  evaluate_qtree(qt, true, p, true);
  // I1 has no precondition: disabled without a state; S false, its son not visited.
  EXPECT_EQ(lines(p), (std::vector<std::string>{"TQ(1:R,1:S,8,)", "TQ(1:R,1:T,7,)", "TQ(1:R,1:U,7,)"}));
  EXPECT_FALSE(is_q_initially_enable(get_nieme_fils(qt, 1)));
  // I2 keeps the enabled state from its creation, because evaluation stops at S when the condition
  // of S is false.
  EXPECT_TRUE(is_q_initially_enable(get_nieme_fils(get_nieme_fils(qt, 2), 1)));
  // The same evaluation with the last argument false sends changes only. Nothing has changed, and
  // p, which held three lines, comes back empty: each call starts the programme anew.
  evaluate_qtree(qt, true, p, false);
  EXPECT_TRUE(lines(p).empty());
  // Makes the condition of S true, so S goes from off to on and gives the one line below. I2 is
  // now visited too, but it was still enabled and gives none.
  add_session_var(qt, "ok", "y", false);
  qt.content = internal_tree::current_goto_son(qt.content, 3);  // evaluation starts at the root anyway
  evaluate_qtree(qt, true, p, false);
  EXPECT_EQ(lines(p), (std::vector<std::string>{"TQ(1:R,1:S,7,)"}));
  evaluate_qtree(qt, false, p, false);
  EXPECT_TRUE(lines(p).empty());
}

TEST(QuestionTree, ServiceTableOrigins) {
  qt_dir();
  gest_table_des_services::table_service ts;
  produce_service_table(sample(), ts);
  // The entries come from the two menu items and the check mark; the root, the submenus and the
  // check mark list give none.
  ASSERT_EQ(gest_table_des_services::internal_table::taille_liste(ts), 3);
  std::vector<std::string> keys;
  for (auto* n = ts.l.premier.get(); n; n = n->suivant.get())
    keys.push_back(gest_table_des_services::ts_entry_to_string(n->obj));
  // A key holds the root, the node and the enclosing submenu. I1 hangs directly on the root, so
  // its last part is empty; C sits in the list U, but its key names the submenu T above it. C
  // comes first here although it is last in the tree.
  EXPECT_EQ(keys, (std::vector<std::string>{"(R-C-T)\t\t -> UNE_OPTION = c, , , FALSE",
                                             "(R-I1-)\t\t -> UN_SERVICE = , , , FALSE",
                                             "(R-I2-S)\t\t -> UN_SERVICE = , , , FALSE"}));
}

TEST(QuestionTree, PurgeConsumesAndCopies) {
  qt_dir();
  question_tree qt = sample();
  // Gives the tree a session variable, so that the empty list checked after the purge shows it was
  // dropped.
  add_session_var(qt, "v", "1", true);
  // A second handle on the tree, needed because purge_qtree empties the one it is given.
  question_tree keep = qt;
  const question_tree purged = purge_qtree(qt);
  EXPECT_TRUE(is_question_tree_empty(qt));
  EXPECT_EQ(internal_tree::number_of_nodes(purged.content), 7);
  EXPECT_TRUE(qtree_services::internal_lst_sv::est_vide(purged.svar_list));
  // Copies: the purged nodes are not the original ones.
  internal_tree::current_content_access(purged.content)->node_nam = V("X");
  EXPECT_EQ(get_node_name_str(keep), "R");
}

TEST(QuestionTree, CacheRoundTrip) {
  const temp_dir& d = qt_dir();
  question_tree qt = sample();
  // Left disabled, unlike the nodes of sample(), so that both values of the initial state go
  // through the file.
  qtree_node n = node(node_type::MENU_ITEM, "J", false);
  // Builds AND(a = "b", NOT(FALSE)): nested operators, so the reader has to restore the depth and
  // the order of the sons.
  auto c = cond(an_operator::OPR_AND);
  c = CT::se_add_son_to_current_node(c, var_is("a", "b"));
  auto no = cond(an_operator::OPR_NOT);
  no = CT::se_add_son_to_current_node(no, cond(an_operator::FALSE_CONSTANT));
  c = CT::se_add_son_to_current_node(c, no);
  set_service_condition(n, c);
  set_executable_node(n, "exe");
  set_parameter_node(n, "-x");
  set_int_name_node(n, "j");
  set_comm_mode_node(n, comm_behaviour_type::COMM_STD_OUT);
  set_protocol_safety(n, true);
  set_output_formalism(n, "Out");
  // Stop possibility and history are moved away from the values of a new node; a field lost on the
  // way would otherwise load as its default and go unnoticed.
  enable_stop_possibility(n);
  disable_historic(n);
  there_is_object(n);
  add_fils(qt, n);
  add_session_var(qt, "v", "1", true);
  const services_fichiers::file_link f = services_fichiers::create_file_link(d.file("unit.cache"));
  save_question_tree(qt, f);
  question_tree back;
  load_question_tree(back, f);
  EXPECT_TRUE(internal_tree::equal(qt.content, back.content));
  // Session variables belong to the running session: "v" was set before saving and is not there
  // after loading.
  EXPECT_TRUE(qtree_services::internal_lst_sv::est_vide(back.svar_list));
  // The flags are back after loading, one for each of the two nodes given an internal name.
  EXPECT_EQ(qtree_services::internal_lst_sv::taille_liste(back.sflag_list), 2);  // c and j
  // J was added after I1, S and T, which makes it the fourth son.
  const auto& j = *internal_tree::current_content_access(get_nieme_fils(back, 4).content);
  EXPECT_TRUE(CT::equal(j.s_precond, c));
  EXPECT_EQ(j.output_formalism, V("Out"));
  // A refused file leaves the caller's tree as it was.
  write_file(d.file("bad.cache"), "ROOT\nR\n\n\nTRUE\nCONDITION\nOPERATOR\nNO_OP\nEND_CONDITION\n");
  question_tree kept = back;
  EXPECT_TRUE(raises<types_predefinis::panique_a_bord>(
      [&] { load_question_tree(back, services_fichiers::create_file_link(d.file("bad.cache"))); }));
  EXPECT_EQ(back, kept);
}

TEST(QuestionTree, SessionContextOperations) {
  qt_dir();
  question_tree qt = sample();
  add_service_tag(qt, V("s"));
  // Puts the tag in a state other than its starting one, so that the second add below would be
  // noticed if it reset the tag.
  set_service_tag(qt, V("s"), true, false, false);
  add_service_tag(qt, V("s"));  // an existing tag does not change
  EXPECT_TRUE(qtree_services::get_service_tag_lok(qt.sflag_list, V("s")));
  add_session_var(qt, model_locked_session_var, model_special_session_var_on, true);
  EXPECT_TRUE(is_special_var_set(qt, model_locked_session_var));
  // Adding a variable that exists replaces its value, so the special variable now reads as off.
  add_session_var(qt, model_locked_session_var, model_special_session_var_off, true);
  EXPECT_FALSE(is_special_var_set(qt, model_locked_session_var));
  add_session_var(qt, "x", "1", true);
  // A reset treats the two lists differently: session variables are removed, while service tags
  // stay and go back to the nl state.
  reset_qtree(qt);
  EXPECT_TRUE(qtree_services::internal_lst_sv::est_vide(qt.svar_list));
  EXPECT_TRUE(qtree_services::get_service_tag_nl(qt.sflag_list, V("s")));
  EXPECT_FALSE(qtree_services::get_service_tag_lok(qt.sflag_list, V("s")));
}

} // namespace
