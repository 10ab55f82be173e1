/*
 * Builds the program of the parse in progress and serves the grammar's other needs: converting
 * values, reading counted text, and reporting problems through yyerror. The program is one static
 * list that decode_prog empties before the parse and takes over after it, so the actions only
 * append to it.
 */
#include "PARSERS/vexa_parser_actions.hpp"

#include <string>

#include "PARSERS/vexa_lexical_io.hpp"
#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace vexa_parser::internal {

namespace tk = vexa_parser_tokens;
namespace gvi = glst_vexa_instructions;

glst_vexa_instructions::programme& program() {
  static gvi::programme current;
  return current;
}

void vexa_append_instruction(const gvi::vexa_instruction& i) {
  program() = gvi::internal_glst_vexa_instruction::ajouter_queue(i, program());
}

// Only ival is tested: a value of kind vide goes in as its text.
void vexa_append(gvi::type_vexa_instruction type, std::initializer_list<value> args) {
  gvi::vexa_instruction i = gvi::create_vexa_instruction(type);
  for (const value& v : args) {
    if (v.typ == tk::type_lexeme::ival) gvi::add_argument(i, v.i_val);
    else gvi::add_argument(i, v.s_val);
  }
  vexa_append_instruction(i);
}

value as_text(const value& v) {
  value t;
  t.typ = tk::type_lexeme::sval;
  t.s_val = vt_strings::to_vstring(images::integer(v.i_val));
  return t;
}

value empty_text() {
  value t;
  t.typ = tk::type_lexeme::sval;
  return t;
}

std::string_view view(const value& v) { return {v.s_val.s, static_cast<std::size_t>(v.s_val.l)}; }

// Takes raw characters from the input, not tokens, so commas, brackets and line feeds are kept as
// they come. The size is tested before each read, so the character that does not fit stays unread;
// a count of 0 or less gives the empty text.
value vexa_read_text(std::int32_t count) {
  value t = empty_text();
  for (std::int32_t k = 0; k < count; ++k) {
    if (t.s_val.l == vt_strings::vstring_size) throw vt_strings::vstring_too_long("TEXT ARGUMENT");
    t.s_val.s[t.s_val.l++] = vexa_lexical_io::input();
  }
  return t;
}

void vexa_report(const char* message, bool raise_exception) { yyerror(message, raise_exception); }

// yyerror compares this exact text to choose the report that shows the line and returns.
void vexa_syntax_error_report() { yyerror("Syntax Error", false); }

void vexa_empty_model_warning() {
  const std::string text = std::string("It appears that Parvis sends en empty model (DB/FB only).") +
                           " Please inform " + contact_address + " or " + support_address + ".";
  gvi::vexa_instruction mo = vexa_constructor::make_send_warning(text);
  interface_environnement::send_vexa_message(interface_environnement::side::client,
                                             gvi::vexa_instruction_to_string_str(mo));
  gvi::destroy_vexa_instruction(mo);
}

} // namespace vexa_parser::internal
