// The Tessel program tree and the records the interpreter builds while it
// runs. Every family is one record with a discriminant fixed at creation;
// a field belongs to one kind, and reading it on a record of another kind
// is a caller error (range_failure).
//
// Tree records live in an arena: the arena that was current when a builder
// made them (see tessel_builders). Freeing a program frees its arena in one
// pass, never by walking the tree, so a very long program frees quickly and
// without deep recursion.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/MORVANE/COMMON/pn_types.hpp"

namespace tessel_types {

using node_processed = pn_types::ptr_t_node_class;

// Models a program as records linked by plain pointers, each tagged with one of the enumerations
// below, and gives the interpreter its own record types for lists, attributes, matchers and
// variables. A tree record's constructor fixes its kind; its fields are then filled through
// accessors that check that kind on every read and write. The arena alone owns tree records, so
// the pointers between them carry no ownership and stay valid only while the arena lives.
enum class expr_arithmetic_type : std::uint8_t { CONSTANT_EXPR, SIGNED_EXPR, VAR_EXPR, BINARY };
enum class string_expr_type : std::uint8_t { STRING_VALUE, VAR_EXPR, AR_EXPR, LIST_ACCESS, COMPOSED };
enum class expr_bool_type : std::uint8_t { CONJUNCTION, COMPARISON, NEGATION };
enum class op_comp_type : std::uint8_t { LT, GT, LTE, GTE, EQUALS, NEQUALS };
enum class op_conjunction_type : std::uint8_t { AND_CONJ, OR_CONJ };
// Fields of this type are value-initialised, so one that was never set reads as ADDITION, the
// enumerator of value 0. The same holds for the other enumerations used as field types: putting a
// new enumerator first changes what an unset field means.
enum class operation : std::uint8_t { ADDITION, SUBTRACTION, MULTIPLICATION, DIVISION, MODULO };
enum class attr_list_component_type : std::uint8_t { COMPONENT_STR_EXPR, COMPONENT_AR_EXPR, COMPOSED };
enum class nodes_type : std::uint8_t { NODES, LIST_ACCESS };
enum class attr_list_rgxp_component_type : std::uint8_t { RGXP_COMPONENT, COMPOSED };
enum class list_component_type : std::uint8_t { NODE_COMPONENT, REGEXP_COMPONENT, COMPOSED };
enum class variable_type : std::uint8_t { VAR_LIST, VAR_INTEGER, VAR_STRING };
enum class warning_mode : std::uint8_t { SILENT_MODE, FAILED_MODE, VERBOSE_MODE };
enum class attribute_type : std::uint8_t {
  NAME_ATTR, DOMAIN_ATTR, MARKING_ATTR, COMPONENT_ATTR, GUARD_ATTR, PRIORITY_ATTR, DELAY_ATTR,
  ACTION_ATTR, WEIGHT_ATTR, DECLARATION_ATTR, AUTHORS_ATTR, X_POS, Y_POS, R_POS, T_POS
};
// Each kind selects the fields of v_instruction that may be used; DEBUG and EMPTY have none, so
// their kind is all they say. A new kind with operands needs its own F lines there.
enum class instruction_type : std::uint8_t {
  DECLARE_INTEGER, DECLARE_STRING, DECLARE_LIST, CREATION, CONNECTION, DELETE_NODE, DELETE_ARC,
  DELETE_LIST, DELETE_ID, FUSION_NODE_AND_NODE, FUSION_NODE_AND_LIST, FUSION_LIST_AND_LIST,
  FUSION_NODE_AND_VAR, FUSION_VAR_AND_VAR, FUSION_LIST_AND_VAR, FUSION_LIST_INTO_NODE,
  FUSION_VAR_INTO_NODE, EXTENSION_WITH_LIST, EXTENSION_WITH_ID, EXTENSION_WITH_NODE, MODIFY_ARC,
  MODIFY_NODE, AFFECTATION_VAR, AFFECTATION_INTEGER, AFFECTATION_STRING, AFFECTATION_LIST,
  PRINTING, COND, WHILE_LOOP, FOR_LOOP, COMPOSITION, SET_WARNING_MODE, DEBUG, EMPTY
};

// Base of every arena-held record.
struct tree_record {
  tree_record() = default;
  // Records are linked by address and owned by one arena, so a copy would be a second record that
  // no link reaches.
  tree_record(const tree_record&) = delete;
  tree_record& operator=(const tree_record&) = delete;
  // Virtual because the arena destroys records through tree_record pointers, and the derived
  // records hold strings that must be released.
  virtual ~tree_record() = default;
  // How deep the records under this one nest (1: none), for the parse's
  // bound: the run walks them by recursion.
  std::uint32_t depth = 1;
};

// Owns tree records; destroying it frees them all, one after the other.
class arena {
public:
  // R must derive from tree_record. The result is a borrowed pointer: callers link it into the
  // tree but never delete it. It stays valid as the arena grows, because the vector moves its
  // unique_ptrs and not the records they point to.
  template <class R, class... A> R* make(A&&... a) {
    auto r = std::make_unique<R>(std::forward<A>(a)...);
    R* p = r.get();
    // Until this succeeds r still owns the record, so a failed growth of the vector frees it.
    records_.push_back(std::move(r));
    return p;
  }
  std::size_t size() const { return records_.size(); }

private:
  // Records in order of creation. Since links between records are plain pointers, destroying one
  // never destroys another, which keeps the release free of recursion.
  std::vector<std::unique_ptr<tree_record>> records_;
};

// Raises range_failure naming the record family and the field asked for.
[[noreturn]] void wrong_kind(const char* family, const char* field);

// The record types refer to one another and to themselves, so the pointer aliases must exist
// before any of them is defined.
struct v_expr_ar;
struct v_string_expr;
struct v_expr_bool;
struct v_attr_list_component;
struct v_node;
struct v_attr_list_rgxp_component;
struct v_regexp;
struct v_list_component;
struct v_instruction;
using expr_ar = v_expr_ar*;
using string_expr = v_string_expr*;
using expr_bool = v_expr_bool*;
using attr_list_component = v_attr_list_component*;
using node = v_node*;
using attr_list_rgxp_component = v_attr_list_rgxp_component*;
using regexp = v_regexp*;
using list_component = v_list_component*;
using instruction = v_instruction*;

// A field of one kind: storage plus a checked accessor of the same name.
#define TESSEL_FIELD(family, disc, type, fname, kind, init)                                 \
private:                                                                                    \
  type fname##_ init;                                                                       \
                                                                                            \
public:                                                                                     \
  type& fname() {                                                                           \
    if (disc != decltype(disc)::kind) wrong_kind(#family, #fname);                          \
    return fname##_;                                                                        \
  }                                                                                         \
  const type& fname() const {                                                               \
    if (disc != decltype(disc)::kind) wrong_kind(#family, #fname);                          \
    return fname##_;                                                                        \
  }

// An arithmetic expression. For a - 3 the top record is BINARY with op SUBTRACTION, op_left a
// VAR_EXPR named a, and op_right a CONSTANT_EXPR whose val is 3. Calling val() on that VAR_EXPR
// raises range_failure with "v_expr_ar : field val of another kind".
struct v_expr_ar : tree_record {
  explicit v_expr_ar(expr_arithmetic_type k) : v_expr_ar_type(k) {}
  const expr_arithmetic_type v_expr_ar_type;
// F supplies the family and discriminant, leaving type, name, kind and initialiser. Strings pass
// an empty initialiser and start empty; the others pass {} and start as zero or null. Each field
// has storage of its own, not a union, so every record carries the fields of all its kinds. A
// const accessor protects the pointer it returns but not the record pointed to.
#define F(t, n, k, i) TESSEL_FIELD(v_expr_ar, v_expr_ar_type, t, n, k, i)
  F(std::int32_t, val, CONSTANT_EXPR, {})
  F(operation, sign, SIGNED_EXPR, {})
  F(expr_ar, expr, SIGNED_EXPR, {})
  F(std::string, var_name, VAR_EXPR, )
  F(operation, op, BINARY, {})
  F(expr_ar, op_left, BINARY, {})
  F(expr_ar, op_right, BINARY, {})
#undef F
};

// A string expression. AR_EXPR lets an arithmetic expression stand where text is wanted,
// LIST_ACCESS takes a list variable's name with a position, and COMPOSED joins two string
// expressions, so three parts need two COMPOSED records.
struct v_string_expr : tree_record {
  explicit v_string_expr(string_expr_type k) : v_string_expr_type(k) {}
  const string_expr_type v_string_expr_type;
#define F(t, n, k, i) TESSEL_FIELD(v_string_expr, v_string_expr_type, t, n, k, i)
  F(std::string, val, STRING_VALUE, )
  F(std::string, var_name, VAR_EXPR, )
  F(expr_ar, expr, AR_EXPR, {})
  F(std::string, list_var_name, LIST_ACCESS, )
  F(expr_ar, position_expr, LIST_ACCESS, {})
  F(string_expr, left, COMPOSED, {})
  F(string_expr, right, COMPOSED, {})
#undef F
};

// A condition. op_conj tells AND from OR within the single CONJUNCTION kind, so code that handles
// that kind must still test it. COMPARISON takes arithmetic operands on both sides; there is no
// form that compares strings.
struct v_expr_bool : tree_record {
  explicit v_expr_bool(expr_bool_type k) : v_expr_bool_type(k) {}
  const expr_bool_type v_expr_bool_type;
#define F(t, n, k, i) TESSEL_FIELD(v_expr_bool, v_expr_bool_type, t, n, k, i)
  F(op_conjunction_type, op_conj, CONJUNCTION, {})
  F(expr_bool, left_conj, CONJUNCTION, {})
  F(expr_bool, right_conj, CONJUNCTION, {})
  F(op_comp_type, op_comp, COMPARISON, {})
  F(expr_ar, left_term, COMPARISON, {})
  F(expr_ar, right_term, COMPARISON, {})
  F(expr_bool, term, NEGATION, {})
#undef F
};

// A set of attributes as a binary tree: each leaf holds one attribute and its value, and COMPOSED
// joins two subtrees, so three attributes make three leaves and two COMPOSED records. The two leaf
// kinds have separate type fields because a field belongs to one kind only: test the discriminant
// before choosing attr_type_str or attr_type_ar.
struct v_attr_list_component : tree_record {
  explicit v_attr_list_component(attr_list_component_type k) : v_attr_list_component_type(k) {}
  const attr_list_component_type v_attr_list_component_type;
#define F(t, n, k, i) TESSEL_FIELD(v_attr_list_component, v_attr_list_component_type, t, n, k, i)
  F(attribute_type, attr_type_str, COMPONENT_STR_EXPR, {})
  F(string_expr, attr_value_str, COMPONENT_STR_EXPR, {})
  F(attribute_type, attr_type_ar, COMPONENT_AR_EXPR, {})
  F(expr_ar, attr_value_ar, COMPONENT_AR_EXPR, {})
  F(attr_list_component, left, COMPOSED, {})
  F(attr_list_component, right, COMPOSED, {})
#undef F
};

// A reference to a node, either described in place (NODES) or taken from a list variable by
// var_name and expr (LIST_ACCESS). Two similar names differ here: v_node_type is the form of this
// record, while node_type() is a field of the NODES form and raises range_failure on the other.
struct v_node : tree_record {
  explicit v_node(nodes_type k) : v_node_type(k) {}
  const nodes_type v_node_type;
#define F(t, n, k, i) TESSEL_FIELD(v_node, v_node_type, t, n, k, i)
  F(string_expr, name, NODES, {})
  F(pn_types::t_node_enum, node_type, NODES, {})
  F(attr_list_component, head_list_attribute, NODES, {})
  F(std::string, var_name, LIST_ACCESS, )
  F(expr_ar, expr, LIST_ACCESS, {})
#undef F
};

// Attribute patterns, in the same tree shape as v_attr_list_component. The pattern is kept as
// source text; its compiled counterpart is v_attr_list_rgxp_processed.
struct v_attr_list_rgxp_component : tree_record {
  explicit v_attr_list_rgxp_component(attr_list_rgxp_component_type k)
      : v_attr_list_rgxp_component_type(k) {}
  const attr_list_rgxp_component_type v_attr_list_rgxp_component_type;
#define F(t, n, k, i)                                                                       \
  TESSEL_FIELD(v_attr_list_rgxp_component, v_attr_list_rgxp_component_type, t, n, k, i)
  F(attribute_type, attr_type, RGXP_COMPONENT, {})
  F(std::string, attr_rgxp_value, RGXP_COMPONENT, )
  F(attr_list_rgxp_component, left, COMPOSED, {})
  F(attr_list_rgxp_component, right, COMPOSED, {})
#undef F
};

// A node pattern. It has a single form and so no discriminant: its members are plain and reading
// them is never checked. A null head_list_attr_rgxp means there are no attribute patterns.
struct v_regexp : tree_record {
  std::string name_to_find;
  pn_types::t_node_enum node_type_to_find{};
  attr_list_rgxp_component head_list_attr_rgxp{};
};

// The contents of a list, whose leaves may mix nodes given directly with patterns to match. The
// order of the elements is that of the leaves, left before right.
struct v_list_component : tree_record {
  explicit v_list_component(list_component_type k) : v_list_component_type(k) {}
  const list_component_type v_list_component_type;
#define F(t, n, k, i) TESSEL_FIELD(v_list_component, v_list_component_type, t, n, k, i)
  F(node, node_to_processed, NODE_COMPONENT, {})
  F(regexp, rgxp_to_match, REGEXP_COMPONENT, {})
  F(list_component, left, COMPOSED, {})
  F(list_component, right, COMPOSED, {})
#undef F
};

// One statement, or two joined by COMPOSITION, so a sequence of n statements takes n - 1
// COMPOSITION records. Field names must be unique across all kinds, since every one is a member of
// this same struct; hence close names such as fusion_node, fusion_node1 and fusion_node_n, each
// valid for a different kind only.
struct v_instruction : tree_record {
  explicit v_instruction(instruction_type k) : v_instruction_type(k) {}
  const instruction_type v_instruction_type;
#define F(t, n, k, i) TESSEL_FIELD(v_instruction, v_instruction_type, t, n, k, i)
  F(std::string, declare_int_name, DECLARE_INTEGER, )
  F(expr_ar, declare_int_expr, DECLARE_INTEGER, {})
  F(std::string, declare_str_name, DECLARE_STRING, )
  F(string_expr, declare_str_expr, DECLARE_STRING, {})
  F(std::string, declare_list_name, DECLARE_LIST, )
  F(list_component, declare_list_head, DECLARE_LIST, {})
  F(node, creation_node, CREATION, {})
  F(bool, is_inhibitor, CONNECTION, {})
  F(node, n_start, CONNECTION, {})
  F(node, n_end, CONNECTION, {})
  F(string_expr, valuation, CONNECTION, {})
  F(node, delete_node, DELETE_NODE, {})
  F(node, delete_arc_start, DELETE_ARC, {})
  F(node, delete_arc_end, DELETE_ARC, {})
  F(list_component, delete_list_head, DELETE_LIST, {})
  F(std::string, delete_identifier, DELETE_ID, )
  F(node, fusion_node1, FUSION_NODE_AND_NODE, {})
  F(node, fusion_node2, FUSION_NODE_AND_NODE, {})
  F(attr_list_component, n_n_pattern, FUSION_NODE_AND_NODE, {})
  F(node, fusion_node, FUSION_NODE_AND_LIST, {})
  F(list_component, fusion_list, FUSION_NODE_AND_LIST, {})
  F(attr_list_component, n_l_pattern, FUSION_NODE_AND_LIST, {})
  F(list_component, fusion_list1, FUSION_LIST_AND_LIST, {})
  F(list_component, fusion_list2, FUSION_LIST_AND_LIST, {})
  F(attr_list_component, l_l_pattern, FUSION_LIST_AND_LIST, {})
  F(node, fusion_node_n, FUSION_NODE_AND_VAR, {})
  F(std::string, fusion_id, FUSION_NODE_AND_VAR, )
  F(attr_list_component, n_v_pattern, FUSION_NODE_AND_VAR, {})
  F(std::string, fusion_id1, FUSION_VAR_AND_VAR, )
  F(std::string, fusion_id2, FUSION_VAR_AND_VAR, )
  F(attr_list_component, v_v_pattern, FUSION_VAR_AND_VAR, {})
  F(list_component, fusion_list_l, FUSION_LIST_AND_VAR, {})
  F(std::string, fusion_list_id, FUSION_LIST_AND_VAR, )
  F(attr_list_component, l_v_pattern, FUSION_LIST_AND_VAR, {})
  F(list_component, fusion_list_src, FUSION_LIST_INTO_NODE, {})
  F(attr_list_component, l_pattern, FUSION_LIST_INTO_NODE, {})
  F(std::string, fusion_var_src, FUSION_VAR_INTO_NODE, )
  F(attr_list_component, v_pattern, FUSION_VAR_INTO_NODE, {})
  F(std::string, extension_list_var, EXTENSION_WITH_LIST, )
  F(list_component, extension_list_extender, EXTENSION_WITH_LIST, {})
  F(std::string, extension_id_var, EXTENSION_WITH_ID, )
  F(std::string, extension_id_extender, EXTENSION_WITH_ID, )
  F(std::string, extension_node_var, EXTENSION_WITH_NODE, )
  F(node, extension_node_extender, EXTENSION_WITH_NODE, {})
  F(node, modification_node_start, MODIFY_ARC, {})
  F(node, modification_node_end, MODIFY_ARC, {})
  F(string_expr, modification_valuation, MODIFY_ARC, {})
  F(node, modification_node, MODIFY_NODE, {})
  F(attr_list_component, modification_attributes, MODIFY_NODE, {})
  F(std::string, aff_var_dest, AFFECTATION_VAR, )
  F(std::string, aff_var_src, AFFECTATION_VAR, )
  F(std::string, aff_int_var_name, AFFECTATION_INTEGER, )
  F(expr_ar, aff_int_expr, AFFECTATION_INTEGER, {})
  F(std::string, aff_str_var_name, AFFECTATION_STRING, )
  F(string_expr, aff_str_expr, AFFECTATION_STRING, {})
  F(std::string, aff_list_var_name, AFFECTATION_LIST, )
  F(list_component, aff_list_head, AFFECTATION_LIST, {})
  F(string_expr, str, PRINTING, {})
  F(expr_bool, test_cond, COND, {})
  F(instruction, iftrue, COND, {})
  F(instruction, iffalse, COND, {})
  F(expr_bool, test_loop, WHILE_LOOP, {})
  F(instruction, while_instr, WHILE_LOOP, {})
  F(std::string, for_var_name, FOR_LOOP, )
  F(expr_ar, for_start, FOR_LOOP, {})
  F(expr_ar, for_end, FOR_LOOP, {})
  F(instruction, for_instr, FOR_LOOP, {})
  F(instruction, left, COMPOSITION, {})
  F(instruction, right, COMPOSITION, {})
  F(warning_mode, mode, SET_WARNING_MODE, {})
#undef F
};

#undef TESSEL_FIELD

// A whole program: its statement tree and the arena holding every record
// of it.
struct tq_prog {
  // Points into records and owns nothing, so a copy of this pointer alone dangles once the last
  // holder of the arena is gone.
  instruction tree = nullptr;
  // Shared, so copies of a tq_prog refer to the same tree and the arena is freed with the last of
  // them.
  std::shared_ptr<arena> records;
};

// Records the interpreter builds while it runs.
struct regex_program; // a compiled regular expression (interpreter side)
// Largest compiled pattern, in bytes, that tessel_regex::compile accepts.
inline constexpr int match_size = 4096;

struct v_list_processed_component;
using list_processed_component = v_list_processed_component*;
// One link of a singly linked list, with a null next at its end. It can be default-constructed and
// assigned, which is what record_pool needs to empty a slot and use it again.
struct v_list_processed_component {
  pn_types::ptr_t_node_class contents = nullptr;
  list_processed_component next = nullptr;
};

struct v_attr_list_processed;
using attr_list_processed = v_attr_list_processed*;
// One evaluated attribute in a linked list. Unlike the tree records it has no checked access: both
// values always exist, the unused one staying empty or 0, and the reader must know from attr_type
// which to take. The const attr_type rules out assignment, so record_pool cannot reuse such a
// record.
struct v_attr_list_processed {
  explicit v_attr_list_processed(attribute_type t) : attr_type(t) {}
  const attribute_type attr_type;
  attr_list_processed next = nullptr;
  std::string attr_value_str;
  std::int32_t attr_value_ar = 0;
};

struct v_attr_list_rgxp_processed;
using attr_list_rgxp_processed = v_attr_list_rgxp_processed*;
struct v_attr_list_rgxp_processed {
  explicit v_attr_list_rgxp_processed(attribute_type t) : attr_type(t) {}
  const attribute_type attr_type;
  // regex_program is only declared in this header. A shared_ptr can still hold it, because the
  // means of destroying it is recorded where the program is created.
  std::shared_ptr<regex_program> attr_value;
  attr_list_rgxp_processed next = nullptr;
};

// The compiled form of a node pattern. Both members start null, so name has to be set, or tested,
// before it is dereferenced for tessel_regex::matches.
struct v_node_matcher {
  std::shared_ptr<regex_program> name;
  attr_list_rgxp_processed list = nullptr;
};
using node_matcher = v_node_matcher*;

struct v_arc {
  std::string valuation;
  bool is_inhibitor = false;
};

// An entry of the variable table; var_type is fixed when it is made.
struct v_hash_variable {
  explicit v_hash_variable(variable_type t, std::string n = {}) : var_type(t), name(std::move(n)) {}
  // Being const, it also makes the whole entry unassignable: giving a name another type takes a
  // new entry.
  const variable_type var_type;
  std::string name;
// Same checked access as the tree records, with the discriminant and family name written in.
// list_head and list_size are stored separately and setting one does not update the other, so code
// that adds or removes links must change both.
#define TESSEL_VFIELD(type, fname, kind, init)                                              \
private:                                                                                    \
  type fname##_ init;                                                                       \
                                                                                            \
public:                                                                                     \
  type& fname() {                                                                           \
    if (var_type != variable_type::kind) wrong_kind("v_hash_variable", #fname);            \
    return fname##_;                                                                        \
  }                                                                                         \
  const type& fname() const {                                                               \
    if (var_type != variable_type::kind) wrong_kind("v_hash_variable", #fname);            \
    return fname##_;                                                                        \
  }
  TESSEL_VFIELD(pn_types::t_node_list_enum, list_type, VAR_LIST, {pn_types::t_node_list_enum::empty})
  TESSEL_VFIELD(list_processed_component, list_head, VAR_LIST, {})
  TESSEL_VFIELD(std::int32_t, list_size, VAR_LIST, {})
  TESSEL_VFIELD(std::int32_t, int_value, VAR_INTEGER, {})
  TESSEL_VFIELD(std::string, str_value, VAR_STRING, )
#undef TESSEL_VFIELD
};
using hash_variable = v_hash_variable*;

} // namespace tessel_types
