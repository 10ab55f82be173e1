// quirren's VEXA model reader: the input is a model file, read into a new
// net as quirren reads the workspace model (declarations first, then the
// nodes, attributes and arcs), and the class list quirren writes is made
// from it. Reports that end the run come back as process_exit, the clean
// end; each read starts from the reader's own state, whatever an earlier
// read left.
#include <cstdint>
#include <memory>
#include <string>

#include "classes/class_limits.hpp"
#include "classes/model_loaders.hpp"
#include "classes/pn_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Classes of at most 100 elements (200 a net, 20 for an order of two
  // variables): the readers' limit checks run as they do at the real
  // limits, without making elements by the million for every input.
  classLimits() = ClassLimits{100, 200, 20};
  const std::string path = corvane_fuzz::write_file("model", data, size);
  try {
    corvane_fuzz::exit_catcher catcher;
    const std::unique_ptr<PNet> net = loadNetFromModelFile(path);
    std::string list;
    for (const auto& c : net->classes.classes) list += c->name + "\n";
  } catch (const corvane_fuzz::process_exit&) {
  }
  return 0;
}
