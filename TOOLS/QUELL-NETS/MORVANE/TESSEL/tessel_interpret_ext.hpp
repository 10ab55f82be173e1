// The statements of the interpreter kept in tessel_interpret_ext.cpp, and
// the line-format front end.
#pragma once

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_interpret::ext {

// FUSION_NODE_AND_NODE .. FUSION_VAR_INTO_NODE.
void exec_fusion(tessel_types::instruction statement);
// EXTENSION_WITH_LIST, EXTENSION_WITH_ID, EXTENSION_WITH_NODE.
void exec_extension(tessel_types::instruction statement);
// MODIFY_ARC, MODIFY_NODE.
void exec_modification(tessel_types::instruction statement);

} // namespace tessel_interpret::ext

namespace alt_frontend {

// Parses the current input (std::cin), one statement a line, into a
// line-format program; a syntax error: tessel_interpret::tq_error.
tessel_types::tq_prog readprog();

} // namespace alt_frontend
