// The semantic actions of the reference and service file grammar and the
// store their values live in. Internal to qtree_parser.
#pragma once

#include <string>
#include <vector>

#include "PARSERS/qtree_parser.hpp"
#include "PARSERS/qtree_parser_tokens.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "PLATE_FORME/question_trees/qtree_services.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace qtree_parser::internal {

using value = qtree_parser_tokens::yystype;

// What a value holds beyond its kind and integer.
struct contents {
  vstring s;  // SVAL, CS_VAR, MENU_TEXT_ITEM's text
  gest_arbre_question::qtree_node nd;
  gest_arbre_question::question_tree tr;
  bool res_droit = false, inclusive = true, arch_compatibility = false, arch_set = false;
  // NODE_INFO
  bool is_executable = false;
  std::int32_t historic = 0, stop = 0, info = 0;
  vstring out_formalism, serv_int_name, internal_id, parameter;
  interface_environnement::comm_behaviour_type behtyp = interface_environnement::comm_behaviour_type::COMM_NAMMED_PIPE;
  bool protocol_safe = false, set = false;
  qtree_services::service_condition sc;
  vstring prefix_var, path;  // FILE_REF
  types_predefinis::languages lang = types_predefinis::languages::english;
};

// One run of the parser on one file: the settings of its decode_prog, the
// tree it leaves, and the store of its values, freed when it ends.
struct activation {
  std::string f_name;
  vstring user_name;
  bool est_main_tree = false, is_reference = false, build_intern_dsc = false;
  service_ref_file_descriptor* fref = nullptr;
  gest_arbre_question::question_tree result;
  std::vector<contents> store;
};

// The scanner's next token, its value stored for IDENT.
int next_token(activation& a, value& lval);
// bison's own reports: "syntax error" and "memory exhausted".
void bison_error(const char* msg);
// An error rule's message, with raise.
[[noreturn]] void report(const char* message);
// Set by the depth measure for its parse: every access right granted.
extern bool grant_every_right;

value kw(int code);
value read_quoted_text(activation& a);
value language(activation& a, int code);
value text_item(activation& a, const value& lang, const value& text);
value choose_text(activation& a, const value& running, const value& next);
value menu_text_of(activation& a, const value& item);
value user_right(activation& a, const value& u);
value group_right(activation& a, const value& g);
value architecture_right(activation& a, const value& arch);
value all_users_right(activation& a);
value join_rights(activation& a, const value& x, const value& y);
value access_clause(activation& a, const value& mode, const value& list);
value cond_const(activation& a, qtree_services::an_operator op);
value cond_launch(activation& a, qtree_services::an_operator op, const value& name);
value cond_op(activation& a, qtree_services::an_operator op, const value& x, const value& y);
value var_operand(activation& a, const value& name);
value const_operand(activation& a, const value& text);
value designated_reference(activation& a, const value& var, const value& path);
value plain_reference(activation& a, const value& path);
value no_formalism(activation& a);
value input_formalism(activation& a);
value executable_head(activation& a, const value& exe, const value& params, const value& mode, const value& id);
value executable_body(activation& a, const value& head, const value& safety, const value& stop,
                      const value& historic, const value& info, const value& formalism);
value check_mark_body(activation& a, const value& on_off, const value& id, const value& text);
value reference_body(activation& a, const value& file);
value list_body(activation& a, const value& list);
value service(activation& a, const value& kind, const value& text, const value& rights, const value& cond,
              const value& body);
value add_service(activation& a, const value& list, const value& s);
void services_file(activation& a, const value& list);
value next_are_subtrees();
value service_item(activation& a, const value& file);
value join_items(activation& a, const value& x, const value& y);
void reference_file(activation& a, const value& title, const value& items);
void empty_reference_file(activation& a, const value& title);

} // namespace qtree_parser::internal
