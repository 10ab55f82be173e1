// The decoder's handlers: node, attribute and arc creations fill the object
// lists, syntax-tree nodes and links fill the declaration records and the
// expression trees, and every node is checked on the way. Also the
// end-of-declarations pass and the result sets of the checks.

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

namespace {

// Reader state (reset only where the handlers say).
int64_t numObjetAssocie = 0;
// The object of the node before the current one. A token is closed only when the next root
// arrives, and by then numObjetAssocie already names the new object.
int64_t numObjetAssociePRED = 0;
// Number of the node last read by InterfaceTraiterCS. InterfaceTraiterAS attaches this node, so
// its call has to come before the next node is read.
int64_t numSommet = 0;
int64_t typeSommet = 0;
int64_t typeSommetPred = 0;
std::string informations;
bool aInformations = false;
int64_t typeArbre = 0;
CListe hArbre = nullptr;
int triEffectue = 0;
int64_t numClasse = 0;
int64_t numDomaine = 0;
int64_t numVariable = 0;
// Nonzero when the current place is ordinary and takes plain integers, 0 when it is coloured; it
// decides which family of node checks runs.
int typePlace = 0;
std::string domainePlace;
// Classes of the token read so far, in the layout of domainePlace: a leading blank, then each name
// followed by a blank, as in " C D ". The checks compare lengths and offsets, so both strings must
// keep this layout.
std::string domaineJeton;
// 1 while the token holds a component that still has to be checked; a reported mismatch puts it
// back to 0.
int cherchejeton = 0;
int64_t mOrdinaire = 0;
int64_t vOrdinaire = 0;
int erreurMarquageOrdinaire = 0;
int erreurValuationOrdinaire = 0;
int valInhibiteur = 0;
int16_t sensArc = 0;
int valuationColoree = 0;
int exprOperation = 0;
int baseSuccesseurMarquage = 0;  // the next data node of a marking is the base of "++"/"--"
std::string classeElementGarde;  // the class name of an element "C.a" in a guard
int garde = 0;
int operateur = 0;
bool appartenance = false;  // the guard's last operator is a membership "IN"
std::string domaineVariableGarde;   // empty: none
std::string domaineVariableGarde2;
std::string nomConstanteGarde;      // empty: none
bool aConstanteGarde = false;

const char* const kJetonArc =
    "Domain of token associated with the arc is not the domain of the place.\n";
const char* const kJetonMarquage =
    "Domain of token of the initial marking is not in the domain of the place.\n";
const char* const kJetonMarquage2 =
    "Domain of token of the initial marking is not in  the domain of the place.\n";

// The pointer leads into informations and is good only until the next node is read.
const char* info() { return aInformations ? informations.c_str() : nullptr; }

// A number of a model command (an object, a tree node, a node kind). The
// checker writes them within an int; one past it would stand for another
// object once cut: it is refused (the net is not written) and read as 0.
int64_t entier(const char* t) {
  long long v = 0;
  if (VtReadDecimal(t, INT32_MIN, INT32_MAX, &v) == VtNumber::kOutOfRange) {
    Erreur((std::string("Number out of range in the model: ") + t + "\n").c_str(), 1, nullptr);
    return 0;
  }
  return v;
}

std::string texte(const char* modele, const std::string& a) {
  std::string s = modele;
  std::size_t p = s.find("%s");
  if (p != std::string::npos) s.replace(p, 2, a);
  return s;
}

// The first call consumes the first %s, so the search here finds the second one. This holds as
// long as a contains no %s itself.
std::string texte(const char* modele, const std::string& a, const std::string& b) {
  std::string s = texte(modele, a);
  std::size_t p = s.find("%s");
  if (p != std::string::npos) s.replace(p, 2, b);
  return s;
}

// Called whenever a new operator opens in a guard, so that in "x = a and y = b" the class of x is
// not held against y or b.
void oublierComparaison() {
  domaineVariableGarde.clear();
  domaineVariableGarde2.clear();
  nomConstanteGarde.clear();
  aConstanteGarde = false;
}

// The end-of-tuple check of a valuation or marking; marquage2: the two-blank
// form of the marking message.
void finDeJeton(int64_t objet, bool marquage2) {
  // Only trees of kind 3 (valuation) and 14 (marking) carry tokens. Any difference counts here, so
  // a token that stayed too short, " C " for the domain " C D ", is caught at this point and not
  // while it grows.
  if ((typeArbre == 3 || typeArbre == 14) && cherchejeton == 1 && domaineJeton != domainePlace) {
    if (typeArbre == 3) Erreur(kJetonArc, objet, "valuation");
    else Erreur(marquage2 ? kJetonMarquage2 : kJetonMarquage, objet, "marking");
  }
  cherchejeton = 0;
}

// Appends a component to the token string, then checks its length.
void ajouterJeton(const std::string& composant) {
  // With the domain " C D ", the token " C " is shorter and passes for now, while " C E " has the
  // full length but differs and is reported at once. A token that grows past the domain is
  // reported here for valuations; for markings finDeJeton finds it.
  domaineJeton += composant;
  cherchejeton = 1;
  const bool egal = domaineJeton == domainePlace;
  if (typeArbre == 3) {
    if (domaineJeton.size() > domainePlace.size() ||
        (domaineJeton.size() == domainePlace.size() && !egal)) {
      Erreur(kJetonArc, numObjetAssocie, "valuation");
      cherchejeton = 0;
    }
  } else if (domaineJeton.size() == domainePlace.size() && !egal) {
    Erreur(kJetonMarquage2, numObjetAssocie, "marking");
    cherchejeton = 0;
  }
}

// The class standing at the token's current position in the place's
// domain; empty when the token already has every component.
std::string classeCourante() {
  // The token's length serves as an offset into the domain. For " C D ", the token " " (length 1)
  // leaves "C D " and gives C, and " C " (length 3) leaves "D " and gives D.
  if (domaineJeton.size() >= domainePlace.size()) return "";
  char* c = ChaineComposant(domainePlace.c_str() + domaineJeton.size());
  std::string r = c != nullptr ? c : "";
  std::free(c);
  return r;
}

bool jetonComplet() { return domaineJeton.size() >= domainePlace.size(); }

// valInhibiteur was set by ouvrirValuation for the current tree, so the object is looked up in the
// list it was found in.
int classeDeLArc(const char* nom) {
  return valInhibiteur ? ListeInhibiteursClassePlace(numObjetAssocie, nom)
                       : ListeArcsClassePlace(numObjetAssocie, nom);
}

void valuationOrdinaire() {
  const int64_t v = vOrdinaire;
  // The root sets the counter to 1, so the nodes below it must be of kinds 13, 4 and 5 in that
  // order, the chain ArbreInformation walks later. Anything else, a fourth node included, is
  // refused.
  const bool accepte = (typeSommet == 13 && v == 1) || (typeSommet == 4 && v == 2) ||
                       (typeSommet == 5 && v == 3);
  if (!accepte && !erreurValuationOrdinaire) {
    Erreur("Valuation of an arc linked with an ordinary place must be an integer (without < >).\n",
           numObjetAssocie, "valuation");
    erreurValuationOrdinaire = 1;
  }
  // Advances after a refused node too, so the counter stays the position in the tree; the error
  // flag limits the message to one per valuation.
  ++vOrdinaire;
}

void marquageOrdinaire() {
  const int64_t m = mOrdinaire;
  // Same scheme as for valuations, but a second node of kind 5 is accepted in fourth position when
  // it directly follows the first.
  const bool accepte = (typeSommet == 13 && m == 1) || (typeSommet == 4 && m == 2) ||
                       (typeSommet == 5 && typeSommetPred == 4 && m == 3) ||
                       (typeSommet == 5 && typeSommetPred == 5 && m == 4);
  if (!accepte && !erreurMarquageOrdinaire) {
    Erreur("Marking associated with an ordinary place must be an integer (without < >).\n",
           numObjetAssocie, "marking");
    erreurMarquageOrdinaire = 1;
  }
  ++mOrdinaire;
}

void valuationColoreeNoeud() {
  const char* t = info();
  const std::string s = t != nullptr ? t : "";
  if (typeSommet == 15) {
    if (!classeDeLArc(s.c_str())) {
      Erreur(texte("Class %s is not in the domain of the place assocciated with the arc.\n", s)
                 .c_str(),
             numObjetAssocie, "valuation");
      return;
    }
    ajouterJeton(s + " ");
    return;
  }
  if (typeSommet != 5) return;
  // InterfaceTraiterCS sets valuationColoree at the first operator node of the tree; a data node
  // met before one means a bare integer on a coloured place.
  if (valuationColoree == 0) {
    Erreur("The place is a colored one, the valuation is an ordinary one.\n", numObjetAssocie,
           "valuation");
    return;
  }
  // -1 means no variable has this name: it is then a multiplier, a step or a constant.
  if (ListeVariablesClasseNomVar(s.c_str()) == -1) {
    // After "*", "++" or "--" the next data node that is not a variable is a number and no colour.
    // In "x++1", x goes through the variable path below and leaves the flag up, then 1 is skipped
    // and lowers it.
    if (!exprOperation) {
      if (jetonComplet()) {
        Erreur(kJetonArc, numObjetAssocie, "valuation");
        cherchejeton = 0;
      } else {
        const std::string classe = classeCourante();
        // A constant is looked up in the class expected at this position. What joins the token is
        // the class name, since the token is compared with a list of classes.
        if (!ListeClassesChercheElement(classe.c_str(), s.c_str())) {
          Erreur(texte("Variable or constant %s is\n  not compatible with the domain of the "
                       "place\nor\n  not declared.\n",
                       s)
                     .c_str(),
                 numObjetAssocie, "valuation");
          cherchejeton = 0;
        } else {
          ajouterJeton(classe + " ");
        }
      }
    }
    exprOperation = 0;
    return;
  }
  // The transition keeps the variables of its input arcs (sensArc 0) and output arcs apart. Those
  // of an inhibitor arc are checked below but not recorded.
  if (!valInhibiteur) {
    const int64_t transition = ListeArcsNumTransition(numObjetAssocie);
    if (sensArc == 0) ListeTransitionsAjoutVarArcPre(transition, s.c_str(), numObjetAssocie);
    else ListeTransitionsAjoutVarArcPost(transition, s.c_str(), numObjetAssocie);
  }
  char* type = nullptr;
  ListeVariablesNomClasse(s.c_str(), &type);
  const std::string nomType = type != nullptr ? type : "";
  std::free(type);
  // Tells only whether the class occurs somewhere in the domain; its position is checked by
  // ajouterJeton through the string comparison.
  if (!classeDeLArc(nomType.c_str())) {
    Erreur(texte("Domain of token associated with the arc is not the domain of the place.\n "
                 "Variable %s belongs to class %s that is not in the domain of the place.\n",
                 s, nomType)
               .c_str(),
           numObjetAssocie, "valuation");
    cherchejeton = 0;
    return;
  }
  char* chaine = nullptr;
  // This text is appended as it comes, with no blank added, so it has to bring its own closing
  // blank for the offsets to stay right.
  ListeDomainesNomPlace(&chaine, nomType.c_str());
  ajouterJeton(chaine != nullptr ? chaine : "");
  std::free(chaine);
}

void marquageColoreNoeud() {
  const char* t = info();
  const std::string s = t != nullptr ? t : "";
  if (typeSommet == 15) {
    if (!ListePlacesClassePlace(numObjetAssocie, s.c_str())) {
      Erreur(texte("Class %s is not in the domain of the place.\n", s).c_str(), numObjetAssocie,
             "marking");
      return;
    }
    ajouterJeton(s + " ");
    return;
  }
  if (typeSommet != 5) return;
  // In a successor or predecessor term, the data node right under "++" or
  // "--" is the colour moved and the one under its constant is the step.
  const bool base = baseSuccesseurMarquage;
  // Lowered by the first data node after the sign, so in "c++1" c is checked as a colour and the
  // step 1 cannot be taken for a second base.
  baseSuccesseurMarquage = 0;
  // The number under a constant after "*", "++" or "--" is a multiplier or a step; it adds no
  // component to the token.
  if (typeSommetPred == 4 && exprOperation) {
    exprOperation = 0;
    return;
  }
  // Other data nodes, such as a second one directly after a first, add no component.
  if (typeSommetPred != 4 && !base) return;
  if (jetonComplet()) {
    Erreur(kJetonMarquage2, numObjetAssocie, "marking");
    cherchejeton = 0;
    return;
  }
  const std::string classe = classeCourante();
  if (!ListeClassesChercheElement(classe.c_str(), s.c_str())) {
    // The leading digit only selects the wording of the message; the test itself is the same for
    // values and names.
    const bool chiffre = !s.empty() && std::isdigit(static_cast<unsigned char>(s[0]));
    Erreur(texte(chiffre ? "Value %s is not in an interval associated with the place.\n"
                         : "Variable or constant %s is not in the domain of the place.\n",
                 s)
               .c_str(),
           numObjetAssocie, "marking");
    cherchejeton = 0;
    return;
  }
  ajouterJeton(classe + " ");
}

void gardeNoeud() {
  const char* t = info();
  const std::string s = t != nullptr ? t : "";
  // The step of a successor or predecessor ("x++1") is no colour.
  if (typeSommetPred == 4 && exprOperation) {
    exprOperation = 0;
    return;
  }
  // An element named with its class ("C.a") is a constant of that class.
  const bool qualifiee = typeSommetPred == 15 && !classeElementGarde.empty();
  if (typeSommetPred == 4 || qualifiee) {
    const bool declaree = qualifiee
                              ? ListeClassesChercheElement(classeElementGarde.c_str(), s.c_str()) != 0
                              : ListeClassesRechercheToutes(s.c_str()) != nullptr;
    // The class qualifies one constant only; left in place, it could be applied to a later one.
    classeElementGarde.clear();
    if (!declaree) {
      Erreur(texte("Constant %s is not declared.\n", s).c_str(), numObjetAssocie, "guard");
    } else if (!domaineVariableGarde.empty() &&
               !ListeClassesChercheElement(domaineVariableGarde.c_str(), s.c_str())) {
      Erreur(texte("Constant %s is compared with a variable of another domain.\n", s).c_str(),
             numObjetAssocie, "guard");
    } else if (!aConstanteGarde) {
      // No variable has been seen yet, as in "a = x": the constant is kept until x gives the class
      // to check it against.
      nomConstanteGarde = s;
      aConstanteGarde = true;
    } else {
      // A second constant before any mismatch means both sides are fixed. This is a warning and
      // not an error, and the pair is then forgotten.
      Avertissement(texte("Constant %s is compared with the constant %s, evaluation gives always "
                          "the same value.\n",
                          s, nomConstanteGarde)
                        .c_str(),
                    numObjetAssocie, "guard");
      nomConstanteGarde.clear();
      aConstanteGarde = false;
    }
    return;
  }
  // The right side of a membership x IN E, under its link, names a class.
  if (appartenance && typeSommetPred == 13) {
    if (ListeClassesTrouverNom(s.c_str()) == nullptr)
      Erreur(texte("Class %s is not declared.\n", s).c_str(), numObjetAssocie, "guard");
    return;
  }
  if (ListeVariablesClasseNomVar(s.c_str()) == -1) {
    Erreur(texte("Variable %s is not declared.\n", s).c_str(), numObjetAssocie, "guard");
    return;
  }
  // Recorded before the class comparison, so the transition knows the variable even when the
  // comparison below reports an error.
  ListeTransitionsAjoutVarGarde(numObjetAssocie, s.c_str());
  char* type = nullptr;
  ListeVariablesNomClasse(s.c_str(), &type);
  const std::string classe = type != nullptr ? type : "";
  std::free(type);
  // The first variable of a comparison sets the reference class, and a constant read before it is
  // checked now. A later variable is compared with that reference.
  if (domaineVariableGarde.empty()) {
    domaineVariableGarde = classe;
    if (aConstanteGarde && !ListeClassesChercheElement(classe.c_str(), nomConstanteGarde.c_str())) {
      Erreur(texte("Constant %s is compared with a variable of another domain.\n",
                   nomConstanteGarde)
                 .c_str(),
             numObjetAssocie, "guard");
      nomConstanteGarde.clear();
      aConstanteGarde = false;
    }
  } else {
    domaineVariableGarde2 = classe;
    if (classe != domaineVariableGarde)
      Erreur(texte("variable %s is compared with a variable of another domain.\n", s).c_str(),
             numObjetAssocie, "guard");
  }
}

void declarationNoeud() {
  const char* t = info();
  // Tested before the dispatch on the tree, so it applies in all three declaration trees, but only
  // when PROD output is asked for. It withdraws that output and the reading goes on.
  if (typeSommet == 11 && g_GenerationProd) {
    Avertissement("There is an INTEGER class\nif you really need an INTEGER class,\nthe "
                  "reachability graph may be infinite and\n it will not be possible to unfold "
                  "the net.\n",
                  1, "declaration");
    VariableOn("INTEGER_CLASS");
    g_ProdAutorise = 0;
  }
  if (typeArbre == 2) {
    switch (typeSommet) {
      case 1: ListeClassesType(numClasse, 2); break;
      case 5: ListeClassesElement(numClasse, t); break;
      case 8: ListeClassesType(numClasse, 5); break;
      case 11: ListeClassesType(numClasse, 1); break;
      case 12: ListeClassesType(numClasse, 4); break;
      case 15:
        // The number is taken back from the call because the elements that follow in this tree are
        // filed under whatever numClasse then holds; the domain branch does the same.
        if (t != nullptr) numClasse = ListeClassesInitialiserNom(numClasse, t);
        break;
      default: break;
    }
  } else if (typeArbre == 6) {
    if (typeSommet == 5) ListeDomainesClasse(numDomaine, t);
    else if (typeSommet == 15 && t != nullptr) numDomaine = ListeDomainesInitNom(numDomaine, t);
  } else if (typeArbre == 20) {
    if (typeSommet == 5) {
      ListeVariablesDomaine(numVariable, t);
    } else if (typeSommet == 15 && t != nullptr) {
      ListeVariablesInitialiserNom(numVariable, t);
      // The lookup is made as soon as the variable is named, so it sees the classes as they are
      // filled at that moment.
      const char* classe = ListeClassesRechercheToutes(t);
      if (classe != nullptr)
        Erreur(texte("%s is the name of a variable and of an element of class %s.\n", t, classe)
                   .c_str(),
               1, "declaration");
    }
  }
}

// Whole-text match: "<=" is a comparison, "IN", "++" and null are not. A membership is therefore
// tested apart by the caller.
bool comparaison(const char* t) {
  static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
  if (t == nullptr) return false;
  for (const char* o : ops)
    if (std::strcmp(o, t) == 0) return true;
  return false;
}

// Opens the valuation tree of an arc or inhibitor arc; false when the object
// is neither.
bool ouvrirValuation() {
  valInhibiteur = 0;
  hArbre = ListeArcsFonction(numObjetAssocie, &sensArc);
  int64_t place = ListeArcsNumPlace(numObjetAssocie);
  // The object is no ordinary arc, so the inhibitor list is tried and the place read above is
  // replaced. sensArc is forced to 0, since the arc lookup gave no direction for it.
  if (hArbre == nullptr) {
    hArbre = ListeInhibiteursFonction(numObjetAssocie);
    sensArc = 0;
    valInhibiteur = 1;
    place = ListeInhibiteursNumPlace(numObjetAssocie);
  }
  if (hArbre == nullptr) return false;
  typePlace = ListePlacesOrdinaire(place);
  if (!typePlace) {
    char* d = nullptr;
    ListeDomainesPlace(&d, place);
    domainePlace = d;
    std::free(d);
    // The token starts with the same leading blank as the domain text, which puts the first
    // component at offset 1 in both.
    domaineJeton = " ";
  }
  return true;
}

// The guard tree of the current object when it is a transition (its
// predicate record, the guard's state reset); false for any other object.
bool ouvrirGarde() {
  // 0 means the object is not in the transition list; the guard state is then left as racine reset
  // it.
  if (ListeTransitionsNumeroInterne(numObjetAssocie) == 0) return false;
  hArbre = ListeTransitionsPredicat(numObjetAssocie);
  garde = 1;
  exprOperation = 0;
  classeElementGarde.clear();
  return true;
}

void racine() {
  cherchejeton = garde = operateur = 0;
  appartenance = false;
  typeArbre = typeSommet;
  // Valuations, markings and guards are checked against classes and domains, so the first root
  // that is no class (2), domain (6) or variable (20) declaration closes the declarations.
  if (typeSommet != 2 && typeSommet != 6 && typeSommet != 20 && !triEffectue)
    InterfaceFinDeclarations();
  // A root arrives with a negative number; its children name their parent by the positive one,
  // which is what the tree must store.
  numSommet = -numSommet;
  // Stays null for the declaration trees, which makes InterfaceTraiterAS pass over their links:
  // their content goes to records, not to an expression tree.
  hArbre = nullptr;
  switch (typeSommet) {
    case 2: numClasse = ListeClassesInitialiserClasse(); break;
    case 6: numDomaine = ListeDomainesInitialiserDomaine(); break;
    case 20: numVariable = ListeVarInitialiserVariable(); break;
    case 3:
      valuationColoree = 0;
      if (!ouvrirValuation()) break;
      // The root must be in the list before any link is handled, because ArbreAjouterSommet drops
      // a node whose parent it cannot find.
      ArbreAjouterPremier(hArbre, numSommet, typeSommet, info());
      vOrdinaire = 1;
      erreurValuationOrdinaire = 0;
      break;
    case 14: {
      hArbre = ListePlacesMarquage(numObjetAssocie);
      if (hArbre == nullptr) break;
      ArbreAjouterPremier(hArbre, numSommet, typeSommet, info());
      mOrdinaire = 1;
      exprOperation = baseSuccesseurMarquage = 0;
      typePlace = ListePlacesOrdinaire(numObjetAssocie);
      if (!typePlace) {
        char* d = nullptr;
        ListeDomainesPlace(&d, numObjetAssocie);
        domainePlace = d;
        std::free(d);
        domaineJeton = " ";
      }
      erreurMarquageOrdinaire = 0;
      break;
    }
    case 4:
      // a guard that is a constant (TRUE, FALSE)
      if (ouvrirGarde()) ArbreAjouterPremier(hArbre, numSommet, typeSommet, info());
      break;
    case 9:
      if (ouvrirGarde()) {
        // a membership at the root is checked as one inside the guard is
        const bool membre = info() != nullptr && std::strcmp(info(), "IN") == 0;
        // InterfaceTraiterCS returns right after a root, so the operator state it sets for inner
        // nodes has to be set here. A root such as a logical connective leaves operateur at 0
        // until a comparison below it is read.
        if (comparaison(info()) || membre) {
          operateur = 1;
          oublierComparaison();
          appartenance = membre;
        }
      } else {
        // An operator root on an arc is stored as a tree, but typeArbre stays 9, so the valuation
        // checks do not run on it.
        int16_t sens = 0;
        hArbre = ListeArcsFonction(numObjetAssocie, &sens);
        if (hArbre == nullptr) hArbre = ListeInhibiteursFonction(numObjetAssocie);
      }
      if (hArbre != nullptr) ArbreAjouterPremier(hArbre, numSommet, typeSommet, info());
      break;
    default: break;
  }
  // a tree on an object that is not of its kind is ignored
  if (hArbre == nullptr && typeSommet != 2 && typeSommet != 6 && typeSommet != 20) typeArbre = 0;
}

}  // namespace

void InterfaceTraiterCN(int count, char** params) {
  // count leaves out params[0], so params[count] is the last argument; the other handlers index in
  // the same way.
  if (count < 2 || params[1] == nullptr || params[2] == nullptr) return;
  const int64_t noeud = entier(params[2]);
  if (std::strcmp(params[1], "transition") == 0) ListeTransitionsInitialiserTrans(noeud);
  else if (std::strcmp(params[1], "place") == 0) ListePlacesInitialiserPlace(noeud);
}

void InterfaceTraiterCT(int count, char** params) {
  if (count < 3 || params[1] == nullptr || params[2] == nullptr || params[3] == nullptr) return;
  const int64_t objet = entier(params[2]);
  // The place list is asked first and any other object is taken for a transition, so the object
  // must have been created before its attributes come. A domain on a non-place is ignored.
  const bool place = ListePlacesNum(objet) != 0;
  if (std::strcmp(params[1], "name") == 0) {
    if (place) ListePlacesInitialiserNom(objet, params[3]);
    else ListeTransitionsInitialiserNom(objet, params[3]);
  } else if (std::strcmp(params[1], "domain") == 0 && place) {
    ListePlacesInitialiserDomaine(objet, params[3]);
  }
}

void InterfaceTraiterCA(int count, char** params) {
  if (count < 4 || params[1] == nullptr || params[2] == nullptr || params[3] == nullptr ||
      params[4] == nullptr)
    return;
  const int64_t arc = entier(params[2]);
  const int64_t de = entier(params[3]);
  const int64_t vers = entier(params[4]);
  if (std::strcmp(params[1], "arc") == 0) {
    ListeArcsInitialiserArcs(arc, de, vers);
    return;
  }
  // Every kind other than "arc" is handled as an inhibitor arc. PROD output is withdrawn, yet the
  // arc is still recorded.
  Avertissement("The Petri net holds inhibitor arcs. Some tools do not support it.\n", arc,
                nullptr);
  if (g_GenerationProd) g_ProdAutorise = 0;
  ListeInhibiteursInitialiserArcs(arc, de, vers);
}

void InterfaceTraiterCS(int count, char** params) {
  if (count < 3 || params[1] == nullptr || params[2] == nullptr || params[3] == nullptr) return;
  // Saved before being overwritten: several checks depend on the kind of the node read just
  // before, for instance a data node right after a constant (4) or a class name (15).
  typeSommetPred = typeSommet;
  numObjetAssociePRED = numObjetAssocie;
  numObjetAssocie = entier(params[1]);
  numSommet = entier(params[2]);
  typeSommet = entier(params[3]);
  const bool estRacine = numSommet < 0;
  if (estRacine) {
    // Has to run before typeArbre is cleared, since the check needs the kind of the tree being
    // left, and with the previous object, which owns the token.
    finDeJeton(numObjetAssociePRED, false);
    typeArbre = 0;
    typePlace = 0;
    mOrdinaire = vOrdinaire = 0;
  }
  // Empty text counts as absent, so info() gives null for it and never "".
  aInformations = count >= 4 && params[4] != nullptr && params[4][0] != '\0';
  informations = aInformations ? params[4] : "";
  if (estRacine) {
    racine();
    return;
  }
  if (typeSommet == 9) {
    if (typeArbre == 3) valuationColoree = 1;
    const char* t = info();
    const bool pas = t != nullptr && (std::strcmp(t, "++") == 0 || std::strcmp(t, "--") == 0);
    if (pas || (t != nullptr && std::strcmp(t, "*") == 0)) exprOperation = 1;
    if (typeArbre == 14 && pas) baseSuccesseurMarquage = 1;
    // "++" and "--" stay inside their comparison
    if (garde == 1 && !pas) {
      // From here on data nodes of the guard are checked. A guard that is a mere constant such as
      // TRUE never gets here, and its text is not looked up as a variable.
      operateur = 1;
      oublierComparaison();
      appartenance = t != nullptr && std::strcmp(t, "IN") == 0;
    }
  }
  if (garde == 1 && typeSommet == 15) classeElementGarde = info() != nullptr ? info() : "";
  // At most one of these four runs for a node, as tree kind and place kind exclude each other.
  if (typeArbre == 14 && typePlace == 1) marquageOrdinaire();
  if (typeArbre == 3 && typePlace == 1) valuationOrdinaire();
  if (typeArbre == 3 && typePlace == 0) valuationColoreeNoeud();
  if (typeArbre == 14 && typePlace == 0) marquageColoreNoeud();
  if (garde == 1 && operateur == 1 && typeSommet == 5) gardeNoeud();
  if (typeArbre == 2 || typeArbre == 6 || typeArbre == 20) declarationNoeud();
}

void InterfaceTraiterAS(int count, char** params) {
  if (count < 3 || params[1] == nullptr || params[3] == nullptr) return;
  const int64_t objet = entier(params[1]);
  // hArbre is null in declaration trees, in ignored trees and after the closing call. Object 1,
  // under which declaration messages are reported, never gets a tree node.
  if (hArbre == nullptr || objet == 1) return;
  // Only "G" makes the node a first child; any other or missing side appends it to the list that
  // holds its parent.
  const int gauche = count >= 4 && params[4] != nullptr && std::strcmp(params[4], "G") == 0;
  ArbreAjouterSommet(hArbre, entier(params[3]), numSommet, typeSommet, gauche, info());
  // Each PRODUCT begins a new tuple, so the one before is checked and the token starts again from
  // a single blank. At the first PRODUCT of a tree cherchejeton is still 0 and the check does
  // nothing.
  if (typeSommet == 9 && (typeArbre == 3 || typeArbre == 14) && info() != nullptr &&
      std::strcmp(info(), "PRODUCT") == 0) {
    finDeJeton(numObjetAssocie, true);
    domaineJeton = " ";
  }
}

void InterfaceTraiterFB(int, char**) {
  // The last tree has no following root to close its token, so it is closed here, before typeArbre
  // is cleared.
  finDeJeton(numObjetAssociePRED, true);
  typeArbre = 0;
  hArbre = nullptr;
}

int InterfaceTriEffectue() { return triEffectue; }

void InterfaceInitialiser() {
  numObjetAssocie = numObjetAssociePRED = numSommet = typeSommet = typeSommetPred = 0;
  informations.clear();
  aInformations = false;
  typeArbre = 0;
  hArbre = nullptr;
  triEffectue = 0;
  numClasse = numDomaine = numVariable = 0;
  typePlace = 0;
  domainePlace.clear();
  domaineJeton.clear();
  cherchejeton = 0;
  mOrdinaire = vOrdinaire = 0;
  erreurMarquageOrdinaire = erreurValuationOrdinaire = 0;
  valInhibiteur = 0;
  sensArc = 0;
  valuationColoree = exprOperation = baseSuccesseurMarquage = 0;
  classeElementGarde.clear();
  garde = operateur = 0;
  appartenance = false;
  oublierComparaison();
  // Also drops the node index, which would otherwise still refer to lists of the net read before.
  ArbresInitialiser();
}

void InterfaceFinDeclarations() {
  // Repeated calls do nothing until InterfaceInitialiser lowers the flag, so the lists are
  // resolved and sorted once per net.
  if (triEffectue) return;
  ListeDomainesListeClasses();
  ListePlacesListeDomaines();
  ListeVariablesDomaines();
  ListeArcsResoudre();
  ListeInhibiteursResoudre();
  ListeArcsListeDomaines();
  ListeInhibiteursListeDomaines();
  ListeVariablesTrier();
  ListePlacesTrier();
  ListeTransitionsTrier();
  ListeClassesTrier();
  ListeClassesVerifierTailles();
  if (g_GenerationProd) {
    Parcours(g_hTeteListeClasses, [&](void* d) -> void* {
      auto* c = static_cast<TypeClasse*>(d);
      // A null result makes Parcours go on to the next class, so every interval class concerned
      // gets its own warning.
      if (!ListeClassesBornesPrefixees(c)) return nullptr;
      std::string t = std::string("WARNING: interval class ") + (c->nom ? c->nom : "") +
                      " has prefixed bounds.";
      VtTrace(t.c_str());
      VtTrace("PROD does not support it.");
      g_ProdAutorise = 0;
      return nullptr;
    });
  }
  triEffectue = 1;
}
