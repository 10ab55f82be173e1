// The text of the current token of the VEXA scanner.
#pragma once

#include <cstdint>
#include <string>

namespace vexa_lexical_dfa {

std::string yytext();
std::int32_t yylength();

} // namespace vexa_lexical_dfa
