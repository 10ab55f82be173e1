// Token codes of the constraint language and the scanner's interface.
#pragma once

#include <gmpxx.h>

#include <string>

enum solverq_token {
  SQ_FIN = 0,
  INF_EGAL = 282,
  SUP_EGAL = 283,
  IMPL = 284,
  NOMBRE = 285,
  IDENT = 286,
  VARIABLE = 287,
  DIV = 296,
  // The 42 reserved keywords take the codes 257-281, 288-295, 297-305 in
  // the order of the keyword table.
  SQ_MOT_CLE_PREMIER = 257
};

namespace solverq_scan {
// Text of the last NOMBRE, IDENT or VARIABLE token, and a number's value.
extern std::string texte;
extern mpz_class valeur;
extern int ligne_courante;
// Starts scanning a text (of any length).
void commencer(const std::string& text);
int token_suivant();
bool est_mot_cle(int token);
}  // namespace solverq_scan
