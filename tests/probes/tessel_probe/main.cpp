// tessel_probe: the Tessel front end seen from outside. Runs as a
// stand-alone tool (it adds "-s" in front of its arguments); traces have
// no file of their own and go to standard output, enabled by -t.
//
//   tessel_probe [-t] hash NAME     the name's hash and bucket
//   tessel_probe [-t] tokens FILE   the scanner over FILE, a line a token
//                                   "<line> <TOKEN>[ <value>]"
//   tessel_probe [-t] preprocess FILE  FILE through m4 as a Tessel run does
//                                   it, then "program_processed.tessel"
//   tessel_probe [-t] text polar_x|polar_y V R T   the placed coordinate
//   tessel_probe [-t] text add A B  the sum of two attribute texts, <...>
//   tessel_probe [-t] text node KIND NAME X Y [FIELD=TEXT]...
//                                   the node's printed text, <...>
//   tessel_probe [-t] parse FILE [NAME...]  FILE preprocessed and parsed as
//                                   a stand-alone Tessel run does it; the
//                                   tree on one line, then per NAME its
//                                   entry: "NAME <var_type> <list_type>"
//                                   ("-" unless a list) or "NAME -"
//   tessel_probe [-t] readprog FILE [NAME...]  as parse, for a FILE without
//                                   macros: its text is taken as m4 would
//                                   give it back, m4 is not run
// A failure prints "raised <UNIT.NAME>" and the probe ends with status 1.


#include <climits>
#include <fstream>
#include <stdexcept>
#include <iostream>
#include <string>
#include <vector>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_hash.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_lexer.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_preprocess.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_util.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"
#include "tests/probes/morvane_probe_main.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace {

namespace tk = tessel_parser::tokens;
namespace tt = tessel_types;

// The table is indexed by the enumerator's value, so its order must be that of tt::attribute_type:
// value 0 gives NAME_ATTR and value 11 gives X_POS. An enumerator inserted in the middle needs its
// name at the same place here, and the index is not checked against the table's length.
const char* attribute_image(tt::attribute_type a) {
  static const char* const names[] = {"NAME_ATTR", "DOMAIN_ATTR", "MARKING_ATTR", "COMPONENT_ATTR",
                                      "GUARD_ATTR", "PRIORITY_ATTR", "DELAY_ATTR", "ACTION_ATTR",
                                      "WEIGHT_ATTR", "DECLARATION_ATTR", "AUTHORS_ATTR", "X_POS",
                                      "Y_POS", "R_POS", "T_POS"};
  return names[static_cast<int>(a)];
}

// Serves additive and multiplicative operators alike, as well as the sign of a SIGNED_EXPR, since
// they share one enumeration. The order of the names must follow the enumerators.
const char* operation_image(tt::operation o) {
  static const char* const names[] = {"ADDITION", "SUBTRACTION", "MULTIPLICATION", "DIVISION", "MODULO"};
  return names[static_cast<int>(o)];
}

// Indexed like the tables above: value 0 is LT and value 5 is NEQUALS.
const char* comparison_image(tt::op_comp_type o) {
  static const char* const names[] = {"LT", "GT", "LTE", "GTE", "EQUALS", "NEQUALS"};
  return names[static_cast<int>(o)];
}

const char* mode_image(tt::warning_mode m) {
  static const char* const names[] = {"SILENT_MODE", "FAILED_MODE", "VERBOSE_MODE"};
  return names[static_cast<int>(m)];
}

// One name per instruction kind, in enumerator order, from DECLARE_INTEGER at 0 to EMPTY at 33.
// instr_fields prints this name first, so a shift here would mislabel whole instructions while
// their fields stayed right.
const char* instruction_image(tt::instruction_type k) {
  static const char* const names[] = {
      "DECLARE_INTEGER", "DECLARE_STRING", "DECLARE_LIST", "CREATION", "CONNECTION", "DELETE_NODE",
      "DELETE_ARC", "DELETE_LIST", "DELETE_ID", "FUSION_NODE_AND_NODE", "FUSION_NODE_AND_LIST",
      "FUSION_LIST_AND_LIST", "FUSION_NODE_AND_VAR", "FUSION_VAR_AND_VAR", "FUSION_LIST_AND_VAR",
      "FUSION_LIST_INTO_NODE", "FUSION_VAR_INTO_NODE", "EXTENSION_WITH_LIST", "EXTENSION_WITH_ID",
      "EXTENSION_WITH_NODE", "MODIFY_ARC", "MODIFY_NODE", "AFFECTATION_VAR", "AFFECTATION_INTEGER",
      "AFFECTATION_STRING", "AFFECTATION_LIST", "PRINTING", "COND", "WHILE_LOOP", "FOR_LOOP",
      "COMPOSITION", "SET_WARNING_MODE", "DEBUG", "EMPTY"};
  return names[static_cast<int>(k)];
}

// The tree on one line: KIND(field,...), texts between angle brackets,
// null as "-".
class tree_image {
public:
  // Grows by appending and is not cleared by any method, so one object serves one tree; parse
  // makes a fresh one for each run.
  std::string text;

  void put(const std::string& s) { text += s; }
  // The brackets make empty texts and outer blanks visible. Nothing is escaped: a text that itself
  // holds ">" is printed as it is.
  void txt(const std::string& s) { text += "<" + s + ">"; }
  void sep() { text += ","; }
  void open(const char* kind) { text += std::string(kind) + "("; }
  void close() { text += ")"; }

  // The one place where null is handled. The tree methods pass their pointer through here, so f
  // can dereference its argument freely, and a missing child prints "-" and still keeps its
  // position between the commas.
  template <class R, class F> void opt(R* r, F f) {
    if (r == nullptr)
      put("-");
    else
      f(r);
  }

  // Prints an arithmetic expression depth first. An ADDITION of the constant 1 and the variable x
  // comes out as BINARY(ADDITION,CONSTANT_EXPR(1),VAR_EXPR(<x>)).
  void ar(tt::expr_ar e) {
    opt(e, [this](tt::expr_ar x) {
      using K = tt::expr_arithmetic_type;
      // The kind is tested before any accessor is called, and each case uses just the accessors of
      // its own kind. Each case opens its parenthesis itself; the single close() after the switch
      // ends them all.
      switch (x->v_expr_ar_type) {
      case K::CONSTANT_EXPR: open("CONSTANT_EXPR"); put(std::to_string(x->val())); break;
      case K::SIGNED_EXPR: open("SIGNED_EXPR"); put(operation_image(x->sign())); sep(); ar(x->expr()); break;
      case K::VAR_EXPR: open("VAR_EXPR"); txt(x->var_name()); break;
      case K::BINARY:
        open("BINARY"); put(operation_image(x->op())); sep(); ar(x->op_left()); sep(); ar(x->op_right());
        break;
      }
      close();
    });
  }

  // String expressions can hold arithmetic ones, as a converted value (AR_EXPR) or as the position
  // in a list (LIST_ACCESS), and these go to ar(). COMPOSED recurses on both halves, so the
  // nesting of a concatenation stays visible.
  void str(tt::string_expr e) {
    opt(e, [this](tt::string_expr x) {
      using K = tt::string_expr_type;
      switch (x->v_string_expr_type) {
      case K::STRING_VALUE: open("STRING_VALUE"); txt(x->val()); break;
      case K::VAR_EXPR: open("VAR_EXPR"); txt(x->var_name()); break;
      case K::AR_EXPR: open("AR_EXPR"); ar(x->expr()); break;
      case K::LIST_ACCESS: open("LIST_ACCESS"); txt(x->list_var_name()); sep(); ar(x->position_expr()); break;
      case K::COMPOSED: open("COMPOSED"); str(x->left()); sep(); str(x->right()); break;
      }
      close();
    });
  }

  // Only CONJUNCTION and NEGATION recurse here. The two sides of a COMPARISON are arithmetic
  // expressions and are printed by ar(), so a comparison is a leaf of the boolean tree.
  void cond(tt::expr_bool e) {
    opt(e, [this](tt::expr_bool x) {
      using K = tt::expr_bool_type;
      switch (x->v_expr_bool_type) {
      case K::CONJUNCTION:
        open("CONJUNCTION");
        // Two-way choice: whatever is not AND_CONJ prints as OR_CONJ.
        put(x->op_conj() == tt::op_conjunction_type::AND_CONJ ? "AND_CONJ" : "OR_CONJ");
        sep(); cond(x->left_conj()); sep(); cond(x->right_conj());
        break;
      case K::COMPARISON:
        open("COMPARISON"); put(comparison_image(x->op_comp())); sep(); ar(x->left_term()); sep(); ar(x->right_term());
        break;
      case K::NEGATION: open("NEGATION"); cond(x->term()); break;
      }
      close();
    });
  }

  // An attribute list is a binary tree whose leaves pair an attribute with a string or an
  // arithmetic value. It is printed with its nesting and not flattened, so two lists with the same
  // attributes grouped differently give different lines.
  void attrs(tt::attr_list_component a) {
    opt(a, [this](tt::attr_list_component x) {
      using K = tt::attr_list_component_type;
      switch (x->v_attr_list_component_type) {
      case K::COMPONENT_STR_EXPR:
        open("COMPONENT_STR_EXPR"); put(attribute_image(x->attr_type_str())); sep(); str(x->attr_value_str());
        break;
      case K::COMPONENT_AR_EXPR:
        open("COMPONENT_AR_EXPR"); put(attribute_image(x->attr_type_ar())); sep(); ar(x->attr_value_ar());
        break;
      case K::COMPOSED: open("COMPOSED"); attrs(x->left()); sep(); attrs(x->right()); break;
      }
      close();
    });
  }

  // A node is either written out (name, kind, attributes) or taken from a list variable by
  // position; whatever is not NODES is read as the second form. A node without attributes has a
  // null head, which attrs() prints as "-".
  void nod(tt::node n) {
    opt(n, [this](tt::node x) {
      if (x->v_node_type == tt::nodes_type::NODES) {
        open("NODES"); str(x->name()); sep(); put(pn_types::image(x->node_type())); sep(); attrs(x->head_list_attribute());
      } else {
        open("LIST_ACCESS"); txt(x->var_name()); sep(); ar(x->expr());
      }
      close();
    });
  }

  // Same shape as attrs(), but a leaf holds a plain text to match and not an expression, hence
  // txt() where attrs() calls str() or ar().
  void rgxp_attrs(tt::attr_list_rgxp_component a) {
    opt(a, [this](tt::attr_list_rgxp_component x) {
      if (x->v_attr_list_rgxp_component_type == tt::attr_list_rgxp_component_type::RGXP_COMPONENT) {
        open("RGXP_COMPONENT"); put(attribute_image(x->attr_type())); sep(); txt(x->attr_rgxp_value());
      } else {
        open("COMPOSED"); rgxp_attrs(x->left()); sep(); rgxp_attrs(x->right());
      }
      close();
    });
  }

  // Here the name is a plain text, while a node's name in nod() is a string expression. So the
  // same word shows as <a> in a pattern and as STRING_VALUE(<a>) in a node.
  void pattern(tt::regexp r) {
    opt(r, [this](tt::regexp x) {
      open("REGEXP"); txt(x->name_to_find); sep(); put(pn_types::image(x->node_type_to_find)); sep();
      rgxp_attrs(x->head_list_attr_rgxp);
      close();
    });
  }

  // The leaves of a list are nodes or patterns, and COMPOSED joins two sublists. nod() and
  // pattern() do the printing, so a leaf reads NODE_COMPONENT(NODES(...)), with one level for the
  // list and one for the node.
  void list(tt::list_component l) {
    opt(l, [this](tt::list_component x) {
      using K = tt::list_component_type;
      switch (x->v_list_component_type) {
      case K::NODE_COMPONENT: open("NODE_COMPONENT"); nod(x->node_to_processed()); break;
      case K::REGEXP_COMPONENT: open("REGEXP_COMPONENT"); pattern(x->rgxp_to_match()); break;
      case K::COMPOSED: open("COMPOSED"); list(x->left()); sep(); list(x->right()); break;
      }
      close();
    });
  }

  // Entry point for a whole program and for nested bodies. The null test matters for the branches
  // of a COND: a null iffalse() prints "-" as the third field.
  void instr(tt::instruction i) {
    opt(i, [this](tt::instruction x) { instr_fields(x); });
  }

private:
  // Must be given a non-null instruction; instr() guarantees that by calling it from inside opt().
  void instr_fields(tt::instruction x) {
    using K = tt::instruction_type;
    const K k = x->v_instruction_type;
    // These two kinds have no fields and print as a bare word without parentheses. The return also
    // means that their cases at the end of the switch are not reached.
    if (k == K::EMPTY || k == K::DEBUG) {
      put(instruction_image(k));
      return;
    }
    open(instruction_image(k));
    // There is no default: a kind without a case would print its name with empty parentheses. The
    // order of the fields in each case is part of the printed format, so swapping two of them
    // changes the output for the same tree.
    switch (k) {
    case K::DECLARE_INTEGER: txt(x->declare_int_name()); sep(); ar(x->declare_int_expr()); break;
    case K::DECLARE_STRING: txt(x->declare_str_name()); sep(); str(x->declare_str_expr()); break;
    case K::DECLARE_LIST: txt(x->declare_list_name()); sep(); list(x->declare_list_head()); break;
    case K::CREATION: nod(x->creation_node()); break;
    // The inhibitor flag comes first, as "true" or "false", then the two ends of the arc in
    // direction order, then the valuation.
    case K::CONNECTION:
      put(x->is_inhibitor() ? "true" : "false"); sep(); nod(x->n_start()); sep(); nod(x->n_end()); sep();
      str(x->valuation());
      break;
    case K::DELETE_NODE: nod(x->delete_node()); break;
    case K::DELETE_ARC: nod(x->delete_arc_start()); sep(); nod(x->delete_arc_end()); break;
    case K::DELETE_LIST: list(x->delete_list_head()); break;
    case K::DELETE_ID: txt(x->delete_identifier()); break;
    // In the fusion cases that name two operands, both come first and the attributes of the result
    // last. The two INTO_NODE kinds have a single source, followed by its attributes.
    case K::FUSION_NODE_AND_NODE:
      nod(x->fusion_node1()); sep(); nod(x->fusion_node2()); sep(); attrs(x->n_n_pattern());
      break;
    case K::FUSION_NODE_AND_LIST:
      nod(x->fusion_node()); sep(); list(x->fusion_list()); sep(); attrs(x->n_l_pattern());
      break;
    case K::FUSION_LIST_AND_LIST:
      list(x->fusion_list1()); sep(); list(x->fusion_list2()); sep(); attrs(x->l_l_pattern());
      break;
    case K::FUSION_NODE_AND_VAR:
      nod(x->fusion_node_n()); sep(); txt(x->fusion_id()); sep(); attrs(x->n_v_pattern());
      break;
    case K::FUSION_VAR_AND_VAR:
      txt(x->fusion_id1()); sep(); txt(x->fusion_id2()); sep(); attrs(x->v_v_pattern());
      break;
    case K::FUSION_LIST_AND_VAR:
      list(x->fusion_list_l()); sep(); txt(x->fusion_list_id()); sep(); attrs(x->l_v_pattern());
      break;
    case K::FUSION_LIST_INTO_NODE: list(x->fusion_list_src()); sep(); attrs(x->l_pattern()); break;
    case K::FUSION_VAR_INTO_NODE: txt(x->fusion_var_src()); sep(); attrs(x->v_pattern()); break;
    case K::EXTENSION_WITH_LIST: txt(x->extension_list_var()); sep(); list(x->extension_list_extender()); break;
    case K::EXTENSION_WITH_ID: txt(x->extension_id_var()); sep(); txt(x->extension_id_extender()); break;
    case K::EXTENSION_WITH_NODE: txt(x->extension_node_var()); sep(); nod(x->extension_node_extender()); break;
    case K::MODIFY_ARC:
      nod(x->modification_node_start()); sep(); nod(x->modification_node_end()); sep();
      str(x->modification_valuation());
      break;
    case K::MODIFY_NODE: nod(x->modification_node()); sep(); attrs(x->modification_attributes()); break;
    case K::AFFECTATION_VAR: txt(x->aff_var_dest()); sep(); txt(x->aff_var_src()); break;
    case K::AFFECTATION_INTEGER: txt(x->aff_int_var_name()); sep(); ar(x->aff_int_expr()); break;
    case K::AFFECTATION_STRING: txt(x->aff_str_var_name()); sep(); str(x->aff_str_expr()); break;
    case K::AFFECTATION_LIST: txt(x->aff_list_var_name()); sep(); list(x->aff_list_head()); break;
    case K::PRINTING: str(x->str()); break;
    case K::COND: cond(x->test_cond()); sep(); instr(x->iftrue()); sep(); instr(x->iffalse()); break;
    case K::WHILE_LOOP: cond(x->test_loop()); sep(); instr(x->while_instr()); break;
    case K::FOR_LOOP:
      txt(x->for_var_name()); sep(); ar(x->for_start()); sep(); ar(x->for_end()); sep(); instr(x->for_instr());
      break;
    // A sequence is a tree of pairs, so three statements give two nested COMPOSITION levels. The
    // recursion goes as deep as that nesting.
    case K::COMPOSITION: instr(x->left()); sep(); instr(x->right()); break;
    case K::SET_WARNING_MODE: put(mode_image(x->mode())); break;
    case K::DEBUG:
    case K::EMPTY: break;
    }
    close();
  }
};

// Value 0 is VAR_LIST. parse() relies on the same enumeration to decide whether an entry has a
// list type to show.
const char* variable_type_image(tt::variable_type v) {
  static const char* const names[] = {"VAR_LIST", "VAR_INTEGER", "VAR_STRING"};
  return names[static_cast<int>(v)];
}

// Swaps std::cin's buffer for the file's while the object lives.
class input_from {
public:
  // The file is tested before the swap. When this throws, the destructor does not run, and
  // std::cin still has its own buffer. Setting a buffer with rdbuf() also clears the stream's
  // state, so an end of input met in an earlier file does not carry over.
  explicit input_from(const std::string& path) : file_(path, std::ios::binary) {
    if (!file_) throw io_exceptions::name_error("tessel_probe : cannot open " + path);
    old_ = std::cin.rdbuf(file_.rdbuf());
  }
  // The destructor body runs before file_ is destroyed, so std::cin does not keep a pointer to a
  // dead buffer, even when the scope is left by an exception.
  ~input_from() { std::cin.rdbuf(old_); }
  // A copy would share the saved buffer and put it back a second time, at a moment of its own.
  input_from(const input_from&) = delete;
  input_from& operator=(const input_from&) = delete;

private:
  std::ifstream file_;
  std::streambuf* old_ = nullptr;
};

// Drives the scanner by hand, without the parser. The scanner takes its text from std::cin, which
// is why the file is installed there first and stays there for the whole loop.
void tokens(const std::string& path) {
  input_from in(path);
  for (;;) {
    const tk::token t = tessel_lexer::yylex();
    // The line number is read after yylex() returns, so it is where the scanner stands once the
    // token has been consumed.
    std::string line = std::to_string(tessel_lexer::io::yy_line_number()) + " " + tk::image(t);
    const tk::yystype& v = tk::yylval;
    // yylval carries a value just for the kinds listed, and each reads its own member. The default
    // case prints the token name alone and leaves yylval untouched, since it may still hold the
    // value of an earlier token.
    switch (t) {
    case tk::IDENTIFIER: line += " " + *v.v_name; break;
    case tk::INT: line += " " + std::to_string(v.i_val); break;
    case tk::STR: line += " <" + *v.s_val + ">"; break;
    case tk::STR_REGEXP: line += " <" + *v.s_regexp + ">"; break;
    // An unrecognised input has no value of its own, so the raw matched text is shown.
    case tk::ERROR: line += std::string(" ") + tessel_lexer::dfa::yytext(); break;
    case tk::ATTRIBUTE: line += std::string(" ") + attribute_image(v.attr_type); break;
    case tk::TYPE_NODE: line += " " + pn_types::image(v.node_type); break;
    case tk::ADD_OP: line += std::string(" ") + operation_image(v.add_op); break;
    case tk::MULT_OP: line += std::string(" ") + operation_image(v.mult_op); break;
    case tk::BOOL_OP: line += std::string(" ") + comparison_image(v.bool_op); break;
    default: break;
    }
    std::cout << line << '\n';
    // Tested after printing, so the end token gets a line as well.
    if (t == tk::END_OF_INPUT) break;
  }
  std::cout << std::flush;
}

// Current output to "program_processed.tessel" while m4 runs, as the tool
// body sets it, then the expansion shown.
void preprocess(const std::string& path) {
  {
    // The block matters: leaving it closes out, which writes its last buffered characters to disk
    // before the same file is opened again below. It also gives std::cin its own buffer back.
    input_from in(path);
    std::ofstream out(tessel_preprocess::processed_file);
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    try {
      tessel_preprocess::preprocess(path);
    } catch (...) {
      // Unwinding destroys out, so std::cout has to leave that buffer first. It also lets the
      // "raised" line of body() reach the real standard output and not the processed file.
      std::cout.rdbuf(old);
      throw;
    }
    std::cout.rdbuf(old);
  }
  std::ifstream f(tessel_preprocess::processed_file, std::ios::binary);
  std::cout << f.rdbuf() << std::flush;
}

// Accepts a whole decimal number in the 32-bit range. "12a" is refused because stol uses 2 of its
// 3 characters. Refusals are invalid_argument, or out_of_range from stol itself; both are logic
// errors, which body() turns into the usage message.
std::int32_t number(const std::string& s) {
  std::size_t used = 0;
  const long v = std::stol(s, &used);
  if (used != s.size() || v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(s);
  return static_cast<std::int32_t>(v);
}

// Returns a reference, so that the caller assigns straight into the node. The row is the node
// kind's value and the column is the index given to n.field(), so both orders must agree with
// t_node_class. field_count() has to stop before the null entries, because comparing a string with
// a null pointer is undefined.
std::string& field(pn_types::t_node_class& n, const std::string& f) {
  static const char* const names[5][4] = {{"p_domain", "p_marking", "p_component", nullptr},
                                          {"t_guard", "t_priority", "t_delay", "t_action"},
                                          {"q_domain", "q_marking", nullptr, nullptr},
                                          {"i_guard", "i_priority", "i_weight", nullptr},
                                          {"net_declaration", "net_authors", nullptr, nullptr}};
  const auto k = static_cast<int>(n.node_type);
  for (int i = 0; i < n.field_count(); ++i)
    if (f == names[k][i]) return n.field(i);
  throw std::invalid_argument(f);
}

// text polar_x|polar_y V R T | add A B | node KIND NAME X Y [FIELD=TEXT]...
bool text(const std::vector<std::string>& w) {
  // A false result means bad usage. The word count is checked before any word is converted, and in
  // each form it includes the subcommand itself: polar_x with its three numbers makes 4.
  if (w.size() == 4 && (w[0] == "polar_x" || w[0] == "polar_y")) {
    const auto f = w[0] == "polar_x" ? tessel_util::polar_x : tessel_util::polar_y;
    std::cout << f(number(w[1]), number(w[2]), number(w[3])) << std::endl;
  } else if (w.size() == 3 && w[0] == "add") {
    std::cout << '<' << tessel_util::add_unbounded_strings(w[1], w[2]) << '>' << std::endl;
  } else if (w.size() >= 5 && w[0] == "node") {
    // empty stands for "no such kind" until the loop finds a match. The values 0 to 4 tried there
    // are the five rows of the table in field().
    pn_types::t_node_enum kind = pn_types::t_node_enum::empty;
    for (int k = 0; k <= 4; ++k)
      if (pn_types::image(static_cast<pn_types::t_node_enum>(k)) == w[1]) kind = static_cast<pn_types::t_node_enum>(k);
    if (kind == pn_types::t_node_enum::empty) return false;
    pn_types::t_node_class n(kind);
    n.name = w[2];
    n.x = number(w[3]);
    n.y = number(w[4]);
    for (std::size_t i = 5; i < w.size(); ++i) {
      // The first "=" splits, so the text may contain others: "p_marking=a=b" sets p_marking to
      // "a=b", and "p_marking=" sets it to an empty text.
      const std::size_t eq = w[i].find('=');
      if (eq == std::string::npos) return false;
      field(n, w[i].substr(0, eq)) = w[i].substr(eq + 1);
    }
    std::cout << '<' << tessel_interpret::node_to_string(n) << '>' << std::endl;
  } else {
    return false;
  }
  return true;
}

// Does not return: callers count on the throw to stop them. body() calls it outside its try
// blocks, so bad usage gives no "raised" line.
void usage() {
  std::cout << "usage: tessel_probe [-t] hash NAME | tokens FILE | preprocess FILE | text polar_x|polar_y V R T | "
               "text add A B | text node KIND NAME X Y [FIELD=TEXT]... | parse FILE [NAME...] | "
               "readprog FILE [NAME...]"
            << std::endl;
  throw vt_api_environment_communication::vt_processed_with_problem("usage");
}

// Steps 1 to 6 of a stand-alone Tessel run (with m4, or with FILE copied
// after the empty line), then the tree and the entries asked for.
void parse(const std::string& path, const std::vector<std::string>& names, bool with_m4) {
  // Both branches leave the processed file complete and closed, since out ends with its block. The
  // parsing below reads that file and does not depend on which branch wrote it.
  if (with_m4) {
    input_from in(path);
    std::ofstream out(tessel_preprocess::processed_file);
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    try {
      tessel_preprocess::preprocess(path);
    } catch (...) {
      std::cout.rdbuf(old);
      throw;
    }
    std::cout.rdbuf(old);
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw io_exceptions::name_error("tessel_probe : cannot open " + path);
    std::ofstream out(tessel_preprocess::processed_file, std::ios::binary);
    out << '\n' << in.rdbuf();
  }
  // Declared outside the block because the tree is still needed after std::cin has its own buffer
  // back.
  tt::tq_prog prog;
  {
    input_from in(tessel_preprocess::processed_file);
    prog = tessel_parser::readprog();
  }
  tree_image t;
  t.instr(prog.tree);
  std::cout << t.text << '\n';
  for (const std::string& n : names) {
    // The lookup must follow readprog(), as the entries asked for are those of the program just
    // parsed. A null result means that the name has no entry.
    const tt::hash_variable e = tessel_hash::hash::get(n);
    std::cout << n;
    // list_type() is called for VAR_LIST entries alone. An integer n prints "n VAR_INTEGER -",
    // while a name without an entry prints "n -".
    if (e == nullptr)
      std::cout << " -";
    else
      std::cout << ' ' << variable_type_image(e->var_type) << ' '
                << (e->var_type == tt::variable_type::VAR_LIST ? pn_types::image(e->list_type()) : "-");
    std::cout << '\n';
  }
  std::cout << std::flush;
}

// Chooses the subcommand and translates failures. A vantor_failure is reported by name, then
// raised again as vt_processed_with_problem, which carries the same name to the caller.
void body() {
  std::vector<std::string> args;
  // k is the position of the subcommand in args, and the tests below count words from it.
  std::size_t k = morvane_probe::arguments(args);
  // text is handled apart because its number of words varies and because conversion errors in it
  // count as bad usage. The empty logic_error handler leaves done false, which leads to usage().
  if (k < args.size() && args[k] == "text") {
    bool done = false;
    try {
      done = text(std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end()));
    } catch (const std::logic_error&) {
    } catch (const vantor_failure& f) {
      std::cout << std::flush << "raised " << f.name() << std::endl;
      throw vt_api_environment_communication::vt_processed_with_problem(f.name());
    }
    if (!done) usage();
    return;
  }
  // The size is tested before args[k] is read, here and in the next condition, so an empty command
  // line goes to usage() without an access out of range. parse and readprog take any number of
  // names after FILE; the other commands need exactly one argument.
  const bool parsing = args.size() >= k + 2 && (args[k] == "parse" || args[k] == "readprog");
  if (!parsing && (args.size() != k + 2 || (args[k] != "hash" && args[k] != "tokens" && args[k] != "preprocess"))) {
    usage();
  }
  try {
    if (args[k] == "hash")
      std::cout << tessel_hash::string_hash(args[k + 1]) << ' ' << tessel_hash::hash_name(args[k + 1]) << std::endl;
    else if (args[k] == "tokens")
      tokens(args[k + 1]);
    else if (parsing)
      parse(args[k + 1], std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(k) + 2, args.end()),
            args[k] == "parse");
    else
      preprocess(args[k + 1]);
  } catch (const vantor_failure& f) {
    // Whatever was printed before the failure, such as the tokens already scanned, stays in the
    // output ahead of this line.
    std::cout << std::flush << "raised " << f.name() << std::endl;
    throw vt_api_environment_communication::vt_processed_with_problem(f.name());
  }
}

} // namespace

int main(int argc, char** argv) { return morvane_probe::main(argc, argv, "tessel_probe", "Tessel probe", body); }
