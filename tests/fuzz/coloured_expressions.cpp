// The coloured-net expression languages: byte 0 picks the parser and, for
// colour functions and markings, the domain; the rest is the text. The net
// is the parser probe's (classes C = [a,b,c], D = p1..p5 with L = [p1,p2];
// domains null, C, D, CD; variables x, y, t1x, t1y of C and z of D; place
// p1, transition t1, arc p1 -> t1), made afresh for each input.
//   byte 0 % 8: 0 func, 1 GreatSPN func, 2 marking, 3 GreatSPN marking,
//   4 guard, 5 GreatSPN guard, 6 GreatSPN colour definition of class K,
//   7 observed-transition file; byte 0 / 8 % 4: the domain.
// A report that ends the run comes back as process_exit.
#include <cstdint>
#include <memory>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/coloured_parsers.hpp"
#include "classes/pn_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"
#include "tests/probes/cnet_probe/cnet_fixture.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

using cnet_fixture::Fixed;
using cnet_fixture::build;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int op = data[0] % 8;
  const int dom = data[0] / 8 % 4;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  // Left to the exit when a parser ends the run, as in the tool.
  auto* f = new Fixed;
  try {
    corvane_fuzz::exit_catcher scope;
    build(*f);
    Domain* d = f->domains[dom];
    switch (op) {
      case 0:
      case 1:
        (void)parseColourFunction(text, d, op == 1, f->arc, &f->net);
        break;
      case 2:
      case 3:
        (void)parseMarking(text, d, op == 3, &f->net);
        break;
      case 4:
      case 5:
        (void)parseGuard(text, "t1", op == 5, &f->net);
        break;
      case 6:
        (void)parseColourDefinition(text, "K", &f->net);
        break;
      default:
        (void)readObservedTransitions(corvane_fuzz::write_file("obs.txt", text), &f->net);
        break;
    }
  } catch (const corvane_fuzz::process_exit&) {
    return 0;
  }
  delete f;
  return 0;
}
