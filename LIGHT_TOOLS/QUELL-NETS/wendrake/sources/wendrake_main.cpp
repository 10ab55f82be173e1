// wendrake, the coloured-to-ordinary unfolder.

#include <new>

#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

extern const char* const kVt_KitName = "RER_IDERAVAV";
extern const char* const kVt_ToolName = "wendrake";
extern const char* const kVt_ToolVersion = "1.3.4";
extern const char* const kVt_ToolCopyright = "wendrake, coloured-net unfolder of Corvane";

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
