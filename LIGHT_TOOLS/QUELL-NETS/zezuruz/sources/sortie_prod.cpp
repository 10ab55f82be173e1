// The PROD net file: "#enum" lines of the enumerated classes, "#place"
// lines with bounds and initial marking, "#trans" blocks with input and
// output arcs, guard and the "comp" block that enumerates the output
// variables no input arc binds.
//
// Terms are written coefficient "<." components ".>"; a written tuple is
// taken out of its valuation tree, so the walks keep the kind of the node
// handled last rather than the node itself.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/outils.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

namespace {

bool successeur(const TypeSommet* s) { return texte_est(s, "++") || texte_est(s, "--"); }

std::string nom_prod(const char* nom, int64_t id) {
  return nom != nullptr ? std::string(nom) : "_" + std::to_string(id);
}

std::string prendre(char* t) {
  std::string s = t != nullptr ? t : "";
  std::free(t);
  return s;
}

std::string classe_min(const std::string& classe) {
  char* r = nullptr;
  ListeClassesMinNom(classe.c_str(), &r);
  return prendre(r);
}

std::string classe_max(const std::string& classe) {
  char* r = nullptr;
  ListeClassesMaxNom(classe.c_str(), &r);
  return prendre(r);
}

std::string classe_variable(const char* t) {
  char* c = nullptr;
  if (t == nullptr || ListeVariablesNomClasse(t, &c) == nullptr) return "";
  return prendre(c);
}

bool lettre(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char minuscule(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Kind 4 with letters: the bounds' first letters, lower-cased.
bool intervalle_lettres(TypeClasse* c) {
  if (c == nullptr || c->typeClasse != 4 || c->listeElements == nullptr) return false;
  auto* e = static_cast<const char*>(ListePremier(c->listeElements));
  return e != nullptr && lettre(*e);
}

// A step of Succ or Pred over a class of taille (> 0) elements, reduced
// modulo the size: the same colour, and the macros' sums x-min+1+n and
// taille+min-1-x+n stay within PROD's int for any step. A text that is no
// number stays as it is.
std::string pas_reduit(const char* texte, int64_t taille) {
  long long n = 0;
  std::size_t lu = 0;
  if (texte == nullptr || VtReadDecimal(texte, 0, INT64_MAX, &n, &lu) != VtNumber::kFits || texte[lu] != '\0')
    return texte != nullptr ? texte : "";
  return std::to_string(n % taille);
}

// ---------------------------------------------------------------- valuation walk

struct Dernier {
  int64_t type = 0;
  int64_t numeroPremierFils = 0;  // its class name, for an element node
  std::string classe;             // that class name's text
  bool present = false;
};

struct EtatPROD {
  CListe arcDomaine = nullptr;
  int64_t numeroArc = 0;
  int sens = 0;
  int64_t nombreClasses = 0;
  std::string classeCourante;  // class of the component being written
  std::string classeElement;   // class name of the element being written
  bool moins = false;          // minus mode
  int succ = 0;                // 0 none, 1 operator seen, 2 base seen
  std::string motSucc;
  std::string base;
  TypeSommet* decalage = nullptr;  // the constant that holds a successor's offset
  Dernier dernier;
};

EtatPROD g_e;

// The letters line goes once into a file.
bool g_lettresEcrites = false;

// A term of the PROD file ends with ".>".
void fermer_terme(FILE* f) { ArbreTermeFermer(f, ".>"); }

void retenir(TypeSommet* n) {
  g_e.dernier.present = true;
  g_e.dernier.type = n->type;
  TypeSommet* p = premier_fils(n);
  g_e.dernier.numeroPremierFils = p != nullptr ? p->numeroSommet : 0;
  g_e.dernier.classe = p != nullptr && p->informations != nullptr ? p->informations : "";
}

// The class of a component: that of the variable it names, else the class at
// the current position of the arc's domain when it is an integer, character
// or interval class.
std::string ArbresNomClassePROD(const char* texte) {
  std::string c = classe_variable(texte);
  if (!c.empty()) return c;
  char* r = nullptr;
  int64_t type = 0;
  if (ListeArcsClasse(g_e.numeroArc, g_classe, &r, &type) == nullptr) return "";
  std::string nom = prendre(r);
  return type == 1 || type == 2 || type == 4 ? nom : "";
}

// A broadcast is written as a mark holding its elements (kBroadcast, the
// elements separated by kElement, kBroadcast); expandBroadcasts turns each
// term that holds marks into one term per colour tuple.
constexpr char kBroadcast = '\x01';
constexpr char kElement = '\x02';

// The elements of a class as PROD writes them, in order.
std::vector<std::string> elements_classe(const std::string& nom) {
  TypeClasse* c = ListeClassesTrouverNom(nom.c_str());
  std::vector<std::string> elements;
  if (c == nullptr) return elements;
  switch (c->typeClasse) {
    case 5:
      for (char* e : contenu<char>(c->listeElements)) elements.emplace_back(e);
      break;
    case 2:
      for (char l = 'a'; l <= 'z'; ++l) elements.emplace_back(1, l);
      break;
    case 4: {
      const std::string lo = classe_min(nom), hi = classe_max(nom);
      if (lo.empty() || hi.empty()) break;
      if (intervalle_lettres(c)) {
        for (char l = minuscule(lo[0]); l <= minuscule(hi[0]); ++l) elements.emplace_back(1, l);
      } else {
        long a = std::atol(lo.c_str()), b = std::atol(hi.c_str());
        for (long v = a; v <= b; ++v) elements.push_back(std::to_string(v));
      }
      break;
    }
    default: break;
  }
  return elements;
}

void tout_classe(const std::string& nom, FILE* f) {
  const std::vector<std::string> elements = elements_classe(nom);
  if (elements.empty()) return;
  std::fputc(kBroadcast, f);
  for (std::size_t k = 0; k < elements.size(); ++k) {
    if (k > 0) std::fputc(kElement, f);
    std::fputs(elements[k].c_str(), f);
  }
  std::fputc(kBroadcast, f);
}

// The components of a term's inside, split at the commas outside brackets.
std::vector<std::string> composants(const std::string& dedans) {
  std::vector<std::string> r(1);
  int niveau = 0;
  for (char ch : dedans) {
    if (ch == '(') ++niveau;
    if (ch == ')') --niveau;
    if (ch == ',' && niveau == 0) r.emplace_back();
    else r.back() += ch;
  }
  return r;
}

// Every term "k<.c1,...,cn.>" whose components hold broadcast marks becomes
// the sum of the terms of every tuple of their colours, each with the
// coefficient k (1 when the term has none), the last component varying
// fastest.
std::string expandBroadcasts(const std::string& v) {
  std::string r;
  std::size_t i = 0;
  while (i < v.size()) {
    const std::size_t marque = v.find(kBroadcast, i);
    if (marque == std::string::npos) {
      r += v.substr(i);
      break;
    }
    const std::size_t ouverture = v.rfind("<.", marque);
    const std::size_t fermeture = v.find(".>", marque);
    if (ouverture == std::string::npos || ouverture < i || fermeture == std::string::npos) {
      // a mark outside a term: its colours as a plain list
      r += v.substr(i, marque - i);
      std::size_t fin = v.find(kBroadcast, marque + 1);
      if (fin == std::string::npos) fin = v.size();
      for (std::size_t k = marque + 1; k < fin; ++k) r += v[k] == kElement ? ',' : v[k];
      i = fin + 1;
      continue;
    }
    std::size_t debutCoef = ouverture;
    while (debutCoef > i && std::isdigit(static_cast<unsigned char>(v[debutCoef - 1]))) --debutCoef;
    const std::string coef = v.substr(debutCoef, ouverture - debutCoef);
    r += v.substr(i, debutCoef - i);
    std::vector<std::vector<std::string>> choix;
    for (const std::string& c : composants(v.substr(ouverture + 2, fermeture - ouverture - 2))) {
      std::vector<std::string> valeurs;
      const std::size_t a = c.find(kBroadcast);
      const std::size_t b = a == std::string::npos ? a : c.find(kBroadcast, a + 1);
      if (b == std::string::npos) {
        valeurs.push_back(c);
      } else {
        std::string e;
        for (std::size_t k = a + 1; k <= b; ++k) {
          if (k == b || c[k] == kElement) {
            valeurs.push_back(c.substr(0, a) + e + c.substr(b + 1));
            e.clear();
          } else {
            e += c[k];
          }
        }
      }
      choix.push_back(valeurs);
    }
    std::vector<std::size_t> indices(choix.size(), 0);
    for (bool premier = true;; premier = false) {
      r += premier ? coef : "+" + (coef.empty() ? std::string("1") : coef);
      r += "<.";
      for (std::size_t k = 0; k < choix.size(); ++k) {
        if (k > 0) r += ",";
        r += choix[k][indices[k]];
      }
      r += ".>";
      std::size_t k = choix.size();
      while (k > 0 && ++indices[k - 1] == choix[k - 1].size()) indices[--k] = 0;
      if (k == 0) break;
    }
    i = fermeture + 2;
  }
  return r;
}

void ecrire_succ(const char* decal, FILE* f) {
  const int64_t taille = ListeClassesTaille(g_e.classeCourante.c_str());
  const std::string min = classe_min(g_e.classeCourante);
  if (taille == 0)
    std::fprintf(f, "%s(%s,%s,0,%s)", g_e.motSucc.c_str(), g_e.base.c_str(), decal, min.c_str());
  else
    std::fprintf(f, "%s(%s,%s,%ld,%s)", g_e.motSucc.c_str(), g_e.base.c_str(), pas_reduit(decal, taille).c_str(),
                 static_cast<long>(taille), min.c_str());
  g_e.succ = 0;
  g_e.base.clear();
  g_e.decalage = nullptr;
}

void element_prod(TypeSommet* n, TypeSommet* pere, const std::vector<TypeSommet*>& freres,
                  FILE* f);

void tuple_prod(const std::vector<TypeSommet*>& fils, FILE* f) {
  for (TypeSommet* c : fils) {
    if (c != fils.front()) {
      std::fputs(",", f);
      ++g_classe;
    }
    const std::vector<TypeSommet*> petits = contenu<TypeSommet>(c->suivantGauche);
    for (TypeSommet* g : petits) element_prod(g, c, petits, f);
  }
}

void element_prod(TypeSommet* n, TypeSommet* pere, const std::vector<TypeSommet*>& freres,
                  FILE* f) {
  const char* t = n->informations;
  // on entry
  if (n->type == 5 && t != nullptr) {
    std::string c = classe_variable(t);
    if (!c.empty()) ListeTransitions(t, c.c_str(), g_e.sens);
  }
  if (expr(n, "-")) g_e.moins = true;
  if (g_e.succ == 0 && n->type == 9 && successeur(n)) {
    g_e.succ = 1;
    g_e.motSucc = texte_est(n, "++") ? "Succ" : "Pred";
    g_e.base.clear();
    g_e.decalage = nullptr;
    for (std::size_t k = 0; k + 1 < freres.size(); ++k)
      if (freres[k] == n && freres[k + 1]->type == 13) {
        TypeSommet* c = premier_fils(freres[k + 1]);
        if (c != nullptr && c->type == 4) g_e.decalage = c;
      }
  }
  if (expr(n, "*")) {
    if (g_rencProd) g_interieur = 1;
    else g_exterieur = 1;
    g_rencMult = 1;
  } else if (expr(n, "PRODUCT")) {
    if (g_rencMult) g_exterieur = 1;
    else g_interieur = 1;
    g_rencProd = 1;
  }

  // children
  const std::vector<TypeSommet*> fils = contenu<TypeSommet>(n->suivantGauche);
  if (!fils.empty() && expr(fils.front(), "PRODUCT")) {
    tuple_prod(fils, f);
    if (!g_e.moins) fermer_terme(f);
    else ArbreTermeEtatZero();
  } else {
    for (TypeSommet* c : fils) element_prod(c, n, fils, f);
  }

  // the node itself
  const bool sousDecalage = pere != nullptr && pere == g_e.decalage;
  if (n->type == 15 && t != nullptr) g_e.classeElement = t;
  if (n->type == 5 && !sousDecalage) g_e.classeCourante = ArbresNomClassePROD(t);
  if (g_e.nombreClasses == 0) {
    if (t != nullptr) std::fprintf(f, "%s<.", t);
    retenir(n);
    return;
  }
  if (successeur(n)) {
    retenir(n);
    return;
  }
  const bool attente = (g_interieur || g_exterieur) && !g_coef;
  if (n->type == 5 && pere != nullptr && pere->type == 4 && !sousDecalage && attente) {
    if (g_interieur) {
      std::fputs("1<.", f);
      if (g_e.succ == 2) ecrire_succ(t != nullptr ? t : "", f);
      else std::fputs(t != nullptr ? t : "", f);
    } else {
      std::fprintf(f, "%s<.", t != nullptr ? t : "");
    }
    g_coef = 1;
    ArbreTermeOuvrir();
    retenir(n);
    return;
  }
  if (t != nullptr && !g_prem && !attente && !g_e.moins && std::strcmp(t, "PRODUCT") != 0 &&
      std::strcmp(t, "+") != 0 && std::strcmp(t, "-") != 0) {
    std::fputs("<.", f);
    ArbreTermeOuvrir();
  }
  const bool apresElement = g_e.dernier.present && g_e.dernier.type == 7 &&
                            n->numeroSommet != g_e.dernier.numeroPremierFils;
  if (expr(n, "PRODUCT")) {
    if (!g_e.moins) fermer_terme(f);
    else ArbreTermeEtatZero();
  } else if (t == nullptr || expr(n, "*")) {
  } else if (std::strcmp(t, "PRODUCT") == 0) {
    std::fputs(t, f);
  } else if (n->type == 5 && g_e.succ != 0) {
    if (g_e.succ == 1) {
      g_e.base = t;
      g_e.succ = 2;
    } else {
      ecrire_succ(t, f);
    }
  } else if (apresElement) {
    if (pere != nullptr && (pere->type == 4 || sousDecalage))
      std::fprintf(f, "%s#%s", g_e.dernier.classe.c_str(), t);
    else if (n->type == 5)
      std::fputs(t, f);
    else if (!g_e.moins)
      tout_classe(g_e.dernier.classe, f);
  } else if (g_e.moins && n->type == 5) {
    // the complement of one element in the broadcast of its class: the
    // term opens once, then the element's successors by 1 to size-1
    const std::string classe = g_e.classeCourante;
    const int64_t taille = ListeClassesTaille(classe.c_str());
    const std::string min = classe_min(classe);
    std::fputs("<.", f);
    for (int64_t k = 1; k < taille; ++k) {
      if (k > 1) std::fputs(".>+<.", f);
      std::fprintf(f, "Succ(%s,%ld,%ld,%s)", t, static_cast<long>(k), static_cast<long>(taille),
                   min.c_str());
    }
    ArbreTermeOuvrir();
    g_e.moins = false;
  } else if (pere != nullptr && pere->type == 7) {
  } else if (g_e.moins && expr(n, "-")) {
  } else {
    std::fputs(t, f);
  }
  retenir(n);
}

// ---------------------------------------------------------------- marking walk

struct EtatJeton {
  int64_t placeParvis = 0;
  int composants = 0;  // components written in the current term
  bool succ = false;
  int etape = 0;       // 0 waiting for the base, 1 base seen
  char sens = '+';
  std::string base;
  TypeSommet* noeudBase = nullptr;
  TypeSommet* noeudOperateur = nullptr;
  std::string classe;  // remembered class name
  Dernier dernier;
};

// The whole text as a decimal number of 32 bits.
bool nombre_entier(const std::string& t, long long* v) {
  std::size_t lu = 0;
  return VtReadDecimal(t.c_str(), INT32_MIN, INT32_MAX, v, &lu) == VtNumber::kFits && lu == t.size();
}

std::string deplacer(const std::string& classeNom, const std::string& base, long long n, char sens) {
  TypeClasse* c = ListeClassesTrouverNom(classeNom.c_str());
  if (c == nullptr) return base;
  const int d = sens == '+' ? 1 : -1;
  if (c->typeClasse == 2 || intervalle_lettres(c)) {
    char lo = 'a', hi = 'z';
    if (c->typeClasse == 4) {
      lo = minuscule(classe_min(classeNom)[0]);
      hi = minuscule(classe_max(classeNom)[0]);
    }
    if (base.empty() || hi < lo) return base;
    const int span = hi - lo + 1;
    int p = minuscule(base[0]) - lo;
    p = ((p + d * static_cast<int>(n % span)) % span + span) % span;
    return std::string(1, static_cast<char>(lo + p));
  }
  if (c->typeClasse == 4) {
    long long lo = 0, hi = 0, b = 0;
    // bounds of 32 bits (the class checks saw to it) and a base among them
    if (!nombre_entier(classe_min(classeNom), &lo) || !nombre_entier(classe_max(classeNom), &hi) ||
        !nombre_entier(base, &b) || hi < lo || b < lo || b > hi)
      return base;
    const long long span = hi - lo + 1;
    long long p = b - lo;
    p = ((p + d * (n % span)) % span + span) % span;
    return std::to_string(lo + p);
  }
  char* r = nullptr;
  if (ListeClassesRecherche(classeNom.c_str(), n, sens, base.c_str(), &r) == nullptr) return base;
  return prendre(r);
}

void jeton_prod(TypeSommet* n, EtatJeton& e, FILE* f) {
  if (successeur(n) && !e.succ) {
    e.succ = true;
    e.etape = 0;
    e.sens = texte_est(n, "++") ? '+' : '-';
    e.noeudOperateur = n;
  }
  for (TypeSommet* c : contenu<TypeSommet>(n->suivantGauche)) jeton_prod(c, e, f);
  const char* t = n->informations;
  auto separer = [&]() {
    if (e.composants > 0) std::fputs(",", f);
    ++e.composants;
  };
  if (n->type == 15) {
    e.classe = t != nullptr ? t : "";
  } else if (expr(n, "PRODUCT") || (n->type != 5 && n->type != 9)) {
  } else if (n->type == 9 && successeur(n)) {
  } else if (n->type == 9 && e.dernier.present && e.dernier.type == 7) {
    separer();
    TypeClasse* c = ListeClassesTrouverNom(e.classe.c_str());
    if (c != nullptr && c->typeClasse == 2)
      std::fputs("a..z", f);
    else
      std::fprintf(f, "%s..%s", classe_min(e.classe).c_str(), classe_max(e.classe).c_str());
  } else if (n->type == 5 && t != nullptr && e.succ) {
    if (e.etape == 0) {
      separer();
      e.base = t;
      e.noeudBase = n;
      e.etape = 1;
    } else {
      char* k = nullptr;
      ListePlacesNomClasse(e.placeParvis, &k, e.composants);
      const std::string classe = prendre(k);
      // the checker reads a step within an int; another text moves nothing
      long long pas = 0;
      std::fputs(nombre_entier(t, &pas) && pas >= 0 ? deplacer(classe, e.base, pas, e.sens).c_str() : e.base.c_str(),
                 f);
      std::free(e.noeudBase->informations);
      e.noeudBase->informations = nullptr;
      if (e.noeudOperateur != nullptr) {
        std::free(e.noeudOperateur->informations);
        e.noeudOperateur->informations = nullptr;
      }
      e.succ = false;
    }
  } else if (n->type == 5 && t != nullptr) {
    separer();
    std::fputs(t, f);
  }
  e.dernier.present = true;
  e.dernier.type = n->type;
}

// ---------------------------------------------------------------- guard walk

struct EtatGarde {
  bool qualifie = false;
  std::string operateur;  // held operator; empty when none
  std::string gauche;     // held left operand
  bool aGauche = false;
  bool gaucheEcrite = false;  // the left side is already written
  int succ = 0;               // 0 none, 1 pending, 2 base known
  std::string motSucc;
  std::string base;
  std::string classeAll;
  std::vector<TypeSommet*> liensMarques;
  std::vector<TypeSommet*> lus;  // links already written with their membership
};

void comparaison(EtatGarde& g, FILE* f, const std::string& droite) {
  if (g.gaucheEcrite) {
    std::fprintf(f, " %s %s", g.operateur.c_str(), droite.c_str());
  } else {
    std::string gauche = g.gauche;
    std::fprintf(f, "%s %s %s", gauche.c_str(), g.operateur.c_str(), droite.c_str());
  }
  g.operateur.clear();
  g.gauche.clear();
  g.aGauche = false;
  g.gaucheEcrite = false;
  g.qualifie = false;  // a qualified element ends with its comparison
}

// x IN E as PROD reads it: the disjunction of x's equalities with the
// elements of E ("0", false, for a class without element).
// The class stands behind the link that follows the variable, among the
// node's children or next to the node.
bool appartenance_prod(TypeSommet* n, const std::vector<TypeSommet*>& freres, EtatGarde& g, FILE* f) {
  if (!expr(n, "IN")) return false;
  const std::vector<TypeSommet*> fils = contenu<TypeSommet>(n->suivantGauche);
  if (fils.empty() || fils[0]->type != 5 || fils[0]->informations == nullptr) return false;
  TypeSommet* lien = fils.size() > 1 ? fils[1] : nullptr;
  for (std::size_t k = 0; lien == nullptr && k + 1 < freres.size(); ++k)
    if (freres[k] == n) lien = freres[k + 1];
  if (lien == nullptr || lien->type != 13) return false;
  TypeSommet* classe = premier_fils(lien);
  if (classe == nullptr || classe->informations == nullptr) return false;
  g.lus.push_back(lien);
  const std::vector<std::string> elements = elements_classe(classe->informations);
  if (elements.empty()) {
    std::fputs("0", f);
    return true;
  }
  std::fputs("(", f);
  for (std::size_t k = 0; k < elements.size(); ++k)
    std::fprintf(f, "%s%s == %s", k > 0 ? " || " : "", fils[0]->informations, elements[k].c_str());
  std::fputs(")", f);
  return true;
}

void predicat_prod(TypeSommet* n, const std::vector<TypeSommet*>& freres, EtatGarde& g, FILE* f) {
  const char* t = n->informations;
  if (std::find(g.lus.begin(), g.lus.end(), n) != g.lus.end()) return;
  if (appartenance_prod(n, freres, g, f)) return;
  const bool ouEt = n->type == 9 && (texte_est(n, "OR") || texte_est(n, "AND"));
  if (ouEt) {
    std::fputs("(", f);
    for (std::size_t k = 0; k + 1 < freres.size(); ++k)
      if (freres[k] == n && freres[k + 1]->type == 13) g.liensMarques.push_back(freres[k + 1]);
  } else if (expr(n, "NOT")) {
    std::fputs("!(", f);
  } else if (successeur(n) && g.succ == 0) {
    g.succ = 1;
    g.motSucc = texte_est(n, "++") ? "Succ" : "Pred";
  } else if (n->type == 7) {
    g.qualifie = true;
  } else if (n->type == 15 && g.qualifie && !g.operateur.empty()) {
    g.classeAll = t != nullptr ? t : "";
  }

  const std::vector<TypeSommet*> fils = contenu<TypeSommet>(n->suivantGauche);
  for (TypeSommet* c : fils) predicat_prod(c, fils, g, f);

  if (ouEt) {
    std::fprintf(f, ") %s (", texte_est(n, "OR") ? "||" : "&&");
  } else if (expr(n, "NOT")) {
    std::fputs(")", f);
  } else if (n->type == 9 && !successeur(n) && t != nullptr) {
    if (std::strcmp(t, "ALL") == 0) {
      TypeClasse* c = ListeClassesTrouverNom(g.classeAll.c_str());
      std::string droite = c != nullptr && c->typeClasse == 2
                               ? "a..z"
                               : classe_min(g.classeAll) + ".." + classe_max(g.classeAll);
      std::fputs(droite.c_str(), f);
    } else if (g.operateur.empty()) {
      g.operateur = std::strcmp(t, "=") == 0 ? "==" : std::strcmp(t, "<>") == 0 ? "!=" : t;
    }
  } else if (n->type == 5 && t != nullptr && g.operateur.empty() && !g.aGauche && !g.gaucheEcrite &&
             g.succ == 0 && (std::strcmp(t, "TRUE") == 0 || std::strcmp(t, "FALSE") == 0)) {
    // the constants of a guard are C's truth values
    std::fputs(std::strcmp(t, "TRUE") == 0 ? "1" : "0", f);
  } else if (n->type == 5 && t != nullptr) {
    if (!g.aGauche && !g.gaucheEcrite) {
      g.gauche = t;
      g.aGauche = true;
      if (g.succ == 1) {
        g.base = t;
        g.succ = 2;
      }
    } else if (g.succ == 1) {
      g.base = t;
      g.succ = 2;
    } else if (g.succ == 2) {
      const std::string classe = classe_variable(g.base.c_str());
      const int64_t taille = ListeClassesTaille(classe.c_str());
      const std::string min = classe_min(classe);
      char appel[512];
      std::snprintf(appel, sizeof appel, "%s(%s,%s,%ld,%s)", g.motSucc.c_str(), g.base.c_str(),
                    taille > 0 ? pas_reduit(t, taille).c_str() : t, static_cast<long>(taille), min.c_str());
      g.succ = 0;
      if (g.operateur.empty()) {
        // the successor is the left side
        std::fputs(appel, f);
        g.gaucheEcrite = true;
        g.aGauche = false;
      } else {
        comparaison(g, f, appel);
      }
    } else if (g.operateur.empty()) {
      // a qualified element on the left side
      std::fputs(t, f);
      g.gaucheEcrite = true;
      g.aGauche = false;
    } else {
      comparaison(g, f, t);
    }
  }
  for (TypeSommet* l : g.liensMarques)
    if (l == n) std::fputs(")", f);
}

// ---------------------------------------------------------------- comp block

// The values the comp block gives a variable at its level, as
// ListeTransitionsAfficheComp writes them (a class of another kind gives
// none).
int64_t valeurs_comp(const TypeVar* v) {
  const std::string nomClasse = v->nomClasse != nullptr ? v->nomClasse : "";
  TypeClasse* c = ListeClassesTrouverNom(nomClasse.c_str());
  if (c == nullptr) return 0;
  if (c->typeClasse == 2 || intervalle_lettres(c)) {
    char lo = 'a', hi = 'z';
    if (c->typeClasse == 4) {
      lo = classe_min(nomClasse)[0];
      hi = classe_max(nomClasse)[0];
    }
    return lo != 0 && hi >= lo ? hi - lo + 1 : 0;
  }
  if (c->typeClasse == 4 || c->typeClasse == 5) return ListeClassesTaille(nomClasse.c_str());
  return 0;
}

// The lines of a comp block: at each level, one assignment for every value
// of its variable under every binding of the levels above, and one
// "Accept();" for every binding of them all; in 64 bits, false when it
// passes them.
bool lignes_comp(const std::vector<TypeVar*>& vars, int64_t* lignes) {
  int64_t liaisons = 1;
  *lignes = 0;
  for (const TypeVar* v : vars)
    if (__builtin_mul_overflow(liaisons, valeurs_comp(v), &liaisons) ||
        __builtin_add_overflow(*lignes, liaisons, lignes))
      return false;
  return !__builtin_add_overflow(*lignes, liaisons, lignes);
}

}  // namespace

// Nested enumeration of the output variables, the first one outermost.
void ListeTransitionsAfficheComp(const std::vector<TypeVar*>& vars, std::size_t niveau, FILE* f) {
  if (niveau == vars.size()) {
    std::fputs("Accept();\n", f);
    return;
  }
  TypeVar* v = vars[niveau];
  const std::string nomClasse = v->nomClasse != nullptr ? v->nomClasse : "";
  TypeClasse* c = ListeClassesTrouverNom(nomClasse.c_str());
  if (c == nullptr) return;
  const int64_t taille = ListeClassesTaille(nomClasse.c_str());
  if (c->typeClasse == 2 || intervalle_lettres(c)) {
    char lo = 'a', hi = 'z';
    if (c->typeClasse == 4) {
      lo = classe_min(nomClasse)[0];
      hi = classe_max(nomClasse)[0];
    }
    for (char l = lo; l <= hi && l != 0; ++l) {
      std::fprintf(f, "%s = %c;\n", v->nomVar, l);
      ListeTransitionsAfficheComp(vars, niveau + 1, f);
      if (l == hi) break;
    }
  } else if (c->typeClasse == 4) {
    const long lo = std::atol(classe_min(nomClasse).c_str());
    for (long k = 0; k < taille; ++k) {
      std::fprintf(f, "%s = %ld;\n", v->nomVar, lo + k);
      ListeTransitionsAfficheComp(vars, niveau + 1, f);
    }
  } else if (c->typeClasse == 5) {
    std::string e = classe_min(nomClasse);
    for (int64_t k = 0; k < taille; ++k) {
      if (!e.empty()) {
        std::fprintf(f, "%s = %s;\n", v->nomVar, e.c_str());
        ListeTransitionsAfficheComp(vars, niveau + 1, f);
      }
      char* r = nullptr;
      if (ListeClassesRecherche(nomClasse.c_str(), 1, '+', e.c_str(), &r) == nullptr) e.clear();
      else e = prendre(r);
    }
  }
}

namespace {

void vider_registre(CListe l) {
  for (TypeVar* v : contenu<TypeVar>(l)) {
    std::free(v->nomVar);
    std::free(v->nomClasse);
    delete v;
  }
  ViderListe(l);
}

// The arcs of each direction by the front-end number of their transition,
// in the order of the arc list, made again when the list has changed.
std::unordered_map<int64_t, std::vector<TypeArc*>> g_arcsParTransition[2];
int64_t g_versionGroupes = -1;

const std::unordered_map<int64_t, std::vector<TypeArc*>>& arcs_par_transition(int16_t sens) {
  if (g_versionGroupes != ListeArcsVersion()) {
    for (auto& m : g_arcsParTransition) m.clear();
    for (TypeArc* a : contenu<TypeArc>(g_hTeteListeArcs))
      if (a->sens == 0 || a->sens == 1) g_arcsParTransition[a->sens][a->transitionParvis].push_back(a);
    g_versionGroupes = ListeArcsVersion();
  }
  return g_arcsParTransition[sens];
}

void arcs_prod(TypeTransition* t, int16_t sens, const char* ouverture, FILE* f) {
  bool premier = true;
  const auto& groupes = arcs_par_transition(sens);
  const auto it = groupes.find(t->numeroParvis);
  if (it == groupes.end()) return;
  for (TypeArc* a : it->second) {
    std::fputs(premier ? ouverture : ";", f);
    premier = false;
    TypePlace* p = ListePlacesTrouverNum(a->placeParvis);
    std::fprintf(f, "%s: ", nom_prod(p != nullptr ? p->nom : nullptr, a->placeParvis).c_str());
    ArbresAfficherFonctionPROD(a->arbreFonction, f, a->placeParvis,
                               p != nullptr ? p->nombreClasses : 0, a->numeroParvis, sens);
  }
  if (!premier) std::fputs(";}\n", f);
}

}  // namespace

// ---------------------------------------------------------------- writers

namespace {

void fonction_prod(CListe liste, FILE* f) {
  ArbreTermeEtatZero();
  g_finFonct = 0;
  const std::vector<TypeSommet*> hauts = contenu<TypeSommet>(liste);
  if (hauts.empty()) {
    std::fprintf(f, "%s<.", valeur_defaut());
    std::fputs(".>", f);
    return;
  }
  for (std::size_t k = 0; k < hauts.size(); ++k) {
    if (k > 0) {
      if (!g_finFonct) std::fputs(".>", f);
      std::fputs("+", f);
      ArbreTermeEtatZero();
      g_finFonct = 0;
    }
    TypeSommet* haut = hauts[k];
    TypeSommet* lien = premier_fils(haut);
    if (lien != nullptr && lien->type == 13) {
      const std::vector<TypeSommet*> terme = contenu<TypeSommet>(lien->suivantGauche);
      if (!terme.empty() && expr(terme.front(), "PRODUCT")) {
        tuple_prod(terme, f);
        for (TypeSommet* c : terme) ArbresEnleveListe(c, lien->suivantGauche);
        fermer_terme(f);
      } else {
        for (TypeSommet* c : terme) element_prod(c, lien, terme, f);
      }
    } else {
      const std::vector<TypeSommet*> fils = contenu<TypeSommet>(haut->suivantGauche);
      for (TypeSommet* c : fils) element_prod(c, haut, fils, f);
    }
  }
  if (!g_finFonct) fermer_terme(f);
  ArbreTermeEtatZero();
}

}  // namespace

void ArbresAfficherFonctionPROD(CListe liste, FILE* f, int64_t numeroPlace, int64_t nombreClasses,
                                int64_t numeroArc, int sens) {
  (void)numeroPlace;
  g_e = EtatPROD{};
  g_e.numeroArc = numeroArc;
  g_e.sens = sens;
  g_e.nombreClasses = nombreClasses;
  // The valuation is written to memory first, so that its broadcasts can be
  // expanded term by term.
  char* texte = nullptr;
  std::size_t taille = 0;
  FILE* m = open_memstream(&texte, &taille);
  if (m == nullptr) {
    VtExit(kVt_EndOnError);
    return;
  }
  fonction_prod(liste, m);
  std::fclose(m);
  std::fputs(expandBroadcasts(std::string(texte, taille)).c_str(), f);
  std::free(texte);
}

void ArbresAfficherMarquagePROD(CListe liste, FILE* f, int64_t numeroPlace, int64_t nombreClasses) {
  bool premier = true;
  for (TypeSommet* haut : contenu<TypeSommet>(liste)) {
    std::vector<TypeSommet*> fils = contenu<TypeSommet>(haut->suivantGauche);
    for (std::size_t k = 0; k < fils.size(); ++k) {
      TypeSommet* c = fils[k];
      if (!premier) std::fputs("+", f);
      premier = false;
      if (k + 1 < fils.size()) {
        TypeSommet* multiplicite = fils[k + 1];
        if (nombreClasses != 0 && multiplicite->informations != nullptr)
          std::fputs(multiplicite->informations, f);
        ArbresEnleveListe(multiplicite, haut->suivantGauche);
        fils.erase(fils.begin() + static_cast<std::ptrdiff_t>(k) + 1);
      }
      EtatJeton e;
      e.placeParvis = numeroPlace;
      if (nombreClasses == 0) {
        jeton_prod(c, e, f);
        std::fputs("<..>", f);
      } else {
        std::fputs("<.", f);
        jeton_prod(c, e, f);
        std::fputs(".>", f);
      }
    }
  }
}

void ListeClassesAffichePROD(TypeClasse* c, FILE* f) {
  if (c->typeClasse == 5) {
    std::fputs("#enum ", f);
    const std::vector<char*> elements = contenu<char>(c->listeElements);
    for (std::size_t k = elements.size(); k-- > 0;) {
      if (k + 1 != elements.size()) std::fputs(",", f);
      std::fprintf(f, " %s", elements[k]);
    }
    std::fputs("\n", f);
  } else if (c->typeClasse == 2 || intervalle_lettres(c)) {
    if (g_lettresEcrites) return;
    g_lettresEcrites = true;
    std::fputs("#enum ", f);
    for (char l = 'z'; l >= 'a'; --l) std::fprintf(f, l == 'z' ? "%c" : ",%c", l);
    std::fputs("\n", f);
  }
}

void ListeClassesAfficheListeEltsPROD(FILE* f) {
  g_lettresEcrites = false;
  for (TypeClasse* c : contenu<TypeClasse>(g_hTeteListeClasses)) ListeClassesAffichePROD(c, f);
}

void ListePlacesAffichePROD(TypePlace* p, FILE* f) {
  std::fprintf(f, "#place %s", nom_prod(p->nom, p->numeroParvis).c_str());
  if (p->nombreClasses != 0) {
    const std::vector<TypeElementListeClasse*> classes =
        contenu<TypeElementListeClasse>(p->listeClasses);
    int64_t n = 0;
    std::fputs(" lo(<.", f);
    for (auto* c : classes) ListePlacesMin(c, f, &n);
    std::fputs(".>) hi(<.", f);
    n = 0;
    for (auto* c : classes) ListePlacesMax(c, f, &n);
    std::fputs(".>)", f);
  }
  if (p->marquageInitial != nullptr && NbElementListe(p->marquageInitial) != 0) {
    std::fputs(" mk(", f);
    ArbresAfficherMarquagePROD(p->marquageInitial, f, p->numeroParvis, p->nombreClasses);
    std::fputs(")", f);
  }
  std::fputs("\n", f);
}

void ListePlacesAfficheListePROD(FILE* f) {
  for (TypePlace* p : contenu<TypePlace>(g_hTeteListePlaces)) ListePlacesAffichePROD(p, f);
}

void ListeTransitionsListePredicatsPROD(FILE* f, int64_t numeroTransition) {
  // The guard's classes; those of the other transitions are not read here
  // and every writer that reads them computes them again.
  TypeTransition* t = ListeTransitionsTrouverNum(numeroTransition);
  if (t != nullptr) ListeTransitionsClassesPredicat(t);
  if (t == nullptr || garde_toujours_vraie(t->predicat)) return;
  std::fputs("gate (", f);
  EtatGarde g;
  const std::vector<TypeSommet*> hauts = contenu<TypeSommet>(t->predicat->arbrePredicat);
  for (TypeSommet* s : hauts) predicat_prod(s, hauts, g, f);
  std::fputs(");\n", f);
}

void ListeTransitionsAfficheNomPROD(TypeTransition* t, FILE* f) {
  std::fprintf(f, "#trans %s\n", nom_prod(t->nom, t->numeroParvis).c_str());
  vider_registre(g_ListeVarPre);
  vider_registre(g_ListeVarPost);
  arcs_prod(t, 0, "in{", f);
  arcs_prod(t, 1, "out{", f);
  ListeTransitionsListePredicatsPROD(f, t->numeroParvis);
  std::vector<TypeVar*> restants;
  for (TypeVar* v : contenu<TypeVar>(g_ListeVarPost)) {
    bool entree = false;
    for (TypeVar* e : contenu<TypeVar>(g_ListeVarPre))
      entree = entree || std::strcmp(e->nomVar, v->nomVar) == 0;
    if (!entree) restants.push_back(v);
  }
  if (!restants.empty()) {
    // The block is measured before it is written: a product of classes
    // passes every file size long before its classes do. Past the limit
    // the PROD file is refused (left empty).
    int64_t lignes = 0;
    const bool mesure = lignes_comp(restants, &lignes);
    if (!mesure || lignes > kMaxCompLines) {
      const std::string taille = mesure ? std::to_string(lignes) : "more than 9223372036854775807";
      const std::string nom = nom_prod(t->nom, t->numeroParvis);
      const std::string texte = "The comp block of transition " + nom + " would hold " + taille +
                                " lines, for the output variables that no input arc binds; a PROD file takes at "
                                "most " + std::to_string(kMaxCompLines) + " a transition.\n";
      Avertissement(texte.c_str(), t->numeroParvis, nullptr);
      VtTrace(("WARNING: the comp block of transition " + nom + " would hold " + taille + " lines.").c_str());
      VtTrace("PROD does not support it.");
      g_ProdAutorise = 0;
      return;
    }
    std::fputs("comp {\n", f);
    ListeTransitionsAfficheComp(restants, 0, f);
    std::fputs("}\n", f);
  }
  std::fputs("#endtr\n", f);
}

void ListeTransitionsAfficheListePROD(FILE* f) {
  for (TypeTransition* t : contenu<TypeTransition>(g_hTeteListeTransitions)) {
    ListeTransitionsAfficheNomPROD(t, f);
    if (!g_ProdAutorise) return;
  }
}
