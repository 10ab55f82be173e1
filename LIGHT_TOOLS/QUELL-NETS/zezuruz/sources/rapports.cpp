// The run-wide flags and the reports of the checks.

#include <cstdio>

#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

// Holds the flags shared by the whole run and sends the messages of the checks to the front end.
unsigned char g_GenerationZezuruz = 0;
unsigned char g_GenerationProd = 0;
unsigned char g_GenerationCol2Ord = 0;
unsigned char g_GenerationLola = 0;
unsigned char g_ProdAutorise = 1;
unsigned char g_codeFin = 1;

// An error also clears g_codeFin, which starts at 1 and is not set back here; a warning leaves it
// alone.
void Erreur(const char* texte, int64_t objet, const char* attribut) {
  VtResultSendOneMessage(kVt_ResultError, texte, objet, attribut);
  g_codeFin = 0;
}

void Avertissement(const char* texte, int64_t objet, const char* attribut) {
  VtResultSendOneMessage(kVt_ResultWarning, texte, objet, attribut);
}

void VariableOn(const char* nom) {
  VtUserCreateSessionVariable(nom, "ON", kVt_PersistantSessionVariable);
}

