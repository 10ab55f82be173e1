// wendrake, the coloured-to-ordinary unfolder.

#include <climits>
#include <new>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

extern const char* const kVt_KitName = "RER_IDERAVAV";
extern const char* const kVt_ToolName = "wendrake";
extern const char* const kVt_ToolVersion = "1.3.4";
extern const char* const kVt_ToolCopyright = "wendrake, coloured-net unfolder of Corvane";

namespace {

// True when the coefficients of one coloured arc may add up past an int for
// some pair of instances: the weights are then checked by a pass that emits
// nothing before the net is sent, so that a refused weight leaves no output.
bool poids_a_verifier() {
  for (int t = 0; t < GetNbTrans(); ++t) {
    if (GetNumTransParvis(t) == -4) continue;
    for (int sortie = 0; sortie < 2; ++sortie) {
      const int nbArcs = sortie ? GetNbPlaceOut(t) : GetNbPlaceIn(t);
      for (int i = 0; i < nbArcs; ++i) {
        const int nb = sortie ? GetNbFonctTplOutArc(t, i) : GetNbFonctTplInArc(t, i);
        long long total = 0;
        for (int f = 0; f < nb; ++f) {
          const int coef = sortie ? GetCoefFonctTplOutArc(t, i, f) : GetCoefFonctTplInArc(t, i, f);
          if (!VtSumWithin(total, coef > 0 ? coef : 0, 0, INT_MAX, &total)) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

// The passes: decoding and sizes, places, transitions, arcs, reduction.
VtEndStatus VtServiceMain(int argc, char** argv) {
  try {
    VtClInitDecodeVexa();
    std::vector<InfoPlaces> P_Classe;
    std::vector<InfoTrans> T_Var;
    bool Optimized = false;
    InitDepliageTotal(argc, argv, P_Classe, T_Var, Optimized);
    VtSetModelTrace(kVt_Model_TraceVEXA);
    static VtModel* Model = nullptr;  // lives until the process ends
    Model = VtNewModel("Quell-Net");
    if (!Optimized && poids_a_verifier()) {
      NetStocke essai;
      int n = DepliagePlaces(Model, P_Classe, true, essai);
      n = DepliageTransitions(Model, P_Classe, T_Var, n, true, essai);
      DepliageArcs(Model, P_Classe, T_Var, n, true, essai);
    }
    NetStocke net;
    int Prochain = DepliagePlaces(Model, P_Classe, Optimized, net);
    Prochain = DepliageTransitions(Model, P_Classe, T_Var, Prochain, Optimized, net);
    DepliageArcs(Model, P_Classe, T_Var, Prochain, Optimized, net);
    if (Optimized) NetAnalysis(Model, net);
  } catch (const std::bad_alloc&) {
    Erreur(-1230);
  }
  return kVt_EndNoProblem;
}
