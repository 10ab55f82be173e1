// Unfolding of the store's coloured net: one place per colour tuple of each
// place, one transition per binding whose guard holds, one arc per pair of
// instances that a colour function connects. Places, transitions and arcs
// share one running object number.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

namespace {

int premier(int classe) { return valeur_initial_classe(classe); }
int cardinal(int classe) { return cardinal_classe(classe); }

// s + x into s, both counts of the produced net; past an int the run ends
// with the error given.
void ajouter(long long& s, long long x, t_CodeErreur erreur) {
  if (!VtSumWithin(s, x, INT_MIN, INT_MAX, &s)) Erreur(erreur);
}

std::string LireNomClasse(int classe) {
  if (p_ens_classes == nullptr || classe < 0 || classe >= p_ens_classes->nb_classes) return "";
  const char* n = p_ens_classes->p_descr_classe[classe].nom_classe;
  return n == nullptr ? "" : n;
}

std::string lire_nom(char* copie) {
  std::string n = copie == nullptr ? "" : copie;
  std::free(copie);
  return n;
}

bool place_supprimee(int p) { return GetNumPlaceParvis(p) == -4; }
bool trans_supprimee(int t) { return GetNumTransParvis(t) == -4; }

// The tuple of a place's selected positions, at their first colours.
std::vector<Tpl> tuple_place(const InfoPlaces& info) {
  std::vector<Tpl> v;
  for (int j = 0; j < info.Nb; ++j)
    if (info.Classe[static_cast<std::size_t>(j)] != 0)
      v.push_back({0, premier(info.TabClass[static_cast<std::size_t>(j)]), info.TabClass[static_cast<std::size_t>(j)]});
  return v;
}

// The tuple of a transition's variables, in TabVar order; only the unfolded
// ones move (the others stay at their first colour).
std::vector<Tpl> tuple_trans(const InfoTrans& info) {
  std::vector<Tpl> v;
  for (int k = 0; k < info.NbVar; ++k) {
    int var = info.TabVar[static_cast<std::size_t>(k)];
    int c = GetVarClass(var);
    v.push_back({var, premier(c), c, info.Depliee[static_cast<std::size_t>(k)] != 0});
  }
  return v;
}

void VarDepl(int Var, const std::vector<int>& TabVar, std::vector<unsigned char>& Depliee) {
  int k = ChercheNumero(Var, TabVar);
  if (k == static_cast<int>(TabVar.size())) Erreur(-1240);
  Depliee[static_cast<std::size_t>(k)] = 1;
}

// ---------------------------------------------------------------- guards

int valeur_cote(const descr_base_pred& b, const std::vector<Tpl>& tuple) {
  if (b.f_base == CONSTANTE) return b.ref_constante;
  for (const Tpl& t : tuple)
    if (t.Ref == b.ref_var) return image(b.f_base, b.ref_constante, t.Indice, t.Classe);
  Erreur(-1240);
  return 0;
}

bool AnalyserPredicat1(const noeud_arbre_pred* n, const std::vector<Tpl>& tuple) {
  switch (n->type) {
    case OP_LOGIQUE: {
      const noeud_arbre_pred* g = n->branche_gauche.arbre;
      const noeud_arbre_pred* d = n->branche_droite.arbre;
      if (g == nullptr && d == nullptr) Erreur(-1280);
      bool vg = g == nullptr || AnalyserPredicat1(g, tuple);
      bool vd = d == nullptr || AnalyserPredicat1(d, tuple);
      switch (n->operateur.op_logique) {
        case AND:
          return vg && vd;
        case OR:
          return (g != nullptr && vg) || (d != nullptr && vd);
        case NOT:
          return g != nullptr ? !vg : !vd;
      }
      return true;
    }
    case OP_COMPARAISON: {
      int g = valeur_cote(n->branche_gauche.base, tuple);
      int d = valeur_cote(n->branche_droite.base, tuple);
      switch (n->operateur.op_comparaison) {
        case EGAL:
          return g == d;
        case DIFF:
          return g != d;
        case SUP:
          return g > d;
        case INF:
          return g < d;
        case SUPEG:
          return g >= d;
        case INFEG:
          return g <= d;
        case OP_NONTROUVE:
          Erreur(-420);
      }
      return true;
    }
    case FAUXLOG:
      return false;
    default:
      return true;
  }
}

bool AnalyserPredicat(int t, const std::vector<Tpl>& tuple) {
  const noeud_arbre_pred* garde = p_transition->p_TableauTrans[t].p_predicat;
  return garde == nullptr || AnalyserPredicat1(garde, tuple);
}

// ---------------------------------------------------------------- arc weights

// The colour a variable term (x, x++k, x--k) gives under the transition
// instance's binding; none when the variable's class is empty.
std::optional<int> CouleurTerme(const StrFonctBase& b, const InfoTrans& it, const std::vector<Tpl>& IndicesTr) {
  const int k = ChercheNumero(b.Var, it.TabVar);
  if (k == it.NbVar) Erreur(-1240);
  const int v = IndicesTr[static_cast<std::size_t>(k)].Indice;
  if (b.Base == IDENTITE) return v;
  const int c = GetVarClass(b.Var);
  const int card = cardinal(c), prem = premier(c);
  if (card <= 0) return std::nullopt;
  return static_cast<int>(VtCyclicStep(prem, card, v, b.Cste, b.Base == SUCCESSEUR));
}

// The weight text of the arc between one place instance and one transition
// instance, through the coloured arc at position rang of the transition's
// input (In) or output list; none when no function connects them.
std::optional<std::string> DepliageFonction(int place, int t, int rang, const InfoPlaces& ip,
                                            const InfoTrans& it, const std::vector<Tpl>& IndicesPl,
                                            const std::vector<Tpl>& IndicesTr, bool In) {
  if (GetSizeDom(place) == 0) {
    int coef = In ? GetCoefFonctTplInArc(t, rang, 0) : GetCoefFonctTplOutArc(t, rang, 0);
    if (coef < 0) Erreur(-1250);
    // An arc of weight 0 takes and asks for nothing: there is no arc (an
    // arc without a valuation would weigh 1).
    if (coef == 0) return std::nullopt;
    return coef > 1 ? std::to_string(coef) : std::string();
  }
  int nb = In ? GetNbFonctTplInArc(t, rang) : GetNbFonctTplOutArc(t, rang);
  std::vector<StrFonctBase> comps(static_cast<std::size_t>(ip.Nb));
  bool trouve = false;
  long long somme = 0;
  for (int f = 0; f < nb; ++f) {
    int r = In ? GetFonctTplInArc(t, rang, f, comps.data()) : GetFonctTplOutArc(t, rang, f, comps.data());
    Erreur(r);
    int coef = In ? GetCoefFonctTplInArc(t, rang, f) : GetCoefFonctTplOutArc(t, rang, f);
    if (coef < 0) Erreur(-1250);
    bool accord = true;
    std::size_t pos = 0;  // position in the place tuple
    for (int j = 0; j < ip.Nb && accord; ++j) {
      if (ip.Classe[static_cast<std::size_t>(j)] == 0) continue;
      const StrFonctBase& b = comps[static_cast<std::size_t>(j)];
      int indice = IndicesPl[pos++].Indice;
      switch (b.Base) {
        case CONSTANTE:
          accord = indice == b.Cste;
          break;
        case DIFFUSION:
          break;
        case IDENTITE:
        case SUCCESSEUR:
        case PREDECESSEUR: {
          const std::optional<int> v = CouleurTerme(b, it, IndicesTr);
          accord = v && *v == indice;
          break;
        }
        case ERREUR:
          Erreur(-1260);
          break;
        default:
          Erreur(-1270);
      }
    }
    if (!accord) continue;
    ajouter(somme, coef, -1320);
    trouve = true;
  }
  if (!trouve || somme == 0) return std::nullopt;
  return somme == 1 ? std::string() : std::to_string(somme);
}

// The weights of the arcs between one transition instance and every place
// instance of a coloured place, through the coloured arc at position rang:
// by place instance number (ascending), the sum of the coefficients of the
// functions that match it. Each function names, position by position, the
// colours it matches (one, or the whole class for a broadcast), so only the
// matching instances are visited, not every pair.
std::map<int, long long> PoidsInstances(int t, int rang, const InfoPlaces& ip, const InfoTrans& it,
                                        const std::vector<Tpl>& IndicesTr, bool In) {
  std::map<int, long long> poids;
  const int nb = In ? GetNbFonctTplInArc(t, rang) : GetNbFonctTplOutArc(t, rang);
  std::vector<StrFonctBase> comps(static_cast<std::size_t>(ip.Nb) + 1);
  // The selected positions: class, first colour, size, stride in the
  // instance numbering (the last position fastest).
  struct Position {
    int j, premier, card;
    long long pas;
  };
  std::vector<Position> positions;
  for (int j = 0; j < ip.Nb; ++j)
    if (ip.Classe[static_cast<std::size_t>(j)] != 0) {
      const int c = ip.TabClass[static_cast<std::size_t>(j)];
      positions.push_back({j, premier(c), cardinal(c), 1});
    }
  for (std::size_t k = positions.size(); k-- > 1;)
    positions[k - 1].pas = positions[k].pas * positions[k].card;
  for (int f = 0; f < nb; ++f) {
    Erreur(In ? GetFonctTplInArc(t, rang, f, comps.data()) : GetFonctTplOutArc(t, rang, f, comps.data()));
    const int coef = In ? GetCoefFonctTplInArc(t, rang, f) : GetCoefFonctTplOutArc(t, rang, f);
    if (coef < 0) Erreur(-1250);
    // The colours matched at each position; none at one: no match.
    std::vector<std::vector<int>> choix;
    bool accord = true;
    for (const Position& q : positions) {
      if (!accord) break;
      const StrFonctBase& b = comps[static_cast<std::size_t>(q.j)];
      std::vector<int> v;
      switch (b.Base) {
        case CONSTANTE:
          if (static_cast<long long>(b.Cste) >= q.premier &&
              static_cast<long long>(b.Cste) < static_cast<long long>(q.premier) + q.card)
            v.push_back(b.Cste);
          break;
        case DIFFUSION:
          for (int x = 0; x < q.card; ++x) v.push_back(q.premier + x);
          break;
        case IDENTITE:
        case SUCCESSEUR:
        case PREDECESSEUR: {
          const std::optional<int> x = CouleurTerme(b, it, IndicesTr);
          if (x && static_cast<long long>(*x) >= q.premier &&
              static_cast<long long>(*x) < static_cast<long long>(q.premier) + q.card)
            v.push_back(*x);
          break;
        }
        case ERREUR:
          Erreur(-1260);
          break;
        default:
          Erreur(-1270);
      }
      accord = !v.empty();
      choix.push_back(std::move(v));
    }
    if (!accord) continue;
    // Every combination of the matched colours is one place instance.
    std::vector<std::size_t> rangs(choix.size(), 0);
    while (true) {
      long long n = ip.Debut;
      for (std::size_t k = 0; k < choix.size(); ++k)
        n += (choix[k][rangs[k]] - positions[k].premier) * positions[k].pas;
      ajouter(poids[static_cast<int>(n)], coef, -1320);
      std::size_t k = choix.size();
      while (k > 0 && ++rangs[k - 1] == choix[k - 1].size()) rangs[--k] = 0;
      if (k == 0) break;
    }
  }
  return poids;
}

// What is handed to the model stays until the process ends.
void garder(void* objet) {
  static auto* objets = new std::vector<void*>;  // never destroyed
  if (objet != nullptr) objets->push_back(objet);
}

// The index of the stored object with that number, or the count when none;
// the stored objects are in ascending number, so a search by bisection
// finds it.
std::size_t index_stocke(const std::vector<TObj>& objets, int num) {
  auto it = std::lower_bound(objets.begin(), objets.end(), static_cast<unsigned>(num),
                             [](const TObj& o, unsigned n) { return o.Num < n; });
  return it != objets.end() && it->Num == static_cast<unsigned>(num) ? static_cast<std::size_t>(it - objets.begin())
                                                                    : objets.size();
}

// Records an arc on its transition: an input arc when DepPlace.
void StockageArc(const std::string& Fonct, int NumCourant, int Depart, int Arrivee, NetStocke& net,
                 bool DepPlace) {
  int numTrans = DepPlace ? Arrivee : Depart;
  const unsigned pl = static_cast<unsigned>(index_stocke(net.Places, DepPlace ? Depart : Arrivee));
  const std::size_t k = index_stocke(net.Transitions, numTrans);
  if (k == net.Transitions.size()) return;
  TObj& t = net.Transitions[k];
  (DepPlace ? t.In : t.Out).push_back(pl);
  (DepPlace ? t.FonctIn : t.FonctOut).push_back(Fonct);
  (DepPlace ? t.NumIn : t.NumOut).push_back(static_cast<unsigned>(NumCourant));
}

}  // namespace

// ---------------------------------------------------------------- small routines

void MAJIndices(std::vector<Tpl>& TabIndice) {
  for (std::size_t i = TabIndice.size(); i-- > 0;) {
    Tpl& p = TabIndice[i];
    if (!p.Avance) continue;
    if (p.Indice < static_cast<long long>(premier(p.Classe)) + cardinal(p.Classe) - 1) {
      ++p.Indice;
      return;
    }
    p.Indice = premier(p.Classe);
  }
}

int TrieVar(std::vector<int>& TabVar) {
  std::vector<int> v;
  for (int x : TabVar)
    if (ChercheNumero(x, v) == static_cast<int>(v.size())) v.push_back(x);
  TabVar = v;
  return static_cast<int>(v.size());
}

int ChercheNumero(int Elt, const std::vector<int>& TabElt) {
  for (std::size_t i = 0; i < TabElt.size(); ++i)
    if (TabElt[i] == Elt) return static_cast<int>(i);
  return static_cast<int>(TabElt.size());
}

int GetClassDom(int nro_place, int* TabClass) {
  if (nro_place < 0 || nro_place >= GetNbPlaces() || TabClass == nullptr) return -1;
  return GetDomPlace(nro_place, TabClass) == 0 ? 0 : -1;
}

// ---------------------------------------------------------------- emission

void CreationPlace(VtModel* Model, const std::string& NomPlace, const std::optional<std::string>& Marquage,
                   int NumCourant) {
  VtAttributeList l = VtNewAttributeList();
  VtAppendAttribute(l, VtNewStringAttribute(Model, "place", "name", NomPlace.c_str()));
  if (Marquage) VtAppendAttribute(l, VtNewStringAttribute(Model, "place", "marking", Marquage->c_str()));
  VtNode* n = VtNewNode("place", static_cast<VtObjectID>(NumCourant), l);
  garder(n);
  garder(l);
  VtAppendNodeToModel(Model, n);
}

void CreationTransition(VtModel* Model, const std::string& NomTrans, int NumCourant) {
  VtAttributeList l = VtNewAttributeList();
  VtAppendAttribute(l, VtNewStringAttribute(Model, "transition", "name", NomTrans.c_str()));
  VtNode* n = VtNewNode("transition", static_cast<VtObjectID>(NumCourant), l);
  garder(n);
  garder(l);
  VtAppendNodeToModel(Model, n);
}

void CreationArc(VtModel* Model, const std::string& Fonct, int NumCourant, int Depart, int Arrivee) {
  VtAttributeList l = VtNewAttributeList();
  if (!Fonct.empty()) VtAppendAttribute(l, VtNewStringAttribute(Model, "arc", "valuation", Fonct.c_str()));
  VtEdge* e = VtNewEdge("arc", static_cast<VtObjectID>(NumCourant), static_cast<VtObjectID>(Depart),
                        static_cast<VtObjectID>(Arrivee), l);
  garder(e);
  garder(l);
  VtAppendEdgeToModel(Model, e);
}

// ---------------------------------------------------------------- the three passes

int DepliagePlaces(VtModel* Model, std::vector<InfoPlaces>& P_Classe, bool Optimized, NetStocke& net) {
  int Prochain = 2;
  int sansNom = 0;
  for (int p = 0; p < GetNbPlaces(); ++p) {
    InfoPlaces& info = P_Classe[static_cast<std::size_t>(p)];
    if (place_supprimee(p)) continue;
    std::vector<int> cards(static_cast<std::size_t>(info.Nb) + 1);
    Erreur(GetCardDom(p, cards.data()));
    std::string nom = lire_nom(LireNomPlace(GetNumPlaceParvis(p)));
    long N = 1;
    for (int j = 0; j < info.Nb; ++j)
      if (info.Classe[static_cast<std::size_t>(j)] != 0) N *= cards[static_cast<std::size_t>(j)] > 0 ? cards[static_cast<std::size_t>(j)] : 0;
    std::vector<Tpl> tuple = tuple_place(info);
    // The tokens of each colour tuple (selected positions), in one pass over
    // the place's marks.
    std::map<std::vector<int>, long long> jetons;
    {
      t_PMark m = nullptr;
      Erreur(GetFirstMark(p, &m));
      std::vector<int> couleurs(static_cast<std::size_t>(info.Nb) + 1);
      while (m != nullptr) {
        Erreur(GetColor(m, info.Nb, couleurs.data()));
        std::vector<int> cle;
        for (int j = 0; j < info.Nb; ++j)
          if (info.Classe[static_cast<std::size_t>(j)] != 0) cle.push_back(couleurs[static_cast<std::size_t>(j)]);
        int coef = 0;
        Erreur(GetCoefMark(m, &coef));
        ajouter(jetons[cle], coef, -1310);
        t_PMark suivante = nullptr;
        Erreur(GetNextMark(m, &suivante));
        m = suivante;
      }
    }
    std::vector<int> cle(tuple.size());
    long long fin = Prochain;
    ajouter(fin, N - 1, -1330);
    info.Debut = Prochain;
    info.Fin = static_cast<int>(fin);
    for (long n = 0; n < N; ++n) {
      std::string nomInst = nom.empty() ? "NoNamePl" + std::to_string(sansNom++) : nom;
      for (const Tpl& t : tuple) nomInst += "_" + LireNomClasse(t.Classe) + "_" + std::to_string(t.Indice);
      // The instance's marking: the marks whose colour is the tuple.
      for (std::size_t k = 0; k < tuple.size(); ++k) cle[k] = tuple[k].Indice;
      const auto trouve = jetons.find(cle);
      const long long somme = trouve == jetons.end() ? 0 : trouve->second;
      std::optional<std::string> marquage;
      if (somme > 0) marquage = std::to_string(somme);
      if (Optimized) {
        TObj o;
        o.Num = static_cast<unsigned>(Prochain);
        o.Nom = nomInst;
        net.Places.push_back(o);
        net.MarqInit.push_back(marquage);
      } else {
        CreationPlace(Model, nomInst, marquage, Prochain);
      }
      if (Prochain == INT_MAX) Erreur(-1330);
      ++Prochain;
      MAJIndices(tuple);
    }
  }
  return Prochain;
}

int DepliageTransitions(VtModel* Model, const std::vector<InfoPlaces>& P_Classe,
                        std::vector<InfoTrans>& T_Var, int PremierNum, bool Optimized, NetStocke& net) {
  int Prochain = PremierNum;
  int sansNom = 0;
  for (int t = 0; t < GetNbTrans(); ++t) {
    InfoTrans& info = T_Var[static_cast<std::size_t>(t)];
    if (trans_supprimee(t)) continue;
    // Variables: the store lists some twice until an enabling analysis ran.
    info.TabVar.assign(static_cast<std::size_t>(GetNbVar(t)) + 1, 0);
    Erreur(GetVar(t, info.TabVar.data()));
    info.TabVar.resize(static_cast<std::size_t>(GetNbVar(t)));
    info.NbVar = TrieVar(info.TabVar);
    info.Depliee.assign(static_cast<std::size_t>(info.NbVar), 0);
    for (int sortie = 0; sortie < 2; ++sortie) {
      int nbArcs = sortie ? GetNbPlaceOut(t) : GetNbPlaceIn(t);
      for (int i = 0; i < nbArcs; ++i) {
        int place = sortie ? GetNiemePlaceOut(t, i) : GetNiemePlaceIn(t, i);
        const InfoPlaces& ip = P_Classe[static_cast<std::size_t>(place)];
        int nb = sortie ? GetNbFonctTplOutArc(t, i) : GetNbFonctTplInArc(t, i);
        std::vector<StrFonctBase> comps(static_cast<std::size_t>(ip.Nb) + 1);
        for (int f = 0; f < nb; ++f) {
          Erreur(sortie ? GetFonctTplOutArc(t, i, f, comps.data()) : GetFonctTplInArc(t, i, f, comps.data()));
          for (int j = 0; j < ip.Nb; ++j) {
            const StrFonctBase& b = comps[static_cast<std::size_t>(j)];
            if (ip.Classe[static_cast<std::size_t>(j)] != 0 &&
                (b.Base == IDENTITE || b.Base == SUCCESSEUR || b.Base == PREDECESSEUR))
              VarDepl(b.Var, info.TabVar, info.Depliee);
          }
        }
      }
    }
    long NbTpl = 1;
    unsigned char rang = 0;
    for (int k = 0; k < info.NbVar; ++k) {
      if (info.Depliee[static_cast<std::size_t>(k)] == 0) continue;
      info.Depliee[static_cast<std::size_t>(k)] = ++rang;
      int card = cardinal(GetVarClass(info.TabVar[static_cast<std::size_t>(k)]));
      if (card <= 0 || NbTpl > INT_MAX / card) Erreur(-1200);
      NbTpl *= card;
    }
    long long fin = Prochain;
    ajouter(fin, NbTpl - 1, -1330);
    info.Debut = Prochain;
    info.Fin = static_cast<int>(fin);
    std::string base = lire_nom(LireNomTransition(GetNumTransParvis(t)));
    if (base.empty()) base = "NoNameTr" + std::to_string(sansNom++);
    std::vector<Tpl> tuple = tuple_trans(info);
    info.Franchissable.assign(static_cast<std::size_t>(NbTpl), 0);
    for (long n = 0; n < NbTpl; ++n) {
      info.Franchissable[static_cast<std::size_t>(n)] = AnalyserPredicat(t, tuple) ? 1 : 0;
      MAJIndices(tuple);
    }
    for (long n = 0; n < NbTpl; ++n) {
      if (info.Franchissable[static_cast<std::size_t>(n)] == 0) continue;
      std::string nom = base + "_" + std::to_string(n);
      int num = Prochain + static_cast<int>(n);
      if (Optimized) {
        TObj o;
        o.Num = static_cast<unsigned>(num);
        o.Nom = nom;
        net.Transitions.push_back(o);
      } else {
        CreationTransition(Model, nom, num);
      }
    }
    long long suivant = Prochain;
    ajouter(suivant, NbTpl, -1330);
    Prochain = static_cast<int>(suivant);
  }
  return Prochain;
}

void DepliageArcs(VtModel* Model, const std::vector<InfoPlaces>& P_Classe,
                  const std::vector<InfoTrans>& T_Var, int PremierNum, bool Optimized, NetStocke& net) {
  int Prochain = PremierNum;
  for (int t = 0; t < GetNbTrans(); ++t) {
    if (trans_supprimee(t)) continue;
    const InfoTrans& it = T_Var[static_cast<std::size_t>(t)];
    for (int sortie = 0; sortie < 2; ++sortie) {
      bool In = sortie == 0;
      int nbArcs = In ? GetNbPlaceIn(t) : GetNbPlaceOut(t);
      for (int i = 0; i < nbArcs; ++i) {
        int place = In ? GetNiemePlaceIn(t, i) : GetNiemePlaceOut(t, i);
        const InfoPlaces& ip = P_Classe[static_cast<std::size_t>(place)];
        std::vector<Tpl> tupleTr = tuple_trans(it);
        std::vector<Tpl> tuplePl = tuple_place(ip);
        if (GetSizeDom(place) != 0) {
          // The arcs of each enabled instance to the place instances its
          // functions match, in ascending place instance.
          for (int tr = it.Debut; tr <= it.Fin; ++tr) {
            if (it.Franchissable[static_cast<std::size_t>(tr - it.Debut)] == 1 && ip.Fin >= ip.Debut) {
              for (const auto& [pn, somme] : PoidsInstances(t, i, ip, it, tupleTr, In)) {
                if (somme == 0) continue;  // weight 0: no arc
                const std::string F = somme == 1 ? std::string() : std::to_string(somme);
                int depart = In ? pn : tr, arrivee = In ? tr : pn;
                if (Optimized) StockageArc(F, Prochain, depart, arrivee, net, In);
                else CreationArc(Model, F, Prochain, depart, arrivee);
                if (Prochain == INT_MAX) Erreur(-1330);
                ++Prochain;
              }
            }
            MAJIndices(tupleTr);
          }
          continue;
        }
        for (int tr = it.Debut; tr <= it.Fin; ++tr) {
          for (int pn = ip.Debut; pn <= ip.Fin; ++pn) {
            // Only an instance whose guard holds has arcs (and weights to check).
            std::optional<std::string> F;
            if (it.Franchissable[static_cast<std::size_t>(tr - it.Debut)] == 1)
              F = DepliageFonction(place, t, i, ip, it, tuplePl, tupleTr, In);
            if (F) {
              int depart = In ? pn : tr, arrivee = In ? tr : pn;
              if (Optimized) StockageArc(*F, Prochain, depart, arrivee, net, In);
              else CreationArc(Model, *F, Prochain, depart, arrivee);
              if (Prochain == INT_MAX) Erreur(-1330);
              ++Prochain;
            }
            MAJIndices(tuplePl);
          }
          MAJIndices(tupleTr);
        }
      }
    }
  }
}
