// Reading VEXA text into a VEXA program: from a file, or from a list of
// lines (written to a work file in the temporary-data directory first).
// On failure the_program is left as it was; the front-end has been sent
// the parser's warnings and the traces are written.
#pragma once

#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace vexa_parser {

// The text is not VEXA.
VANTOR_FAILURE(vexa_syntaxic_error, "VEXA_PARSER.VEXA_SYNTAXIC_ERROR");
// The front-end's connection ended (raised by the tool environment).
VANTOR_FAILURE(parvis_end_of_connexion, "VEXA_PARSER.PARVIS_END_OF_CONNEXION");

// The maintainers' contact addresses that end the parser's warnings.
extern const char* const contact_address;
extern const char* const support_address;

// Parses the file; the scanner's input is closed on every path. A
// syntax_error of the parse becomes vexa_syntaxic_error; other failures
// (the file's open failure, the scanner's, vstring_too_long) pass unchanged.
void decode_prog(std::string_view f_name, glst_vexa_instructions::programme& resultat);
void get_vexa_program(const services_fichiers::file_link& file_name,
                      glst_vexa_instructions::programme& the_program);
// The lines, first to last, as the lines of one text. On failure the lines
// are traced ("Sequence d'instructions recues :") and the work file deleted.
void get_vexa_program(const glst_chaine_variables::internal_glst_chv::liste& text,
                      glst_vexa_instructions::programme& the_program);

// Reports a parse problem. "Syntax Error": the line and column, the line,
// a warning to the front-end and a "?" under the column; returns. Any other
// message is traced; with raise_exception it is also sent as a warning and
// vexa_syntaxic_error raised.
void yyerror(std::string_view s, bool raise_exception);

} // namespace vexa_parser
