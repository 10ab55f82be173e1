// Fusion, extension and modification statements, and the line-format
// front end.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret_ext.hpp"

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_interpret.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace tessel_interpret::ext {

void exec_fusion(tessel_types::instruction) { throw types_predefinis::not_implemented("Tessel fusion statements"); }

void exec_extension(tessel_types::instruction) {
  throw types_predefinis::not_implemented("Tessel list extension statements");
}

void exec_modification(tessel_types::instruction) {
  throw types_predefinis::not_implemented("Tessel modification statements");
}

} // namespace tessel_interpret::ext

namespace alt_frontend {

tessel_types::tq_prog readprog() { throw types_predefinis::not_implemented("the line-format Tessel front end"); }

} // namespace alt_frontend
