// The boolean conditions tool's service: read, compute, print the clauses.

#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_run.hpp"

#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_fixpoint.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/tarnwick/tarnwick_print.hpp"

using namespace cmu_bdd;

namespace tarnwick {

// Turns a net, its names and its property into boolean conditions and sends them as clauses. The
// net is read before the BDD manager exists, so a failure there returns at once; after
// MakeVariables each exit quits the manager first, and the conditions and the accepted set are
// freed before that.
VtEndStatus ServiceMain(int argc, char** argv) {
  const char* net = argc >= 2 ? argv[1] : "VT_MNGR/.ord_pn_desc";
  const char* names = argc >= 3 ? argv[2] : "VT_MNGR/.rdp_matrix";
  std::string buffer;
  buffer.reserve(1024);
  if (!ReadNet(net)) return kVt_EndOnError;
  bdd_manager M = MakeVariables();
  bdd accepted;
  if (!ReadNames(names) || !ReadProperty(M, net, &accepted)) {
    bdd_quit(M);
    return kVt_EndOnError;
  }
  InitPlTr();
  bdd conditions = Invariants(M, accepted);
  VtOldEnvoiDebutEnsemble();
  PrintSop2(buffer, M, conditions, true);
  // PrintSop2 sends and clears each clause itself, so text still here is the constant "True" or
  // "False", which it leaves in the buffer.
  if (!buffer.empty()) {
    VtTrace("buffer not empty after PrintSop2 !");
    VtClSendTextResponse(buffer.c_str());
  }
  VtOldEnvoiFinEnsemble();
  bdd_free(M, conditions);
  bdd_free(M, accepted);
  bdd_quit(M);
  return kVt_EndNoProblem;
}

}  // namespace tarnwick
