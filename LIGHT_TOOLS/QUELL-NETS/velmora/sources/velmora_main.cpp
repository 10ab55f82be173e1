// velmora, the coloured-net checker: checks the declaration and the labels
// of a net, writes the decorated model and tells the platform the net kind.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

// Drives one checking run: it reads the options, splits the input into model statement and
// declaration, parses the declaration, and if no error is counted generates the decorated model
// and analyses the attributes. A work file in the model workspace carries text to the scanner
// through two handles, g_travail for writing and velmora_yyin for reading. Without kModeLurano the
// run ends by reporting totals and the net kind; with it, a fresh work file is opened and the
// peer's requests are served.
extern const char* const kVt_KitName = "DI_VIVEZUZI";
extern const char* const kVt_ToolName = "velmora";
extern const char* const kVt_ToolVersion = "1.5.1";
extern const char* const kVt_ToolCopyright = "velmora, coloured-net checker of Corvane";

namespace {

void ouvrir_travail() {
  g_travail = std::fopen(g_cheminTravail.c_str(), "w");
  if (g_travail == nullptr) VelmoraPanic(9007, "velmora_former_pipe");
}

// Opens a second handle on the path that ouvrir_travail has just created, so it must come after
// it; the writer stays open meanwhile.
void lire_travail() {
  FILE* in = std::fopen(g_cheminTravail.c_str(), "r");
  if (in == nullptr) VelmoraPanic(9007, "yyin, r");
  ScannerRelire(in);
}

// Leaves stdin open and resets the pointer, so a second call closes nothing twice.
void fermer_lecture() {
  if (velmora_yyin != nullptr && velmora_yyin != stdin) std::fclose(velmora_yyin);
  velmora_yyin = nullptr;
}

// Closes the writer before removing the file, and its null g_travail then turns the exit handler
// into a no-op. A failed removal is traced and returned as -1, which ends the run after the
// analysis but is ignored after a session.
int supprimer_travail() {
  if (g_travail != nullptr) std::fclose(g_travail);
  g_travail = nullptr;
  if (std::remove(g_cheminTravail.c_str()) != 0) {
    char trace[4200];
    std::snprintf(trace, sizeof trace, "File %s was not deleted (errno=%d)",
                  g_cheminTravail.c_str(), errno);
    VtTrace(trace);
    return -1;
  }
  return 0;
}

// A run that ends early (panic, missing input) leaves no work file behind.
void nettoyer_travail() {
  if (g_travail == nullptr) return;
  std::fclose(g_travail);
  g_travail = nullptr;
  std::remove(g_cheminTravail.c_str());
}

// The format must hold exactly one int conversion, since value is the sole argument passed.
void message(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  VtSendWaitingMessage(text);
}

int SendKindtoQuell() {
  FILE* f = std::fopen(".qualif", "w");
  if (f == nullptr) {
    VtSendWaitingMessage("Unable to open qualification file !");
    return 3;
  }
  const int kind = GetNetKind();
  std::fputs(kind == 1 ? "colores" : kind == 2 ? "ordinaire" : "unknown", f);
  std::fclose(f);
  return 0;
}

void SendNetKind() {
  const int kind = GetNetKind();
  VtSendWaitingMessage(kind == 1   ? "Net is QUELL_NET"
                       : kind == 2 ? "Net is ORDINARY_NET"
                                   : "Net is UNKNOWN !!!");
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  velmora_yyout = std::fopen("/dev/null", "w");
  std::string input;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // A lone "-" and words without a dash are skipped; only the letter after the dash counts, so
    // "-bd" acts as "-b".
    if (a[0] != '-' || a[1] == '\0') continue;
    switch (a[1]) {
      case 'i':
        // Takes the next argument as the value and steps over it; a final "-i" with nothing after
        // it leaves input empty, which ends the run below.
        if (i + 1 < argc) input = argv[++i];
        break;
      case 'o':
        if (i + 1 < argc) output = argv[++i];
        break;
      case 'b': SetMode(kModeDebug); break;
      case 'd': SetMode(kModeLurano); break;
      case 't': SetMode(kModeT); break;
      default: break;
    }
  }
  if (g_vtStandalone) SetMode(kModeStandalone);
  if (output.empty()) output = "Velmora_gen";

  InitialiserErreurs();
  Initialisation();
  InitAcquisition();
  InitQualification();
  if (GetMode() & kModeDebug) {
    velmora_yydebug = 1;
    DebugOuvrir();
  }

  char text[300];
  std::snprintf(text, sizeof text, "%s is receiving your net...", VtEnvToolName());
  VtSendWaitingMessage(text);

  if (input.empty()) {
    if (GetMode() & kModeStandalone)
      std::fputs("Please give an input file containing the VEXA commands in Standalone mode.\n",
                 stderr);
    VtExit(3);
  }
  // Registering before the file exists is harmless: the handler returns at once while g_travail is
  // null.
  std::atexit(nettoyer_travail);

  char workspace[4096];
  VtEnvGetModelWorkSpacePath(workspace);
  // The name is appended without a separator, so the workspace path has to end with one.
  g_cheminTravail = std::string(workspace) + "velmora_fifo_parse.tmp";
  TravailSurSignal(g_cheminTravail.c_str());
  ouvrir_travail();

  // Has to run before the open below, because it writes the "Velmora_dec" file read there.
  LectureVEXA(input.c_str(), output.c_str());

  FILE* dec = std::fopen("Velmora_dec", "r");
  if (dec == nullptr) VelmoraPanic(9007, "Velmora_dec analyse");
  std::snprintf(text, sizeof text, "%s is processing your net...", VtEnvToolName());
  VtSendWaitingMessage(text);

  SetGrammar(1, at_declaration);
  ScannerRelire(dec);
  velmora_yyparse();
  fermer_lecture();

  // An error in the declaration skips generation and attribute analysis altogether.
  if (!ErrCheck()) {
    DebutGeneration(output.c_str());
    GererGeneration();
    lire_travail();
    AnalyseAcquisition();
    FinGeneration();
    fermer_lecture();
  }

  if (supprimer_travail() != 0) VtExit(3);
  if (GetMode() & kModeDebug) DebugFermer();

  int severe = 0;
  int warning = 0;
  if (!(GetMode() & kModeLurano)) {
    // Tested again because the attribute analysis may have counted errors since the declaration
    // was parsed.
    if (!ErrCheck()) {
      // With 40 statement lines and 25 generated ones, this reports 65 and the next message 25.
      message("Total lines of code %d", GetEnonceLines() + GetNbGenere());
      message("Additional lines of code %d", GetNbGenere());
      GetErrorSumary(&severe, &warning);
      if (warning != 0) message("Warning error(s) : %d", warning);
      if (SendKindtoQuell() != 0) return kVt_EndOnError;
      SendNetKind();
      return kVt_EndNoProblem;
    }
    GetErrorSumary(&severe, &warning);
    message("Warning error(s) : %d", warning);
    message("Severe error(s) : %d", severe);
    return kVt_EndOnError;
  }

  if (Init_Comm(argc, argv) != 0) {
    VtTrace("Impossible to connect to lurano");
    return kVt_EndOnError;
  }
  // The first work file was removed above, so the session needs a new one, opened for writing
  // first and then for reading.
  ouvrir_travail();
  lire_travail();
  AttenteRequettes();
  fermer_lecture();
  supprimer_travail();
  return kVt_EndNoProblem;
}
