// The reduction pass: keeps the places that can hold a token and the
// transitions that can fire, judged on markedness alone, and emits them
// with the numbers the unfolding gave them.

#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

void NetAnalysis(VtModel* Model, const NetStocke& net) {
  std::size_t nbP = net.Places.size(), nbT = net.Transitions.size();
  std::vector<bool> Marquees(nbP), Franchies(nbT, false);
  for (std::size_t i = 0; i < nbP; ++i) Marquees[i] = net.MarqInit[i].has_value();
  std::size_t Premier = 0;
  bool tire = true;
  while (tire) {
    tire = false;
    for (std::size_t j = Premier; j < nbT; ++j) {
      if (Franchies[j]) continue;
      const TObj& t = net.Transitions[j];
      bool pret = true;
      for (unsigned p : t.In)
        if (p >= nbP || !Marquees[p]) pret = false;
      if (!pret) continue;
      Franchies[j] = true;
      if (j == Premier)
        while (Premier < nbT && Franchies[Premier]) ++Premier;
      for (unsigned p : t.Out)
        if (p < nbP) Marquees[p] = true;
      tire = true;
      break;  // start again from Premier
    }
  }
  for (std::size_t i = 0; i < nbP; ++i)
    if (Marquees[i]) CreationPlace(Model, net.Places[i].Nom, net.MarqInit[i], static_cast<int>(net.Places[i].Num));
  for (std::size_t j = 0; j < nbT; ++j) {
    if (!Franchies[j]) continue;
    const TObj& t = net.Transitions[j];
    CreationTransition(Model, t.Nom, static_cast<int>(t.Num));
    for (std::size_t k = 0; k < t.In.size(); ++k)
      CreationArc(Model, t.FonctIn[k], static_cast<int>(t.NumIn[k]), static_cast<int>(net.Places[t.In[k]].Num),
                  static_cast<int>(t.Num));
    for (std::size_t k = 0; k < t.Out.size(); ++k)
      CreationArc(Model, t.FonctOut[k], static_cast<int>(t.NumOut[k]), static_cast<int>(t.Num),
                  static_cast<int>(net.Places[t.Out[k]].Num));
  }
}
