// Error state and catalogues: every fault goes out as a result set on the
// object and attribute whose text holds it, and is counted.

#include <cstdio>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

namespace {

// Counts the faults of a run and sends them out as result messages. SetGrammar first names the
// object and attribute whose text is being read; SetErrorMessage then builds the suffix about the
// token, and Erreur or ErreurSemantique count the fault and pass it to SendError, which joins
// text, suffix and place. Apart from these counters, a list of object and attribute pairs in error
// is kept by UpdateObjetsErreur and sent whole by ErreurValidation. ErreurCritique and
// VelmoraPanic send their message and then end the run with VtExit(3).
int erreur_synt = 0;
int erreur_sem = 0;
int erreur_warn = 0;

// The place that SendError and velmora_yyerror report against. It keeps its last value until the
// next SetGrammar, so a fault found outside a parse needs its own SetGrammar first.
struct grammar_s {
  int32_t numero = 0;
  WFPN_Attrib attrib = at_declaration;
  int32_t erreur_comp = 0;
} grammar;

// Kept between calls: Erreur sends it as it stands, so SetErrorMessage must run before Erreur for
// the suffix to match the fault.
std::string error_message;  // the suffix naming the offending token
// Holds at most one entry for a pair of object and attribute. The list owns its entries:
// UpdateObjetsErreur creates them with new and deletes them on a drop. Null until
// InitialiserErreurs runs.
CListe listeObjetsErreurs = nullptr;

const char kEndMarker[] = "%$@";

// The numbering has gaps, and a code without a case, such as 537, gives the default text. The
// strings are literals, so the caller must not free them.
const char* syntax_text(int code) {
  switch (code) {
    case 500: return "Missing IS";
    case 501: return "Missing comma";
    case 502: return "Identifier expected";
    case 503: return "Domain description expected";
    case 504: return "Factor expected";
    case 505: return "Missing opening parenthesis";
    case 506: return "Missing closing parenthesis";
    case 507: return "Missing opening bracket";
    case 508: return "Missing closing bracket";
    case 509: return "Missing semi-colon";
    case 510: return "Element expected";
    case 511: return "Bound expected";
    case 512: return "Incorrect class content";
    case 513: return "Waiting for CLASS keyword";
    case 514: return ".. expected";
    case 515: return "Unsigned integer expected";
    case 516: return "INTEGER or enumeration expected";
    case 517: return "Domain declaration expected";
    case 518: return "Waiting for DOMAIN keyword";
    case 519: return "< expected";
    case 520: return "> expected";
    case 521: return "Waiting for VAR keyword";
    case 522: return "Waiting for IN keyword";
    case 523: return "Colon expected";
    case 524: return "Expression expected";
    case 525: return "Waitig for TO or IS keyword";
    case 526: return "Identifier or colon expected";
    case 527: return "Elementary expression expected";
    case 528: return "* operator expected";
    case 529: return "> operator expected";
    case 530: return "Waiting for ALL keyword";
    case 531: return "Operateur element ou incrementation attendu";
    case 532: return "Identifier or ALL keyword expected";
    case 533: return "Semi-colon or ++/-- operator expected";
    case 534: return "Identifier or < expected";
    case 535: return "Waiting for section begining";
    case 536: return "Guard expected";
    case 538: return "Comparative operator expected";
    case 539: return "Class term expected";
    case 540: return "Comparative operator expected";
    case 541: return "Size error in class partition";
    case 542: return "Undefined domain";
    case 543: return "Multiple define in class section";
    case 544: return "Identifier is not defined as a domain";
    case 545: return "Multiple define in Var section";
    case 546: return "Stack overflow !";
    case 547: return "Undefined domain";
    case 548: return "Language option expected";
    case 549: return "Type expected";
    case 550: return "Verify: ALL, NONE, or Identifier expected";
    case 566: return "Multiple define in domain section";
    case 574: return "Point expected";
    case 578: return "Marking expected";
    case 579: return "CODE keyword expected";
    case 580: return "No declaration for this net";
    case 581: return "Unable to generate declaration code";
    default: return "Unknown error !!";
  }
}

// A null text counts as empty. Just 1000, 1001, 1002 and 1009 put the text in the message: code
// 1001 with "C" gives "Undefined dynamic class C", while 1005 gives "Unknown object" whatever the
// text.
std::string semantic_text(int code, const char* text) {
  const std::string t = text != nullptr ? text : "";
  switch (code) {
    case 1000: return "Multiple defined for symbol " + t;
    case 1001: return "Undefined dynamic class " + t;
    case 1002: return "Dynamique class expected: " + t;
    case 1003: return "Undefined domains are not supported in this version";
    case 1004: return "Unknown attribut";
    case 1005: return "Unknown object";
    case 1006: return "Undefined domain";
    case 1007: return "No tree for this attribute !!";
    case 1008: return "Some attributes still invalid !!";
    case 1009:
      return "Class " + t +
             " passes the most the coloured-net tools take (interval bounds of 32 bits, 1000000 elements a class, "
             "2000000 a net)";
    default: return "Unknown semantic error !!";
  }
}

const char* model_text(int code) {
  switch (code) {
    case 2000: return "Imediate transitions are not yet supported";
    case 2001: return "Queues are not yet supported";
    case 2002: return "Inibitor arcs are not yet supported";
    default: return "Unkonwn general error !";
  }
}

const char* critical_text(int code) {
  switch (code) {
    case 546: return "Stack overflow !";
    case 9001: return "Memory allocation error !!!";
    case 9002: return "Trying to free NULL pointer";
    case 9003: return "Invalid object value";
    case 9004: return "NULL pointer assignement";
    default: return "Things are getting worse, better stop here !!!!";
  }
}

// Importances 1 to 3 pass unchanged and others become 0, so 4 is sent at level 0.
int level_of(int importance) { return importance >= 1 && importance <= 3 ? importance : 0; }

}  // namespace

// May be called again at no cost: an existing list and its entries are kept.
void InitialiserErreurs() {
  if (listeObjetsErreurs == nullptr) listeObjetsErreurs = CreerListe();
}

// Warnings alone leave this false. FinGeneration relies on it to decide whether the model gets its
// closing line.
bool ErrCheck() { return erreur_synt + erreur_sem > 0; }
bool ErrWarn() { return erreur_warn > 0; }
// Resets the three counters and nothing else: the grammar position, the suffix and the list of
// pairs in error survive.
void ClearErrors() { erreur_synt = erreur_sem = erreur_warn = 0; }

// Either pointer may be null when the caller wants just one of the totals.
void GetErrorSumary(int* severe, int* warning) {
  if (severe != nullptr) *severe = erreur_sem + erreur_synt;
  if (warning != nullptr) *warning = erreur_warn;
}

void SetGrammar(int32_t object, WFPN_Attrib attribute) {
  grammar.numero = object;
  grammar.attrib = attribute;
  grammar.erreur_comp = 0;
  // Lines are counted within the attribute's own text, so each new text starts again at 1.
  velmora_yylineno = 1;
}

int32_t GrammarObject() { return grammar.numero; }

// Builds " instead of " followed by the last token and then the detail. With last token "foo" and
// an empty detail the suffix is " instead of foo"; with kEndMarker as detail the token is left out
// and the suffix is " instead of end of line".
void SetErrorMessage(const char* detail) {
  const std::string d = detail != nullptr ? detail : "";
  const std::string last = DernierToken();
  error_message = " instead of ";
  if (last != "END_GRAMMAR_SECTION" && d != kEndMarker) error_message += last;
  if (d == "END_GRAMMAR_SECTION" || d == kEndMarker) error_message += "end of line";
  else error_message += d;
}

void SendError(int importance, const char* message, int line) {
  std::string text = std::string(message != nullptr ? message : "") + error_message;
  VtResultSendOneMessage(level_of(importance), text.c_str(),
                         static_cast<VtObjectID>(grammar.numero), Attrib2String(grammar.attrib),
                         static_cast<int16_t>(-line), 0);
  ++grammar.erreur_comp;
}

// Importance 2 counts as a warning and 3 as a syntax error; any other value is sent without being
// counted in either.
void Erreur(int importance, int code) {
  if (importance == 2) ++erreur_warn;
  else if (importance == 3) ++erreur_synt;
  SendError(importance, syntax_text(code), velmora_yylineno);
}

// Counted whatever the importance, so even a fault sent at 2 makes ErrCheck true. The text serves
// both the message, for the codes that take it, and the suffix.
void ErreurSemantique(int importance, int code, const char* text) {
  ++erreur_sem;
  std::string message = semantic_text(code, text);
  SetErrorMessage(text != nullptr ? text : "");
  SendError(importance, message.c_str(), velmora_yylineno);
}

void ErreurClasse(const char* text) {
  ++erreur_sem;
  // Without this, the suffix left by an earlier fault would be added to the class message.
  error_message.clear();  // the name says which class
  SendError(3, semantic_text(1009, text).c_str(), velmora_yylineno);
}

// The number cannot name an object, so the message goes out on object 0 with no attribute.
// SendError is bypassed, which also keeps the token suffix out.
void ErreurNumero(const char* text) {
  ++erreur_sem;
  const std::string message = std::string("Object number out of range: ") + (text != nullptr ? text : "");
  VtResultSendOneMessage(kVt_ResultError, message.c_str(), 0, nullptr, 0, 0);
}

// The importance argument is ignored: the message always goes out as an error and is counted with
// the syntax errors, so ErrCheck turns true.
void GeneralError(int, int code, int32_t object) {
  ++erreur_synt;
  VtResultSendOneMessage(kVt_ResultError, model_text(code), static_cast<VtObjectID>(object),
                         nullptr, 0, 0);
}

// Outside standalone mode the fault is counted but not sent. Both counters rise, so one call adds
// 2 to the severe total of GetErrorSumary.
int velmora_yyerror(const char* text) {
  if (GetMode() & kModeStandalone) {
    std::string message = std::string("Grammar error: ") + (text != nullptr ? text : "");
    std::string full = message + error_message;
    VtResultSendOneMessage(kVt_ResultError, full.c_str(), static_cast<VtObjectID>(grammar.numero),
                           Attrib2String(grammar.attrib),
                           static_cast<int16_t>(-velmora_yylineno), 0);
  }
  ++erreur_sem;
  ++erreur_synt;
  ++grammar.erreur_comp;
  return 0;
}

void ErreurCritique(int code) {
  VtResultSendOneMessage(kVt_ResultError, critical_text(code), 0, nullptr, 0, 0);
  VtExit(3);
}

// The text normally opens the message: 9007 with "GenereDebug" gives "GenereDebug Cannot open file
// !". Code 9005 quotes it after VEXA= instead. A null text counts as empty.
void VelmoraPanic(int code, const char* text) {
  const std::string t = text != nullptr ? text : "";
  std::string message;
  switch (code) {
    case 9005: message = "Velmora Panic: Unknown VEXA='" + t + "'"; break;
    case 9006: message = t + " Attribute error ! \n"; break;
    case 9007: message = t + " Cannot open file !\n"; break;
    case 9008: message = t + " Invalid operation on object !\n"; break;
    default: message = t + " Panic function is going to panic itself, bad day !!!\n"; break;
  }
  VtResultSendOneMessage(kVt_ResultError, message.c_str(), 0, nullptr, 0, 0);
  VtExit(3);
}

// Adds or drops one pair. Adding a pair already present and dropping an absent one both do
// nothing, so callers need not check first; an operation other than these two is a panic.
void UpdateObjetsErreur(int32_t object, WFPN_Attrib attribute, int operation) {
  InitialiserErreurs();
  ObjetErreur* found = nullptr;
  for (void* d : ElementsListe(listeObjetsErreurs)) {
    auto* e = static_cast<ObjetErreur*>(d);
    if (e->numero == object && e->attrib == attribute) found = e;
  }
  if (operation == add_objet) {
    if (found != nullptr) return;
    auto* e = new ObjetErreur{object, attribute};
    AjoutFinListe(listeObjetsErreurs, e);
  } else if (operation == drop_objet) {
    if (found == nullptr) return;
    // The entry leaves the list before it is deleted, or the list would keep a pointer to freed
    // memory.
    EnleveElement(listeObjetsErreurs, found);
    delete found;
  } else {
    VelmoraPanic(9008, "listeObjetsErreurs");
  }
}

bool ExisteAttrErreur() {
  return listeObjetsErreurs != nullptr && NbElementListe(listeObjetsErreurs) > 0;
}

// Sends the whole list as one result, with one entry per pair and no text of its own.
// ValidationSemantique calls it once ExisteAttrErreur has found the list non-empty.
void ErreurValidation() {
  VtResultSendBeginMessage(kVt_ResultError);
  for (void* d : ElementsListe(listeObjetsErreurs)) {
    auto* e = static_cast<ObjetErreur*>(d);
    // A faulty marking is reported on the current marking attribute, though the list stores it
    // under at_marking.
    WFPN_Attrib a = e->attrib == at_marking ? at_current_marking : e->attrib;
    VtResultSendMessage(nullptr, static_cast<VtObjectID>(e->numero), Attrib2String(a), 0, 0);
  }
  VtResultSendEndMessage();
}
