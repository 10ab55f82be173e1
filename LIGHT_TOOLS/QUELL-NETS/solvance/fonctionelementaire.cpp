#include "LIGHT_TOOLS/QUELL-NETS/solvance/fonctionelementaire.hpp"

#include <cstdint>
#include <utility>

#include "LIGHT_TOOLS/QUELL-NETS/solvance/somme.hpp"

namespace solvance {

int32_t SuccesseurDansClasse(int64_t s, int32_t taille) {
  // A class whose size is a parameter keeps its offsets as they are: one
  // past 32 bits is a net the tool does not support, never a wrapped one.
  if (taille <= 0) {
    if (s < INT32_MIN || s > INT32_MAX) throw Depassement{};
    return static_cast<int32_t>(s);
  }
  return static_cast<int32_t>((s % taille + taille) % taille);
}

FonctElement_Type FonctElementCreer() { return {}; }

void FonctElementUn(FonctElement_Type& F) { F.clear(); }

void FonctElementDetr(FonctElement_Type& F) { F.clear(); }

void FonctElementDupl(const FonctElement_Type& F, FonctElement_Type& G) { G = F; }

void FonctElementIdentite(FonctElement_Type& F, const Entier_Liste& Domaine,
                          const Classe_Liste& SpecifClasse) {
  F.clear();
  for (std::size_t k = 0; k < Domaine.size(); ++k)
    F.push_back({'i', static_cast<int32_t>(k + 1), 0, Domaine[k],
                 ClasseTaille(SpecifClasse, Domaine[k])});
}

void FonctElementConstante(FonctElement_Type& F, int32_t n) {
  F.clear();
  for (int32_t i = 0; i < n; ++i) F.push_back({'c', 1, 0, 1, 0});
}

bool FonctElementTestIdentite(const FonctElement_Type& F, FonctElement_Type& FI,
                              int32_t NbVariable) {
  FonctElementConstante(FI, NbVariable);
  for (std::size_t k = 0; k < F.size(); ++k) {
    const FonctionClasse& c = F[k];
    if (c.typefonction != 'i') return false;
    if (c.variable < 1 || c.variable > NbVariable) return false;
    FonctionClasse& inv = FI[static_cast<std::size_t>(c.variable - 1)];
    if (inv.typefonction == 'i') return false;
    int32_t s = c.taille > 0 ? SuccesseurDansClasse(int64_t{c.taille} - c.successeur, c.taille)
                             : SuccesseurDansClasse(-int64_t{c.successeur}, c.taille);
    inv = {'i', static_cast<int32_t>(k + 1), s, c.classe, c.taille};
  }
  return true;
}

void FonctElementDomaine(const FonctElement_Type& F, Entier_Liste& D) {
  for (const FonctionClasse& c : F)
    if (c.typefonction == 'i') EntierAjout(D, c.variable);
}

// Composition, in eight steps:
//  1. FC, GC := copies of F, G; n := |F| + |G|.
//  2. L1 := the positive tags of FC's diffusions.
//  3. GC's tags renamed apart: t < 0 -> t - n; 0 -> -2n - k (k = 0, 1, ...
//     for each plain diffusion); t > 0 in L1 -> -3n - t.
//  4. each identity of FC on variable v takes GC's v-th component's kind
//     and variable, its successor plus its own (in range for its own size);
//     the tags so taken go into L, the tags the result keeps.
//  5. P := the product of the class sizes of GC's diffusions whose tag is not
//     kept, once per tag (the summations composed away).
//  6. negative tags made canonical: -r, r the tag's rank among the tags that
//     occur twice or more; a negative tag seen once becomes 0, successor 0.
//  7. successors of tagged diffusions made relative to the tag's first
//     occurrence (in range for positive sizes).
//  8. G := FC.
void FonctElementMult(const FonctElement_Type& F, FonctElement_Type& G, Poly_Type& P) {
  FonctElement_Type FC = F;
  FonctElement_Type GC = G;
  const int64_t n = static_cast<int64_t>(FC.size() + GC.size());

  Entier_Liste L1;
  for (const FonctionClasse& c : FC)
    if (c.typefonction == 'd' && c.variable > 0) EntierAjout(L1, c.variable);

  int64_t k = 0;
  for (FonctionClasse& g : GC) {
    if (g.typefonction != 'd') continue;
    if (g.variable < 0)
      g.variable = static_cast<int32_t>(g.variable - n);
    else if (g.variable == 0)
      g.variable = static_cast<int32_t>(-2 * n - k++);
    else if (EntierIndice(L1, g.variable) > 0)
      g.variable = static_cast<int32_t>(-3 * n - g.variable);
  }

  Entier_Liste L;
  for (FonctionClasse& c : FC) {
    if (c.typefonction != 'i') continue;
    if (c.variable < 1 || c.variable > static_cast<int32_t>(GC.size())) continue;
    const FonctionClasse& g = GC[static_cast<std::size_t>(c.variable - 1)];
    c.typefonction = g.typefonction;
    c.variable = g.variable;
    c.successeur = SuccesseurDansClasse(int64_t{g.successeur} + c.successeur, c.taille);
    if (g.typefonction == 'd') EntierAjout(L, g.variable);
  }

  PolyEntier(P, 1);
  for (const FonctionClasse& g : GC) {
    if (g.typefonction != 'd' || EntierIndice(L, g.variable) > 0) continue;
    EntierAjout(L, g.variable);
    Poly_Type taille;
    if (g.taille < 0)
      PolyMonome(taille, -g.taille);
    else
      PolyEntier(taille, g.taille);
    PolyMult(taille, P);
  }

  Entier_Liste vus, R;
  for (const FonctionClasse& c : FC) {
    if (c.typefonction != 'd' || c.variable >= 0) continue;
    if (EntierIndice(vus, c.variable) > 0)
      EntierAjout(R, c.variable);
    else
      EntierAjout(vus, c.variable);
  }
  for (FonctionClasse& c : FC) {
    if (c.typefonction != 'd' || c.variable >= 0) continue;
    int32_t r = EntierIndice(R, c.variable);
    if (r > 0) {
      c.variable = -r;
    } else {
      c.variable = 0;
      c.successeur = 0;
    }
  }

  Entier_Liste tags, debuts;
  for (FonctionClasse& c : FC) {
    if (c.typefonction != 'd' || c.variable == 0) continue;
    int32_t i = EntierIndice(tags, c.variable);
    if (i < 0) {
      EntierAjoutFin(tags, c.variable);
      EntierAjoutFin(debuts, c.successeur);
      c.successeur = 0;
    } else {
      c.successeur = SuccesseurDansClasse(
          int64_t{c.successeur} - debuts[static_cast<std::size_t>(i - 1)], c.taille);
    }
  }

  G = std::move(FC);
}

namespace {

// The positive tags that occur in exactly one diffusion component.
Entier_Liste tags_libres(const FonctElement_Type& F) {
  Entier_Liste une, plusieurs;
  for (const FonctionClasse& c : F) {
    if (c.typefonction != 'd' || c.variable <= 0) continue;
    if (EntierIndice(une, c.variable) > 0)
      EntierAjout(plusieurs, c.variable);
    else
      EntierAjout(une, c.variable);
  }
  Entier_Liste libres;
  for (int32_t t : une)
    if (EntierIndice(plusieurs, t) < 0) EntierAjoutFin(libres, t);
  return libres;
}

int ordre_successeurs(const FonctionClasse& a, const FonctionClasse& b) {
  return EntierOrdre(a.successeur, b.successeur);
}

}  // namespace

int FonctElementOrdre(const FonctElement_Type& F, const FonctElement_Type& G) {
  const Entier_Liste DF = tags_libres(F);
  const Entier_Liste DG = tags_libres(G);
  Entier_Liste LF, LG;
  for (std::size_t i = 0; i < F.size() && i < G.size(); ++i) {
    const FonctionClasse& a = F[i];
    const FonctionClasse& b = G[i];
    int o;
    if (a.typefonction != b.typefonction) {
      return -1;
    } else if (a.variable == b.variable) {
      o = ordre_successeurs(a, b);
    } else if (a.typefonction == 'd') {
      bool libre_a = a.variable == 0 || EntierIndice(DF, a.variable) > 0;
      bool libre_b = b.variable == 0 || EntierIndice(DG, b.variable) > 0;
      if (libre_a && libre_b) {
        o = ordre_successeurs(a, b);
      } else if (libre_a) {
        return 1;
      } else if (libre_b) {
        return -1;
      } else {
        int32_t pa = EntierAjout(LF, a.variable);
        int32_t pb = EntierAjout(LG, b.variable);
        o = pa == pb ? ordre_successeurs(a, b) : EntierOrdre(pa, pb);
      }
    } else {
      return EntierOrdre(a.variable, b.variable);
    }
    if (o != 0) return o;
  }
  return 0;
}

}  // namespace solvance

namespace solvance {

namespace {

// "<name>++k" or "<name>--k" (sign the doubled character); variable and
// successor of the component, false when refused.
bool lire_decalage(std::string_view texte, char signe, const Var_Liste& NomVariable,
                   FonctionClasse& c) {
  std::size_t premier = texte.find(signe);
  if (premier + 1 >= texte.size() || texte[premier + 1] != signe) return false;
  int32_t v = VarIndice(NomVariable, Var_Type(texte.substr(0, premier)));
  if (v < 0) return false;
  std::size_t pos = premier + 2;
  if (pos >= texte.size() || texte[pos] < '0' || texte[pos] > '9') return false;
  std::string nombre(1, signe);
  nombre += texte.substr(pos);
  std::size_t lu = 0;
  int32_t s = 0;
  if (!LireEntier(nombre, lu, s)) return false;
  std::string_view reste = texte.substr(pos + lu - 1);
  if (reste.find_first_of("+-") != std::string_view::npos) return false;
  c.variable = v;
  c.successeur = s;
  return true;
}

bool lire_composante(std::string_view texte, const Classe_Liste& SpecifClasse,
                     const Var_Liste& NomVariable, FonctionClasse& c) {
  constexpr std::string_view kTous = "ALL.";
  if (texte.substr(0, kTous.size()) == kTous) {
    std::string_view R = texte.substr(kTous.size());
    c.typefonction = 'd';
    if (R.find('+') != std::string_view::npos) return lire_decalage(R, '+', NomVariable, c);
    if (R.find('-') != std::string_view::npos) return lire_decalage(R, '-', NomVariable, c);
    int32_t v = VarIndice(NomVariable, Var_Type(R));
    c.variable = v < 0 ? 0 : v;
    c.successeur = 0;
    return true;
  }
  if (texte.find('+') != std::string_view::npos) {
    c.typefonction = 'i';
    return lire_decalage(texte, '+', NomVariable, c);
  }
  if (texte.find('-') != std::string_view::npos) {
    c.typefonction = 'i';
    return lire_decalage(texte, '-', NomVariable, c);
  }
  int32_t v = VarIndice(NomVariable, Var_Type(texte));
  if (v > 0) {
    c.typefonction = 'i';
    c.variable = v;
    c.successeur = 0;
    return true;
  }
  c.typefonction = 'c';
  c.variable = 0;
  c.successeur = ClasseConstanteEntre(SpecifClasse, texte, c.classe);
  return true;
}

}  // namespace

bool FonctElementEntre(FonctElement_Type& F, std::string_view text,
                       const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                       const Entier_Liste& Domaine) {
  F.clear();
  std::size_t pos = text.find('<');
  if (pos == std::string_view::npos) return false;
  if (text.substr(pos, 2) == "<>") return true;
  ++pos;
  for (std::size_t k = 0;; ++k) {
    std::size_t fin_tuple = text.find('>', pos);
    std::size_t blanc = text.find(' ', pos);
    bool dernier = blanc == std::string_view::npos || blanc > fin_tuple;
    std::size_t fin = dernier ? fin_tuple : blanc;
    if (fin == std::string_view::npos) return false;
    if (k >= Domaine.size()) return false;
    FonctionClasse c;
    c.classe = Domaine[k];
    c.taille = ClasseTaille(SpecifClasse, c.classe);
    if (!lire_composante(text.substr(pos, fin - pos), SpecifClasse, NomVariable, c)) return false;
    // Offsets are kept within the class, so that x++k and x++(k + size)
    // are one function and compare equal.
    if (c.typefonction != 'c') c.successeur = SuccesseurDansClasse(c.successeur, c.taille);
    F.push_back(c);
    if (dernier) return true;
    pos = fin + 1;
  }
}

namespace {

void successeur_sort(int32_t s, std::string& text) {
  if (s > 0) text += "++" + std::to_string(s);
  else if (s < 0) text += "-" + std::to_string(s);
}

}  // namespace

void FonctElementSort(const FonctElement_Type& F, std::string& text,
                      const Classe_Liste& SpecifClasse, const Var_Liste& NomVariable,
                      const Var_Liste& NomClasse) {
  text = "<";
  for (std::size_t k = 0; k < F.size(); ++k) {
    const FonctionClasse& c = F[k];
    if (k > 0) text += ',';
    Var_Type nom;
    switch (c.typefonction) {
      case 'i':
        VarNom(NomVariable, c.variable, nom);
        text += nom;
        successeur_sort(c.successeur, text);
        break;
      case 'd':
        if (c.variable > 0) {
          VarNom(NomVariable, c.variable, nom);
          text += nom;
        } else {
          VarNom(NomClasse, c.classe, nom);
          text += nom;
          if (c.variable < 0) text += std::to_string(-int64_t{c.variable});
        }
        text += ".ALL";
        successeur_sort(c.successeur, text);
        break;
      default: {
        VarNom(NomClasse, c.classe, nom);
        std::string constante;
        ClasseConstanteSort(SpecifClasse, constante, c.classe, c.successeur);
        text += nom + "." + constante;
        break;
      }
    }
  }
  text += '>';
}

}  // namespace solvance
