// The lightweight library's VEXA command decoder: the input (up to its
// first NUL) is one command line, decoded into the shared parameter array;
// every parameter handed out is then read whole. Refusals are codes.
#include <cstdint>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_decode.hpp"

// The library asks every program for its service; this one has none.
VtEndStatus VtServiceMain(int, char**) { return VtEndStatus{}; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VtClInitDecodeVexa();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  int count = 0;
  char** params = nullptr;
  const int index = VtClDecodeVexa(line.c_str(), &count, &params);
  if (index < 0) {
    (void)VtClTexteErreurVexa(index);
    return 0;
  }
  if (params)
    for (int i = 0; i < 10 && i <= count; ++i)
      if (params[i]) (void)std::strlen(params[i]);
  return 0;
}
