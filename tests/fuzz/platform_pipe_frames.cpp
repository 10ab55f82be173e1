// The platform's framed pipe messages: the input is the byte stream of a
// pipe, read frame by frame (blocking). A frame longer than the buffer is
// read off and refused, and the reading goes on; a length beyond what is
// read off, or the end, stops it (platform failures, the clean ends).
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "PLATE_FORME/os/interface_os.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("pipe.bytes", data, size);
  interface_os::desc_tube t;
  t.low_level_id = ::open(path.c_str(), O_RDONLY);
  t.blocking_read = true;
  t.mode = interface_os::mode_tube::lecture;
  if (t.low_level_id < 0) return 0;
  const int fd = t.low_level_id;
  // A buffer of its own size, so that a write past its end is seen.
  std::vector<char> line(350);
  try {
    for (;;) {
      try {
        (void)interface_os::read_tube(t, line, true);
      } catch (const interface_os::frame_too_long& e) {
        if (e.channel_closed) throw;
      }
    }
  } catch (const vantor_failure&) {
  }
  // A refused length closes the end itself.
  if (t.low_level_id >= 0) ::close(fd);
  return 0;
}
