// The files of the BDD tools: byte 0 % 6 picks the reader, the rest is the
// file.
//   0 a PROD net, read by joskin through bddpetri's reader
//   1 a matrix file, read by joskin
//   2 joskin's names file "<net>.ref" beside a fixed matrix net
//   3 a matrix file, read by tarnwick
//   4 a tarnwick names file, after the fixed net
//   5 tarnwick's property file "<net>.prop" beside the fixed net
// The fixed net: places P0 (marked) and P1, one transition from P0 to P1.
// A refused file is reported by the tool and gives its failure, the clean
// end.
#include <cstdint>
#include <cstdio>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/cmu_bdd/cmu_bdd.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"
#include "tests/fuzz/fuzz_support.hpp"

VtEndStatus VtServiceMain(int, char**) { return kVt_EndNoProblem; }

namespace {
const char* const fixed_net = "2\n1\n1\n0\n0\n1\n1\n0\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  corvane_fuzz::scratch_dir();
  g_vtStandalone = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int op = data[0] % 6;
  const std::uint8_t* body = data + 1;
  const std::size_t n = size - 1;
  const std::string net = corvane_fuzz::scratch_dir() + "/net.m";
  std::remove((net + ".ref").c_str());
  std::remove((net + ".prop").c_str());
  switch (op) {
    case 0: {
      const std::string path = corvane_fuzz::write_file("n.net", body, n);
      std::remove((path + ".ref").c_str());
      (void)joskin::InitialisationNet(0, path.c_str());
      break;
    }
    case 1:
      corvane_fuzz::write_file("net.m", body, n);
      (void)joskin::InitialisationNet(1, net.c_str());
      break;
    case 2:
      corvane_fuzz::write_file("net.m", fixed_net);
      corvane_fuzz::write_file("net.m.ref", body, n);
      (void)joskin::InitialisationNet(1, net.c_str());
      break;
    case 3:
      corvane_fuzz::write_file("net.m", body, n);
      // As the tool: the arc lists are made once the names file was read.
      (void)tarnwick::ReadNet(net.c_str());
      break;
    case 4: {
      corvane_fuzz::write_file("net.m", fixed_net);
      const std::string names = corvane_fuzz::write_file("nm", body, n);
      if (tarnwick::ReadNet(net.c_str()) && tarnwick::ReadNames(names.c_str())) tarnwick::InitPlTr();
      break;
    }
    default: {
      corvane_fuzz::write_file("net.m", fixed_net);
      corvane_fuzz::write_file("net.m.prop", body, n);
      if (!tarnwick::ReadNet(net.c_str())) break;
      tarnwick::InitPlTr();
      cmu_bdd::bdd_manager m = tarnwick::MakeVariables();
      cmu_bdd::bdd accepted;
      (void)tarnwick::ReadProperty(m, net.c_str(), &accepted);
      cmu_bdd::bdd_free(m, accepted);
      cmu_bdd::bdd_quit(m);
      break;
    }
  }
  return 0;
}
