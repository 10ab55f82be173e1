// One run of the BDD analyses tool: the command line, the net, one analysis
// and its output (verbose: headings, progress and statistics; mute: only the
// result).

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_run.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_output.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_reach.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_traps.hpp"

using namespace cmu_bdd;

namespace joskin {

namespace {

const char kUsage[] =
    "usage : joskin -v|-m -t1|-t2|-s|-v1|-v2|-v -t|-m filename\n"
    "-v|-m\t\t\tverbose/mute\n"
    "-t1|-t2|-s|-v1|-v2|-v\ttrappe 1 ou 2/state space/vivacite 1 ou 2/verrou\n"
    "-t|-m\t\t\tfichier prod/zezuruz\n";

// Index of arg among the accepted values, or -1.
int match(const char* arg, std::initializer_list<const char*> values) {
  // The position in the list is the code handed on, so reordering a list at a call changes its
  // meaning: "-s" stands third among the analyses, gives 2, and so selects case 2 of RunAnalysis.
  int i = 0;
  for (const char* v : values) {
    if (std::strcmp(arg, v) == 0) return i;
    ++i;
  }
  return -1;
}

// puts adds the line feed itself, so headings are written without one, unlike the texts used as
// printf formats.
void verbose_line(const char* text) {
  if (Trace != 0) std::puts(text);
}

// The texts of one family analysis: traps by either method, or siphons.
struct FamilyTexts {
  const char* heading;
  const char* size_of_family;
  const char* minimal_heading;
  const char* size_of_minimal;
  const char* count_of_minimal;
};

// The two function pointers must belong together: minimal receives the family that family built.
// Three of the texts are printf formats, so each needs exactly one conversion: %ld for the two
// node sizes and %s for the count, which is passed as a decimal string because it may exceed any
// machine integer.
void RunFamily(bdd_manager M, const FamilyTexts& texts, bdd (*family)(bdd_manager),
               bdd (*minimal)(bdd_manager, bdd)) {
  verbose_line(texts.heading);
  bdd F = family(M);
  if (Trace != 0) std::printf(texts.size_of_family, bdd_size(M, F, 1));
  verbose_line(texts.minimal_heading);
  bdd Min = minimal(M, F);
  // Only the minimal family is used from here on. The full one is released before bdd_gc, so that
  // its nodes can be reclaimed and are not held in the total printed below.
  bdd_free(M, F);
  if (Trace != 0) {
    std::printf(texts.size_of_minimal, bdd_size(M, Min, 1));
    std::printf(texts.count_of_minimal, Count(M, Min).get_str().c_str());
  }
  bdd_gc(M);
  if (Trace != 0) {
    std::printf(" nb Nodes of M = %ld\n", bdd_total_size(M));
  } else {
    std::printf("%s\n", Count(M, Min).get_str().c_str());
    PrintMinimalTrap(M, Min);
  }
  bdd_free(M, Min);
}

// The caller owns the set returned and must free it. In mute mode nothing is printed here,
// whichever analysis asked for the set.
bdd Space(bdd_manager M) {
  verbose_line("Calcul de l'ensemble des etats accessibles");
  bdd S = StateSpace(M);
  if (Trace != 0) {
    std::printf("Nombre d'etats : %s\n", Count(M, S).get_str().c_str());
    std::printf("Nombre de noeuds de Space : %ld\n", bdd_size(M, S, 1));
  }
  return S;
}

// Liveness by token propagation marks places and never empties one, so it
// cannot tell what a marked place that inhibits a transition forbids.
const char kNoPropagation[] =
    "la vivacite par propagation (-v2) ne tient pas compte des arcs inhibiteurs : utiliser -v1";

// False when the analysis is refused.
bool RunAnalysis(bdd_manager M, int Algo) {
  // Tested before the state space is built, so a refusal costs no computation. Value 4 is the
  // position of "-v2" in AnalyseParameters.
  if (Algo == 4 && HasInhibitors()) {
    std::puts(kNoPropagation);
    return false;
  }
  switch (Algo) {
    case 0:
      RunFamily(M,
                {"Calcul des trappes (methode 1)", " nb Nodes of Trap = %ld\n",
                 "Calcul des trappes minimales", " nb Nodes of MinTrap = %ld\n",
                 "Nombre de trappes min : %s\n"},
                CalculTrap, CalculMinimalTrap);
      break;
    case 1:
      RunFamily(M,
                {"Calcul des trappes (methode 2)", "Nb nodes of Trap = %ld\n",
                 "Calcul des trappes minimales", "Nb nodes of MinTrap = %ld\n",
                 "Nombre de trappes min : %s\n"},
                CalculTrVesk, CalculMinVesk);
      break;
    case 5:
      RunFamily(M,
                {"Calcul des verrous", " nb Nodes of Verrou = %ld\n", "Calcul des verrous minimaux",
                 " nb Nodes of MinVerrou = %ld\n", "Nombre de verrous min : %s\n"},
                CalculVerrou, CalculMinimalVerrou);
      break;
    case 2: {
      bdd S = Space(M);
      bdd_free(M, S);
      break;
    }
    case 3:
    case 4: {
      bdd S = Space(M);
      verbose_line("Test de la vivacite");
      // Both methods return -1 for a live net, so one test serves both. Otherwise only the
      // backward method gives a transition index; the 0 of the propagation method names no
      // transition, hence its fixed texts below.
      const int r = Algo == 4 ? VivaciteVerrou(M, S) : VivaciteBacktrack(M, S);
      bdd_free(M, S);
      if (r == -1) {
        std::puts(Trace != 0 ? "Le reseau est vivant" : "-1");
      } else if (Algo == 4) {
        std::puts(Trace != 0 ? "Le reseau est mort" : "#0");
      } else if (Trace != 0) {
        std::printf("La transition %d est morte\n", r);
      } else if (HasNumbers()) {
        // NumObj holds the numbers of the places first, then those of the transitions: with 5
        // places, transition 2 is entry 7. A net without numbers prints the index itself, "#2".
        std::printf("%d\n", NumObj[static_cast<size_t>(NbPlaces + r)]);
      } else {
        std::printf("#%d\n", r);
      }
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace

int AnalyseParameters(int argc, char** argv, int* Algo, int* Format, std::string* FileName) {
  // Starting at -1 lets a wrong argument count and an unknown option end in the same usage branch.
  int mode = -1, algo = -1, format = -1;
  if (argc == 5) {
    // Each option is looked up only in the list of its own position, so "-v" means verbose as
    // first argument and siphons as second, and "-m" means mute as first and matrix file as third.
    // For example, "-m -v1 -t net" gives mode 1, analysis 3, format 0.
    mode = match(argv[1], {"-v", "-m"});
    algo = match(argv[2], {"-t1", "-t2", "-s", "-v1", "-v2", "-v"});
    format = match(argv[3], {"-t", "-m"});
  }
  if (mode < 0 || algo < 0 || format < 0) {
    std::fputs(kUsage, stdout);
    return -1;
  }
  // Trace and the three results are written only once all options are known to be valid; after a
  // failure they keep their old values.
  Trace = mode == 0 ? 1 : 0;
  *Algo = algo;
  *Format = format;
  *FileName = argv[4];
  return 0;
}

VtEndStatus ServiceMain(int argc, char** argv) {
  int Algo = 0, Format = 0;
  std::string FileName;
  if (AnalyseParameters(argc, argv, &Algo, &Format, &FileName) != 0) return kVt_EndOnError;
  if (InitialisationNet(Format, FileName.c_str()) != 0) {
    std::fflush(stdout);
    return kVt_EndOnError;
  }
  InitPlTr();
  // The manager is created after the last early return, so each path that has one reaches
  // bdd_quit, including a refused analysis.
  bdd_manager M = InitialisationBDD();
  const bool done = RunAnalysis(M, Algo);
  std::fflush(stdout);
  bdd_quit(M);
  return done ? kVt_EndNoProblem : kVt_EndOnError;
}

}  // namespace joskin
