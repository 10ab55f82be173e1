// What the formalism-list grammar's actions call, and the parse itself.
#pragma once

#include <string>
#include <vector>

#include "PARSERS/fmngr_parser_tokens.hpp"

namespace fmngr_parser {

using value = fmngr_parser_tokens::yystype;

// Parses the scanner's open input (fmngr_lexical_parser::open_input),
// then closes it; each definition read goes at its sorted place
// into list, which keeps those read before an error. A definition left
// out for its name goes to unread, its text as the file holds it. A syntax error
// reported by an error production: formalism_syntaxic_error after the
// report; a parse that breaks off on its own:
// fmngr_parser_tokens::syntax_error. The other errors of the actions and
// the scanner propagate.
void parse_formalism_list(std::vector<formalism_management::formalism>& list, std::vector<std::string>& unread);

namespace internal {

// The text of a quoted string, read raw up to the closing "'".
value read_quoted_string();
value number(const value& n);
value version(const value& a, const value* b, const value* c);
value truth(bool b);
value mode(interface_environnement::comm_behaviour_type m);
value plain_reference(const value& text);
value designated_reference(const value& ident, const value& text);
value tool(const value& executable, const value& parameters, const value& m);
value no_tool();
void definition(const value& name, const value& version, const value& hierarchy, const value& root,
                const value& verificator, const value& translator);

// The first syntax error of the parse.
void syntax_error_report();
// An error production: its message, then formalism_syntaxic_error.
[[noreturn]] void error_production(const char* message);
// bison's own messages ("memory exhausted" once the stack is full).
void parser_message(const char* message);

} // namespace internal

} // namespace fmngr_parser
