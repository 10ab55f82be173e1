/*
 * Multiplies monomials by adding the exponents of shared parameters; factors merge through
 * MoAjout, which keeps them sorted and drops those whose exponents cancel.
 */
#include "LIGHT_TOOLS/QUELL-NETS/solvance/monome.hpp"

namespace solvance {

Mo_Type MoCreer() { return {}; }

void MoUn(Mo_Type& m) { m.clear(); }

void MoDetr(Mo_Type& m) { m.clear(); }

void MoDupl(const Mo_Type& F, Mo_Type& G) { G = F; }

void MoAjout(Mo_Type& m, Mo_Terme a) {
  SommeAjout(
      m, a, EntierOrdre, [](int32_t& g, int32_t f) { g = Somme32(g, f); }, [](int32_t v) { return v == 0; });
}

void MoMult(const Mo_Type& F, Mo_Type& G) {
  if (&F == &G) {
    // Walking a copy keeps the loop valid while MoAjout changes G.
    Mo_Type copie = F;
    MoMult(copie, G);
    return;
  }
  for (const Mo_Terme& a : F) MoAjout(G, a);
}

bool MoTestUn(const Mo_Type& m) { return m.empty(); }

int MoOrdre(const Mo_Type& F, const Mo_Type& G) { return SommeOrdre(F, G, EntierOrdre, EntierOrdre); }

void MoVariable(Mo_Type& m, int32_t i) { m = Mo_Type{{1, i}}; }

}  // namespace solvance
