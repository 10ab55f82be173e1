// The platform's framed socket messages: the input is what the peer sends on
// a connected socket. Frames are read as the environment reads them: the 4
// length bytes, a length of 0 or less or beyond the 350-byte buffer refused
// before any text byte, then exactly that many bytes. The peer's end is a
// socket failure, the clean end.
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
      std::array<char, 4> head{};
      interface_os::read_socket(ends[0], 4, head);
      const std::int32_t l = interface_os::conv_ch_int_32(head);
      if (l <= 0 || static_cast<std::size_t>(l) > message.size()) break;
      interface_os::read_socket(ends[0], l, message);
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
