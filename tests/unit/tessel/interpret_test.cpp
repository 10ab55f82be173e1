// The Tessel interpreter without a net: arithmetic (wrap, operand order,
// division and modulo rules), texts of variables and list elements, the
// order of statements in both program shapes, loops, list building and
// the node-to-list index.
#include <gtest/gtest.h>

#include <climits>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_builders.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_list_hash.hpp"
#include "TOOL_API/vantor_failure.hpp"

using namespace tessel_builders;
namespace ti = tessel_interpret;
using pn_types::t_node_class;
using pn_types::t_node_enum;

namespace {

// Runs are stand-alone: no history lines around them.
struct StandAlone : ::testing::Environment {
  // Runs once, before the first test of the program, so the other test files linked with this one
  // see the same execution mode.
  void SetUp() override {
    contexte_global::init_global_context();
    contexte_global::set_execution_mode(true, true);
  }
};
// The initializer registers the environment during static initialization, before main runs the
// tests. googletest takes ownership of the object, so it must not be deleted here; the variable
// exists only to make the call happen.
[[maybe_unused]] const auto* const stand_alone = ::testing::AddGlobalTestEnvironment(new StandAlone);

// The variable table, the run records and the mode are global to the interpreter. Each test starts
// from empty ones in silent mode, where a zero divisor or an unfit attribute gives a value instead
// of a report.
class Interpret : public ::testing::Test {
protected:
  void SetUp() override {
    tessel_hash::hash::reset();
    ti::reset_run_records();
    ti::mode = warning_mode::SILENT_MODE;
  }
  void TearDown() override {
    tessel_hash::hash::reset();
    ti::reset_run_records();
    // The mode set here differs from the one in SetUp: it is the value that the other net fixtures
    // also leave behind.
    ti::mode = warning_mode::FAILED_MODE;
  }
  // The variable is handed to the table under its own name; the returned pointer is for setting
  // and checking values and is not deleted by the tests.
  hash_variable var(variable_type t, const std::string& name) {
    auto* v = new v_hash_variable(t, name);
    tessel_hash::hash::set(name, v);
    return v;
  }
  // A list variable holding places of these names, registered in the index.
  hash_variable list(const std::string& name, std::initializer_list<const char*> nodes) {
    hash_variable v = var(variable_type::VAR_LIST, name);
    // tail is null only until the first cell is made, so that cell goes to the list head and later
    // ones behind the last. The list keeps the order of the names, duplicates included.
    list_processed_component tail = nullptr;
    for (const char* n : nodes) {
      t_node_class p(t_node_enum::place);
      p.name = n;
      list_processed_component c = ti::new_cell(ti::new_node(p));
      (tail ? tail->next : v->list_head()) = c;
      tail = c;
      // The size is a separate field that linking a cell does not change; without this line the
      // list would read as empty in arithmetic.
      ++v->list_size();
    }
    // Registration walks the finished list, so it comes after the loop. Without it, deleting a
    // node could not find the lists that hold it.
    ti::add_var_components_to_nodes(v);
    return v;
  }
  // Each name is followed by a blank, so expected strings end with one; an empty list gives "".
  static std::string names(list_processed_component c) {
    std::string s;
    for (; c; c = c->next) s += c->contents->name + " ";
    return s;
  }
  // Lists the variables registered for a node name, in order of registration. A variable
  // registered twice shows twice, and a name without an entry gives "".
  static std::string holders(const std::string& node) {
    std::string s;
    for (auto h = tessel_list_hash::list_hash::get(node); h; h = h->next) s += h->list->name + " ";
    return s;
  }
};

expr_ar k(std::int32_t v) { return make_const_ar(v); }
expr_ar bin(operation op, expr_ar a, expr_ar b) { return make_binary_ar(op, a, b); }

} // namespace

// Division cuts toward zero, while modulo takes the sign of the divisor: -7 mod 2 starts from the
// remainder -1 and adds 2 to give 1, and 7 mod -2 gives 1 - 2 = -1. A list used as a number stands
// for its size. 46340 is the largest integer whose square still fits, 46341 * 46341 being
// 2147488281.
TEST_F(Interpret, Arithmetic) {
  var(variable_type::VAR_INTEGER, "$i")->int_value() = 7;
  list("$l", {"a", "b", "c"});
  var(variable_type::VAR_LIST, "$e");
  struct { const char* what; expr_ar e; std::int32_t want; } cases[] = {
      {"-7 / 2", bin(operation::DIVISION, k(-7), k(2)), -3},
      {"7 / -2", bin(operation::DIVISION, k(7), k(-2)), -3},
      {"-7 mod 2", bin(operation::MODULO, k(-7), k(2)), 1},
      {"7 mod -2", bin(operation::MODULO, k(7), k(-2)), -1},
      {"-7 mod -2", bin(operation::MODULO, k(-7), k(-2)), -1},
      {"6 mod 3", bin(operation::MODULO, k(6), k(3)), 0},
      {"5 mod -1", bin(operation::MODULO, k(5), k(-1)), 0},
      {"INT_MIN mod -1", bin(operation::MODULO, k(INT32_MIN), k(-1)), 0},
      {"max + 0", bin(operation::ADDITION, k(INT32_MAX), k(0)), INT32_MAX},
      {"min + max", bin(operation::ADDITION, k(INT32_MIN), k(INT32_MAX)), -1},
      {"-max - 1", bin(operation::SUBTRACTION, make_signed_expr_ar(operation::SUBTRACTION, k(INT32_MAX)), k(1)),
       INT32_MIN},
      {"46340 * 46340", bin(operation::MULTIPLICATION, k(46340), k(46340)), 2147395600},
      {"min / 1", bin(operation::DIVISION, k(INT32_MIN), k(1)), INT32_MIN},
      {"+5", make_signed_expr_ar(operation::ADDITION, k(5)), 5},
      {"$i * 2", bin(operation::MULTIPLICATION, make_var_ar("$i"), k(2)), 14},
      {"list size", make_var_ar("$l"), 3},
      {"empty list", make_var_ar("$e"), 0},
      // Silent mode: a zero divisor gives 1 and the dividend is not read.
      {"7 / 0", bin(operation::DIVISION, k(7), k(0)), 1},
      {"$s / 0", bin(operation::DIVISION, make_var_ar("$s"), k(0)), 1},
      {"(1 / 0) mod -1", bin(operation::MODULO, bin(operation::DIVISION, k(1), k(0)), k(-1)), 0},
  };
  // Created after the trees that name it: a tree holds the name, and the table is searched only on
  // evaluation. Being a string, $s would throw if the dividend of "$s / 0" were read.
  var(variable_type::VAR_STRING, "$s");
  for (const auto& c : cases) EXPECT_EQ(ti::eval_ar_expr(c.e), c.want) << c.what;
}

TEST_F(Interpret, ArithmeticFailures) {
  var(variable_type::VAR_STRING, "$s");
  // Two different failures: a variable of the wrong kind is invalid_variable, an absent one is
  // range_failure. The order checks at the end of this test rely on telling them apart.
  EXPECT_THROW(ti::eval_ar_expr(make_var_ar("$s")), ti::invalid_variable);
  EXPECT_THROW(ti::eval_ar_expr(make_var_ar("$missing")), range_failure);
  // Unlike division, modulo by zero throws even in silent mode.
  EXPECT_THROW(ti::eval_ar_expr(bin(operation::MODULO, k(5), k(0))), ti::modulo_by_zero);
  // A value past an integer is refused, naming the operation that left it.
  struct { expr_ar e; const char* named; } overflows[] = {
      {bin(operation::ADDITION, k(INT32_MAX), k(1)), "2147483647 + 1"},
      {bin(operation::SUBTRACTION, k(INT32_MIN), k(1)), "-2147483648 - 1"},
      {bin(operation::MULTIPLICATION, k(65536), k(65536)), "65536 * 65536"},
      {bin(operation::MULTIPLICATION, k(INT32_MIN), k(-1)), "-2147483648 * -1"},
      {make_signed_expr_ar(operation::SUBTRACTION, k(INT32_MIN)), "--2147483648"},
      {bin(operation::DIVISION, k(INT32_MIN), k(-1)), "-2147483648 / -1"},
      {bin(operation::SUBTRACTION, bin(operation::ADDITION, k(INT32_MAX), k(1)), k(5)), "2147483647 + 1"},
      {bin(operation::ADDITION, bin(operation::MULTIPLICATION, k(2), make_var_ar("$big")), k(0)), "2 * $big"},
  };
  // 2 * 2^30 is 2^31, one past the largest integer. The failure text shows the operand as written,
  // "$big", and not its value.
  var(variable_type::VAR_INTEGER, "$big")->int_value() = 1 << 30;
  for (const auto& c : overflows) {
    // Caught by hand because the text matters as well as the type. In the nested case (max + 1) -
    // 5 the final result would fit, yet the inner sum is refused and is the one named.
    try {
      ti::eval_ar_expr(c.e);
      ADD_FAILURE() << c.named << " was taken";
    } catch (const ti::integer_overflow& o) {
      EXPECT_STREQ(o.what(), c.named);
    }
  }
  // An absent arithmetic expression is a failure, whereas an absent string expression evaluates to
  // "".
  EXPECT_THROW(ti::eval_ar_expr(nullptr), range_failure);
  // The divisor is evaluated first: its failure comes before the dividend's.
  EXPECT_THROW(ti::eval_ar_expr(bin(operation::DIVISION, make_var_ar("$s"), make_var_ar("$missing"))),
               range_failure);
  // Addition reads its left side first, so the wrong kind of $s is met before the missing
  // variable; with the same operands, division above fails the other way round.
  EXPECT_THROW(ti::eval_ar_expr(bin(operation::ADDITION, make_var_ar("$s"), make_var_ar("$missing"))),
               ti::invalid_variable);
}

TEST_F(Interpret, Texts) {
  var(variable_type::VAR_INTEGER, "$n")->int_value() = -5;
  var(variable_type::VAR_INTEGER, "$z");
  var(variable_type::VAR_STRING, "$s")->str_value() = "x";
  hash_variable l = list("$l", {"p1", "p2"});
  // Changes the node held by the list itself, so the marking shows both in the text of the whole
  // list and in that of element 0.
  l->list_head()->contents->p_marking() = "3";
  var(variable_type::VAR_LIST, "$e");
  struct { const char* what; string_expr e; const char* want; } cases[] = {
      {"int", make_str_var("$n"), "-5"},
      {"zero", make_str_var("$z"), "0"},
      {"string", make_str_var("$s"), "x"},
      {"list", make_str_var("$l"), " p1 ( 3 ) p2 ( )"},
      {"empty list", make_str_var("$e"), ""},
      {"element 0", make_str_list_access("$l", k(0)), "p1 ( 3 )"},
      {"element 1", make_str_list_access("$l", k(1)), "p2 ( )"},
      {"element 2", make_str_list_access("$l", k(2)), ""},
      {"element -1", make_str_list_access("$l", k(-1)), ""},
      {"ar", make_str_ar_expr(k(-12)), "-12"},
      {"composed", make_str_composed(make_str_value("a"), make_str_composed(make_str_var("$s"), make_str_value("b"))),
       "axb"},
      {"absent", nullptr, ""},
  };
  // The text of a list puts a blank before each element, hence the leading one, while a single
  // element has none. Positions count from 0, and a position outside the list gives "" instead of
  // a failure.
  for (const auto& c : cases) EXPECT_EQ(ti::eval_string_expr(c.e), c.want) << c.what;
  // Only the position is forgiving: indexing a variable that is not a list throws.
  EXPECT_THROW(ti::eval_string_expr(make_str_list_access("$s", k(0))), range_failure);
  EXPECT_THROW(ti::eval_string_expr(make_str_var("$missing")), range_failure);
}

// A coordinate of 0 is left out, and a non-negative one keeps a blank in the place of its sign. So
// 10 and -20 give "3  10 -20", with two blanks before the 10 and one before the -20.
TEST_F(Interpret, NodeTexts) {
  t_node_class p(t_node_enum::place);
  p.name = "p1";
  p.p_marking() = "3";
  p.x = 10;
  p.y = -20;
  EXPECT_EQ(ti::node_to_string(p), "p1 ( 3  10 -20 )");
  p.x = 0;
  p.y = 5;
  // With x at 0 only y is written, so the text alone does not tell which coordinate the 5 is.
  EXPECT_EQ(ti::node_to_string(p), "p1 ( 3  5 )");
  t_node_class t(t_node_enum::transition);
  t.name = "t1";
  t.t_guard() = "x>1";
  t.t_action() = "a";
  t.x = -1;
  EXPECT_EQ(ti::node_to_string(t), "t1 ( x>1 a -1 )");
}

TEST_F(Interpret, Conditions) {
  // Both sides of a connective are evaluated: the right one's failure shows.
  var(variable_type::VAR_STRING, "$s");
  expr_bool yes = make_bool(op_comp_type::LT, k(1), k(2));
  expr_bool bad = make_bool(op_comp_type::EQUALS, make_var_ar("$s"), k(0));
  // The left side, 1 < 2, already settles the OR, so the throw can only come from evaluating the
  // right side. Adding a short circuit would hide this failure.
  EXPECT_THROW(ti::eval_bool_expr(make_binary_bool(op_conjunction_type::OR_CONJ, yes, bad)), ti::invalid_variable);
  struct { op_comp_type op; bool lt, eq, gt; } cases[] = {
      {op_comp_type::LT, true, false, false},   {op_comp_type::GT, false, false, true},
      {op_comp_type::LTE, true, true, false},   {op_comp_type::GTE, false, true, true},
      {op_comp_type::EQUALS, false, true, false}, {op_comp_type::NEQUALS, true, false, true}};
  // The pairs (1, 2), (2, 2) and (3, 2) cover less, equal and greater for each operator. The last
  // goes through a negation, which is why it is compared with !c.gt.
  for (const auto& c : cases) {
    EXPECT_EQ(ti::eval_bool_expr(make_bool(c.op, k(1), k(2))), c.lt);
    EXPECT_EQ(ti::eval_bool_expr(make_bool(c.op, k(2), k(2))), c.eq);
    EXPECT_EQ(ti::eval_bool_expr(make_negation_bool(make_bool(c.op, k(3), k(2)))), !c.gt);
  }
}

TEST_F(Interpret, StatementOrderInBothShapes) {
  // Each statement appends a digit: $s := $s & "<d>".
  var(variable_type::VAR_STRING, "$s");
  auto append = [](const char* d) { return make_aff_str("$s", make_str_composed(make_str_var("$s"), make_str_value(d))); };
  // Sequences nest to the left: each link holds the earlier statements first and its own statement
  // second, so the run has to reach the innermost link before it can start.
  instruction seq = make_comp(make_comp(make_comp(append("1"), append("2")), append("3")), append("4"));
  pn_manip::rdp_graphe net;
  // The net is empty, as these statements touch only variables. interpret keeps the variable
  // table: $s was made before the call and is read after it.
  ti::interpret(seq, net);
  EXPECT_EQ(tessel_hash::hash::get("$s")->str_value(), "1234");
  // Line-format chain: the top link holds the first line; the closing
  // statement is not run.
  tessel_hash::hash::get("$s")->str_value() = "";
  // Same nesting, read the other way: the second operand of the top link runs first, then those of
  // the links below it, giving 1, 2, 3. The innermost first operand, "9", is the closing statement
  // and leaves no trace in the result.
  instruction chain = make_comp(make_comp(make_comp(append("9"), append("3")), append("2")), append("1"));
  ti::interpret(chain, net, ti::front_end::line_format);
  EXPECT_EQ(tessel_hash::hash::get("$s")->str_value(), "123");
  // A long sequence does not nest calls.
  instruction longseq = append("x");
  // Builds 200000 links on the left side with the only visible statement at the bottom. One nested
  // call per link could exhaust the stack, and a walk that stopped early would leave $s empty.
  for (int i = 0; i < 200000; ++i) longseq = make_comp(longseq, make_empty());
  tessel_hash::hash::get("$s")->str_value() = "";
  ti::interpret(longseq, net);
  EXPECT_EQ(tessel_hash::hash::get("$s")->str_value(), "x");
  // A missing operand in a sequence is a failure, unlike make_empty(), which is a statement that
  // does nothing.
  EXPECT_THROW(ti::exec_inst(make_comp(make_empty(), nullptr)), range_failure);
}

// After a normal end the variable stands one past the bound: 1..3 runs three times and leaves 4.
// An empty range such as 3..1 still assigns the start value. When the bound is the largest
// integer, the loop stops without the last step, since adding 1 would overflow.
TEST_F(Interpret, ForLoops) {
  hash_variable i = var(variable_type::VAR_INTEGER, "$i");
  hash_variable n = var(variable_type::VAR_INTEGER, "$n");
  hash_variable b = var(variable_type::VAR_INTEGER, "$b");
  auto count = make_aff_int("$n", bin(operation::ADDITION, make_var_ar("$n"), k(1)));
  struct { std::int32_t from, to; std::int32_t runs, after; } cases[] = {
      {1, 3, 3, 4}, {3, 1, 0, 3}, {INT32_MAX - 1, INT32_MAX, 2, INT32_MAX}, {-2, -2, 1, -1}};
  for (const auto& c : cases) {
    n->int_value() = 0;
    // The same count tree serves all the loops of this test, so running a statement must leave its
    // tree unchanged.
    ti::exec_inst(make_for_loop("$i", k(c.from), k(c.to), count));
    EXPECT_EQ(n->int_value(), c.runs) << c.from << ".." << c.to;
    EXPECT_EQ(i->int_value(), c.after) << c.from << ".." << c.to;
  }
  // The bound is read once; the body may move the variable.
  b->int_value() = 3;
  n->int_value() = 0;
  // The body sets $b to 100 in its first pass; the three runs show that the loop still uses the
  // bound 3 it read at the start.
  ti::exec_inst(make_for_loop("$i", k(1), make_var_ar("$b"),
                              make_comp(count, make_aff_int("$b", k(100)))));
  EXPECT_EQ(n->int_value(), 3);
  n->int_value() = 0;
  // The step starts from the current value of the variable: the first pass sets $i to 10, the step
  // makes it 11, and 11 is past the bound.
  ti::exec_inst(make_for_loop("$i", k(1), k(10), make_comp(count, make_aff_int("$i", k(10)))));
  EXPECT_EQ(n->int_value(), 1);
  EXPECT_EQ(i->int_value(), 11);
  // A while loop whose condition is false at once runs nothing.
  ti::exec_inst(make_while_loop(make_bool(op_comp_type::LT, k(1), k(0)), count));
  // The count is still 1 from the loop before, as n was not reset.
  EXPECT_EQ(n->int_value(), 1);
}

TEST_F(Interpret, CleanAndCopy) {
  hash_variable src = list("$src", {"p1", "p2", "p1", "p3", "p2"});
  // Keeps the first node of each name and drops later ones, so p1 p2 p1 p3 p2 becomes p1 p2 p3.
  // The result is made of new nodes and the source stays whole; the number kept is left in the
  // global list_size.
  list_processed_component c = ti::clean_list(src->list_head());
  EXPECT_EQ(names(c), "p1 p2 p3 ");
  EXPECT_EQ(ti::list_size, 3);
  EXPECT_NE(c->contents, src->list_head()->contents);
  EXPECT_EQ(names(src->list_head()), "p1 p2 p1 p3 p2 ");
  // The duplicate-name set is empty again.
  EXPECT_EQ(names(ti::clean_list(src->list_head())), "p1 p2 p3 ");
  EXPECT_EQ(ti::clean_list(nullptr), nullptr);
  // An empty input still sets the size, so the 3 of the earlier call does not linger.
  EXPECT_EQ(ti::list_size, 0);
  hash_variable target = list("$t", {"p2", "P1"});
  // Nodes whose name the target already holds are left out and counted in doublet: p2 occurs
  // twice, hence 2. Names compare with case, so "P1" does not stop p1, and duplicates within the
  // source are kept.
  EXPECT_EQ(names(ti::copy_list(src->list_head(), target)), "p1 p1 p3 ");
  EXPECT_EQ(ti::doublet, 2);
  // Without a target nothing is left out, and the count goes back to 0 instead of adding to the 2
  // before.
  EXPECT_EQ(names(ti::copy_list(src->list_head(), nullptr)), "p1 p2 p1 p3 p2 ");
  EXPECT_EQ(ti::doublet, 0);
}

TEST_F(Interpret, IndexOnDeletion) {
  hash_variable a = list("$a", {"p1", "p2"});
  hash_variable b = list("$b", {"p2", "p1", "p3"});
  // $a registered a second time for p1.
  t_node_class p1(t_node_enum::place);
  p1.name = "p1";
  // Adds only an index entry, no cell: the list $a still holds p1 once, but the index now names it
  // twice.
  ti::add_var_to_node(p1, a);
  EXPECT_EQ(holders("p1"), "$a $b $a ");
  // Follows the index to each holder, so $a is visited twice. The second visit finds no p1 and
  // must not lower the size again, or $a would end at 0 instead of 1.
  ti::delete_node_from_all_var(p1);
  EXPECT_EQ(names(a->list_head()), "p2 ");
  EXPECT_EQ(a->list_size(), 1);
  EXPECT_EQ(names(b->list_head()), "p2 p3 ");
  EXPECT_EQ(b->list_size(), 2);
  EXPECT_FALSE(tessel_list_hash::list_hash::has("p1"));
  // Removing what a list does not hold changes nothing.
  ti::delete_node_from_var(p1, a);
  EXPECT_EQ(a->list_size(), 1);
  // The first registered variable unregistered: the chain starts further on.
  t_node_class p2(t_node_enum::place);
  p2.name = "p2";
  ti::delete_node_from_var(p2, a);
  // Taking p2 out of $a also drops $a from the index entry, which stays because $b still holds the
  // node.
  EXPECT_EQ(holders("p2"), "$b ");
}

TEST_F(Interpret, DeleteThroughListAccess) {
  hash_variable a = list("$a", {"p1", "p2", "p3"});
  hash_variable b = list("$b", {"p3", "p2"});
  hash_variable i = var(variable_type::VAR_INTEGER, "$i");
  t_node_class removed;
  // 3 is one past the last position and -1 is before the first. Both return false and leave the
  // lists as they were.
  for (std::int32_t out : {3, -1}) {
    i->int_value() = out;
    EXPECT_FALSE(ti::delete_node_from_list(make_node_list_access("$a", make_var_ar("$i")), &removed));
  }
  EXPECT_EQ(a->list_size(), 3);
  // The access names $a only, yet the node also leaves $b and the index. The second argument
  // receives the removed node, which is how the caller learns what was at that position.
  EXPECT_TRUE(ti::delete_node_from_list(make_node_list_access("$a", k(1)), &removed));
  EXPECT_EQ(removed.name, "p2");
  EXPECT_EQ(names(a->list_head()), "p1 p3 ");
  EXPECT_EQ(names(b->list_head()), "p3 ");
  EXPECT_EQ(b->list_size(), 1);
  EXPECT_FALSE(tessel_list_hash::list_hash::has("p2"));
  // Position 0 now means p1, as positions follow the shortened list; removing the head also has to
  // move the start of the list.
  EXPECT_TRUE(ti::delete_node_from_list(make_node_list_access("$a", k(0)), &removed));
  EXPECT_EQ(removed.name, "p1");
  EXPECT_EQ(names(a->list_head()), "p3 ");
  // The position is evaluated before the variable is looked up.
  var(variable_type::VAR_STRING, "$s");
  // Both parts would fail, each with its own exception, so the type shows which came first: the
  // string $s as position, before the missing list.
  EXPECT_THROW(ti::delete_node_from_list(make_node_list_access("$missing", make_var_ar("$s"))),
               ti::invalid_variable);
}

TEST_F(Interpret, ListAssignments) {
  hash_variable a = list("$a", {"p1", "p2"});
  hash_variable b = list("$b", {"p3"});
  // The source comes first and the target second: $b receives the list of $a.
  ti::exec_inst(make_aff_var("$a", "$b"));
  EXPECT_EQ(names(b->list_head()), "p1 p2 ");
  EXPECT_EQ(b->list_size(), 2);
  EXPECT_EQ(names(a->list_head()), "p1 p2 ");
  // The index follows the assignment: $b is added behind $a for p1, and its old entry for p3 is
  // gone.
  EXPECT_EQ(holders("p1"), "$a $b ");
  EXPECT_EQ(holders("p3"), "");
  // A variable assigned to itself keeps its list.
  ti::exec_inst(make_aff_var("$b", "$b"));
  EXPECT_EQ(names(b->list_head()), "p1 p2 ");
  EXPECT_EQ(b->list_size(), 2);
  // Assignment does not create its target; an unknown name is a failure.
  EXPECT_THROW(ti::exec_inst(make_aff_var("$a", "$missing")), range_failure);
}

TEST_F(Interpret, DesignationsWithoutTheNet) {
  // A fresh record: attributes in order, negative positions as 0, polar
  // placement only with both distance and angle; the net named "net".
  auto attrs = make_attr_list_composed(
      make_attr_list_attribute(attribute_type::MARKING_ATTR, make_str_value("2")),
      make_attr_list_composed(make_attr_list_attribute(attribute_type::X_POS, k(-5)),
                              make_attr_list_composed(make_attr_list_attribute(attribute_type::Y_POS, k(7)),
                                                      make_attr_list_composed(make_attr_list_attribute(
                                                                                  attribute_type::R_POS, k(10)),
                                                                              make_attr_list_attribute(
                                                                                  attribute_type::T_POS, k(90))))));
  // x = -5 becomes 0 and y is 7. Distance 10 at angle 90 then adds 0 to x and 10 to y, giving 0
  // and 17; the zero x is left out of the text. The null second argument asks for a new record,
  // not for the change of an existing node.
  pn_types::ptr_t_node_class p = ti::process_node(make_node(make_str_value("p"), t_node_enum::place, attrs), nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ti::node_to_string(*p), "p ( 2  17 )");
  pn_types::ptr_t_node_class n = ti::process_node(
      make_node(make_str_value("x"), t_node_enum::net,
                make_attr_list_attribute(attribute_type::NAME_ATTR, make_str_value("y"))),
      nullptr);
  // Neither the designation's own name "x" nor the name attribute "y" is kept for a node of the
  // net kind.
  EXPECT_EQ(n->name, "net");
  // An attribute the kind lacks: null in silent mode.
  EXPECT_EQ(ti::process_node(make_node(make_str_value("p"), t_node_enum::place,
                                       make_attr_list_attribute(attribute_type::GUARD_ATTR, make_str_value("g"))),
                             nullptr),
            nullptr);
  hash_variable l = list("$l", {"a", "b", "c"});
  // Reading through a list access gives the node at that position, counted from 0, and null
  // outside the list. Unlike delete_node_from_list it takes nothing out, as the size check at the
  // end shows.
  EXPECT_EQ(ti::process_node(make_node_list_access("$l", k(2)), nullptr)->name, "c");
  EXPECT_EQ(ti::process_node(make_node_list_access("$l", k(3)), nullptr), nullptr);
  EXPECT_EQ(ti::process_node(make_node_list_access("$l", k(-1)), nullptr), nullptr);
  EXPECT_EQ(l->list_size(), 3);
}
