// Symbol tables of the declaration: colour classes, domains and variables,
// 31 buckets each, and the checks made when a name is entered.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"
#include "classes/class_limits.hpp"

namespace {

CListe tableClasses[kNbBuckets];
CListe tableDomaines[kNbBuckets];
CListe tableVariables[kNbBuckets];
CListe tableFonctions[kNbBuckets];  // never filled

// Each table's names, besides its buckets: the record a walk of the name's
// bucket finds first. The buckets keep the order the trees are written in;
// a lookup costs no walk.
std::unordered_map<std::string, GenObjet*> nomsClasses, nomsDomaines, nomsVariables, nomsFonctions;

// The elements of the classes declared so far.
long long g_elementsDeclares = 0;

std::unordered_map<std::string, GenObjet*>& noms_of(const CListe* table) {
  if (table == tableClasses) return nomsClasses;
  if (table == tableDomaines) return nomsDomaines;
  if (table == tableVariables) return nomsVariables;
  return nomsFonctions;
}

CListe* table_of(TypeDecObjet which) {
  switch (which) {
    case Decclasse: return tableClasses;
    case Decdomaine: return tableDomaines;
    case Decvariable: return tableVariables;
    default: return tableFonctions;
  }
}

GenObjet* recherche(CListe* table, const char* text) {
  if (text == nullptr) return nullptr;
  const auto& noms = noms_of(table);
  const auto it = noms.find(text);
  return it == noms.end() ? nullptr : it->second;
}

GenObjet* ajouter(CListe* table, TypeDecObjet type, const char* text, noeud* tree, bool at_end) {
  auto* o = static_cast<GenObjet*>(std::calloc(1, sizeof(GenObjet)));
  if (o == nullptr) AllouerEchec();
  o->type = type;
  o->nom = strdup(text);
  if (o->nom == nullptr) AllouerEchec();
  o->arbre = tree;
  CListe& bucket = table[HashCode(text)];
  if (bucket == nullptr) bucket = CreerListe();
  if (at_end) {
    AjoutFinListe(bucket, o);
    noms_of(table).try_emplace(text, o);
  } else {
    AjoutListe(bucket, o);
    noms_of(table)[text] = o;
  }
  return o;
}

// The names of the parser's list, in the order they were written; head
// insertion (variables) reversed the list, appending (classes, domains) not.
std::vector<char*> noms_ecrits(CListe names, bool head_filled) {
  std::vector<char*> v;
  for (void* d : ElementsListe(names)) v.push_back(static_cast<char*>(d));
  if (head_filled) std::reverse(v.begin(), v.end());
  return v;
}

void decorer(CListe* table) {
  for (int b = 0; b < kNbBuckets; ++b)
    if (table[b] != nullptr)
      for (void* d : ElementsListe(table[b])) DecorRecursif(static_cast<GenObjet*>(d)->arbre);
}

// An interval bound as the coloured-net readers take it: letters (none for
// a number) then decimal digits. False for another shape; *fits false when
// the digits pass an int.
bool borne_numerique(const char* t, std::string* prefixe, long long* v, bool* fits) {
  if (t == nullptr) return false;
  std::size_t n = 0;
  while (std::isalpha(static_cast<unsigned char>(t[n])) != 0) ++n;
  if (t[n] == '\0') return false;
  for (const char* d = t + n; *d != '\0'; ++d)
    if (*d < '0' || *d > '9') return false;
  prefixe->assign(t, n);
  *fits = VtReadDecimal(t + n, INT_MIN, INT_MAX, v) == VtNumber::kFits;
  return true;
}

// The number of elements of a class description: an enumeration's count,
// an interval's span of numbered bounds (0 for other bounds, letters);
// -1 for an interval whose bounds pass an int or that passes the class
// limit.
long long elements_classe(const noeud* tree) {
  const noeud* desc = tree != nullptr && tree->type == classe && tree->filsd != nullptr ? tree->filsd->filsd : nullptr;
  if (desc == nullptr) return 0;
  if (desc->type == enumeration) {
    long long n = 0;
    for (const noeud* l = desc; l != nullptr; l = l->filsd) ++n;
    return n;
  }
  if (desc->type != intervalle || desc->filsg == nullptr || desc->filsd == nullptr) return 0;
  std::string p, q;
  long long lo = 0, hi = 0;
  bool lo_fits = false, hi_fits = false;
  if (!borne_numerique(desc->filsg->ident, &p, &lo, &lo_fits) ||
      !borne_numerique(desc->filsd->ident, &q, &hi, &hi_fits) || p != q)
    return 0;
  if (!lo_fits || !hi_fits) return -1;
  const long long n = VtIntervalSize(lo, hi);
  return n > classLimits().perClass ? -1 : n;
}

}  // namespace

std::vector<void*> ElementsListe(CListe list) {
  std::vector<void*> v;
  if (list == nullptr) return v;
  CListeSauve saved;
  ParcoursSauve(&saved);
  ParcoursListe(list, [](void* d, void* out, void*, void*, void*, void*, void*, void*,
                         void*) -> void* {
    static_cast<std::vector<void*>*>(out)->push_back(d);
    return nullptr;
  }, &v);
  ParcoursRestore(&saved);
  return v;
}

unsigned HashCode(const char* text) {
  uint32_t sum = 0;
  uint32_t pos = 1;
  for (const char* p = text; *p != '\0'; ++p, ++pos)
    sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p))) * pos;
  return sum % kNbBuckets;
}

GenObjet* RechercheClasse(const char* text) { return recherche(tableClasses, text); }
GenObjet* RechercheDomaine(const char* text) { return recherche(tableDomaines, text); }
GenObjet* RechercheVariable(const char* text) { return recherche(tableVariables, text); }

GenObjet* AjouterClasse(const char* text, noeud* tree) {
  return ajouter(tableClasses, Decclasse, text, tree, true);
}
GenObjet* AjouterDomaine(const char* text, noeud* tree) {
  return ajouter(tableDomaines, Decdomaine, text, tree, false);
}
GenObjet* AjouteVariable(const char* text, noeud* tree) {
  return ajouter(tableVariables, Decvariable, text, tree, false);
}

void GererClasses(CListe names, noeud* tree) {
  // The coloured-net readers' limits: a class they would refuse is refused
  // here, not passed on to them.
  const long long taille = elements_classe(tree);
  for (char* n : noms_ecrits(names, false)) {
    if (RechercheClasse(n) != nullptr || RechercheDomaine(n) != nullptr) {
      ErreurSemantique(3, 1000, n);
    } else if (taille < 0 || taille > classLimits().perNet - g_elementsDeclares) {
      ErreurClasse(n);
    } else if (!ErrCheck()) {
      noeud* copy = DupliquerArbre(tree);
      PositionnerNomClasse(copy, n);
      GenObjet* o = AjouterClasse(n, copy);
      g_elementsDeclares += elements_classe(copy);
      o->role = ClasseDynamique;
      IncrementeRef(copy);
    }
  }
  ViderListe(names);
}

void GererDomaines(CListe names, noeud* tree) {
  for (char* n : noms_ecrits(names, false)) {
    if (RechercheClasse(n) != nullptr || RechercheDomaine(n) != nullptr) {
      ErreurSemantique(3, 1000, n);
    } else if (!ErrCheck()) {
      noeud* copy = DupliquerArbre(tree);
      PositionnerNomDomaine(copy, n);
      AjouterDomaine(n, copy);
      IncrementeRef(copy);
    }
  }
  ViderListe(names);
}

void GererVariables(CListe names, noeud* tree) {
  if (tree == nullptr) VtExit(3);
  const noeud* dom = tree->filsd;
  for (char* n : noms_ecrits(names, true)) {
    if (dom != nullptr && dom->type == data && RechercheClasse(dom->ident) == nullptr &&
        RechercheDomaine(dom->ident) == nullptr)
      ErreurSemantique(3, 1006, dom->ident);
    if (RechercheVariable(n) != nullptr) {
      ErreurSemantique(3, 1000, n);
    } else if (!ErrCheck()) {
      noeud* copy = DupliquerArbre(tree);
      PositionnerNomVar(copy, n);
      AjouteVariable(n, copy);
      IncrementeRef(copy);
    }
  }
  ViderListe(names);
}

void GererDecorClasses() { decorer(tableClasses); }
void GererDecorDomaines() { decorer(tableDomaines); }
void GererDecorVariables() { decorer(tableVariables); }

void VerifierDomainePlace(const noeud* tree) {
  if (tree == nullptr) return;
  if (tree->type == data) {
    const char* n = tree->ident != nullptr ? tree->ident : "";
    if (std::strcmp(n, "null") != 0 && RechercheClasse(n) == nullptr &&
        RechercheDomaine(n) == nullptr)
      ErreurSemantique(3, 1006, n);
    return;
  }
  ErreurSemantique(2, 1003, nullptr);
}

void ParcoursTable(TypeDecObjet which, void (*action)(GenObjet*)) {
  CListe* table = table_of(which);
  for (int b = 0; b < kNbBuckets; ++b)
    if (table[b] != nullptr)
      for (void* d : ElementsListe(table[b])) action(static_cast<GenObjet*>(d));
}
