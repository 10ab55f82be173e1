// What the grammar's actions do: build the program of the parse in
// progress, read text arguments, report errors.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "PARSERS/vexa_parser_tokens.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"

namespace vexa_parser::internal {

using value = vexa_parser_tokens::yystype;

// The program of the parse in progress.
glst_vexa_instructions::programme& program();

// Appends an instruction of the type with the values as arguments, each
// an integer or a text by its kind.
void vexa_append(glst_vexa_instructions::type_vexa_instruction type, std::initializer_list<value> args);
void vexa_append_instruction(const glst_vexa_instructions::vexa_instruction& i);

// An integer as a text: " 12", "-3".
value as_text(const value& v);
value empty_text();
std::string_view view(const value& v);

// count characters read after the ":" (NUL past the end of the input);
// a 351st: vstring_too_long.
value vexa_read_text(std::int32_t count);

void vexa_report(const char* message, bool raise_exception);
void vexa_syntax_error_report();
void vexa_empty_model_warning();

} // namespace vexa_parser::internal

int vxparse();
