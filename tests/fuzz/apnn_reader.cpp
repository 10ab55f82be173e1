// The APNN net reader: the input is the net file. The reader ends the
// process on every error in the file (exit 1, or 2 for the scanner's own
// buffers): that exit is the clean end, as is the engine's exception.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/apnn_state.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = corvane_fuzz::write_file("net.apnn", data, size);
  try {
    corvane_fuzz::exit_catcher catcher;
    std::unique_ptr<zevrin::ptnet::PTNet> net(zevrin::ptnet::parseAPNN(path));
  } catch (const corvane_fuzz::process_exit&) {
    // The reader stopped in the middle: its net and its stream are ours to
    // drop (the stream was closed with the catcher).
    delete zevrin::ptnet::apnn::ptNetToPopulate;
    zevrin::ptnet::apnn::ptNetToPopulate = nullptr;
    apnn_in = nullptr;
  } catch (const zevrin::exc::Exc&) {
  }
  return 0;
}
