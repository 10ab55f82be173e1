// The statements of the interpreter kept in tessel_interpret_ext.cpp; the
// line-format front end (alt_frontend::readprog) comes with them.
#pragma once

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/alt_frontend.hpp"
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_types.hpp"

namespace tessel_interpret::ext {

// FUSION_NODE_AND_NODE .. FUSION_VAR_INTO_NODE.
void exec_fusion(tessel_types::instruction statement);
// EXTENSION_WITH_LIST, EXTENSION_WITH_ID, EXTENSION_WITH_NODE.
void exec_extension(tessel_types::instruction statement);
// MODIFY_ARC, MODIFY_NODE.
void exec_modification(tessel_types::instruction statement);

} // namespace tessel_interpret::ext
