// matrice: the net verifier and exporter zezuruz as a lightweight tool. The
// run: command line, output files, reading of the model through the decoder,
// the checks after reading, the writers and the verdict "PN_SYNTAX".

#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

extern const char* const kVt_KitName = "DI_VIVEZUZI";
extern const char* const kVt_ToolName = "zezuruz";
extern const char* const kVt_ToolVersion = "6.3.1";
extern const char* const kVt_ToolCopyright = "zezuruz, net verifier and exporter of Corvane";

namespace {

const char* const kUsage =
    "Standalone usage matrice -s -i VEXAFile [-m matrixFile] [-p prodFile] [-c col2OrdFile] "
    "[-l lolaFile]\n";

[[noreturn]] void echec(const std::string& texte) {
  VtSendTextResponse(texte.c_str());
  VtExit(kVt_EndOnError);
}

[[noreturn]] void echec_ecriture(const char* nom, const char* genre) {
  Sortie::abandonnerToutes();
  echec(std::string("Could not write ") + genre + " '" + nom + "'.\n");
}

// The output files made so far: when one cannot be made, the run ends with
// those made before it empty under their names, as a run that wrote
// nothing leaves them.
std::vector<Sortie*> g_faites;

void ouvrir(Sortie& s, const char* nom, const char* genre) {
  if (s.ouvrir(nom)) {
    g_faites.push_back(&s);
    return;
  }
  for (Sortie* x : g_faites) x->promouvoir();
  echec(std::string("Could not open-write ") + genre + " '" + nom + "'.\n");
}

// Closes an output file and gives it its name; a failed write, close or
// rename ends the run, leaving the older file whole.
void fermer(Sortie& s, const char* nom, const char* genre) {
  if (!s.promouvoir()) echec_ecriture(nom, genre);
}

// The model's next line without its line feed; false at the end.
bool lire_ligne(FILE* f, std::string* ligne) {
  ligne->clear();
  int c;
  bool lu = false;
  while ((c = std::fgetc(f)) != EOF) {
    lu = true;
    if (c == '\n') return true;
    ligne->push_back(static_cast<char>(c));
  }
  return lu;
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  g_GenerationZezuruz = g_GenerationProd = g_GenerationCol2Ord = g_GenerationLola = 0;
  int position[4] = {0, 0, 0, 0};  // -m, -p, -c, -l
  static const char* const options[4] = {"-m", "-p", "-c", "-l"};
  unsigned char* drapeaux[4] = {&g_GenerationZezuruz, &g_GenerationProd, &g_GenerationCol2Ord,
                                &g_GenerationLola};
  if ((argc != 5 && argc != 7 && argc != 9 && argc != 11) || std::strcmp(argv[1], "-i") != 0)
    echec(kUsage);
  for (int i = 3; i + 1 < argc; i += 2)
    for (int k = 0; k < 4; ++k)
      if (std::strcmp(argv[i], options[k]) == 0) {
        *drapeaux[k] = 1;
        position[k] = i + 1;
      }
  if (!g_GenerationZezuruz && !g_GenerationProd && !g_GenerationCol2Ord && !g_GenerationLola)
    echec(kUsage);

  FILE* modele = std::fopen(argv[2], "r");
  if (modele == nullptr) echec(std::string("Could not open-read model '") + argv[2] + "'.\n");

  Sortie sMatrice, sProd, sCol2ord, sPlace, sTrans, sLola;
  g_faites.clear();
  if (g_GenerationZezuruz) ouvrir(sMatrice, argv[position[0]], "matrice");
  if (g_GenerationProd) ouvrir(sProd, argv[position[1]], "prod");
  if (g_GenerationCol2Ord) {
    ouvrir(sCol2ord, argv[position[2]], "col2ord");
    ouvrir(sPlace, "reseau.place", "col2ord");
    ouvrir(sTrans, "reseau.trans", "col2ord");
  }
  if (g_GenerationLola) ouvrir(sLola, argv[position[3]], "lola");
  FILE* const matrice = sMatrice.f();
  FILE* const prod = sProd.f();
  FILE* const col2ord = sCol2ord.f();
  FILE* const place = sPlace.f();
  FILE* const trans = sTrans.f();
  FILE* const lola = sLola.f();

  g_ProdAutorise = 1;
  g_codeFin = 1;
  ListeInit();
  ListePlacesInitialiser();
  ListeArcsInitialiser();
  ListeInhibiteursInitialiser();
  ListeTransitionsInitialiser();
  ListeClassesInitialiser();
  ListeDomainesInitialiser();
  ListeVarInitialiser();

  InterfaceInitialiser();

  VtClInitDecodeVexa();
  VtClChangerFonction(2, InterfaceTraiterCN);
  VtClChangerFonction(3, InterfaceTraiterCT);
  VtClChangerFonction(7, InterfaceTraiterCS);
  VtClChangerFonction(5, InterfaceTraiterCA);
  VtClChangerFonction(8, InterfaceTraiterAS);
  VtClChangerFonction(6, InterfaceTraiterFB);

  std::string ligne;
  bool fin = false;
  while (!fin && lire_ligne(modele, &ligne)) {
    int nombre = 0;
    char** params = nullptr;
    fin = VtClDecodeVexa(ligne.c_str(), &nombre, &params) == 6;
  }
  std::fclose(modele);
  if (!fin) Erreur("The model does not end with FB(): it is incomplete.\n", 1, nullptr);

  if (!InterfaceTriEffectue()) InterfaceFinDeclarations();
  ListeTransitionTestGarde();
  ListetransitionTestLibre();
  if (g_GenerationCol2Ord || g_GenerationLola) ListePlacesCompterJetons();
  // The PROD file copies the weights' texts; the other files hold numbers.
  if (g_GenerationZezuruz || g_GenerationCol2Ord || g_GenerationLola) ListeArcsVerifierPoids();

  if (g_GenerationZezuruz) {
    if (g_codeFin) {
      ArbreInit();
      std::fprintf(matrice, "%ld %ld %ld %ld\n", static_cast<long>(g_nombrePlaces),
                   static_cast<long>(g_nombreTransitions), static_cast<long>(g_nombreClasses),
                   static_cast<long>(g_nombreVariables));
      ListePlacesAfficheListePARVIS(matrice);
      ListeTransitionsAfficheListePARVIS(matrice);
      ListePlacesAfficheListeNomMAT(matrice);
      ListeTransitionsAfficheListeNomMAT(matrice);
      ListeClassesAfficheListeNomMAT(matrice);
      ListeVariablesAfficheListeNom(matrice);
      ListeClassesAfficheListeEltsMAT(matrice);
      ListeVariablesAfficheListeClasse(matrice);
      ListeArcsAfficheArcsMAT(matrice);
      ListeTransitionsListePredicatsMAT(matrice);
      ListePlacesAfficheListeMarquageMAT(matrice);
      ListeInhibiteursListeDomaines();
      ListeInhibiteursAfficheArcs(matrice);
    }
    fermer(sMatrice, argv[position[0]], "matrice");
    ListePlacesSansNom();
    ListeTransitionsSansNom();
  }

  if (g_GenerationCol2Ord) {
    if (g_codeFin) {
      ArbreInit();
      std::fprintf(col2ord, "%ld\n%ld\n", static_cast<long>(g_nombrePlaces),
                   static_cast<long>(g_nombreTransitions));
      ListeArcsAfficheArcsC2O(col2ord);
      ListePlacesAfficheListeMarquageC2O(col2ord);
      ListeInhibiteursAfficheArcsC2O(col2ord);
      std::fprintf(place, "%ld\n0\n", static_cast<long>(g_nombrePlaces));
      ListePlacesAfficheListePARVISC2O(place);
      std::fprintf(trans, "%ld\n0\n", static_cast<long>(g_nombreTransitions));
      ListeTransitionsAfficheListePARVISC2O(trans);
    }
    // The three files take their names together, once all are written.
    if (!sCol2ord.fermer()) echec_ecriture(argv[position[2]], "col2ord");
    if (!sPlace.fermer()) echec_ecriture("reseau.place", "col2ord");
    if (!sTrans.fermer()) echec_ecriture("reseau.trans", "col2ord");
    fermer(sCol2ord, argv[position[2]], "col2ord");
    fermer(sPlace, "reseau.place", "col2ord");
    fermer(sTrans, "reseau.trans", "col2ord");
  }

  if (g_GenerationProd) {
    if (g_ProdAutorise && g_codeFin) {
      std::fputs(kProdSuccMacro, prod);
      std::fputs(kProdPredMacro, prod);
      ArbreInit();
      ListeClassesAfficheListeEltsPROD(prod);
      ListePlacesAfficheListePROD(prod);
      ListeTransitionsAfficheListePROD(prod);
      // A transition PROD cannot take refuses the file: what was written
      // of it goes. A device or pipe has nothing to truncate.
      if (!g_ProdAutorise) {
        struct stat st {};
        if (std::fflush(prod) != 0 ||
            (fstat(fileno(prod), &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fileno(prod), 0) != 0))
          echec_ecriture(argv[position[1]], "prod");
      }
    }
    fermer(sProd, argv[position[1]], "prod");
  }

  if (g_GenerationLola) {
    if (g_codeFin) {
      ArbreInit();
      ListePlacesAfficheListeNomLola(lola);
      ListePlacesAfficheListeMarquageLola(lola);
      ListeTransitionsAfficheListeLola(lola);
    }
    fermer(sLola, argv[position[3]], "lola");
  }

  if (g_codeFin) {
    VtUserCreateSessionVariable("PN_SYNTAX", "OK", kVt_PersistantSessionVariable);
    return kVt_EndNoProblem;
  }
  VtUserCreateSessionVariable("PN_SYNTAX", "PB", kVt_PersistantSessionVariable);
  return kVt_EndOnError;
}
