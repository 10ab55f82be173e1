// The tokens of reference and service files and the parser's value.
// Token codes are those the grammar declares (bison's own error token
// aside, which the scanner never returns).
#pragma once

#include <cstdint>

#include "TOOL_API/vantor_failure.hpp"

namespace qtree_parser_tokens {

enum token : int {
  END_OF_INPUT, ERROR, PAR_O, PAR_F, DPOINT, MOINS, NUMBER, VIRG, IDENT, GUILLEMET, DOLLARD, EGAL,
  DIFFERENT, PERCENT, FLECHE, KW_BEGIN, KW_REFERENCE_FILE, KW_SERVICES_FILE, KW_SERVICE,
  KW_END_SERVICE, KW_INCLUSIVE, KW_EXCLUSIVE, KW_USER, KW_END_ACCESS, KW_ACCESS, KW_GROUP,
  KW_ALL_USERS, KW_TERMINAL, KW_NON_TERMINAL, KW_EXECUTABLE, KW_REFERENCE, KW_QUESTION_INFO,
  KW_NO_FORMALISM, KW_STOP_ALLOWED, KW_STOP_NOT_ALLOWED, KW_NO_HISTORIC, KW_HISTORIC, KW_NO_INFO,
  KW_INFO_TEXT, KW_ONE_OBJECT, KW_SEVERAL_OBJECTS, KW_LST_CHECK_MARKS, KW_CHECK_MARK, KW_ON,
  KW_OFF, KW_COMM_STD_OUT, KW_COMM_NMS, KW_COMM_NAMMED_PIPE, KW_INPUT_FORMALISM, KW_PROTOCOL,
  KW_SAFE, KW_UNSAFE, KW_AND, KW_BEGIN_PRECONDITION, KW_END_PRECONDITION, KW_FALSE, KW_NOT, KW_OR,
  KW_TRUE, KW_ARCHITECTURE, KW_LAUNCHED_OK, KW_LAUNCHED_PB, KW_NEVER_LAUNCHED,
  KW_NEXT_ARE_SUBTREES, KW_FRENCH, KW_ENGLISH, KW_SPANISH, KW_GERMAN, KW_END,
};
constexpr int first_keyword = KW_BEGIN;
constexpr int nb_tokens = 69;

// The token's literal ("KW_REFERENCE_FILE", "PAR_O", ...).
const char* image(token t);

enum class type_lexeme { IVAL, SVAL, VIDE, KEY_WORD, A_NODE, A_TREE, DROITS, NODE_INFO, COND_TREE, CS_VAR,
                         FILE_REF, MENU_TEXT_ITEM };

// A token or reduction value. The parser's stacks copy it bytewise, so it
// holds no owning member: i_val is the number or keyword code, h the index
// of the value's contents in the store of the parse that made it.
struct yystype {
  type_lexeme typ = type_lexeme::VIDE;
  std::int32_t i_val = 0;
  std::int32_t h = -1;
};

// The parse broke off where no error rule applies, or its stack is full.
VANTOR_FAILURE(syntax_error, "QTREE_PARSER_TOKENS.SYNTAX_ERROR");

} // namespace qtree_parser_tokens
