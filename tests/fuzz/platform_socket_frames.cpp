// The platform's framed socket messages: the input is what the peer sends on
// a connected socket, read frame by frame as the environment reads them
// (interface_os::read_socket_frame, 350-byte buffer). A frame longer than
// the buffer is read off and refused, and the reading goes on; a length of
// 0 or less or one beyond what is read off stops it, as does the peer's end
// (a socket failure, the clean end).
#include <cstdint>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "PLATE_FORME/os/interface_os.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
  std::thread peer([&] {
    std::size_t sent = 0;
    while (sent < size) {
      const ssize_t n = ::send(ends[1], data + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::shutdown(ends[1], SHUT_WR);
  });
  std::vector<char> message(350);
  try {
    for (;;) {
      try {
        (void)interface_os::read_socket_frame(ends[0], message);
      } catch (const interface_os::frame_too_long& e) {
        if (e.channel_closed) break;
      }
    }
  } catch (const vantor_failure&) {
  }
  // The reader may stop before the peer has sent everything.
  ::shutdown(ends[0], SHUT_RDWR);
  peer.join();
  ::close(ends[0]);
  ::close(ends[1]);
  return 0;
}
