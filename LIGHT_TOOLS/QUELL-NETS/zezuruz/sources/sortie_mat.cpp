// The coloured matrix file: counts, identifiers, names, classes, variables,
// the Pre and Post matrices with their arc functions and arc numbers, the
// guards, the initial markings and the inhibitor matrix.
//
// Arc functions are sums of terms "coefficient<components>&condition&"; the
// decorated model gives no condition, so every term ends with ">&&".

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/outils.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

namespace {

// ---------------------------------------------------------------- arc functions

TypeSommet* g_dernier = nullptr;  // the node handled just before

// A term of the matrix file ends with ">&&".
void fermer_terme(FILE* f) { ArbreTermeFermer(f, ">&&"); }

// Declared ahead because tuple_mat and element_mat call each other: a tuple hands its components
// down, and a component may itself hold a tuple.
void element_mat(TypeSommet* n, TypeSommet* pere, FILE* f, int genre);

// Children of a tuple: a blank before each but the "PRODUCT" node, then
// their own children; the tuple closes the term.
void tuple_mat(const std::vector<TypeSommet*>& fils, FILE* f, int genre) {
  for (TypeSommet* c : fils) {
    if (c != fils.front()) std::fputs(" ", f);
    // Only the children of c go on, with c as their parent. The leading PRODUCT node itself does
    // not reach element_mat here, so it neither sets the coefficient flags nor closes the term,
    // which is left to the call below the loop.
    for (TypeSommet* g : contenu<TypeSommet>(c->suivantGauche)) element_mat(g, c, f, genre);
  }
  fermer_terme(f);
}

// Writes one node of an arc function in postorder: the flags of an operator are set on the way
// down, the children are written, then the node's own text. The term state lives in globals shared
// with ArbresAfficherFonctionMAT, which has to reset it before each term. With genre 2 each node
// that has text simply opens a term with coefficient 1.
void element_mat(TypeSommet* n, TypeSommet* pere, FILE* f, int genre) {
  if (expr(n, "*")) {
    // The order in which "*" and PRODUCT are met tells where a coefficient stands. "*" first means
    // it multiplies the whole tuple (g_exterieur); PRODUCT first means it belongs to a component
    // inside it (g_interieur). This has to be settled before the children are visited, as they
    // read the flags.
    if (g_rencProd) g_interieur = 1;
    else g_exterieur = 1;
    g_rencMult = 1;
  } else if (expr(n, "PRODUCT")) {
    if (g_rencMult) g_exterieur = 1;
    else g_interieur = 1;
    g_rencProd = 1;
  }
  const std::vector<TypeSommet*> fils = contenu<TypeSommet>(n->suivantGauche);
  if (!fils.empty() && expr(fils.front(), "PRODUCT")) tuple_mat(fils, f, genre);
  else
    for (TypeSommet* c : fils) element_mat(c, n, f, genre);

  const char* t = n->informations;
  if (genre == 2) {
    if (t != nullptr) {
      std::fprintf(f, "1<%s", t);
      ArbreTermeOuvrir();
    }
    g_dernier = n;
    return;
  }
  // True while a coefficient is expected and not yet written; g_coef ends the wait, so later
  // numbers of the term count as ordinary text.
  const bool attente = (g_interieur || g_exterieur) && !g_coef;
  if (n->type == 5 && pere != nullptr && pere->type == 4 && attente) {
    // An inner coefficient stays inside the term, which then gets the coefficient 1; an outer one
    // stands before the bracket. A node reading 2 gives "1<2" in the first case and "2<" in the
    // second.
    if (g_interieur) std::fprintf(f, "1<%s", t != nullptr ? t : "");
    else std::fprintf(f, "%s<", t != nullptr ? t : "");
    g_coef = 1;
    ArbreTermeOuvrir();
    g_dernier = n;
    return;
  }
  // The first text of a term that has no coefficient opens it with 1, so a lone x becomes "1<x"
  // and, once closed, "1<x>&&". The signs and PRODUCT are no components and must not open a term.
  if (t != nullptr && !g_prem && !attente && std::strcmp(t, "PRODUCT") != 0 &&
      std::strcmp(t, "+") != 0 && std::strcmp(t, "-") != 0) {
    std::fputs("1<", f);
    ArbreTermeOuvrir();
  }
  if (expr(n, "PRODUCT")) {
    fermer_terme(f);
  } else if (t == nullptr || expr(n, "*")) {
  } else if (std::strcmp(t, "PRODUCT") == 0) {
    std::fputs(t, f);
  } else if (g_dernier != nullptr && g_dernier->type == 7 && n != premier_fils(g_dernier)) {
    // The node just handled was an element node, whose first child holds the class name. That name
    // is written together with the present node: with class C, a text 2 under a type 4 parent
    // gives "C#2", and elsewhere a node ALL that is not of type 5 gives "ALL.C".
    TypeSommet* nom = premier_fils(g_dernier);
    const char* classe = nom != nullptr && nom->informations != nullptr ? nom->informations : "";
    if (pere != nullptr && pere->type == 4) {
      std::fprintf(f, "%s#%s", classe, t);
    } else {
      std::fputs(t, f);
      if (n->type != 5) std::fprintf(f, ".%s", classe);
    }
  } else if (pere != nullptr && pere->type == 7) {
  } else {
    std::fputs(t, f);
  }
  // Set last, because the recursive calls above overwrite it; the next node in postorder, often a
  // sibling, must find this one here.
  g_dernier = n;
}

// ---------------------------------------------------------------- markings

// One token of a marking. A successor or predecessor of a colour
// ("++"/"--" over the colour and the step) is written as the colour it names,
// so that the file holds colours only.
struct Jeton {
  // The number ListePlacesNomClasse is asked with to find the class of a component; the caller
  // passes the place's numeroParvis, not its internal number.
  int64_t placeParvis = 0;
  int composants = 0;        // components written in the term
  const char* classe = nullptr;  // remembered class name
  TypeSommet* operateur = nullptr;  // the "++"/"--" node being resolved
  // First operand of the pending operator, null until it is met. It points into the tree's text
  // and is not owned.
  const char* base = nullptr;
};

// Every component goes through here, so that the blanks between components and the count agree.
// The count also gives the rank of the component about to be written.
void ecrire_jeton(const std::string& texte, Jeton& j, FILE* f) {
  if (j.composants > 0) std::fputs(" ", f);
  std::fputs(texte.c_str(), f);
  ++j.composants;
}

// Walks one token in postorder and writes its components. Nodes whose existe is not 1 write
// nothing, yet their children are still visited and they still become g_dernier.
void jeton_mat(TypeSommet* n, FILE* f, Jeton& j) {
  // An operator met while another is pending does not replace it. The pending one stays in j, not
  // in this call, until its second type 5 operand is met, so a step that follows the operator as a
  // sibling is found as well as one below it.
  const bool ouvre = j.operateur == nullptr && n->existe == 1 &&
                     (expr(n, "++") || expr(n, "--"));
  if (ouvre) {
    j.operateur = n;
    j.base = nullptr;
  }
  for (TypeSommet* c : contenu<TypeSommet>(n->suivantGauche)) jeton_mat(c, f, j);
  if (n->existe == 1) {
    if (n->type == 15) {
      // Kept for the node that follows the element node: the class name comes first in the walk
      // but is written after the element.
      j.classe = n->informations;
    } else if (expr(n, "PRODUCT")) {
    } else if (j.operateur != nullptr && n->type == 5 && n->informations != nullptr) {
      // The first type 5 operand is only stored; the second is the step and triggers the writing.
      // Until then no text is sent, since the resulting colour is not known.
      if (j.base == nullptr) {
        j.base = n->informations;
      } else {
        char* k = nullptr;
        // The colour belongs to the class at the rank being written: with one component already
        // out, composants + 1 asks for the second class of the place. The name is handed over in k
        // and freed here; without one, the class is the empty string.
        ListePlacesNomClasse(j.placeParvis, &k, j.composants + 1);
        const std::string classe = k != nullptr ? k : "";
        std::free(k);
        const char sens = expr(j.operateur, "++") ? '+' : '-';
        const std::string r = ListeClassesDeplacer(classe.c_str(), j.base, n->informations, sens);
        // An empty result means the move could not be resolved. The expression itself is then
        // written, so colour a with step 1 reads "a ++ 1".
        ecrire_jeton(r.empty() ? std::string(j.base) + " " + j.operateur->informations + " " +
                                     n->informations
                               : r,
                     j, f);
        j.operateur = nullptr;
      }
    } else if (n == j.operateur) {
    } else if ((n->type == 5 || n->type == 9) && n->informations != nullptr) {
      std::string t = n->informations;
      // After an element node the text is qualified by the remembered class: ALL after class C
      // gives "ALL.C".
      if (g_dernier != nullptr && g_dernier->type == 7)
        t += std::string(".") + (j.classe != nullptr ? j.classe : "");
      ecrire_jeton(t, j, f);
    }
  }
  g_dernier = n;
}

// ---------------------------------------------------------------- rows

std::map<int64_t, TypePlace*> places_par_numero() {
  // Indexed by the internal number, which is the row number of the matrices, and not by
  // numeroParvis. If two places had the same number, the later one in the list would be kept.
  std::map<int64_t, TypePlace*> m;
  for (TypePlace* p : contenu<TypePlace>(g_hTeteListePlaces)) m[p->numero] = p;
  return m;
}

std::map<int64_t, TypeTransition*> transitions_par_numero() {
  // The same index for the columns; the pointers are borrowed from the global list.
  std::map<int64_t, TypeTransition*> m;
  for (TypeTransition* t : contenu<TypeTransition>(g_hTeteListeTransitions)) m[t->numero] = t;
  return m;
}

// Writes the count of classes, then their numbers: a place over classes 1 and 3 gives "2 1 3", an
// uncoloured or unknown place "0". The count comes from nombreClasses, so that field must match
// the length of the list.
void domaine(TypePlace* p, FILE* f) {
  if (p == nullptr) {
    std::fputs("0", f);
    return;
  }
  std::fprintf(f, "%ld", static_cast<long>(p->nombreClasses));
  for (auto* c : contenu<TypeElementListeClasse>(p->listeClasses))
    std::fprintf(f, " %ld", static_cast<long>(c != nullptr ? c->num : 0));
}

// A nameless object is called by its identifier after an underscore, such as "_12".
std::string nom_prod(const char* nom, int64_t id) {
  return nom != nullptr ? std::string(nom) : "_" + std::to_string(id);
}

// A further arc between a coloured place and a transition: input arcs are
// warned about, output arcs are an error; both fail the run.
void arcs_doubles(TypeArc* a, TypeArc* precedent, TypePlace* p, TypeTransition* t) {
  // Called once for each arc after the first of a cell, with its predecessor, so three parallel
  // arcs lead to two reports.
  const std::string np = nom_prod(p != nullptr ? p->nom : nullptr, a->placeParvis);
  const std::string nt = nom_prod(t != nullptr ? t->nom : nullptr, a->transitionParvis);
  // An object without a name gets no message of its own; it appears only in the text, by its
  // underscore name.
  const bool place_nommee = p != nullptr && p->nom != nullptr;
  const bool transition_nommee = t != nullptr && t->nom != nullptr;
  std::string texte;
  if (a->sens == 0) {
    VtResultSendBeginMessage(kVt_ResultWarning);
    VtResultSendMessage("Your model hols double arcs. Some services do not support it.\n", 0,
                        nullptr, 0, 0);
    texte = "Several arcs link place " + np + " to transition " + nt;
  } else {
    VtSendTextResponse("Warning: your model holds double arcs. Some services do not support it.\n");
    VtResultSendBeginMessage(kVt_ResultError);
    texte = "Several arcs link transition " + nt + " to place " + np;
  }
  if (place_nommee) VtResultSendMessage(nullptr, a->placeParvis, nullptr, 0, 0);
  if (transition_nommee) VtResultSendMessage(nullptr, a->transitionParvis, nullptr, 0, 0);
  VtResultSendMessage(texte.c_str(), a->numeroParvis, nullptr, 0, 0);
  VtResultSendMessage(nullptr, precedent->numeroParvis, nullptr, 0, 0);
  VtResultSendEndMessage();
  g_codeFin = 0;
}

// One identifier block from the records of a pass; an empty line first when
// there is no transition.
void bloc_numeros(std::vector<TypeNumArc*>& numeros, FILE* f) {
  // Takes over the records: the temporary list only borrows them for ListeArcsNumArc, and they are
  // deleted after it is destroyed. DetruireListe must therefore leave the elements alone. The
  // vector ends empty, so the caller can fill it again.
  CListe l = CreerListe();
  for (TypeNumArc* n : numeros) AjoutFinListe(l, n);
  if (g_nombreTransitions == 0) std::fputs("\n", f);
  ListeArcsNumArc(l, g_nombrePlaces, g_nombreTransitions, f);
  DetruireListe(l);
  for (TypeNumArc* n : numeros) delete n;
  numeros.clear();
}

// Writes a list on one line, with a blank before each item but the first; an empty list still
// gives its line end, which keeps the line count. The item writer is a plain function pointer, so
// the lambdas passed in cannot capture and receive the file as an argument. T has to be named by
// the caller, since it is not deduced from a lambda.
template <class T>
void liste_simple(CListe l, FILE* f, void (*item)(T*, FILE*)) {
  bool premier = true;
  for (T* x : contenu<T>(l)) {
    if (!premier) std::fputs(" ", f);
    item(x, f);
    premier = false;
  }
  std::fputs("\n", f);
}

// The length in bytes comes before the name, so "p1" is written "2 p1"; an object without a name
// is the single field "0".
void champ_nom(const char* nom, FILE* f) {
  if (nom == nullptr) std::fputs("0", f);
  else std::fprintf(f, "%zu %s", std::strlen(nom), nom);
}

// The class numbers met in a guard: variables by their type, class names.
void classes_predicat(TypeSommet* n, TypePredicat* pr) {
  // Zero means that this node names no class; only numbers above it are recorded below.
  int64_t num = 0;
  const char* nom = nullptr;
  if (n->type == 5 && n->informations != nullptr) {
    // The class name is handed over in c and must be freed after the last lookup that uses it,
    // whether or not the variable was found.
    char* c = nullptr;
    if (ListeVariablesNomClasse(n->informations, &c) != nullptr) {
      num = ListeClassesNumClasseNom(c);
      nom = ListeClassesTrouverNom(c) != nullptr ? ListeClassesTrouverNom(c)->nom : nullptr;
    }
    std::free(c);
  } else if (n->type == 15 && n->informations != nullptr) {
    TypeClasse* k = ListeClassesTrouverNom(n->informations);
    if (k != nullptr) {
      num = k->numero;
      nom = k->nom;
    }
  }
  if (num > 0) {
    bool deja = false;
    // A class is recorded once, in the order of first meeting, and nombreClasses grows only with
    // the list. In a guard x = y with both variables of class 2, the count stays 1.
    for (auto* c : contenu<TypeElementListeClasse>(pr->listeClasses)) deja = deja || c->num == num;
    if (!deja) {
      // The name is copied because the element owns it: ListeTransitionsClassesPredicat frees it,
      // while the class keeps its own.
      AjoutFinListe(pr->listeClasses, new TypeElementListeClasse{Copie(nom), num});
      ++pr->nombreClasses;
    }
  }
  for (TypeSommet* c : contenu<TypeSommet>(n->suivantGauche)) classes_predicat(c, pr);
}

// A guard operand, the node at k of the list that holds it, in the syntax
// of guard texts (AND, OR and NOT with every operand in parentheses, no
// blank), so that the loader of this file reads it back; *suite receives
// the position after it. An operator's first operand is its first child;
// its second one is the link that follows the first operand among the
// operator's children or, when there is none, the link that follows the
// operator itself. An element named with its class (C.a) is its element,
// the node after it.
std::string garde_texte(const std::vector<TypeSommet*>& l, std::size_t k, std::size_t* suite) {
  *suite = k + 1;
  // A missing operand yields an empty text instead of a read past the end, and the position still
  // advances.
  if (k >= l.size()) return "";
  TypeSommet* n = l[k];
  const std::vector<TypeSommet*> fils = contenu<TypeSommet>(n->suivantGauche);
  const std::string t = n->informations != nullptr ? n->informations : "";
  std::size_t j = 0;
  switch (n->type) {
    case 7:
      *suite = k + 2;
      return k + 1 < l.size() && l[k + 1]->informations != nullptr ? l[k + 1]->informations : "";
    // Wrapper nodes add no text: they stand for their first child, and the position reached among
    // their children does not concern the caller.
    case 4:
    case 13: return garde_texte(fils, 0, &j);
    case 9: {
      if (fils.empty()) return t;
      // j is 1 after a simple operand but 2 after one such as C.a, which takes two nodes; the
      // search for the second operand starts there.
      const std::string premier = garde_texte(fils, 0, &j);
      if (t == "NOT") return "NOT(" + premier + ")";
      std::string second;
      std::size_t m = 0;
      // The operator's own children come first. Only when the second operand is taken from the
      // operator's sibling does *suite skip that sibling, so that it is not read again as a node
      // of its own.
      if (j < fils.size() && fils[j]->type == 13) {
        second = garde_texte(contenu<TypeSommet>(fils[j]->suivantGauche), 0, &m);
      } else if (k + 1 < l.size() && l[k + 1]->type == 13) {
        second = garde_texte(contenu<TypeSommet>(l[k + 1]->suivantGauche), 0, &m);
        *suite = k + 2;
      }
      if (t == "AND" || t == "OR") return "(" + premier + ")" + t + "(" + second + ")";
      // A membership x IN C: the word IN between two names, set apart by
      // double quotes, which guard texts read as blanks (a blank would end
      // the guard's word on this line).
      if (t == "IN") return premier + "\"IN\"" + second;
      // A constant on the left (a = x) goes to the right, the order mirrored,
      // as guard texts name the variable first.
      const bool constante = fils[0]->type == 4 || fils[0]->type == 7;
      // With the constant 3 on the left, 3 < x becomes "x>3", while = and <> keep their sign. An
      // operator without an entry in the table, or a missing second operand, leaves the order as
      // it is.
      if (constante && !second.empty()) {
        static const std::map<std::string, std::string> miroir = {
            {"=", "="}, {"<>", "<>"}, {"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}};
        auto it = miroir.find(t);
        if (it != miroir.end()) return second + it->second + premier;
      }
      return premier + t + second;
    }
    default: return t;
  }
}

}  // namespace

// ---------------------------------------------------------------- arc functions

void ArbresAfficherFonctionMAT(CListe liste, FILE* f, int genre) {
  // The term state is global and may hold what an earlier function left, so it is reset here,
  // between terms and at the end.
  ArbreTermeEtatZero();
  g_finFonct = 0;
  g_dernier = nullptr;
  const std::vector<TypeSommet*> hauts = contenu<TypeSommet>(liste);
  // An arc without a function still needs a complete term: the default valuation before "<1>&&".
  if (hauts.empty()) {
    std::fprintf(f, "%s<1>&&", valeur_defaut());
    return;
  }
  for (std::size_t k = 0; k < hauts.size(); ++k) {
    if (k > 0) {
      // g_finFonct tells whether the previous term is closed already, as it can be after a tuple;
      // testing it keeps ">&&" from being written twice before the "+".
      if (!g_finFonct) std::fputs(">&&", f);
      std::fputs("+", f);
      ArbreTermeEtatZero();
      g_finFonct = 0;
    }
    TypeSommet* haut = hauts[k];
    TypeSommet* lien = premier_fils(haut);
    // The components hang either below a link of type 13 or directly below the top node. The node
    // holding them is passed as the parent, because element_mat chooses the format by the parent's
    // type.
    if (lien != nullptr && lien->type == 13) {
      const std::vector<TypeSommet*> terme = contenu<TypeSommet>(lien->suivantGauche);
      if (!terme.empty() && expr(terme.front(), "PRODUCT")) tuple_mat(terme, f, genre);
      else
        for (TypeSommet* c : terme) element_mat(c, lien, f, genre);
    } else {
      for (TypeSommet* c : contenu<TypeSommet>(haut->suivantGauche)) element_mat(c, haut, f, genre);
    }
  }
  if (!g_finFonct) fermer_terme(f);
  ArbreTermeEtatZero();
}

void ArbresAfficherMarquageMAT(CListe liste, FILE* f, int64_t numeroPlace) {
  bool premier = true;
  for (TypeSommet* haut : contenu<TypeSommet>(liste)) {
    const std::vector<TypeSommet*> fils = contenu<TypeSommet>(haut->suivantGauche);
    for (std::size_t k = 0; k < fils.size(); ++k) {
      // Tokens and coefficients alternate in this list. A coefficient is marked below when its
      // token is written, so this test skips it on the next turn: the nodes a and 2 give "2<a>&&"
      // and no second term. The mark stays in the tree after the call.
      if (fils[k]->existe != 1) continue;
      if (!premier) std::fputs("+", f);
      premier = false;
      if (k + 1 < fils.size()) {
        if (fils[k + 1]->informations != nullptr) std::fputs(fils[k + 1]->informations, f);
        fils[k + 1]->existe = 0;
      }
      std::fputs("<", f);
      Jeton j;
      j.placeParvis = numeroPlace;
      // Forgets the last node of the previous token or arc function, which could otherwise give
      // the first component a class suffix.
      g_dernier = nullptr;
      jeton_mat(fils[k], f, j);
      std::fputs(">&&", f);
    }
  }
}

// ---------------------------------------------------------------- list writers

void ListePlacesAfficheListePARVIS(FILE* f) {
  liste_simple<TypePlace>(g_hTeteListePlaces, f, [](TypePlace* p, FILE* g) {
    std::fprintf(g, "%ld", static_cast<long>(p->numeroParvis));
  });
}

void ListeTransitionsAfficheListePARVIS(FILE* f) {
  liste_simple<TypeTransition>(g_hTeteListeTransitions, f, [](TypeTransition* t, FILE* g) {
    std::fprintf(g, "%ld", static_cast<long>(t->numeroParvis));
  });
}

void ListePlacesAfficheListeNomMAT(FILE* f) {
  liste_simple<TypePlace>(g_hTeteListePlaces, f, [](TypePlace* p, FILE* g) {
    champ_nom(p->nom, g);
    // Writing the names also collects the nameless places, so each further call would add them to
    // g_placesSansNom again.
    if (p->nom == nullptr) AjoutFinListe(g_placesSansNom, p);
  });
}

void ListeTransitionsAfficheListeNomMAT(FILE* f) {
  liste_simple<TypeTransition>(g_hTeteListeTransitions, f, [](TypeTransition* t, FILE* g) {
    champ_nom(t->nom, g);
    // As for the places, the nameless transitions are gathered during the writing, in list order.
    if (t->nom == nullptr) AjoutFinListe(g_transitionsSansNom, t);
  });
}

void ListeClassesAfficheListeNomMAT(FILE* f) {
  liste_simple<TypeClasse>(g_hTeteListeClasses, f,
                           [](TypeClasse* c, FILE* g) { champ_nom(c->nom, g); });
}

void ListeVariablesAfficheListeNom(FILE* f) {
  liste_simple<TypeVariable>(g_hTeteListeVariables, f,
                             [](TypeVariable* v, FILE* g) { champ_nom(v->nom, g); });
}

// Writes one class as "type:(content)". Type 1 is written as type 3 and both carry the class name
// between bars; type 6 puts its number before the elements.
void ListeClassesAfficheTypeMAT(TypeClasse* c, FILE* f) {
  const std::vector<char*> elements = contenu<char>(c->listeElements);
  auto tous = [&]() {
    for (std::size_t k = 0; k < elements.size(); ++k)
      std::fprintf(f, k == 0 ? "%s" : " %s", elements[k]);
  };
  std::fprintf(f, "%ld:(", static_cast<long>(c->typeClasse == 1 ? 3 : c->typeClasse));
  switch (c->typeClasse) {
    case 1:
    case 3: std::fprintf(f, "|%s|", c->nom != nullptr ? c->nom : ""); break;
    case 2: break;
    case 6:
      std::fprintf(f, "%ld ", static_cast<long>(c->num));
      tous();
      break;
    case 4: {
      const char* e0 = elements.empty() ? nullptr : elements.front();
      // Elements that begin with a digit have no prefix to share and are written as they are, as
      // is an empty list.
      if (e0 == nullptr || (*e0 >= '0' && *e0 <= '9')) {
        tous();
        break;
      }
      char* prefixe = ChainePrefixe(e0);
      const std::string p = prefixe != nullptr ? prefixe : "";
      std::free(prefixe);
      std::fputs(p.c_str(), f);
      // The prefix is factored out only if the first two elements agree on it. With prefix a, the
      // elements a1 a2 a3 give "a 1 2 3"; a1 and b2 give "a1 b2", the first being completed right
      // after its prefix. A single element is written whole.
      bool meme = false;
      if (elements.size() > 1) {
        char* p2 = ChainePrefixe(elements[1]);
        meme = p2 != nullptr && p == p2;
        std::free(p2);
      }
      for (std::size_t k = 0; k < elements.size(); ++k) {
        // The later elements are cut by length without comparing them, so they have to share the
        // prefix; the minimum keeps the offset inside a shorter text.
        const std::size_t lp = std::min(p.size(), std::strlen(elements[k]));
        if (meme) std::fprintf(f, " %s", elements[k] + lp);
        else if (k == 0) std::fputs(e0 + p.size(), f);
        else std::fprintf(f, " %s", elements[k]);
      }
      break;
    }
    default: tous(); break;
  }
  std::fputs(")", f);
}

void ListeClassesAfficheListeEltsMAT(FILE* f) {
  liste_simple<TypeClasse>(g_hTeteListeClasses, f, ListeClassesAfficheTypeMAT);
}

void ListeVariablesAfficheListeClasse(FILE* f) {
  liste_simple<TypeVariable>(g_hTeteListeVariables, f, [](TypeVariable* v, FILE* g) {
    bool premier = true;
    // Commas join the classes of one variable and blanks separate variables: a variable over
    // classes 1 and 2 followed by one over 3 gives "1,2 3".
    for (auto* c : contenu<TypeComposantVariable>(v->listeClasses)) {
      std::fprintf(g, premier ? "%ld" : ",%ld", static_cast<long>(c->numClasse));
      premier = false;
    }
  });
}

// ---------------------------------------------------------------- matrices

void ListeArcsAfficheArcsMAT(FILE* f) {
  // The cursor only moves forward, so the list must be sorted by sens, then place, then transition
  // before this call.
  const std::vector<TypeArc*> arcs = contenu<TypeArc>(g_hTeteListeArcs);
  const auto places = places_par_numero();
  const auto transitions = transitions_par_numero();
  std::size_t curseur = 0;
  // The cursor takes the arcs of each cell in row order; the cells before
  // the next arc's are empty and written as one run.
  auto de_la_ligne = [&](int16_t sens, int64_t i) {
    return curseur < arcs.size() && arcs[curseur]->sens == sens && arcs[curseur]->numeroPlace == i;
  };
  for (int16_t sens = 0; sens <= 1; ++sens) {
    std::vector<TypeNumArc*> numeros;
    for (int64_t i = 1; i <= g_nombrePlaces; ++i) {
      auto ip = places.find(i);
      TypePlace* p = ip == places.end() ? nullptr : ip->second;
      std::fputs("[", f);
      domaine(p, f);
      std::fputs("]", f);
      int64_t j = 1;
      while (de_la_ligne(sens, i) && arcs[curseur]->numeroTransition >= j &&
             arcs[curseur]->numeroTransition <= g_nombreTransitions) {
        const int64_t colonne = arcs[curseur]->numeroTransition;
        // Fills the gap before the cell. With five transitions and arcs at columns 2 and 5, the
        // runs are 1, 2 and, after the last cell, 0 empty cells, so that each row has five.
        repeter(f, " [<>]", colonne - j);
        auto it = transitions.find(colonne);
        TypeTransition* t = it == transitions.end() ? nullptr : it->second;
        std::vector<TypeArc*> cellule;
        while (de_la_ligne(sens, i) && arcs[curseur]->numeroTransition == colonne) {
          cellule.push_back(arcs[curseur]);
          // Each arc gets its own record, parallel ones included, although they share one cell;
          // bloc_numeros frees the records.
          numeros.push_back(new TypeNumArc{arcs[curseur]->numeroParvis, i, colonne});
          ++curseur;
        }
        std::fputs(" [", f);
        if (p == nullptr || p->nombreClasses == 0) {
          // Between an uncoloured place and a transition, parallel arcs merge into one number:
          // valuations 2 and 3 give "1<5>&&". PoidsArc returns -1 for a text that is no number, so
          // ListeArcsVerifierPoids has to have accepted the arcs first.
          int64_t somme = 0;
          for (TypeArc* a : cellule) somme += PoidsArc(a);  // checked: the cell fits
          std::fprintf(f, "1<%ld>&&", static_cast<long>(somme));
        } else {
          for (std::size_t k = 0; k < cellule.size(); ++k) {
            if (k > 0) std::fputs("+", f);
            ArbresAfficherFonctionMAT(cellule[k]->arbreFonction, f, 1);
            if (k > 0) arcs_doubles(cellule[k], cellule[k - 1], p, t);
          }
        }
        std::fputs("]", f);
        j = colonne + 1;
      }
      repeter(f, " [<>]", g_nombreTransitions - j + 1);
      std::fputs("\n", f);
    }
    // Each direction is followed at once by its own identifiers: the arcs from places to
    // transitions, then those from transitions to places.
    bloc_numeros(numeros, f);
  }
}

void ListeTransitionsClassesPredicat(TypeTransition* t) {
  if (t->predicat == nullptr) return;
  TypePredicat* pr = t->predicat;
  // The class list is rebuilt from the guard tree. The elements and their names are freed before
  // the list is emptied, while they can still be reached, and the count goes back to 0 with it, so
  // a repeated call gives the same result.
  for (auto* c : contenu<TypeElementListeClasse>(pr->listeClasses)) {
    std::free(c->nom);
    delete c;
  }
  ViderListe(pr->listeClasses);
  pr->nombreClasses = 0;
  for (TypeSommet* s : contenu<TypeSommet>(pr->arbrePredicat)) classes_predicat(s, pr);
}

void ListeTransitionsListePredicatsMAT(FILE* f) {
  // The class lists must be up to date before the loop below prints their counts and numbers.
  for (TypeTransition* t : contenu<TypeTransition>(g_hTeteListeTransitions))
    ListeTransitionsClassesPredicat(t);
  for (TypeTransition* t : contenu<TypeTransition>(g_hTeteListeTransitions)) {
    std::fputs("{", f);
    // A guard that always holds is written "{}". The branch reads t->predicat without another
    // test, so garde_toujours_vraie has to answer true when there is none.
    if (!garde_toujours_vraie(t->predicat)) {
      std::fprintf(f, "%ld", static_cast<long>(t->predicat->nombreClasses));
      for (auto* c : contenu<TypeElementListeClasse>(t->predicat->listeClasses))
        std::fprintf(f, " %ld", static_cast<long>(c->num));
      std::fputs(" ", f);
      std::size_t fin = 0;
      // Only the operand at the first position of the guard list is written; fin is needed by the
      // call and not used further.
      std::fputs(garde_texte(contenu<TypeSommet>(t->predicat->arbrePredicat), 0, &fin).c_str(), f);
    }
    std::fputs("}\n", f);
  }
}

void ListePlacesAfficheListeMarquageMAT(FILE* f) {
  if (g_nombrePlaces == 0) {
    std::fputs("\n\n", f);
    return;
  }
  bool premier = true;
  for (TypePlace* p : contenu<TypePlace>(g_hTeteListePlaces)) {
    if (!premier) std::fputs(" ", f);
    premier = false;
    std::fputs("[", f);
    // A place without tokens still takes its field, "[<>]", so that the fields keep matching the
    // places by rank.
    if (p->marquageInitial == nullptr || NbElementListe(p->marquageInitial) == 0)
      std::fputs("<>", f);
    else
      ArbresAfficherMarquageMAT(p->marquageInitial, f, p->numeroParvis);
    std::fputs("]", f);
  }
  std::fputs("\n", f);
}

void ListeInhibiteursAfficheArcs(FILE* f) {
  if (g_nombrePlaces == 0) {
    if (g_nombreTransitions == 0) std::fputs("\n", f);
    return;
  }
  // The inhibitor arcs of each cell, in list order.
  std::map<std::pair<int64_t, int64_t>, std::vector<TypeInhibiteur*>> cellules;
  // The map orders the cells by place and then transition, so this list, unlike that of the
  // ordinary arcs, need not be sorted.
  for (TypeInhibiteur* a : contenu<TypeInhibiteur>(g_hTeteListeInhibiteurs))
    cellules[{a->numeroPlace, a->numeroTransition}].push_back(a);
  const auto places = places_par_numero();
  std::vector<TypeNumArc*> numeros;
  auto cellule = cellules.begin();
  for (int64_t i = 1; i <= g_nombrePlaces; ++i) {
    auto ip = places.find(i);
    TypePlace* p = ip == places.end() ? nullptr : ip->second;
    std::fputs("[", f);
    if (RecherchePlace(i)) domaine(p, f);
    else std::fputs("0", f);
    std::fputs("]", f);
    // the row's cells in column order, the empty runs between them at once
    while (cellule != cellules.end() && cellule->first.first < i) ++cellule;
    int64_t j = 1;
    for (; cellule != cellules.end() && cellule->first.first == i; ++cellule) {
      const int64_t colonne = cellule->first.second;
      // A column outside the matrix is passed over without touching j, so the row keeps its exact
      // number of cells.
      if (colonne < 1 || colonne > g_nombreTransitions) continue;
      repeter(f, " [<>]", colonne - j);
      std::fputs(" [", f);
      for (TypeInhibiteur* a : cellule->second) {
        // Genre 2 is for uncoloured places: a plain valuation 3 becomes "1<3>&&", the form the arc
        // matrices use for them.
        ArbresAfficherFonctionMAT(a->arbreFonction, f, p != nullptr && p->nombreClasses != 0 ? 1 : 2);
        numeros.push_back(new TypeNumArc{a->numeroParvis, i, colonne});
      }
      std::fputs("]", f);
      j = colonne + 1;
    }
    repeter(f, " [<>]", g_nombreTransitions - j + 1);
    std::fputs("\n", f);
  }
  // Inhibitor arcs have no direction, so one block of identifiers closes the whole matrix.
  bloc_numeros(numeros, f);
}
