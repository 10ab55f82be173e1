// Order files: the input is read as a place order, then as a transition
// order, of a fixed net. Unknown, repeated and missing names end in the
// engine's exception, the clean end.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/orders.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {
std::unique_ptr<zevrin::ptnet::PTNet> net;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string path = corvane_fuzz::write_file(
      "order_net.apnn",
      "\\beginnet{n}\n"
      "\\place{p1}{\\name{p1} \\init{1}}\n"
      "\\place{p2}{\\name{p2}}\n"
      "\\place{p3}{\\name{p3}}\n"
      "\\transition{t1}{\\name{t1}}\n"
      "\\transition{t2}{\\name{t2}}\n"
      "\\arc{a1}{\\from{p1} \\to{t1} \\weight{1}}\n"
      "\\arc{a2}{\\from{t1} \\to{p2} \\weight{1}}\n"
      "\\arc{a3}{\\from{p2} \\to{t2} \\weight{1}}\n"
      "\\arc{a4}{\\from{t2} \\to{p3} \\weight{1}}\n"
      "\\endnet\n");
  net.reset(zevrin::ptnet::parseAPNN(path));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::istringstream in(text);
    std::unique_ptr<zevrin::ptnet::PlOrdering> o(zevrin::ptnet::readPlOrder(in, *net));
  } catch (const zevrin::exc::Exc&) {
  }
  try {
    std::istringstream in(text);
    std::unique_ptr<zevrin::ptnet::TrOrdering> o(zevrin::ptnet::readTrOrder(in, *net));
  } catch (const zevrin::exc::Exc&) {
  }
  return 0;
}
