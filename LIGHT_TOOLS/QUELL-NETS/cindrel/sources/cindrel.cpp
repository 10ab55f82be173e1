// cindrel: brings the flows (over places or transitions) and place lists
// that the GreatSPN tools computed back into the session. A names file maps
// GreatSPN's positions to the model's object numbers and names; the results
// become result sets of text lines, or with "-e" one set per flow or list
// that designates its objects (flows also set their "ponderation").

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"
#include "LIGHT_TOOLS/COMPONENTS/names_file/names_file.hpp"

extern const char* const kVt_KitName = "GSPN";
extern const char* const kVt_ToolName = "cindrel";
extern const char* const kVt_ToolVersion = "1.2";
extern const char* const kVt_ToolCopyright = "Corvane GreatSPN results translator";

namespace {

bool Flot = false;      // flows, else lists of places
bool Evidence = false;  // designate the objects
bool Flows_on_trans = false;
int Base = 0;
int NbPlaces = 0, NbTrans = 0;
std::vector<int> NumObj;
std::vector<std::string> NameObj;
bool SetOpen = false;  // a result set is open

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

// One int after white space, as "%d" reads it; false when there is none or
// it is past an int, which "%d" would wrap (4294967297 places read as 1).
bool Entier(std::FILE* f, int& v) {
  int32_t n = 0;
  if (!matrix_file::read_int(f, n)) return false;
  v = n;
  return true;
}

// Reports message as an error set and ends the run. A set still open is
// closed first so that the error set does not nest in it.
[[noreturn]] void error(const std::string& message) {
  if (SetOpen) {
    VtResultSendEndMessage();
    SetOpen = false;
  }
  VtClSendChannelVexa(nullptr, "DE()");
  VtClSendChannelVexa(nullptr, "RO(1)");
  std::string rt = "RT(" + std::to_string(message.size()) + ":" + message + ")";
  VtClSendChannelVexa(nullptr, rt.c_str());
  VtClSendChannelVexa(nullptr, "FE()");
  VtExit(kVt_EndOnError);
}

void Begin() {
  VtResultSendBeginMessage(kVt_ResultNoError);
  SetOpen = true;
}
void End() {
  VtResultSendEndMessage();
  SetOpen = false;
}
void Text(const std::string& line) { VtResultSendMessage(line.c_str(), 0, nullptr, 0, 0); }
void Designate(int num) { VtResultSendMessage(nullptr, static_cast<VtObjectID>(num), nullptr, 0, 0); }

void InitParam(int argc, char** argv) {
  if (argc < 2) error("Error: first parameter unrecognized");
  const char* mode = argv[1];
  if (std::strcmp(mode, "-f") == 0 || std::strcmp(mode, "-r") == 0) Flot = true;
  else if (std::strcmp(mode, "-t") == 0) Flot = false;
  else error("Error: first parameter unrecognized");
  Flows_on_trans = std::strcmp(mode, "-r") == 0;
  if (argc < 3) error("Error: Not enough parameters");
  Evidence = std::strcmp(argv[2], "-e") == 0;
}

void InitialisationName(int argc, char** argv) {
  if (argc < 3) error("Error: Not enough parameters");
  const char* name = Evidence && argc >= 4 ? argv[3] : argv[2];
  File f(std::fopen(name, "r"));
  if (!f) error("Error: Cannot open the matrix file");
  int unused1 = 0, unused2 = 0;
  if (!Entier(f.get(), NbPlaces) || !Entier(f.get(), NbTrans) || !Entier(f.get(), unused1) ||
      !Entier(f.get(), unused2) || NbPlaces < 0 || NbTrans < 0)
    error("Cannot read nb of places or transitions");
  matrix_file::skip_space(f.get());
  Base = std::strcmp(argv[1], "-f") == 0 ? 0 : NbPlaces;
  names_file::Names n;
  switch (names_file::read_names(f.get(), NbPlaces, NbTrans, n)) {
    case names_file::Failure::kNone: break;
    case names_file::Failure::kPlaceNumber: error("Probleme d'initialisation d'un numero de place");
    case names_file::Failure::kTransNumber: error("Probleme d'initialisation d'un numero de transition");
    case names_file::Failure::kPlaceNameLength:
      error("Probleme d'initialisation lors de la lecture de la taille d'un nom de place");
    case names_file::Failure::kPlaceName: error("Probleme d'initialisation d'un nom de place");
    case names_file::Failure::kTransNameLength:
      error("Probleme d'initialisation lors de la lecture de la taille d'un nom de transition");
    case names_file::Failure::kTransName: error("Probleme d'initialisation d'un nom de transition");
  }
  NumObj = std::move(n.NumObj);
  NameObj = std::move(n.NameObj);
}

// A coefficient word: after white space, everything up to a blank or a line
// feed; false when there is none.
bool Coefficient(std::FILE* f, std::string& word) {
  (void)std::fscanf(f, " ");
  word.clear();
  for (int c; (c = std::getc(f)) != EOF;) {
    if (c == ' ' || c == '\n') {
      std::ungetc(c, f);
      break;
    }
    word.push_back(static_cast<char>(c));
  }
  return !word.empty();
}

void TraduitFlot(std::FILE* f) {
  int nb = 0;
  if (!Entier(f, nb)) error("Error: Cannot read the number of flows");
  matrix_file::skip_space(f);
  int limit = Flows_on_trans ? NbTrans : NbPlaces;
  if (!Evidence) Begin();
  for (int i = 0; i < nb; ++i) {
    int comps = 0;
    if (!Entier(f, comps)) error("Error: Cannot read the number of components of a flow");
    if (Evidence) Begin();
    else Text("Flow: " + std::to_string(i));
    std::string line;
    for (int c = 0; c < comps; ++c) {
      std::string coef;
      int k = 0;
      if (!Coefficient(f, coef) || !Entier(f, k) || k < 1 || k > limit)
        error("Error: Cannot read a flow");
      size_t obj = static_cast<size_t>(Base + k - 1);
      if (Evidence) {
        VtOldEnvoiModifAttribut(NumObj[obj], "ponderation", coef.c_str());
        Designate(NumObj[obj]);
      }
      if (c > 0 && coef[0] != '-') line += " + ";
      if (coef != "1") line += coef + "*";
      line += NameObj[obj];
    }
    Text(line);
    if (Evidence) End();
  }
  if (!Evidence) End();
}

void TraduitTrappe(std::FILE* f) {
  int nb = 0;
  if (!Entier(f, nb)) error("Error: Cannot read the number of invariants");
  matrix_file::skip_space(f);
  if (!Evidence) Begin();
  for (int i = 0; i < nb; ++i) {
    int comps = 0;
    if (!Entier(f, comps)) error("Error: Cannot read the number of components of an invariant");
    if (Evidence) Begin();
    else Text("Invariant: " + std::to_string(i));
    std::string line;
    for (int c = 0; c < comps; ++c) {
      int k = 0;
      if (!Entier(f, k) || k < 1 || k > NbPlaces) error("Error: Cannot read an invariant");
      size_t obj = static_cast<size_t>(k - 1);
      if (Evidence) Designate(NumObj[obj]);
      if (c > 0) line += ", ";
      line += NameObj[obj];
    }
    Text(line);
    if (Evidence) End();
  }
  if (!Evidence) End();
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  try {
    InitParam(argc, argv);
    InitialisationName(argc, argv);
    if (argc < (Evidence ? 5 : 4)) error("Error: Not enough parameters");
    File f(std::fopen(argv[Evidence ? 4 : 3], "r"));
    if (!f) error("Error: Cannot open the result file");
    if (Flot) TraduitFlot(f.get());
    else TraduitTrappe(f.get());
  } catch (const std::bad_alloc&) {
    error("Plus de memoire libre");
  }
  return kVt_EndNoProblem;
}
