// The place bounds tool. It keeps the library's identity texts.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/dravel/dravel.hpp"

VtEndStatus VtServiceMain(int argc, char** argv) {
  gmp_memory::InstallThrowingAllocator();
  return dravel::ServiceMain(argc, argv);
}
