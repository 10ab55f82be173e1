// The lurano peer session (requests over two named pipes) and the debug
// model written with "-b".

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

namespace {

// Serves the requests of a peer and writes the debug output. AttenteRequettes registers the
// handlers, then reads and decodes one message at a time; the handlers find objects by number,
// remove them or their texts, send trees back, and keep the list of attributes in error in step.
// The debug file is open from DebugOuvrir to DebugFermer, and trees passed to DebugArbre between
// the two are written to it. TraceAnalyseur separately rewrites the parser's trace, carrying its
// state from one call to the next in g_titre and two flags.
bool g_fin = false;
FILE* g_debug = nullptr;

const char* nom_type(TypeNoeud kind) {
  switch (kind) {
    case character: return "char";
    case classe: return "class";
    case classeStatic: return "static";
    case domain: return "domain";
    case fonction: return "fonction";
    case element: return "element";
    case intervalle: return "interval";
    case Vt_link: return "link";
    case split: return "split";
    case integer: return "integer";
    case data: return "data";
    case enumeration: return "enumeration";
    case name: return "name";
    case part: return "part";
    case product: return "product";
    case dunion: return "union";
    case constante: return "constant";
    case expr: return "expr";
    case param: return "param";
    case complex: return "complex";
    case marq_init: return "marquage";
    case var: return "var";
    default: return "";
  }
}

// Prefixes a text with its length in bytes: "class" becomes "5:class" and an empty text "0:".
std::string compte(const std::string& t) { return std::to_string(t.size()) + ":" + t; }

// Debug walk 1: the nodes under their own numbers; an absent child is a
// "null" node of a fresh number, linked at once. Pre-order (node, left,
// right), on an explicit stack: a list is a chain as long as it is.
void debug_noeuds(const noeud* root) {
  // A pending entry is a subtree, or the absent child of `parent`.
  struct Pending {
    const noeud* node;
    int32_t parent;
  };
  std::vector<Pending> pending{{root, 0}};
  while (!pending.empty()) {
    const Pending p = pending.back();
    pending.pop_back();
    if (p.node == nullptr) {
      int32_t null_node = NouveauNumero();
      std::fprintf(g_debug, "CN(4:null,%d)\n", null_node);
      std::fprintf(g_debug, "CA(7:liaison,%d,%d,%d)\n", NouveauNumero(), p.parent, null_node);
      continue;
    }
    const noeud* node = p.node;
    const int32_t n = node->numero;
    std::fprintf(g_debug, "CN(5:noeud,%d)\n", n);
    if (node->ident != nullptr)
      std::fprintf(g_debug, "CT(3:Nom,%d,%zu:%s)\n", n, std::strlen(node->ident), node->ident);
    std::fprintf(g_debug, "CT(4:Type,%d,%s)\n", n, compte(nom_type(node->type)).c_str());
    std::fprintf(g_debug, "CT(3:Ref,%d,%s)\n", n, compte(std::to_string(node->ref_count)).c_str());
    // The right child is pushed first so that the left one is popped first. Absent children are
    // pushed too, so a leaf yields two null nodes.
    pending.push_back({node->filsd, n});
    pending.push_back({node->filsg, n});
  }
}

// Debug walk 2: a link for every present child, left subtree first.
void debug_liens(const noeud* root) {
  std::vector<std::pair<const noeud*, const noeud*>> pending;  // (parent, child)
  // Pushes the right child before the left, so the left link and everything below it come out
  // first.
  auto children = [&](const noeud* node) {
    if (node->filsd != nullptr) pending.emplace_back(node, node->filsd);
    if (node->filsg != nullptr) pending.emplace_back(node, node->filsg);
  };
  // The root has no parent and so no link of its own; the walk starts from its children. For root
  // 1 with children 2 and 3, and 4 under 2, the links are 1-2, 2-4, 1-3.
  children(root);
  while (!pending.empty()) {
    const auto [parent, child] = pending.back();
    pending.pop_back();
    std::fprintf(g_debug, "CA(7:liaison,%d,%d,%d)\n", NouveauNumero(), parent->numero,
                 child->numero);
    children(child);
  }
}

void debug_objet(GenObjet* o) { DebugArbre(o->arbre); }

char* parametre(char** params, int i) { return params != nullptr ? params[i] : nullptr; }

// An object number; one that does not fit an int names no object (-1).
int32_t entier(const char* t) {
  int32_t v = 0;
  return VtReadInt32(t, &v) ? v : -1;
}

// Removes the arcs that start or end at the node, so none is left pointing to a removed place or
// transition.
void retirer_arcs_de(int32_t node) {
  for (void* d : ElementsListe(listeArcs)) {
    auto* c = static_cast<Arc_Object*>(d);
    if (c->depart == node || c->arrivee == node) {
      RetirerArc(static_cast<Arc_Object*>(Conserver(c)));
      // The arc's number is read after RetirerArc, so the arc must stay valid past its removal.
      UpdateObjetsErreur(c->numero, at_valuation, drop_objet);
    }
  }
}

// Takes the object number from params[1] and looks among places, then transitions, then arcs; a
// number found in none is ignored. The error entries go with the object, otherwise
// ValidationSemantique would still report it.
void SupprimerObjet(int, char** params) {
  int32_t n = entier(parametre(params, 1));
  if (Place_Object* p = TrouverPlace(n)) {
    RetirerPlace(static_cast<Place_Object*>(Conserver(p)));
    retirer_arcs_de(n);
    UpdateObjetsErreur(n, at_marking, drop_objet);
    UpdateObjetsErreur(n, at_domain, drop_objet);
  } else if (Transition_Object* t = TrouverTransition(n)) {
    RetirerTransition(static_cast<Transition_Object*>(Conserver(t)));
    retirer_arcs_de(n);
    UpdateObjetsErreur(n, at_guard, drop_objet);
  } else if (Arc_Object* c = TrouverArc(n)) {
    RetirerArc(static_cast<Arc_Object*>(Conserver(c)));
    UpdateObjetsErreur(n, at_valuation, drop_objet);
  }
}

// The texts are freed before the list is emptied, since the list holds the pointers to them. They
// must come from malloc; the emptied list stays in place for its object.
void vider(CListe lines) {
  for (void* d : ElementsListe(lines)) std::free(d);
  ViderListe(lines);
}

// Takes the attribute name from params[1] and the object number from params[2]. An unknown
// attribute name is a panic, while a known one that does not apply to the kind of object found is
// ignored.
void SupprimerTexte(int, char** params) {
  const char* attr_name = parametre(params, 1) != nullptr ? params[1] : "";
  WFPN_Attrib a = String2Attrib(attr_name);
  if (a == at_unknown) VelmoraPanic(9006, attr_name);
  int32_t n = entier(parametre(params, 2));
  if (Place_Object* p = TrouverPlace(n)) {
    switch (a) {
      case at_name: std::free(p->name); p->name = nullptr; break;
      case at_component: vider(p->component); break;
      case at_domain: vider(p->domain); break;
      case at_symbolic: vider(p->symbolic); break;
      // With its text gone, the marking can no longer be at fault, so its error entry is dropped;
      // guards and valuations are treated the same way.
      case at_marking: vider(p->marking); UpdateObjetsErreur(n, a, drop_objet); break;
      default: break;
    }
  } else if (Transition_Object* t = TrouverTransition(n)) {
    switch (a) {
      case at_name: std::free(t->name); t->name = nullptr; break;
      case at_component: vider(t->component); break;
      case at_priority: vider(t->priority); break;
      case at_delay: vider(t->delay); break;
      case at_weight: vider(t->weight); break;
      case at_guard: vider(t->guard); UpdateObjetsErreur(n, a, drop_objet); break;
      default: break;
    }
  } else if (Arc_Object* c = TrouverArc(n)) {
    if (a == at_valuation) {
      vider(c->value);
      UpdateObjetsErreur(n, a, drop_objet);
    }
  } else {
    // ErreurSemantique reports on the position set here, so this call has to come first.
    SetGrammar(n, a);
    ErreurSemantique(3, 1005, "PARVIS / LURANO struck again !!!");
  }
}

// Sends back the tree of a place's marking, a transition's guard or an arc's valuation. An unknown
// object gives error 1005; a known object with another attribute, or without a tree, gives 1007.
// Both return before DB(), so the peer never gets an empty model.
void GenererAttributObjet(int, char** params) {
  const char* attr_name = parametre(params, 1) != nullptr ? params[1] : "";
  WFPN_Attrib a = String2Attrib(attr_name);
  const char* num_text = parametre(params, 2) != nullptr ? params[2] : "";
  int32_t n = entier(num_text);
  noeud* tree = nullptr;
  bool known = true;
  if (Place_Object* p = TrouverPlace(n)) {
    if (a == at_marking) tree = p->arbre_marq;
  } else if (Transition_Object* t = TrouverTransition(n)) {
    if (a == at_guard) tree = t->arbre_guard;
  } else if (Arc_Object* c = TrouverArc(n)) {
    if (a == at_valuation) tree = c->arbre_value;
  } else {
    known = false;
  }
  if (!known) {
    SetGrammar(n, a);
    ErreurSemantique(3, 1005, num_text);
    return;
  }
  if (tree == nullptr) {
    SetGrammar(n, a);
    ErreurSemantique(3, 1007, attr_name);
    return;
  }
  SendMessage("DB()");
  // Parent 0 marks the root, which gets no link line. The lines go to the peer and not to a file
  // because AttenteRequettes has set kModeSession.
  GenerationNoeuds(n, tree, 0);
  SendMessage("FB()");
}

void ValidationSemantique(int, char**) {
  if (!ExisteAttrErreur()) SendMessage("Ok()");
  else ErreurValidation();
}

// Lets the peer mark an attribute as faulty, with the name in params[1] and the number in
// params[2]. A repeated mark adds nothing.
void AjouterErreur(int, char** params) {
  const char* attr_name = parametre(params, 1) != nullptr ? params[1] : "";
  UpdateObjetsErreur(entier(parametre(params, 2)), String2Attrib(attr_name), add_objet);
}

void FinSession(int, char**) { g_fin = true; }

}  // namespace

// Runs the session until request 28, the end request, or an empty message. The handlers must be
// registered before the first message is decoded.
void AttenteRequettes() {
  VtClChangerFonction(24, SupprimerObjet);
  VtClChangerFonction(25, GenererAttributObjet);
  VtClChangerFonction(27, ValidationSemantique);
  VtClChangerFonction(37, SupprimerTexte);
  VtClChangerFonction(40, AjouterErreur);
  VtClChangerFonction(28, FinSession);
  // SetMode only adds bits, so session mode stays on after the loop ends.
  SetMode(kModeSession);
  char requette[kVt_MaxMessageLength + 2];
  g_fin = false;
  while (!g_fin) {
    GetMessage(requette);
    // Starts each request with clean counters, so that FE() below speaks of this request and not
    // of an earlier one.
    ClearErrors();
    if (std::strlen(requette) == 0) {
      VtTrace("acquisition:Attente Requettes:strlen(requette)==0 ! assume VEXA_En");
      break;
    }
    int r = VtClDecodeVexa(requette, nullptr, nullptr);
    // Sent before the failure test, so a request that raised a fault is answered with FE() even
    // when the panic follows.
    if (ErrCheck() || ErrWarn()) SendMessage("FE()");
    if (r < 0) {
      VtTrace("Acquisition:Attente Requettes:VEXA_ERR");
      VelmoraPanic(9005, requette);
    }
    if (r == 28) break;
  }
}

// Replaces any GenereDebug in the current directory. Until this runs, DebugArbre and DebugFermer
// do nothing.
void DebugOuvrir() {
  g_debug = std::fopen("GenereDebug", "w");
  if (g_debug == nullptr) VelmoraPanic(9007, "GenereDebug");
  std::fputs("DB()\n", g_debug);
}

void DebugFermer() {
  if (g_debug == nullptr) return;
  std::fputs("FB()\n", g_debug);
  std::fclose(g_debug);
  // Makes a second close, or a later DebugArbre, a no-op instead of a use of the closed file.
  g_debug = nullptr;
}

void DebugArbre(const noeud* tree) {
  if (g_debug == nullptr || tree == nullptr) return;
  // The nodes are written first, so the links of the second walk name nodes already declared.
  debug_noeuds(tree);
  debug_liens(tree);
}

void DebugDeclarations() {
  ParcoursTable(Decclasse, debug_objet);
  ParcoursTable(Decdomaine, debug_objet);
  ParcoursTable(Decvariable, debug_objet);
}

// The parser's trace with "-b", in this tool's own wording. The parser
// prints a symbol as a title, "<kind> <name> (", ")" and a line end; the
// writer turns each such group (and the reduction and stack lines) into
// the tool's lines.
extern int velmora_yychar;

namespace {

// Which symbol group the trace is in. Muet is a group whose title has no wording here and which
// prints nothing; Aucun means that no group is open.
enum class Titre { Aucun, Suivant, Decalage, Rejet, Depile, Regle, Resultat, Muet };
Titre g_titre = Titre::Aucun;
bool g_dansSymbole = false;  // between "<kind> <name> (" and its line end
// Set when a symbol is popped, which prints nothing itself, and cleared by the next stack line,
// which then starts with "Error: ".
bool g_pileErreur = false;   // the next stack line follows an error pop

int ecrire(FILE* stream, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = std::vfprintf(stream, format, ap);
  va_end(ap);
  return r;
}

Titre titre_de(const char* t) {
  if (std::strcmp(t, "Next token is") == 0) return Titre::Suivant;
  if (std::strcmp(t, "Shifting") == 0) return Titre::Decalage;
  if (std::strcmp(t, "Error: discarding") == 0) return Titre::Rejet;
  if (std::strcmp(t, "Error: popping") == 0) return Titre::Depile;
  if (std::strcmp(t, "-> $$ =") == 0) return Titre::Resultat;
  return Titre::Muet;
}

}  // namespace

// Recognises the parser's calls by their exact format string; a format with no match is printed
// unchanged. For token 258 named NAME, "%s " with "Next token is" only sets g_titre, "%s %s ("
// prints "Next token is 258 (NAME)", ")" is swallowed and "\n" ends the line. Returns the count of
// characters written, 0 for a swallowed piece.
int TraceAnalyseur(FILE* stream, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = 0;
  if (std::strcmp(format, "%s ") == 0) {
    g_titre = titre_de(va_arg(ap, const char*));
  } else if (std::strcmp(format, "   $%d = ") == 0) {
    g_titre = Titre::Regle;
  } else if (std::strcmp(format, "%s %s (") == 0) {
    // The symbol's kind is read and dropped, because arguments can only be taken in order and the
    // name comes second.
    va_arg(ap, const char*);
    const char* symbol = va_arg(ap, const char*);
    g_dansSymbole = true;
    switch (g_titre) {
      case Titre::Suivant: r = ecrire(stream, "Next token is %d (%s)", velmora_yychar, symbol); break;
      case Titre::Decalage:
        // The error symbol is not read from the input, so velmora_yychar would not be its number
        // and is left out.
        r = std::strcmp(symbol, "error") == 0
                ? ecrire(stream, "Shifting error token, ")
                : ecrire(stream, "Shifting token %d (%s), ", velmora_yychar, symbol);
        break;
      case Titre::Rejet: r = ecrire(stream, "Discarding token %d (%s).", velmora_yychar, symbol); break;
      case Titre::Regle: r = ecrire(stream, "%s ", symbol); break;
      case Titre::Resultat: r = ecrire(stream, "-> %s", symbol); break;
      case Titre::Depile: g_pileErreur = true; break;
      default: break;
    }
  } else if (g_dansSymbole && std::strcmp(format, ")") == 0) {
    // the symbol's closing parenthesis: already written
  } else if (g_dansSymbole && std::strcmp(format, "\n") == 0) {
    g_dansSymbole = false;
    bool line_end = g_titre == Titre::Suivant || g_titre == Titre::Rejet ||
                    g_titre == Titre::Resultat;
    g_titre = Titre::Aucun;
    if (line_end) r = ecrire(stream, "\n");
  } else if (std::strcmp(format, "Stack now") == 0) {
    r = ecrire(stream, g_pileErreur ? "Error: state stack now" : "state stack now");
    g_pileErreur = false;
  } else if (std::strcmp(format, "Reading a token\n") == 0) {
    r = ecrire(stream, "Reading a token: ");
  } else if (std::strcmp(format, "Reducing stack by rule %d (line %d):\n") == 0) {
    int rule = va_arg(ap, int);
    int line = va_arg(ap, int);
    r = ecrire(stream, "Reducing via rule %d (line %d), ", rule, line);
  } else if (std::strcmp(format, "Stack size increased to %ld\n") == 0) {
    // The parser passes a long, so it must be read as a long before being narrowed for %d.
    r = ecrire(stream, "Stack size increased to %d\n", static_cast<int>(va_arg(ap, long)));
  } else {
    // No branch above has taken an argument at this point, so vfprintf still gets the full list.
    r = std::vfprintf(stream, format, ap);
  }
  va_end(ap);
  return r;
}
