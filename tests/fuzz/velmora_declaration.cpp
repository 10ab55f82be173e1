// velmora's declaration language: the input is a net's declaration text,
// framed as the tool frames it ("DECLARATION", the text, the end of the
// grammar section) and parsed as the net's declaration. Errors are counted
// and reported by the tool; a run it ends comes back as process_exit. The
// symbol tables are the process's: names declared by earlier inputs stay.
#include <cstdint>
#include <cstdio>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"
#include "tests/fuzz/fuzz_support.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  InitialiserErreurs();
  Initialisation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = "DECLARATION\n" + std::string(reinterpret_cast<const char*>(data), size) +
                           "END_GRAMMAR_SECTION \xff";
  const std::string path = corvane_fuzz::write_file("Velmora_dec", text);
  ClearErrors();
  InitialiserErreurs();
  try {
    corvane_fuzz::exit_catcher scope;
    FILE* in = std::fopen(path.c_str(), "r");
    if (in == nullptr) return 0;
    SetGrammar(1, at_declaration);
    ScannerRelire(in);
    velmora_yyparse();
    std::fclose(in);
  } catch (const corvane_fuzz::process_exit&) {
    // The catcher closed the input.
  }
  velmora_yyin = nullptr;
  return 0;
}
