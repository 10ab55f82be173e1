// The unfolder's error catalogue: one trace line per code, then status 3.

#include <cstdio>

#include "LIGHT_TOOLS/QUELL-NETS/wendrake/sources/wendrake.hpp"

namespace {

// Codes are negative, so haut is the end nearer zero and the numerically larger one; a row for a
// single code repeats it in both fields.
struct Ligne {
  t_CodeErreur haut;  // the band runs from haut down to bas
  t_CodeErreur bas;
  // Points at a string literal, so it stays valid for the whole run and nothing frees it.
  const char* texte;
};

// The bands are disjoint, so row order doesn't affect the result; a new row that overlapped an
// earlier one would lose the shared codes to it. Gaps between bands are allowed and fall through
// to the unknown-code text.
const Ligne kErreurs[] = {
    {-40, -40, "Erreur : Decodage VEXA"},
    {-41, -41, "Erreur : Decodage arb"},
    {-45, -45, "Erreur : CM non implementee"},
    {-61, -61, "Erreur : Ouverture fichier"},
    {-90, -99, "Erreur : Creation classe"},
    {-100, -109, "Erreur : Creation domaine"},
    {-110, -119, "Erreur : Creation variable"},
    {-120, -129, "Erreur : Creation place"},
    {-130, -139, "Erreur : Creation marquage"},
    {-140, -149, "Erreur : Creation transition"},
    {-150, -159, "Erreur : Creation arc"},
    {-160, -169, "Erreur : Creation fonction"},
    {-200, -209, "Erreur : type noeud inconnu"},
    {-210, -219, "Erreur : Modif nom noeud inconnu"},
    {-220, -229, "Erreur : Modif domaine place inconnue"},
    {-230, -239, "Erreur : Modif pri trans inconnue"},
    {-240, -249, "Erreur : Modif delay trans inconnue"},
    {-250, -259, "Erreur : type arc inconnu"},
    {-260, -269, "Erreur : Asso sommet inconnu"},
    {-270, -279, "Erreur : Suppression noeud inconnu"},
    {-280, -289, "Erreur : Classe nom absent"},
    {-290, -299, "Erreur : Classe intervalle borne absent"},
    {-300, -309, "Erreur : Classe enumeree element absent"},
    {-310, -319, "Erreur : Classe type inconnu"},
    {-320, -329, "Erreur : Domaine nom absent"},
    {-330, -339, "Erreur : Domaine non product"},
    {-340, -349, "Erreur : Domaine prod classe abs"},
    {-350, -359, "Erreur : Variable nom absent"},
    {-360, -369, "Erreur : Variable nom domaine absent"},
    {-370, -379, "Erreur : Marking place inconnue"},
    {-380, -389, "Erreur : Marking syntaxe incorrecte"},
    {-390, -399, "Erreur : Valuation arc inconnu"},
    {-400, -409, "Erreur : Valuation syntaxe incorrecte"},
    {-410, -419, "Erreur : Predicat transition inconnue"},
    {-420, -429, "Erreur : Predicat syntaxe incorrecte"},
    {-430, -439, "Erreur : Modif nom place"},
    {-440, -449, "Erreur : Modif nom transition"},
    {-450, -459, "Erreur : Modif domaine"},
    {-460, -469, "Erreur : Modif priorite"},
    {-470, -479, "Erreur : Modif delay"},
    {-480, -489, "Erreur : Modif marquage"},
    {-490, -499, "Erreur : Modif valuation"},
    {-500, -509, "Erreur : Modif predicat"},
    {-1200, -1200, "Erreur : Domaine de depliage inconnu"},
    {-1210, -1210, "Utilisation :depliage <nomreseau> <nomdepliage>"},
    {-1220, -1220, "Erreur : Mauvais format du fichier de depliage"},
    {-1230, -1230, "Erreur : Pb d'allocation memoire"},
    {-1240, -1240, "Erreur interne : Variable inconnue"},
    {-1250, -1250, "Erreur interne : Pb de recuperation de coefficient"},
    {-1260, -1260, "Erreur : fonction erronee detectee par l'interface"},
    {-1270, -1270, "Erreur : fonction inconnue"},
    {-1280, -1280, "Erreur : structure interne"},
    // a class past the readers' limits (1000000 elements, 2000000 a net)
    {-1290, -1290, "Erreur : Classe trop grande"},
    // an interval bound that does not fit an int
    {-1300, -1300, "Erreur : Classe intervalle borne hors limites"},
    // a colour's token count past an int, in the coloured net or unfolded
    {-1310, -1310, "Erreur : Marquage hors limites"},
    // an unfolded arc's weight (a sum of coefficients) past an int
    {-1320, -1320, "Erreur : Valuation hors limites"},
    // more unfolded objects than object numbers
    {-1330, -1330, "Erreur : Trop d'objets deplies"},
};

}  // namespace

// For example, -255 lies between -250 and -259 and gives "Erreur : type arc inconnu", while -1205
// matches no row and gives "Erreur inconnue : -1205".
std::string TexteErreur(t_CodeErreur code) {
  for (const Ligne& l : kErreurs)
    if (code <= l.haut && code >= l.bas) return l.texte;
  // Large enough for the 18-character prefix, the 20 characters a 64-bit long can take with its
  // sign, and the terminator.
  char t[64];
  // The cast makes the argument match %ld whatever integer type t_CodeErreur is.
  std::snprintf(t, sizeof t, "Erreur inconnue : %ld", static_cast<long>(code));
  // The text is copied into the returned std::string before the local buffer goes away.
  return t;
}

// Callers wrap a status directly, as in Erreur(InitialiseRdT(...)), and carry on without testing
// it, so they depend on a non-zero code not coming back.
void Erreur(t_CodeErreur code) {
  // Zero must leave before the lookup, which has no row for it and would report it as an unknown
  // error.
  if (code == 0) return;
  // The temporary string lives until the end of this statement, so the pointer is valid during the
  // call only.
  VtTrace(TexteErreur(code).c_str());
  VtExit(kVt_EndOnError);
}
