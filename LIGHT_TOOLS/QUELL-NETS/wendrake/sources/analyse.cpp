// The reduction pass: keeps the places that can hold a token and the
// transitions that can fire, judged on markedness alone, and emits them
// with the numbers the unfolding gave them.

#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

void NetAnalysis(VtModel* Model, const NetStocke& net) {
  std::size_t nbP = net.Places.size(), nbT = net.Transitions.size();
  std::vector<bool> Marquees(nbP), Franchies(nbT, false);
  for (std::size_t i = 0; i < nbP; ++i) Marquees[i] = net.MarqInit[i].has_value();
  // A transition fires once all its input places are marked, and then marks
  // its output places; what fires in the end does not depend on the order
  // of the firings. Each transition counts its input arcs from places not
  // yet marked (an arc from a place not stored never is), each place lists
  // the transitions it feeds, and a work list holds the transitions ready:
  // every arc is looked at a bounded number of times.
  std::vector<std::size_t> manquants(nbT, 0);
  std::vector<std::vector<std::size_t>> lecteurs(nbP);
  std::vector<std::size_t> prets;
  for (std::size_t j = 0; j < nbT; ++j) {
    for (unsigned p : net.Transitions[j].In) {
      if (p < nbP && Marquees[p]) continue;
      ++manquants[j];
      if (p < nbP) lecteurs[p].push_back(j);
    }
    if (manquants[j] == 0) prets.push_back(j);
  }
  while (!prets.empty()) {
    const std::size_t j = prets.back();
    prets.pop_back();
    Franchies[j] = true;
    for (unsigned p : net.Transitions[j].Out) {
      if (p >= nbP || Marquees[p]) continue;
      Marquees[p] = true;
      for (std::size_t t : lecteurs[p])
        if (--manquants[t] == 0) prets.push_back(t);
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
