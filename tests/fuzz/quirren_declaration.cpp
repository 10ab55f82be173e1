// quirren's declaration reader (the CLASS, DOMAIN and VAR sections of the
// net's "declaration" attribute). Byte 0 picks the form of the rest: odd,
// a model file read as it is; even, the declaration text, each of its
// lines made one "declaration" line of object 1. Reports that end the run
// come back as process_exit, the clean end.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "classes/class_limits.hpp"
#include "classes/declaration_reader.hpp"
#include "classes/pn_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

std::string counted(const std::string& s) { return std::to_string(s.size()) + ":" + s; }

// "CM(11:declaration,1,<n>,1,<line>)" for the n-th line of the text.
std::string as_model(const std::string& text) {
  std::string out = "DB()\nCN(3:net,1)\n";
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n)
    out += "CM(11:declaration,1," + std::to_string(n) + ",1," + counted(line) + ")\n";
  return out + "FB()\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Classes of at most 100 elements (200 a net, 20 for an order of two
  // variables): the readers' limit checks run as they do at the real
  // limits, without making elements by the million for every input.
  classLimits() = ClassLimits{100, 200, 20};
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::istringstream in((data[0] & 1) != 0 ? rest : as_model(rest));
  try {
    corvane_fuzz::exit_catcher catcher;
    const auto net = std::make_unique<PNet>();
    readDeclarations(in, *net);
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
