// solvance, the coloured invariants tool: computes P-flows of the session's
// coloured net, read from the matrix file, and sends them as result sets.

#include <cstdio>
#include <new>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/flots.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

extern const char* const kVt_KitName = "SOLVANCE";
extern const char* const kVt_ToolName = "solvance";
extern const char* const kVt_ToolVersion = "1.1.2";
extern const char* const kVt_ToolCopyright = "solvance, coloured invariants of Corvane";

namespace {

const char* const kMatrixFile = "VT_MNGR/.rdp_matrix";

}  // namespace

VtEndStatus VtServiceMain(int, char**) {
  std::FILE* f = std::fopen(kMatrixFile, "r");
  if (f == nullptr) {
    VtOldEnvoiReponseTrace("solvance:init pilote:Cannot open file VT_MNGR/.rdp_matrix !");
    VtExit(kVt_EndOnError);
  }
  std::fclose(f);
  f = std::fopen(kMatrixFile, "r");
  if (f == nullptr) {
    std::fprintf(stderr, "Can't open file %s\n", kMatrixFile);
    return kVt_EndOnError;
  }
  VtClSendChannelVexa(nullptr, "TD(9:Quell-Net)");
  VtClSendChannelVexa(nullptr, "OB(1,1,5:place)");
  VtClSendChannelVexa(nullptr, "AT(6:weight,2,1,2,1:0)");
  VtClSendChannelVexa(nullptr, "FA()");
  VtOldEnvoiReponseTrace("Begin Flows Calculation");
  bool ok = false;
  try {
    ok = solvance::Calculflots(f);
  } catch (const std::bad_alloc&) {
    // A net too large for the memory at hand ends as one it cannot read.
    VtOldEnvoiReponseTrace("Net not supported by this tool");
  } catch (const solvance::Depassement&) {
    // So does a net whose reductions make a coefficient past 32 bits:
    // nothing of its flows was sent yet.
    VtOldEnvoiReponseTrace("Net not supported by this tool");
  }
  std::fclose(f);
  return ok ? kVt_EndNoProblem : kVt_EndOnError;
}
