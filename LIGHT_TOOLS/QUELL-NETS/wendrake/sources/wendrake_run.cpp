// Options, decoding into the store and the unfolding records.

#include <climits>

#include "LIGHT_TOOLS/COMPONENTS/libDuzOvode/duz_decodeur.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

void InitDepliageTotal(int argc, char** argv, std::vector<InfoPlaces>& P_Classe,
                       std::vector<InfoTrans>& T_Var, bool& Optimized) {
  // "-O" counts only as the whole first argument; no file name reads as an
  // unreadable file.
  Optimized = argc > 1 && std::string(argv[1]) == "-O";
  int indice = Optimized ? 2 : 1;
  const char* fichier = argc > indice ? argv[indice] : nullptr;
  t_NumObjet Num = 0;
  Erreur(InitialiseRdT(fichier, &Num));
  // Inhibitor and test arcs have no ordinary counterpart here: unfolding
  // them as plain arcs would give a wrong net.
  for (int a = 0; p_tab_arcs != nullptr && a < p_tab_arcs->nb_arcs_reseau; ++a) {
    const descr_arc& d = p_tab_arcs->p_descr_arc[a];
    if (d.nro_parvis != -4 && (d.type == 2 || d.type == 3)) Erreur(-250);
  }
  T_Var.assign(static_cast<std::size_t>(GetNbTrans()), InfoTrans{});
  for (int t = 0; t < GetNbTrans(); ++t) T_Var[static_cast<std::size_t>(t)].NbVar = GetNbVar(t);
  P_Classe.assign(static_cast<std::size_t>(GetNbPlaces()), InfoPlaces{});
  for (int p = 0; p < GetNbPlaces(); ++p) {
    InfoPlaces& info = P_Classe[static_cast<std::size_t>(p)];
    info.Nb = GetSizeDom(p) > 0 ? GetSizeDom(p) : 0;
    if (info.Nb > 0) {
      info.TabClass.assign(static_cast<std::size_t>(info.Nb), 0);
      Erreur(GetClassDom(p, info.TabClass.data()));
      // Every colour of the domain becomes a place: an unbounded class
      // (INTEGER) or a product past the object numbers cannot be unfolded.
      long long instances = 1;
      for (int c : info.TabClass) {
        const int card = cardinal_classe(c);
        if (card <= 0 || instances > INT_MAX / card) Erreur(-1200);
        instances *= card;
      }
      info.Classe.assign(static_cast<std::size_t>(info.Nb), 0);
    }
    // A total unfolding: every position selected, numbered in domain order.
    info.Colore = 0;
    for (int j = 0; j < info.Nb; ++j) info.Classe[static_cast<std::size_t>(j)] = static_cast<unsigned char>(j + 1);
  }
}
