// The lightweight library's frame reader: the input is the byte stream of
// a link, read frame by frame until the end marker, a refused length or
// the end; each text is decoded as a VEXA command line.
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_decode.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_frame.hpp"
#include "tests/fuzz/fuzz_support.hpp"

// The library asks every program for its service; this one has none.
VtEndStatus VtServiceMain(int, char**) { return VtEndStatus{}; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VtClInitDecodeVexa();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("link.bytes", data, size);
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  // Exactly the size the reader asks for, so that a write past it is seen.
  std::vector<char> buffer(kVt_MaxMessageLength + 1);
  for (;;) {
    bool refused = false;
    const int n = VT_Read_Sync_Checked(fd, buffer.data(), &refused);
    if (n <= 0) break;
    const std::string line(buffer.data(), static_cast<std::size_t>(n));
    int count = 0;
    char** params = nullptr;
    (void)VtClDecodeVexa(line.c_str(), &count, &params);
  }
  ::close(fd);
  return 0;
}
