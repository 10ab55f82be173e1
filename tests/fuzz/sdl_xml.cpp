// The SDL XML reader: the input is the model file. The reader's error
// report is the clean end. A document that loads is stored, loaded again
// and stored again; the two stored files must be the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sdl/files/xml_reader.hpp"
#include "sdl/model/facade.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using zeSDL::SysSpec;
  const std::string path = corvane_fuzz::write_file("model.xml", data, size);
  const std::string first = corvane_fuzz::scratch_dir() + "/stored1.xml";
  const std::string second = corvane_fuzz::scratch_dir() + "/stored2.xml";
  {
    SysSpec m;
    try {
      m.load(path);
    } catch (const zeSDL::ClsXML_Reader_ErrorReporter&) {
      return 0;
    }
    // A text the file format cannot hold is refused by the store.
    if (!m.store(first)) return 0;
  }
  SysSpec again;
  try {
    again.load(first);
  } catch (const zeSDL::ClsXML_Reader_ErrorReporter& e) {
    std::fprintf(stderr, "a stored model does not load: %s\n", e.get_ErrorMessage().c_str());
    std::abort();
  }
  if (!again.store(second) || corvane_fuzz::read_file(first) != corvane_fuzz::read_file(second)) {
    std::fprintf(stderr, "a stored model, loaded and stored again, differs\n");
    std::abort();
  }
  return 0;
}
