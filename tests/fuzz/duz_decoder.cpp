// The decorated-model decoder: the input is a decorated model file,
// decoded by InitialiseRdT into a fresh coloured net store, which is freed
// again. Every failure is a negative code, the clean end.
#include <cstdint>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libDuzOvode/duz_decodeur.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"
#include "tests/fuzz/fuzz_support.hpp"

// vtlight's entry wants the service of a tool; the decoder is none.
VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("model.dec", data, size);
  LibererReseau();
  Decodage_Init();
  t_NumObjet num = 0;
  (void)InitialiseRdT(path.c_str(), &num);
  LibererReseau();
  return 0;
}
