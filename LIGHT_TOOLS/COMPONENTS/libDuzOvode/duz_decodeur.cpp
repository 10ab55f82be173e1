// Decorated-model decoder: line by line through the VEXA decoder, pending
// lists in creation mode, the store at once in direct mode, and the fixed
// sequence of "FB".

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libDuzOvode/duz_internal.hpp"
#include "LIGHT_TOOLS/COMPONENTS/libZirIreve/zir_store.hpp"

namespace duz {

// Never destroyed: what a failed run left pending stays reachable to the end.
Etat& etat() {
  static Etat* e = new Etat;
  return *e;
}

// Valuation lists handed to the store stay alive until the process ends:
// the store keeps pointers to the terms' guards without owning them.
void garder_valuation(CListe l) {
  static auto* gardees = new std::vector<CListe>;  // never destroyed
  if (l != nullptr) gardees->push_back(l);
}

namespace {

// Control must not come back from here: nouv_handle relies on it and uses its handle without a
// second null test.
[[noreturn]] void fatal(const char* texte) {
  VtTrace(texte);
  VtExit(kVt_EndOnError);
}

}  // namespace

// Allocates through NewHandle and hands the handle to the caller. A null result ends the process,
// so callers need no check of their own; an errno set along with a valid handle is only traced.
Handle nouv_handle(std::size_t taille) {
  // Cleared first, so that a value left by some earlier call is not reported as an error of this
  // allocation.
  errno = 0;
  Handle h = NewHandle(static_cast<int64_t>(taille));
  if (h == nullptr) fatal("NewHandle a rendu NULL");
  if (errno != 0) {
    char t[64];
    std::snprintf(t, sizeof t, "Nouv Handle:errno=%d", errno);
    VtTrace(t);
  }
  return h;
}

Handle handle_texte(const std::string& texte) {
  // One byte more than the text, for the terminating zero: "abc" takes 4 bytes, the empty text 1.
  Handle h = nouv_handle(texte.size() + 1);
  std::memcpy(h->data, texte.c_str(), texte.size() + 1);
  return h;
}

// Linear search that returns the first record with this number, or null. The pointer leads into a
// vector: it must not be kept across anything that adds to or clears that list. The two searches
// below work the same way.
t_Marquage* chercher_marquage(t_Entier numero) {
  for (t_Marquage& m : etat().marquages)
    if (m.Numero == numero) return &m;
  return nullptr;
}

t_Arc* chercher_arc(t_NumObjet numero) {
  for (t_Arc& a : etat().arcs)
    if (a.Numero == numero) return &a;
  return nullptr;
}

t_Transition_decodage* chercher_transition(t_NumObjet numero) {
  for (t_Transition_decodage& t : etat().transitions)
    if (t.Numero == numero) return &t;
  return nullptr;
}

}  // namespace duz

using namespace duz;

// The result tells whether the stored value is non-zero, not whether the reading succeeded. "12"
// stores 12 and gives true; "0" stores 0 and gives false, just like a number too large for an int.
bool ChaineToEntier(t_Entier* Destination, const char* Source) {
  // A number that does not fit reads as 0: never wrapped.
  int32_t v = 0;
  if (!VtReadInt32(Source, &v)) v = 0;
  *Destination = static_cast<t_Entier>(v);
  return *Destination != 0;
}

namespace {

// Drops the result of ChaineToEntier, so a caller cannot tell a written 0 from a number that was
// refused. Decode_Une_Commande runs nombres_tiennent beforehand for that reason.
t_Entier entier(const char* s) {
  t_Entier v = 0;
  ChaineToEntier(&v, s);
  return v;
}

// The text of a parameter, empty when missing.
std::string texte(char** p, int i) { return p[i] == nullptr ? std::string() : std::string(p[i]); }

t_Place_decodage* chercher_place(t_NumObjet numero) {
  for (t_Place_decodage& p : etat().places)
    if (p.Numero == numero) return &p;
  return nullptr;
}

// Frees a vertex tree with its labels.
void RazFils(t_Sommet* s) {
  // An absent child ends the recursion, and lets associer call this on an empty side.
  if (s == nullptr) return;
  RazFils(s->FilsGauche);
  RazFils(s->FilsDroit);
  delete s;
}

// Releases and empties every pending list, in the fixed order.
void Raz() {
  Etat& e = etat();
  for (t_Classe_decodage& c : e.classes) Suppression_Liste_HChaine(c.Liste);
  e.classes.clear();
  for (t_Domaine_decodage& d : e.domaines) Suppression_Liste_HChaine(d.Liste);
  e.domaines.clear();
  e.variables.clear();
  e.places.clear();
  for (t_Marquage& m : e.marquages) PurgerMarquage(m.Contenu);
  e.marquages.clear();
  for (t_Transition_decodage& t : e.transitions) SupprimerPred(t.Predicat);
  e.transitions.clear();
  // Valuations are the exception among the lists emptied here: they are kept and not purged, since
  // the store may still point into them once the arc records are gone.
  for (t_Arc& a : e.arcs)
    garder_valuation(a.Valuation);
  e.arcs.clear();
  e.fonctions.clear();
  for (t_Sommet* s : e.arbres) RazFils(s);
  e.arbres.clear();
  for (t_Sommet* s : e.racines) RazFils(s);
  e.racines.clear();
}

// ---------------------------------------------------------------- nodes, attributes, arcs

t_CodeErreur noeud(char** p, t_NumObjet* Num) {
  Etat& e = etat();
  std::string type = texte(p, 1);
  t_NumObjet n = entier(p[2]);
  if (type == "place" || type == "queue") {
    if (e.ModeCreation) {
      e.places.push_back({"", n, std::nullopt, type == "place" ? TYPE_PLACE : TYPE_QUEUE});
      // Each pending place gets its marking record at the same time, with an empty list, so an
      // unmarked place still reaches CreerMarquage at "FB".
      e.marquages.push_back({static_cast<t_Entier>(n), CreerListe()});
      return 0;
    }
    *Num = n;
    if (t_CodeErreur r = CreerPlace("", n, nullptr)) return -120 - r;
    CListe vide = CreerListe();
    t_CodeErreur r = CreerMarquage(n, vide);
    // Destroyed before r is looked at, so the temporary list goes away on success and on failure
    // alike.
    DetruireListe(vide);
    return r != 0 ? -130 - r : 0;
  }
  if (type == "transition" || type == "immediate transition") {
    if (e.ModeCreation) {
      e.transitions.push_back({"", n, 0, 0, nullptr, type == "transition" ? TYPE_TRANS : TYPE_TRANSIMM});
      return 0;
    }
    *Num = n;
    t_CodeErreur r = CreerTransition("", n, 0, 0, nullptr, 2);
    return r != 0 ? -140 - r : 0;
  }
  if (type == "net") return 0;
  *Num = n;
  return -200;
}

// Each known attribute looks for its object in the pending lists or in the store, depending on the
// mode, and returns its own code when the object is absent. An unknown attribute name is accepted
// without effect and returns 0.
t_CodeErreur attribut(char** p, t_NumObjet* Num) {
  Etat& e = etat();
  std::string nom = texte(p, 1);
  t_NumObjet n = entier(p[2]);
  std::string valeur = texte(p, 3);
  if (nom == "name") {
    *Num = n;
    if (e.ModeCreation) {
      // Places are searched before transitions, so a number found in both lists names the place.
      // Direct mode keeps the same order.
      if (t_Place_decodage* pl = chercher_place(n)) {
        pl->Nom = valeur;
        return 0;
      }
      if (t_Transition_decodage* tr = chercher_transition(n)) {
        tr->Nom = valeur;
        return 0;
      }
      return -210;
    }
    if (NumPlaceExistant(n)) {
      t_CodeErreur r = ModifierNomPlace(n, valeur.c_str());
      return r != 0 ? -430 - r : 0;
    }
    if (NumTransitionExistant(n)) {
      t_CodeErreur r = ModifierNomTransition(n, valeur.c_str());
      return r != 0 ? -440 - r : 0;
    }
    return -210;
  }
  if (nom == "domain") {
    *Num = n;
    if (e.ModeCreation) {
      t_Place_decodage* pl = chercher_place(n);
      if (pl == nullptr) return -220;
      if (valeur != "null") pl->Dom_ou_Cl_Associe = valeur;
      return 0;
    }
    if (!NumPlaceExistant(n)) return -220;
    // The text "null" becomes a null pointer, which is also what fin_de_modele passes for a place
    // without a domain.
    t_CodeErreur r = ModifierDomainePlace(n, valeur == "null" ? nullptr : valeur.c_str());
    return r != 0 ? -450 - r : 0;
  }
  if (nom == "priority") {
    *Num = n;
    if (e.ModeCreation) {
      t_Transition_decodage* tr = chercher_transition(n);
      if (tr == nullptr) return -230;
      tr->Priorite = entier(p[3]);
      return 0;
    }
    if (!NumTransitionExistant(n)) return -230;
    t_CodeErreur r = ModifierPrioriteTransition(n, entier(p[3]));
    return r != 0 ? -460 - r : 0;
  }
  if (nom == "delay" || nom == "weight") {
    *Num = n;
    if (e.ModeCreation) {
      t_Transition_decodage* tr = chercher_transition(n);
      if (tr == nullptr) return -240;
      tr->Delay_weight = entier(p[3]);
      return 0;
    }
    if (!NumTransitionExistant(n)) return -240;
    t_CodeErreur r = ModifierDelaiTransition(n, entier(p[3]));
    return r != 0 ? -470 - r : 0;
  }
  return 0;
}

t_CodeErreur arc_cmd(char** p, t_NumObjet* Num) {
  std::string type = texte(p, 1);
  t_NumObjet n = entier(p[2]);
  t_Entier t;
  if (type == "arc") t = 1;
  else if (type == "inhibitor arc") t = 2;
  else if (type == "test arc") t = 3;
  else {
    *Num = n;
    return -250;
  }
  t_NumObjet o = entier(p[3]), d = entier(p[4]);
  if (etat().ModeCreation) {
    // The empty list belongs to the pending arc until Raz passes it to garder_valuation. In direct
    // mode the list is a temporary, destroyed after the call.
    etat().arcs.push_back({n, o, d, CreerListe(), t});
    return 0;
  }
  *Num = n;
  CListe vide = CreerListe();
  t_CodeErreur r = CreerArc(n, o, d, vide, t);
  DetruireListe(vide);
  return r != 0 ? -150 - r : 0;
}

// ---------------------------------------------------------------- trees

t_CodeErreur sommet(int count, char** p) {
  // A root is numbered by the negative of its number: the lowest int has
  // no positive counterpart and numbers no vertex.
  if (entier(p[2]) == INT_MIN) return -41;
  auto* s = new t_Sommet{entier(p[1]), entier(p[2]), entier(p[3]), "", nullptr, nullptr};
  // The label is optional and is read only when the command has exactly four parameters; otherwise
  // it stays empty.
  if (count == 4 && p[4] != nullptr) s->Libelle = p[4];
  if (s->NumSommet < 0) {
    s->NumSommet = -s->NumSommet;
    etat().racines.push_front(s);
  } else {
    etat().arbres.push_front(s);
  }
  return 0;
}

// Depth first: the vertex, its right subtree, then its left subtree.
t_Sommet* chercher_dans(t_Sommet* s, t_Entier numero) {
  if (s == nullptr) return nullptr;
  if (s->NumSommet == numero) return s;
  if (t_Sommet* r = chercher_dans(s->FilsDroit, numero)) return r;
  return chercher_dans(s->FilsGauche, numero);
}

// Moves an unattached vertex under its parent. The parent is searched only in trees that hang from
// a root, so trees must be linked from the top down: with root 1, vertex 2 goes under 1 before
// vertex 3 can go under 2. The reverse order returns -260, with *Num set to the parent's number.
t_CodeErreur associer(char** p, t_NumObjet* Num) {
  Etat& e = etat();
  t_Entier fils = entier(p[2]), pere = entier(p[3]);
  t_Sommet* parent = nullptr;
  for (t_Sommet* r : e.racines)
    if ((parent = chercher_dans(r, pere)) != nullptr) break;
  if (parent == nullptr) {
    *Num = pere;
    return -260;
  }
  // New vertices are put in front, so when two unattached ones share a number the newest is taken.
  auto it = e.arbres.begin();
  while (it != e.arbres.end() && (*it)->NumSommet != fils) ++it;
  if (it == e.arbres.end()) {
    *Num = fils;
    return -260;
  }
  t_Sommet* enfant = *it;
  // Leaves the list before being attached, so that one owner remains; otherwise Raz would free the
  // vertex twice, once from each list.
  e.arbres.erase(it);
  // A reference to the parent's own pointer, so the assignment below changes the tree itself.
  // Anything other than "D", a missing parameter included, means the left side.
  t_Sommet*& cote = texte(p, 4) == "D" ? parent->FilsDroit : parent->FilsGauche;
  RazFils(cote);  // a replaced child goes with its subtree
  cote = enfant;
  return 0;
}

// ---------------------------------------------------------------- deletion and resets

t_CodeErreur suppression(char** p, t_NumObjet* Num) {
  t_NumObjet n = entier(p[1]);
  *Num = n;
  if (NumPlaceExistant(n)) return SupprimerPlace(n);
  if (NumTransitionExistant(n)) return SupprimerTransition(n);
  if (NumArcExistant(n)) return SupprimerArc(n);
  return -270;
}

// Puts one attribute back to its empty value in the store: empty name, no domain, zero priority or
// delay, empty valuation or marking, no guard. The error bases are those of attribut where both
// handle the same attribute.
t_CodeErreur remise(char** p, t_NumObjet* Num) {
  std::string nom = texte(p, 1);
  t_NumObjet n = entier(p[2]);
  *Num = n;
  t_CodeErreur r;
  if (nom == "name") {
    if (NumPlaceExistant(n)) return (r = ModifierNomPlace(n, "")) != 0 ? -430 - r : 0;
    if (NumTransitionExistant(n)) return (r = ModifierNomTransition(n, "")) != 0 ? -440 - r : 0;
    return -210;
  }
  if (nom == "domain") {
    if (!NumPlaceExistant(n)) return -220;
    return (r = ModifierDomainePlace(n, nullptr)) != 0 ? -450 - r : 0;
  }
  if (nom == "priority") {
    if (!NumTransitionExistant(n)) return -230;
    return (r = ModifierPrioriteTransition(n, 0)) != 0 ? -460 - r : 0;
  }
  if (nom == "delay" || nom == "weight") {
    if (!NumTransitionExistant(n)) return -240;
    return (r = ModifierDelaiTransition(n, 0)) != 0 ? -470 - r : 0;
  }
  int base;
  // Made before the attribute is known and destroyed once below, so the last three attributes
  // share a single exit; this is why they set r and base instead of returning.
  CListe vide = CreerListe();
  if (nom == "valuation") {
    r = ModifierValuation(n, vide);
    base = -490;
  } else if (nom == "guard") {
    r = ModifierPredicatTransition(n, nullptr);
    base = -500;
  } else if (nom == "marking") {
    r = ModifierMarquage(n, vide);
    base = -480;
  } else {
    // An unknown attribute leaves r at 0 and therefore counts as success.
    r = 0;
    base = 0;
  }
  DetruireListe(vide);
  return r != 0 ? base - r : 0;
}

// ---------------------------------------------------------------- end of model

t_CodeErreur fin_de_modele(t_NumObjet* Num) {
  Etat& e = etat();
  // Roots are converted in list order; a root may not be removed meanwhile.
  for (t_Sommet* r : e.racines)
    if (t_CodeErreur c = Reorganise(r, Num)) return c;
  t_CodeErreur r;
  *Num = e.NumNoeudNet;
  // Classes, domains and variables carry no number of their own, so an error in these three loops
  // is reported with NumNoeudNet.
  for (t_Classe_decodage& c : e.classes)
    if ((r = CreerClasse(c.Nom.c_str(), c.TypeClasse, c.Liste)) != 0) return -90 - r;
  for (t_Domaine_decodage& d : e.domaines)
    if ((r = CreerDomaine(d.Nom.c_str(), d.Liste)) != 0) return -100 - r;
  for (t_Variable& v : e.variables)
    if ((r = CreerVariable(v.Nom.c_str(), v.Classe.c_str())) != 0) return -110 - r;
  for (t_Place_decodage& p : e.places) {
    *Num = p.Numero;
    const char* dom = p.Dom_ou_Cl_Associe ? p.Dom_ou_Cl_Associe->c_str() : nullptr;
    if ((r = CreerPlace(p.Nom.c_str(), p.Numero, dom)) != 0) return -120 - r;
  }
  for (t_Marquage& m : e.marquages) {
    *Num = m.Numero;
    // Code 4 from the store has its own value, -1310, instead of the -134 the usual sum would
    // give.
    if ((r = CreerMarquage(m.Numero, m.Contenu)) != 0) return r == 4 ? -1310 : -130 - r;
  }
  for (t_Transition_decodage& t : e.transitions) {
    *Num = t.Numero;
    if ((r = CreerTransition(t.Nom.c_str(), t.Numero, t.Priorite, t.Delay_weight, nullptr, 1)) != 0)
      return -140 - r;
  }
  for (t_Arc& a : e.arcs) {
    *Num = a.Numero;
    if ((r = CreerArc(a.Numero, a.Origine, a.Destination, a.Valuation, a.TypeArc)) != 0) return -150 - r;
  }
  // Guards are set in a second pass, once every transition and arc exists; the first pass created
  // the transitions with a null guard.
  for (t_Transition_decodage& t : e.transitions) {
    *Num = t.Numero;
    if ((r = ModifierPredicatTransition(t.Numero, t.Predicat)) != 0) return -140 - r;
  }
  // Success is also non-zero: that is what ends the reading loop of InitialiseRdT, which turns -44
  // into 0.
  return -44;
}

}  // namespace

// Raz comes first and also frees what a failed run left pending, so a new model never mixes with
// the remains of another.
t_CodeErreur Decodage_Init() {
  Raz();
  etat().ModeCreation = false;
  etat().NumNoeudNet = 0;
  return 0;
}

namespace {

// The numbers a command carries (objects, vertices, kinds, a priority or a
// delay) must fit an int: one that does not would name another object.
bool nombres_tiennent(int index, int paramc, char** p) {
  auto tient = [&](int i) {
    int32_t v = 0;
    // A parameter beyond the count passes: only numbers actually present are checked here.
    return i > paramc || VtReadInt32(p[i], &v);
  };
  switch (index) {
    case 2: return tient(2);
    case 3: {
      const std::string nom = texte(p, 1);
      // The value is tested only for attributes read as numbers; a name or a domain is free text
      // and must not be refused here.
      return tient(2) && ((nom != "priority" && nom != "delay") || tient(3));
    }
    case 5: return tient(2) && tient(3) && tient(4);
    case 7: return tient(1) && tient(2) && tient(3);
    case 8: return tient(2) && tient(3);
    case 24: return tient(1);
    case 37: return tient(2);
    default: return true;
  }
}

}  // namespace

// Splits the line into a command index and its parameters, p[1] being the first, then calls the
// matching function. An index without a case, an unreadable line or a number that does not fit
// gives -40, and in all three cases nothing has been changed.
t_CodeErreur Decode_Une_Commande(const char* Commande, t_NumObjet* Num) {
  *Num = 0;
  int paramc = 0;
  char** p = nullptr;
  int index = VtClDecodeVexa(Commande, &paramc, &p);
  if (index < 0 || index > 37 || p == nullptr) return -40;
  if (!nombres_tiennent(index, paramc, p)) return -40;
  switch (index) {
    case 1:
      etat().ModeCreation = true;
      return 0;
    case 2:
      return noeud(p, Num);
    case 3:
      return attribut(p, Num);
    case 4:
      return 0;
    case 5:
      return arc_cmd(p, Num);
    case 6: {
      t_CodeErreur r = fin_de_modele(Num);
      // Runs whatever fin_de_modele returned, so after "FB" the pending lists are empty and direct
      // mode is back, even on failure. r is saved beforehand because it is the answer to the
      // caller.
      Raz();
      etat().ModeCreation = false;
      return r;
    }
    case 7:
      return sommet(paramc, p);
    case 8:
      return associer(p, Num);
    case 24:
      return suppression(p, Num);
    case 37:
      return remise(p, Num);
    default:
      return -40;
  }
}

// The file is opened before Decodage_Init, so a null name or a file that cannot be opened returns
// -61 and leaves the pending state as it was.
t_CodeErreur InitialiseRdT(const char* NomFichier, t_NumObjet* Num) {
  *Num = 0;
  if (NomFichier == nullptr) return -61;
  std::ifstream f(NomFichier);
  if (!f) return -61;
  Decodage_Init();
  t_CodeErreur r = 0;
  std::string ligne;
  // Any non-zero code ends the loop, the -44 of a finished model included, so lines after a
  // successful "FB" are not read.
  while (r == 0) {
    // Whole lines; the end of the file reads as the empty text.
    if (!std::getline(f, ligne)) ligne.clear();
    r = Decode_Une_Commande(ligne.c_str(), Num);
  }
  return r == -44 ? 0 : r;
}
