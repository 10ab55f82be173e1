// The tool's service main, its command line, the matrix and names files and
// the error report.

#include <cstdint>
#include <cstdio>
#include <new>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"
#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

namespace caracterisation {

uint32_t NbPlaces = 0;
uint32_t NbTrans = 0;
Matrice Pre, Post, Inhib;
std::vector<uint32_t> Marking;
std::vector<uint32_t> NumObj;
std::vector<std::string> NameObj;
std::vector<t_Trans> Tr;
std::vector<t_Place> Pl;
bool Verbose = false;

namespace {

bool g_resultOpen = false;

void SendVexa(const std::string& text) { VtClSendChannelVexa(nullptr, text.c_str()); }

std::string Framed(const char* cmd, const std::string& text) {
  return std::string(cmd) + "(" + std::to_string(text.size()) + ":" + text + ")";
}

// Whitespace-separated unsigned decimal numbers of a file.
class Lecteur {
 public:
  explicit Lecteur(FILE* f) : f_(f) {}
  bool Nombre(uint32_t* out) { return matrix_file::read_digits(f_, UINT32_MAX, *out); }

  // An entry of the inhibitor matrix as the other tools reading the same
  // file take it: a number, or the weights of parallel arcs joined by '+'
  // ("2+1", as "matrice -c" writes them); a weight of 0 or less is no arc
  // and the reading goes on past it. False when there is none, and when a
  // weight is past 32 bits (*too_large then set).
  bool Inhibiteur(uint32_t* out, bool* too_large) {
    int32_t w = 0;
    if (!matrix_file::read_inhibitor(f_, w, too_large)) return false;
    *out = w > 0 ? static_cast<uint32_t>(w) : 0;
    return true;
  }

 private:
  FILE* f_;
};

Matrice CreerTab() {
  try {
    // Row by row: without places no row, not even one to copy, is made.
    Matrice m(NbPlaces);
    for (auto& row : m) row.assign(NbTrans, 0);
    return m;
  } catch (const std::bad_alloc&) {
    error("Pb d'allocation memoire");
  } catch (const std::length_error&) {
    error("Pb d'allocation memoire");
  }
}

int MatrixArg() { return Verbose ? 2 : 1; }

const char* NamesArg(int argc, char** argv) {
  if (!Verbose && argc - 1 == 2) return argv[2];
  if (Verbose && argc - 1 == 3) return argv[3];
  return nullptr;
}

void SolverFatal(int) { error("Erreur fatale du solveur de contraintes"); }

}  // namespace

void error(const std::string& message) {
  if (g_resultOpen) {
    g_resultOpen = false;
    VtResultSendEndMessage();
  }
  SendVexa("DE()");
  SendVexa("RO(1)");
  // One command holds at most 255 bytes: a longer message is cut.
  std::string text = message;
  while (Framed("RT", text).size() > kVt_MaxCommandLength) text.pop_back();
  SendVexa(Framed("RT", text));
  SendVexa("FE()");
  VtExit(kVt_EndOnError);
}

void SendLine(const std::string& line) { VtResultSendMessage(line.c_str(), 0, nullptr, 0, 0); }

void SendWarning(const std::string& text) { SendVexa(Framed("WN", text)); }

double Budget = 10;

void InitParam(int argc, char** argv) {
  Verbose = argc >= 2 && std::string(argv[1]) == "-v";
}

void InitialisationNet(int argc, char** argv) {
  if (MatrixArg() >= argc) error("il faut donner un nom de fichier en parametre");
  const char* name = argv[MatrixArg()];
  FILE* f = std::fopen(name, "r");
  if (!f) error(std::string("le fichier ") + name + " n'existe pas");
  Lecteur in(f);
  auto fail = [&](const std::string& m) {
    std::fclose(f);
    error(m);
  };
  if (!in.Nombre(&NbPlaces) || !in.Nombre(&NbTrans)) fail("erreur de format NbPlaces/NbTrans");
  // Rows and markings are kept as they are read (rows without columns once
  // the marking was read), so that counts larger than the file allocate
  // nothing before the error is found.
  Pre.clear();
  Post.clear();
  Marking.clear();
  for (Matrice* m : {&Pre, &Post})
    for (uint32_t p = 0; NbTrans > 0 && p < NbPlaces; ++p) {
      std::vector<uint32_t> row;
      for (uint32_t t = 0; t < NbTrans; ++t) {
        uint32_t v;
        if (!in.Nombre(&v)) fail("erreur de format dans la matrice ligne " + std::to_string(p));
        row.push_back(v);
      }
      m->push_back(std::move(row));
    }
  for (uint32_t p = 0; p < NbPlaces; ++p) {
    uint32_t v;
    if (!in.Nombre(&v)) fail("erreur de format dans le marquage initial");
    Marking.push_back(v);
  }
  if (NbTrans == 0) {
    Pre = CreerTab();
    Post = CreerTab();
  }
  Inhib = CreerTab();
  // The inhibitor block is optional: what is missing stays 0; a number
  // past 32 bits is refused as one of Pre or Post is.
  bool more = true;
  for (uint32_t p = 0; p < NbPlaces && more; ++p)
    for (uint32_t t = 0; t < NbTrans && more; ++t) {
      bool too_large = false;
      more = in.Inhibiteur(&Inhib[p][t], &too_large);
      if (too_large) fail("erreur de format dans la matrice ligne " + std::to_string(p));
    }
  std::fclose(f);
}

void InitPlTr() {
  try {
    Tr.assign(NbTrans, t_Trans{});
    Pl.assign(NbPlaces, t_Place{});
  } catch (const std::bad_alloc&) {
    error("Pb d'allocation memoire");
  }
  for (uint32_t p = 0; p < NbPlaces; ++p)
    for (uint32_t t = 0; t < NbTrans; ++t) {
      if (Pre[p][t]) {
        Tr[t].PlIn.push_back(p);
        Pl[p].TrOut.push_back(t);
      }
      if (Post[p][t]) {
        Tr[t].PlOut.push_back(p);
        Pl[p].TrIn.push_back(t);
      }
      if (Inhib[p][t]) {
        Tr[t].PlInhib.push_back(p);
        Pl[p].TrInhib.push_back(t);
      }
    }
  for (auto& t : Tr) {
    t.NbPlIn = static_cast<uint32_t>(t.PlIn.size());
    t.NbPlOut = static_cast<uint32_t>(t.PlOut.size());
    t.NbPlInhib = static_cast<uint32_t>(t.PlInhib.size());
  }
  for (auto& p : Pl) {
    p.NbTrIn = static_cast<uint32_t>(p.TrIn.size());
    p.NbTrOut = static_cast<uint32_t>(p.TrOut.size());
    p.NbTrInhib = static_cast<uint32_t>(p.TrInhib.size());
  }
}

void InitialisationName(int argc, char** argv) {
  const uint64_t n = uint64_t(NbPlaces) + NbTrans;
  NameObj.clear();
  NumObj.clear();
  const char* names = NamesArg(argc, argv);
  FILE* f = names ? std::fopen(names, "r") : nullptr;
  // Without a names file, NomObjet makes each default name when asked.
  if (!f) return;
  auto fail = [&](const char* m) {
    std::fclose(f);
    error(m);
  };
  // The first line (at most 250 characters) is skipped.
  int c = 0;
  for (int i = 0; i < 250 && (c = std::fgetc(f)) != EOF && c != '\n'; ++i) {
  }
  // Numbers and names are kept as they are read, so that counts larger than
  // the file allocate nothing before the error is found.
  Lecteur in(f);
  for (uint64_t i = 0; i < n; ++i) {
    uint32_t number;
    if (!in.Nombre(&number))
      fail(i < NbPlaces ? "Probleme d'initialisation d'un numero de place"
                        : "Probleme d'initialisation d'un numero de transition");
    NumObj.push_back(number);
  }
  for (uint64_t i = 0; i < n; ++i) {
    const bool place = i < NbPlaces;
    uint32_t len = 0;
    if (!in.Nombre(&len))
      fail(place ? "Probleme d'initialisation lors de la lecture de la taille d'un nom de place"
                 : "Probleme d'initialisation lors de la lecture de la taille d'un nom de "
                   "transition");
    if (len == 0) {
      NameObj.push_back((place ? "P#" : "T#") + std::to_string(NumObj[i]));
      continue;
    }
    // The blanks after the length were taken by the number reader (one) and
    // are skipped here (the others).
    do c = std::fgetc(f);
    while (c == ' ' || c == '\t');
    std::string s;
    for (uint32_t k = 0; k < len; ++k) {
      if (k > 0) c = std::fgetc(f);
      if (c == EOF) {
        fail(place ? "Probleme d'initialisation d'un nom de place"
                   : "Probleme d'initialisation d'un nom de transition");
      }
      s += static_cast<char>(c);
    }
    NameObj.push_back(std::move(s));
  }
  std::fclose(f);
}

std::string NomObjet(uint64_t i) {
  if (i < NameObj.size()) return NameObj[i];
  return i < NbPlaces ? "_p" + std::to_string(i) : "_t" + std::to_string(i - NbPlaces);
}

void Menage() {
  Pre.clear();
  Post.clear();
  Inhib.clear();
  Marking.clear();
  NumObj.clear();
  NameObj.clear();
  Tr.clear();
  Pl.clear();
}

VtEndStatus ServiceMain(int argc, char** argv) {
  for (const char* w : {"This tool is based based on :",
                        "    SolverQ 0.3, an incremental constraint solver over the rationals",
                        "    flex 2.5.4a, the scanner generator, used under its free licence",
                        "    gmp-2.0.2 (source available on request)",
                        "    lp_solve 2.2, a mixed integer linear programming solver, freely "
                        "distributed"})
    SendVexa(Framed("WN", w));
  solverq_set_fatal_hook(SolverFatal);
  // "-b <seconds>" before the other arguments sets the time budget; the
  // arguments after it read as they would without it.
  std::vector<char*> args(argv, argv + argc);
  if (args.size() >= 2 && std::string(args[1]) == "-b") {
    char* end = nullptr;
    const double b = args.size() >= 3 ? std::strtod(args[2], &end) : 0;
    if (args.size() < 3 || end == args[2] || *end || !(b > 0 && b <= 86400))
      error("le budget de temps doit etre un nombre de secondes superieur a 0 et d'au plus 86400");
    Budget = b;
    args.erase(args.begin() + 1, args.begin() + 3);
  }
  argc = static_cast<int>(args.size());
  argv = args.data();
  InitParam(argc, argv);
  InitialisationNet(argc, argv);
  InitialisationName(argc, argv);
  InitPlTr();
  VtResultSendBeginMessage(kVt_ResultNoError);
  g_resultOpen = true;
  Calcul(false);
  Menage();
  g_resultOpen = false;
  VtResultSendEndMessage();
  return kVt_EndNoProblem;
}

}  // namespace caracterisation
