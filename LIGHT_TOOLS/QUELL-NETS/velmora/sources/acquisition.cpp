// Model acquisition: the VEXA model read into the lists of places,
// transitions and arcs, the declaration text collected for the parser, and
// the attribute pass over domains, markings, valuations and guards.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

// Turns a VEXA model file into lists of records and then into syntax trees. InitAcquisition
// creates the lists and registers the command handlers, so it has to run before LectureVEXA, which
// decodes the file line by line. Node and arc commands add records; attribute commands look a
// record up by number and store their text in it, while declarations go to "Velmora_dec".
// AnalyseAcquisition then parses the stored texts through AnalyserAttribut. In a session, a
// replaced marking, guard or valuation is parsed again at once.
CListe listePlaces = nullptr;
CListe listeTransitions = nullptr;
CListe listeArcs = nullptr;

namespace {

Net_Object* g_net = nullptr;
FILE* g_dec = nullptr;  // "Velmora_dec" while the model is read
// Non-empty lines decoded after the DB line, the FB line included: DB, CN, CT, FB gives 3.
int g_enonce = 0;

struct {
  int places = 0, queues = 0, transitions = 0, arcs = 0;
} stats;

// The position of a text is cast to WFPN_Object, so the order here must follow that enumeration,
// and the bound 7 in String2Object must follow the length.
const char* const kObjects[] = {"net", "place", "queue", "transition", "immediate transition",
                                "arc", "inhibitor arc"};
// Indexed by WFPN_Attrib in both directions, by String2Attrib and Attrib2String; a new entry needs
// its place in the enumeration and the bound 17 changed in both.
const char* const kAttribs[] = {"declaration", "author(s)", "version", "project", "title",
                                "component", "name", "domain", "marking", "current marking",
                                "symbolic", "priority", "delay", "weight", "guard", "valuation",
                                "comment"};

// The result is never null and belongs to the caller, who releases it with std::free; a null text
// becomes an empty string.
char* copie(const char* t) {
  char* c = strdup(t != nullptr ? t : "");
  if (c == nullptr) AllouerEchec();
  return c;
}

// Frees the lines, then empties the list; the list itself stays usable, so a new text can be
// appended to it straight away.
void vider_texte(CListe lines) {
  for (void* d : ElementsListe(lines)) std::free(d);
  ViderListe(lines);
}

// An object number; one that does not fit an int would stand for another
// object, so the command is reported and not taken (false).
bool numero(const char* t, int32_t* n) {
  if (VtReadInt32(t, n)) return true;
  ErreurNumero(t);
  return false;
}

// Objects by number, besides their lists: the first record of each number
// in list order (a lookup's answer), and how many more bear it. A model of
// 100,000 nodes is then read in time linear in its lines.
template <class T>
class Index {
 public:
  // With three records numbered 7, first_ keeps the earliest and more_[7] is 2; a number borne
  // once has no entry in more_.
  void add(T* record) {
    auto [at, fresh] = first_.try_emplace(record->numero, record);
    if (!fresh) ++more_[record->numero];
  }
  T* find(int32_t n) const {
    const auto it = first_.find(n);
    return it == first_.end() ? nullptr : it->second;
  }
  // Called once `record` has left `list`.
  void remove(T* record, CListe list) {
    // The record's number is read here, so the record must not be freed before this call.
    const int32_t n = record->numero;
    const auto extra = more_.find(n);
    const auto it = first_.find(n);
    if (it == first_.end()) return;
    // The record leaving is a later bearer of the number: lookups still answer with the first one,
    // and only the count of extras drops.
    if (it->second != record) {
      if (extra != more_.end() && --extra->second == 0) more_.erase(extra);
      return;
    }
    if (extra == more_.end()) {
      first_.erase(it);
      return;
    }
    if (--extra->second == 0) more_.erase(extra);
    // The first bearer left while others remain, so the list is scanned for the next one. This is
    // why the record must already be out of the list: otherwise the scan could find it again. The
    // scan is linear, but it runs only for duplicated numbers.
    it->second = nullptr;
    for (void* d : ElementsListe(list)) {
      if (static_cast<T*>(d)->numero == n) {
        it->second = static_cast<T*>(d);
        break;
      }
    }
    if (it->second == nullptr) first_.erase(it);
  }

 private:
  std::unordered_map<int32_t, T*> first_;
  std::unordered_map<int32_t, int> more_;
};

Index<Place_Object> g_places;
Index<Transition_Object> g_transitions;
Index<Arc_Object> g_arcs;

bool session() { return (GetMode() & kModeSession) != 0; }

// A one-line replacement of a marking, guard or valuation in a peer
// session: its tree is made again at once (and not written).
bool regenerer(int32_t object, WFPN_Attrib attribute, CListe lines, noeud** tree) {
  if (!session()) return true;
  AnalyserAttribut(object, attribute, lines, tree, false);
  return !ErrCheck();
}

// Shared by CT (one line, text in params[3]) and CM (one line of a longer text, in params[5]). For
// markings, guards and valuations a CT replaces the stored text, while a CM appends its line and
// leaves the tree alone. The number is looked up among places, then transitions, then arcs, so a
// number used by two kinds goes to the first of them.
void attribut(int count, char** params, bool multi) {
  (void)count;
  const char* attr_name = params[1] != nullptr ? params[1] : "";
  WFPN_Attrib a = String2Attrib(attr_name);
  if (a == at_unknown) VelmoraPanic(9006, attr_name);
  int32_t object = 0;
  if (!numero(params[2], &object)) return;
  const char* text = multi ? params[5] : params[3];
  if (text == nullptr) text = "";
  // Number 1 stands for the net itself, which has no record in the three lists. Its declaration
  // lines are written only while "Velmora_dec" is open, and no "Ok()" is sent for it.
  if (object == 1) {
    if (a == at_declaration) {
      if (g_dec != nullptr) std::fprintf(g_dec, "%s\n", text);
    } else if (g_net != nullptr && (a == at_authors || a == at_version || a == at_project)) {
      CListe l = a == at_authors ? g_net->authors : a == at_version ? g_net->version : g_net->project;
      AjoutFinListe(l, copie(text));
    }
    return;
  }
  bool ok = true;
  if (Place_Object* p = TrouverPlace(object)) {
    switch (a) {
      case at_component: AjoutFinListe(p->component, copie(text)); break;
      case at_domain: AjoutFinListe(p->domain, copie(text)); break;
      case at_symbolic: AjoutFinListe(p->symbolic, copie(text)); break;
      case at_name:
        if (!multi) {
          std::free(p->name);
          p->name = copie(text);
        }
        break;
      case at_marking:
        if (!multi) vider_texte(p->marking);
        AjoutFinListe(p->marking, copie(text));
        if (!multi) ok = regenerer(object, at_marking, p->marking, &p->arbre_marq);
        break;
      default: break;
    }
  } else if (Transition_Object* t = TrouverTransition(object)) {
    switch (a) {
      case at_component: AjoutFinListe(t->component, copie(text)); break;
      case at_priority: AjoutFinListe(t->priority, copie(text)); break;
      case at_delay: AjoutFinListe(t->delay, copie(text)); break;
      case at_weight: AjoutFinListe(t->weight, copie(text)); break;
      case at_name:
        std::free(t->name);
        t->name = copie(text);
        break;
      case at_guard:
        if (!multi) vider_texte(t->guard);
        AjoutFinListe(t->guard, copie(text));
        if (!multi) ok = regenerer(object, at_guard, t->guard, &t->arbre_guard);
        break;
      default: break;
    }
  } else if (Arc_Object* c = TrouverArc(object)) {
    if (a == at_valuation) {
      if (!multi) vider_texte(c->value);
      AjoutFinListe(c->value, copie(text));
      if (!multi) ok = regenerer(object, at_valuation, c->value, &c->arbre_value);
    }
  } else {
    SetGrammar(object, a);
    ErreurSemantique(3, 1005, "PARVIS / LURANO struck again !!!");
    return;
  }
  // An attribute that the object's kind doesn't store also gets here with ok still true and is
  // acknowledged; only a failed reparse withholds the answer.
  if (session() && ok) SendMessage("Ok()");
}

// Gives the opening mark that tells the parser which kind of text follows; AnalyserAttribut adds
// the matching "%$@". Guards take the default case.
const char* cadre_debut(WFPN_Attrib a) {
  switch (a) {
    case at_domain: return "DOMAINE @$% ";
    case at_marking: return "MARQUAGE @$% ";
    case at_valuation: return "VALUATION @$% ";
    default: return "PREDICAT @$%";
  }
}

void ecrire_stats() {
  FILE* f = std::fopen(".stats", "w");
  if (f == nullptr) return;
  std::fprintf(f, "Statistics for this net:\n");
  std::fprintf(f, "Number of places:      %d\n", stats.places);
  std::fprintf(f, "Number of Queues:      %d\n", stats.queues);
  std::fprintf(f, "Number of Transitions: %d\n", stats.transitions);
  std::fprintf(f, "Number of arcs:        %d\n", stats.arcs);
  std::fclose(f);
}

// Returns false only when nothing was left to read, so a last line without a newline still counts:
// "A\nB" gives "A", then "B", then false. An empty line returns true with an empty string, and
// callers skip it.
bool lire_ligne(FILE* f, std::string& line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') return true;
    line += static_cast<char>(c);
  }
  return any;
}

}  // namespace

WFPN_Object String2Object(const char* text) {
  for (int i = 0; i < 7; ++i)
    if (text != nullptr && std::strcmp(text, kObjects[i]) == 0) return static_cast<WFPN_Object>(i);
  return obj_unknown;
}

WFPN_Attrib String2Attrib(const char* text) {
  for (int i = 0; i < 17; ++i)
    if (text != nullptr && std::strcmp(text, kAttribs[i]) == 0) return static_cast<WFPN_Attrib>(i);
  return at_unknown;
}

const char* Attrib2String(int attribute) {
  return attribute >= 0 && attribute < 17 ? kAttribs[attribute] : "";
}

// Returns nullptr for an unknown number, and the earliest record in list order when several share
// it.
Place_Object* TrouverPlace(int32_t n) { return g_places.find(n); }
Transition_Object* TrouverTransition(int32_t n) { return g_transitions.find(n); }
Arc_Object* TrouverArc(int32_t n) { return g_arcs.find(n); }

// The list has to be left first, because the index may scan it for another bearer of the number.
// The record is not freed here.
void RetirerPlace(Place_Object* p) {
  EnleveElement(listePlaces, p);
  g_places.remove(p, listePlaces);
}

void RetirerTransition(Transition_Object* t) {
  EnleveElement(listeTransitions, t);
  g_transitions.remove(t, listeTransitions);
}

void RetirerArc(Arc_Object* c) {
  EnleveElement(listeArcs, c);
  g_arcs.remove(c, listeArcs);
}

int GetEnonceLines() { return g_enonce; }

void LectureCN(int, char** params) {
  const char* type_name = params[1] != nullptr ? params[1] : "";
  int32_t n = 0;
  if (!numero(params[2], &n)) return;
  // Number 1 is the net whatever type is given; the net record is made only if there is none yet.
  if (n == 1) {
    if (g_net == nullptr) g_net = new Net_Object{CreerListe(), CreerListe(), CreerListe()};
    return;
  }
  WFPN_Object kind = String2Object(type_name);
  switch (kind) {
    case obj_place:
    case obj_queue: {
      // Queues share the place record and list, told apart by type and counted separately. The
      // text lists are created here because the attribute commands append to them without
      // checking.
      auto* p = new Place_Object{};
      p->numero = n;
      p->type = kind;
      p->component = CreerListe();
      p->domain = CreerListe();
      p->marking = CreerListe();
      p->symbolic = CreerListe();
      AjoutFinListe(listePlaces, p);
      g_places.add(p);
      if (kind == obj_queue) {
        ++stats.queues;
        GeneralError(3, 2001, n);
      } else {
        ++stats.places;
      }
      break;
    }
    case obj_transition:
    case obj_immediate: {
      auto* t = new Transition_Object{};
      t->numero = n;
      t->type = kind;
      t->component = CreerListe();
      t->priority = CreerListe();
      t->delay = CreerListe();
      t->weight = CreerListe();
      t->guard = CreerListe();
      AjoutFinListe(listeTransitions, t);
      g_transitions.add(t);
      ++stats.transitions;
      if (kind == obj_immediate) GeneralError(3, 2000, n);
      break;
    }
    // These kinds make no record here, yet a session still gets its "Ok()"; arcs are built by
    // LectureCA.
    case obj_net:
    case obj_arc:
    case obj_inhibitor: break;
    default: ErreurSemantique(3, 1005, type_name); return;
  }
  if (session()) SendMessage("Ok()");
}

void LectureCA(int, char** params) {
  // All three numbers are converted before anything is allocated, so a bad one leaves no
  // half-filled arc. CA(3:arc,9,2,5) gives arc 9 from node 2 to node 5; the end nodes are not
  // looked up.
  int32_t numeros[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    if (!numero(params[2 + i], &numeros[i])) return;
  auto* c = new Arc_Object{};
  c->type = String2Object(params[1]) == obj_inhibitor ? obj_inhibitor : obj_arc;
  c->numero = numeros[0];
  c->depart = numeros[1];
  c->arrivee = numeros[2];
  c->value = CreerListe();
  AjoutFinListe(listeArcs, c);
  g_arcs.add(c);
  ++stats.arcs;
  if (c->type == obj_inhibitor) GeneralError(3, 2002, c->numero);
  if (session()) SendMessage("Ok()");
}

void LectureCT(int count, char** params) { attribut(count, params, false); }
void LectureCM(int count, char** params) { attribut(count, params, true); }

// Slots 2 to 5 of the decoder get the CN, CT, CM and CA handlers. The lists exist before the
// handlers are registered, since these append to them.
void InitAcquisition() {
  VtClInitDecodeVexa();
  listePlaces = CreerListe();
  listeTransitions = CreerListe();
  listeArcs = CreerListe();
  g_net = new Net_Object{CreerListe(), CreerListe(), CreerListe()};
  VtClChangerFonction(2, LectureCN);
  VtClChangerFonction(3, LectureCT);
  VtClChangerFonction(4, LectureCM);
  VtClChangerFonction(5, LectureCA);
}

void LectureVEXA(const char* input, const char* output) {
  if (input == nullptr || input[0] == '\0') {
    if (GetMode() & kModeStandalone)
      std::fputs("Please give an input file containing the VEXA commands in Standalone mode.\n",
                 stderr);
    VtExit(3);
  }
  FILE* in = std::fopen(input, "r");
  if (in == nullptr) VelmoraPanic(9007, input);
  FILE* out = OuvrirSortie(output);
  if (out == nullptr) VelmoraPanic(9007, output);
  g_dec = std::fopen("Velmora_dec", "w");
  if (g_dec == nullptr) VelmoraPanic(9007, "Velmora_dec");
  std::fputs("DECLARATION\n", g_dec);
  g_enonce = 0;
  velmora_yylineno = 0;
  std::string line;
  bool db = false;
  // Lines up to DB are decoded but neither copied nor counted; DB itself is copied. If no DB is
  // found, the loop below does not run and the output stays empty.
  while (!db && lire_ligne(in, line)) {
    if (line.empty()) continue;
    if (VtClDecodeVexa(line.c_str(), nullptr, nullptr) == 1) {
      std::fprintf(out, "%s\n", line.c_str());
      db = true;
    }
  }
  // A model without DB or FB: its end ends the reading as FB would.
  while (db && lire_ligne(in, line)) {
    if (line.empty()) continue;
    int r = VtClDecodeVexa(line.c_str(), nullptr, nullptr);
    if (r < 0) {
      VtTrace("Acquisition:LectureVEXA:VEXA_ERR");
      VelmoraPanic(9005, line.c_str());
    }
    ++g_enonce;
    // Code 6 ends the model before the copy below, so that line is counted in g_enonce but not
    // written to the output.
    if (r == 6) break;
    std::fprintf(out, "%s\n", line.c_str());
  }
  std::fputs("END_GRAMMAR_SECTION \xff", g_dec);
  // Stream errors are read before closing, since the streams are gone afterwards. The fclose calls
  // stand to the left of && so that both files are closed even when ok is already false.
  bool ok = std::ferror(out) == 0 && std::ferror(g_dec) == 0;
  ok = std::fclose(out) == 0 && ok;
  ok = std::fclose(g_dec) == 0 && ok;
  // From here on attribut ignores declaration lines instead of writing to a closed file.
  g_dec = nullptr;
  std::fclose(in);
  if (!ok) {
    EchecSortie();
    VelmoraPanic(9007, output);
  }
}

void AnalyserAttribut(int32_t object, WFPN_Attrib attribute, CListe lines, noeud** tree,
                      bool write) {
  std::vector<void*> texte = ElementsListe(lines);
  // An object without text keeps the tree it had, and no error state is updated.
  if (texte.empty()) return;
  FILE* work = FichierTravail();
  std::clearerr(velmora_yyin);
  std::string frame = cadre_debut(attribute);
  // Marking lines "a" and "b" become "MARQUAGE @$% a\nb%$@ END_GRAMMAR_SECTION \xff": newlines go
  // between the lines, not after the last one.
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (i > 0) frame += "\n";
    frame += static_cast<const char*>(texte[i]);
  }
  frame += "%$@ END_GRAMMAR_SECTION \xff";
  if (attribute == at_domain) frame += " ";
  if (std::fputs(frame.c_str(), work) == EOF || std::fflush(work) != 0)
    VelmoraPanic(9007, CheminTravail().c_str());
  SetGrammar(object, attribute);
  // Cleared so that a failed parse yields no tree rather than the one left by the previous text.
  result_gen = nullptr;
  // While this is set, CreerVarConst takes names in the text as constants even if a variable bears
  // them. It is dropped again right after the parse, because guards and valuations need the
  // variables.
  if (attribute == at_marking) SetMarqInit(true);
  velmora_yyparse();
  // An abandoned analysis leaves text behind: the next one starts afresh.
  ScannerAllerFin();
  SetMarqInit(false);
  *tree = result_gen;
  // Outside a session a text without a tree ends the run; in a session the work goes on with a
  // null tree, which the tests below have to expect.
  if (result_gen == nullptr && !session()) VtExit(3);
  // Domains leave here, so neither the list of faulty objects nor node generation is reached for
  // them, and write has no effect.
  if (attribute == at_domain) {
    VerifierDomainePlace(*tree);
    return;
  }
  if (ErrCheck() || *tree == nullptr) {
    UpdateObjetsErreur(object, attribute, add_objet);
    return;
  }
  UpdateObjetsErreur(object, attribute, drop_objet);
  if (write && !session()) GenerationNoeuds(object, *tree, 0);
}

// Each pass finishes before the next starts: the domain texts of all places are parsed before the
// first marking, valuation or guard, so those passes find the domain trees already set.
void AnalyseAcquisition() {
  for (void* d : ElementsListe(listePlaces)) {
    auto* p = static_cast<Place_Object*>(d);
    AnalyserAttribut(p->numero, at_domain, p->domain, &p->arbre_domain, true);
  }
  for (void* d : ElementsListe(listePlaces)) {
    auto* p = static_cast<Place_Object*>(d);
    AnalyserAttribut(p->numero, at_marking, p->marking, &p->arbre_marq, true);
  }
  for (void* d : ElementsListe(listeArcs)) {
    auto* c = static_cast<Arc_Object*>(d);
    AnalyserAttribut(c->numero, at_valuation, c->value, &c->arbre_value, true);
  }
  for (void* d : ElementsListe(listeTransitions)) {
    auto* t = static_cast<Transition_Object*>(d);
    AnalyserAttribut(t->numero, at_guard, t->guard, &t->arbre_guard, true);
  }
  // The statistics file is written only for a model whose analysis counted no error.
  if (!ErrCheck()) ecrire_stats();
}
