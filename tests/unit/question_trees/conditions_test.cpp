// Session variables, service tags and preconditions.
#include <gtest/gtest.h>

#include "PLATE_FORME/question_trees/qtree_services.hpp"
#include "qt_fixture.hpp"

namespace {

using namespace qtree_services;
using T = internal_cstree;

// Wraps one node as a tree without sons, the form that evaluation, listing and son insertion take.
service_condition leaf(const node_service_condition& n) { return T::create_n_ary_tree(n); }
service_condition var(const std::string& name) {
  return leaf(create_condition_node(type_node::VAR_REF, an_operator::NO_OP, V(name)));
}
service_condition cst(const std::string& text) {
  return leaf(create_condition_node(type_node::STR_CONSTANT, an_operator::NO_OP, V(text)));
}
// Builds an operator node with its sons in the order given, so the first of the list is son 1.
// Without sons it serves for the boolean constants and for the malformed conditions of the failure
// test.
service_condition op(an_operator o, std::initializer_list<service_condition> sons = {}) {
  service_condition t = leaf(create_condition_node(type_node::OPERATOR, o, {}));
  // Insertion returns the tree with the operator still current, so the next son becomes a sibling
  // of this one, not its child.
  for (const auto& s : sons) t = T::se_add_son_to_current_node(t, s);
  return t;
}
// Booleans are operator nodes without sons; a STR_CONSTANT node carries text and is no boolean.
service_condition truth(bool b) { return op(b ? an_operator::TRUE_CONSTANT : an_operator::FALSE_CONSTANT); }

// One persistent variable, "set" with the value "abc", and three service tags, one for each launch
// state. The three flags of a tag are, in order: launched well, launched with a problem, not
// launched.
struct tables {
  lst_sv vars, tags;
  tables() {
    // The platform must be set up before records are made, so a test that starts with a tables
    // object need not call qt_dir itself.
    qt_dir();
    vars = internal_lst_sv::ajouter_ordonne(create_session_variable(V("set"), V("abc"), true), vars);
    tags = internal_lst_sv::ajouter_ordonne(create_session_service_tag(V("fresh"), false, false, true), tags);
    tags = internal_lst_sv::ajouter_ordonne(create_session_service_tag(V("ran"), true, false, false), tags);
    tags = internal_lst_sv::ajouter_ordonne(create_session_service_tag(V("failed"), false, true, false), tags);
  }
  bool eval(const service_condition& c) const { return eval_service_condition(c, vars, tags); }
};

TEST(Conditions, Evaluation) {
  const tables t;
  using O = an_operator;
  struct Case {
    const char* what;
    service_condition c;
    bool expected;
  };
  // A variable missing from the table reads as empty text, hence "unset" equals "". The "ghost"
  // cases prove the short-circuit because evaluating that son would raise, as the failure test
  // shows. "extra son" works the same way: a bare variable reference raises when evaluated as a
  // condition, so a plain false shows that son 2 was left alone.
  const Case cases[] = {
      {"true", truth(true), true},
      {"false", truth(false), false},
      {"unset variable equals empty", op(O::CMP_EQ, {var("unset"), cst("")}), true},
      {"unset variable not different from empty", op(O::CMP_NEQ, {var("unset"), cst("")}), false},
      {"case counts", op(O::CMP_EQ, {var("set"), cst("ABC")}), false},
      {"set variable", op(O::CMP_EQ, {cst("abc"), var("set")}), true},
      {"and", op(O::OPR_AND, {truth(true), truth(false)}), false},
      {"or", op(O::OPR_OR, {truth(false), truth(true)}), true},
      {"not", op(O::OPR_NOT, {truth(false)}), true},
      {"fresh not launched", op(O::OPR_NOT_LAUNCHED, {cst("fresh")}), true},
      {"ran ok", op(O::OPR_LAUNCHED_OK, {cst("ran")}), true},
      {"ran not launched", op(O::OPR_NOT_LAUNCHED, {cst("ran")}), false},
      {"failed pb", op(O::OPR_LAUNCHED_PB, {cst("failed")}), true},
      // Son 2 names a service without tag: never evaluated.
      {"and short-circuit", op(O::OPR_AND, {truth(false), op(O::OPR_LAUNCHED_OK, {cst("ghost")})}), false},
      {"or short-circuit", op(O::OPR_OR, {truth(true), op(O::OPR_LAUNCHED_OK, {cst("ghost")})}), true},
      // Sons beyond the operator's are not looked at.
      {"extra son", op(O::OPR_NOT, {truth(true), var("x")}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(t.eval(c.c), c.expected) << c.what;
}

TEST(Conditions, EvaluationFailures) {
  const tables t;
  using O = an_operator;
  // One mark covers the whole series, so the order of the calls below must match the order of the
  // expected trace lines.
  const std::size_t mark = trace_mark();
  EXPECT_TRUE(raises<service_condition_error>([&] { t.eval(var("x")); }));
  EXPECT_TRUE(raises<service_condition_error>([&] { t.eval(op(O::NO_OP)); }));
  EXPECT_TRUE(raises<service_condition_error>([&] { t.eval(op(O::CMP_EQ, {truth(true), cst("a")})); }));
  // The tag operators want the service name as a constant. A variable reference is refused even
  // though a tag called "fresh" exists.
  EXPECT_TRUE(raises<service_condition_error>([&] { t.eval(op(O::OPR_LAUNCHED_OK, {var("fresh")})); }));
  // Fewer sons than the operator uses: the tree's own failure, same type.
  EXPECT_TRUE(raises<service_condition_error>([&] { t.eval(op(O::OPR_AND, {truth(true)})); }));
  // Son 1 is true, so the AND has to evaluate son 2, and the lookup of the unknown tag raises the
  // table's error, not the condition's.
  EXPECT_TRUE(raises<table_of_session_variables_error>(
      [&] { t.eval(op(O::OPR_AND, {truth(true), op(O::OPR_LAUNCHED_OK, {cst("ghost")})})); }));
  // A variable reference naming a service tag in the variable table.
  EXPECT_TRUE(raises<table_of_session_variables_error>(
      [&] { eval_service_condition(op(O::CMP_EQ, {var("ran"), cst("")}), t.tags, t.tags); }));
  // Seven failing calls give six lines: the AND with a missing son fails inside the tree, which
  // writes nothing here.
  EXPECT_EQ(traces_since(mark),
            "EVAL_SERVICE_CONDITION : A boolean constant or an operator should be found here\n"
            "EVAL_SERVICE_CONDITION : NO_OP is a bad operation in a service condition\n"
            "EVAL_SERVICE_CONDITION : A constant or a variable reference should be found here\n"
            "CHECK_CN : expected node type is STR_CONSTANT but the one transmitted is VAR_REF\n"
            "GET_SERVICE_TAG_LOK: no service tag for ghost\n"
            "CHECK_VAR_TAG : expected node type is VARIABLE but the one transmitted is SERVICE_TAG\n");
  // The condition error carries the tree's failure name, which is why a missing son raises the
  // same type as a bad node.
  EXPECT_EQ(service_condition_error().name(), "QTREE_SERVICES.INTERNAL_CSTREE.N_ARY_TREE_ERROR");
}

TEST(Conditions, EvaluationKeepsTheCallersCursor) {
  const tables t;
  service_condition c = op(an_operator::OPR_NOT, {truth(false)});
  // The cursor now stands on the false leaf. Evaluation must still start at the root: NOT false
  // gives true, while starting from the cursor would give false.
  c = T::current_goto_son(c, 1);
  EXPECT_TRUE(t.eval(c));
  // The caller's tree still has its cursor on son 1 after the evaluation.
  EXPECT_EQ(T::current_content(c).the_operator, an_operator::FALSE_CONSTANT);
}

TEST(Conditions, Nodes) {
  qt_dir();
  EXPECT_TRUE(raises<service_condition_error>(
      [] { create_condition_node(type_node::NULL_COND_NODE, an_operator::NO_OP, {}); }));
  // The operator passed here does not matter for a variable reference: get_operator refuses the
  // node whatever was given.
  const node_service_condition v = create_condition_node(type_node::VAR_REF, an_operator::OPR_AND, V("x"));
  EXPECT_EQ(get_var_name(v), V("x"));
  EXPECT_TRUE(raises<service_condition_error>([&] { get_operator(v); }));
  EXPECT_TRUE(raises<service_condition_error>([&] { get_cst_val(v); }));
  // Equality looks at the fields of the kind only.
  node_service_condition w = v;
  // A VAR_REF is compared by its name, so a different operator leaves the two nodes equal, and the
  // changed name below makes them differ.
  w.the_operator = an_operator::CMP_EQ;
  EXPECT_EQ(v, w);
  w.var_name = V("y");
  EXPECT_FALSE(v == w);
}

TEST(Conditions, Listing) {
  qt_dir();
  using O = an_operator;
  // Three levels deep, to show that the listing indents by three spaces for each level below the
  // root.
  const service_condition c = op(O::OPR_AND, {op(O::CMP_EQ, {var("v"), cst("k")}), truth(true)});
  std::size_t mark = trace_mark();
  display_service_condition(c, {});
  // An empty prefix brings the title line and the closing rule of 49 signs.
  EXPECT_EQ(traces_since(mark),
            "======= Ceci est une condition de service =======\n"
            "noeud OPERATOR de valeur OPR_AND\n"
            "   noeud OPERATOR de valeur CMP_EQ\n"
            "      noeud VAR_REF de valeur v\n"
            "      noeud STR_CONSTANT de valeur k\n"
            "   noeud OPERATOR de valeur TRUE_CONSTANT\n" +
                std::string(49, '=') + "\n");
  mark = trace_mark();
  node_service_condition null_node;
  // With a prefix there is neither title nor closing rule, and the prefix stands before the root's
  // line but not before its son's. The null node is default-constructed because
  // create_condition_node refuses that kind; it is listed without a value.
  display_service_condition(T::se_add_son_to_current_node(truth(true), T::create_n_ary_tree(null_node)), V(">>"));
  EXPECT_EQ(traces_since(mark), ">>noeud OPERATOR de valeur TRUE_CONSTANT\n   noeud NULL_COND_NODE\n");
}

TEST(SessionVariables, Records) {
  qt_dir();
  session_variable v = create_session_variable(V("n"), V("v"), false);
  change_session_variable_value(v, V("w"));
  EXPECT_EQ(get_svar_value(v), V("w"));
  EXPECT_FALSE(is_svar_persistent(v));
  // The accessors check the record's kind: a variable has no launch flags and, below, a tag has no
  // value.
  EXPECT_TRUE(raises<table_of_session_variables_error>([&] { get_service_tag_lok(v); }));
  EXPECT_TRUE(raises<table_of_session_variables_error>([&] { change_service_tag_nl(v, true); }));
  session_variable t = create_session_service_tag(V("s"), false, false, true);
  change_service_tag_lok(t, true);
  EXPECT_TRUE(get_service_tag_lok(t));
  EXPECT_TRUE(raises<table_of_session_variables_error>([&] { get_svar_value(t); }));
  // Equality ignores the fields the kind does not use.
  session_variable u = t;
  // var_value means nothing for a service tag, so changing it must not break the equality.
  u.var_value = V("other");
  EXPECT_EQ(t, u);
}

TEST(SessionVariables, Tables) {
  const tables t;
  EXPECT_EQ(get_session_var_value(t.vars, V("set")), V("abc"));
  // Reading an unknown variable gives empty text instead of a failure; does_session_var_exist is
  // what tells "missing" from "empty".
  EXPECT_EQ(get_session_var_value(t.vars, V("none")), V(""));
  EXPECT_TRUE(does_session_var_exist(t.vars, V("set")));
  EXPECT_FALSE(does_session_var_exist(t.vars, V("none")));
  // A name that belongs to a service tag raises here; the answer is not a plain false.
  EXPECT_TRUE(raises<table_of_session_variables_error>([&] { does_session_var_exist(t.tags, V("ran")); }));
  EXPECT_TRUE(raises<table_of_session_variables_error>([&] { get_service_tag_nl(t.tags, V("ghost")); }));
  lst_sv vars = t.vars;
  // Resetting never creates a record: the name must already be in the table.
  EXPECT_TRUE(raises<internal_lst_sv::stamp_not_found>([&] { reset_session_var_value(vars, V("none"), V("x")); }));
  // Copying the list does not copy its records, so the reset made through this copy is seen in
  // t.tags, although t is const.
  lst_sv tags = t.tags;
  reset_service_tag_value(tags, V("fresh"), true, false, false);
  EXPECT_TRUE(get_service_tag_lok(t.tags, V("fresh")));  // copies share the records
  // A name twice: both kept, the first found.
  vars = internal_lst_sv::ajouter_ordonne(create_session_variable(V("set"), V("second"), true), vars);
  // Insertion does not replace a record of the same name, so changing a value calls for
  // reset_session_var_value, not a second insertion.
  EXPECT_EQ(internal_lst_sv::taille_liste(vars), 2);
  EXPECT_EQ(get_session_var_value(vars, V("set")), V("abc"));
}

TEST(SessionVariables, Listing) {
  const tables t;
  const std::size_t mark = trace_mark();
  display_table_of_session_variables(t.vars);
  // The single record appears twice, first as the list's current element, then as number 1 of the
  // full list.
  EXPECT_EQ(traces_since(mark),
            "======= Ceci est une liste de variables/dsc services =======\n"
            "El courant :\n"
            " 1  set (VARIABLE)\n"
            "         Value      : \"abc\"\n"
            "         Persistent   : TRUE\n"
            "------------\n"
            " 1  set (VARIABLE)\n"
            "         Value      : \"abc\"\n"
            "         Persistent   : TRUE\n" +
                std::string(60, '=') + "\n");
}

// A failed load keeps the table; a load after a good save gives the
// persistent records back.
TEST(SessionVariables, FailedLoadKeepsTheTable) {
  const tables t;
  lst_sv vars = t.vars;
  // Two records go into the save, but "gone" is not persistent, so the load below finds one.
  vars = internal_lst_sv::ajouter_ordonne(create_session_variable(V("gone"), V("x"), false), vars);
  save_session_variables(vars, V("unit_var"));
  lst_sv loaded;
  load_session_variables(loaded, V("unit_var"));
  ASSERT_EQ(internal_lst_sv::taille_liste(loaded), 1);
  EXPECT_EQ(get_session_var_value(loaded, V("set")), V("abc"));
  // The path follows from the set-up in qt_dir: formalism "PetriNet" and session "s1".
  const std::string dir = qt_dir().path().string() + "/PetriNet/s1/VT_MNGR/";
  // The first line is well formed and the second is not. The failure must also discard "new",
  // already read by then, so loading cannot fill the caller's table line by line.
  write_file(dir + "unit_var", "VARIABLE\tnew\tv\nSERVICE\tx\n");
  EXPECT_TRUE(raises<range_failure>([&] { load_session_variables(loaded, V("unit_var")); }));
  ASSERT_EQ(internal_lst_sv::taille_liste(loaded), 1);
  EXPECT_EQ(get_session_var_value(loaded, V("set")), V("abc"));
  // An empty table gives an empty file.
  save_session_variables({}, V("unit_var"));
  EXPECT_EQ(read_file(dir + "unit_var"), "");
}

} // namespace
