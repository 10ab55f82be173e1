// Expression trees: nodes of markings, valuations and guards kept as ordered
// forests, the minus-sign watch of the PROD file, the plain-integer readings
// and the printing state of the file writers.
//
// A node's left child ("G") becomes the first of its children; a right child
// ("D") is appended to the list that holds its parent, so a chain of link
// cells is a run of siblings and a marking has several top nodes.

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

CListe g_Predicat = nullptr;
int g_affPred = 0;
int g_passage = 0;
int g_nombreElement = 0;
int g_exterieur = 0;
int g_interieur = 0;
int g_rencMult = 0;
int g_rencProd = 0;
int g_coef = 0;
int g_prem = 0;
int g_finFonct = 0;
int g_classe = 1;

namespace {

// The minus-sign watch: "-"(PRODUCT(element(name C, ALL)), link(PRODUCT(x)))
// in pre-order is the only minus PROD can express.
struct Attendu {
  int64_t code;
  const char* texte;  // null: any text, but one must be there; "": no check
};
const Attendu kForme[8] = {
    {9, "-"}, {9, "PRODUCT"}, {7, ""}, {15, nullptr}, {9, "ALL"}, {13, ""}, {9, "PRODUCT"},
    {5, nullptr}};

bool g_arme = false;
bool g_surveillanceFinie = false;
int64_t g_numeroMoins = 0;

bool conforme(int64_t numero, int64_t code, const char* texte) {
  int64_t k = numero - g_numeroMoins;
  if (code == 9 && texte == nullptr) return false;
  if (k < 1 || k > 7) return false;
  const Attendu& a = kForme[k];
  if (a.code != code) return false;
  if (a.texte == nullptr) return texte != nullptr;
  if (a.texte[0] == '\0') return true;
  return texte != nullptr && std::strcmp(a.texte, texte) == 0;
}

void surveiller(int64_t numero, int64_t code, const char* texte) {
  if (!g_GenerationProd || !g_ProdAutorise || g_surveillanceFinie) return;
  if (g_arme) {
    if (conforme(numero, code, texte)) {
      if (numero - g_numeroMoins == 7) g_arme = false;
      return;
    }
    g_surveillanceFinie = true;
    VtUserCreateSessionVariable("MINUS_ON_VALUATION", "ON", kVt_PersistantSessionVariable);
    VtTrace("WARNING: a valuation of the model holds a minus sign.");
    VtTrace("PROD does not support it.");
    g_ProdAutorise = 0;
    return;
  }
  if (code == 9 && texte != nullptr && std::strcmp(texte, "-") == 0) {
    g_arme = true;
    g_numeroMoins = numero;
  }
}

TypeSommet* nouveau(int64_t numero, int64_t code, const char* texte) {
  return new TypeSommet{numero, Copie(texte), code, 1, CreerListe()};
}

TypeSommet* chercher(CListe liste, int64_t numero, CListe* trouvee) {
  return static_cast<TypeSommet*>(Parcours(liste, [&](void* d) -> void* {
    auto* s = static_cast<TypeSommet*>(d);
    if (s->numeroSommet == numero) {
      *trouvee = liste;
      return s;
    }
    return chercher(s->suivantGauche, numero, trouvee);
  }));
}

// The nodes of the tree list being filled, by number, with the list that
// holds each, so that a new node finds its parent without a walk: made when
// a root comes into another list than the last one, kept as nodes are
// added, dropped once a subtree is removed. While a number is borne twice
// in the list the depth-first walk answers instead, its first match being
// the node meant.
struct IndexArbre {
  CListe liste = nullptr;
  bool ambigu = false;
  std::unordered_map<int64_t, std::pair<TypeSommet*, CListe>> noeuds;

  void noter(TypeSommet* s, CListe tenante) {
    if (!noeuds.try_emplace(s->numeroSommet, s, tenante).second) ambigu = true;
  }

  void refaire(CListe l) {
    liste = l;
    ambigu = false;
    noeuds.clear();
    std::vector<CListe> aVoir{l};
    while (!aVoir.empty()) {
      CListe c = aVoir.back();
      aVoir.pop_back();
      Parcours(c, [&](void* d) -> void* {
        auto* s = static_cast<TypeSommet*>(d);
        noter(s, c);
        aVoir.push_back(s->suivantGauche);
        return nullptr;
      });
    }
  }
};

IndexArbre g_index;

TypeSommet* trouver(CListe liste, int64_t numero, CListe* trouvee) {
  if (liste != g_index.liste || g_index.ambigu) return chercher(liste, numero, trouvee);
  const auto it = g_index.noeuds.find(numero);
  if (it == g_index.noeuds.end()) return nullptr;
  *trouvee = it->second.second;
  return it->second.first;
}

const char* information(TypeSommet* s, const int64_t codes[4]) {
  for (int i = 0; i < 4; ++i) {
    if (s == nullptr || s->type != codes[i]) return nullptr;
    if (i == 3) return s->informations;
    s = static_cast<TypeSommet*>(ListePremier(s->suivantGauche));
  }
  return nullptr;
}

}  // namespace

void ArbreTermeEtatZero() {
  g_exterieur = g_interieur = g_rencMult = g_rencProd = g_coef = g_prem = 0;
  g_classe = 1;
}

void ArbresInitialiser() {
  g_arme = false;
  g_surveillanceFinie = false;
  g_numeroMoins = 0;
  g_index = IndexArbre{};
}

void ArbreInit() {
  g_Predicat = nullptr;
  g_affPred = g_passage = g_nombreElement = g_finFonct = 0;
  ArbreTermeEtatZero();
}

void ArbreTermeOuvrir() {
  g_prem = 1;
  g_finFonct = 0;
}

void ArbreTermeFermer(std::FILE* f, const char* fin) {
  std::fputs(fin, f);
  ArbreTermeEtatZero();
  g_finFonct = 1;
}

void ArbreAjouterPremier(CListe liste, int64_t numero, int64_t code, const char* texte) {
  TypeSommet* s = nouveau(numero, code, texte);
  AjoutListe(liste, s);
  if (liste == g_index.liste) g_index.noter(s, liste);
  else g_index.refaire(liste);
}

void ArbreAjouterSommet(CListe liste, int64_t pere, int64_t numero, int64_t code, int gauche,
                        const char* texte) {
  surveiller(numero, code, texte);
  CListe tenante = nullptr;
  TypeSommet* p = trouver(liste, pere, &tenante);
  if (p == nullptr) return;
  TypeSommet* s = nouveau(numero, code, texte);
  CListe dans = gauche == 1 ? p->suivantGauche : tenante;
  if (gauche == 1) AjoutListe(dans, s);
  else AjoutFinListe(dans, s);
  if (liste == g_index.liste) g_index.noter(s, dans);
}

TypeSommet* ArbreChercherNum(CListe liste, int64_t numero, CListe* listeTrouvee) {
  CListe l = nullptr;
  TypeSommet* s = trouver(liste, numero, &l);
  if (listeTrouvee != nullptr) *listeTrouvee = l;
  return s;
}

const char* ArbreInformation(TypeSommet* sommet) {
  static const int64_t codes[4] = {3, 13, 4, 5};
  return information(sommet, codes);
}

const char* ArbreInformationC2O(TypeSommet* sommet) {
  static const int64_t codes[4] = {14, 13, 4, 5};
  return information(sommet, codes);
}

void ArbresEnleveListe(TypeSommet* sommet, CListe liste) {
  if (sommet == nullptr) return;
  g_index = IndexArbre{};
  while (TypeSommet* fils = static_cast<TypeSommet*>(ListePremier(sommet->suivantGauche)))
    ArbresEnleveListe(fils, sommet->suivantGauche);
  if (sommet->suivantGauche->nbParcours == 0) DetruireListe(sommet->suivantGauche);
  std::free(sommet->informations);
  EnleveElement(liste, sommet);
  delete sommet;
}
