#pragma once
// The place bounds tool: for each place the smallest and the largest
// marking over the state equation M = M0 + C.s (M, s >= 0), asked of
// lp_solve, written into a result file.
#include <cstdint>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

namespace dravel {

// One non-zero (or cancelled) entry of a sparse row: 1-based index.
struct listeelement {
  int32_t indice = 0;
  int32_t valeur = 0;
};
using vecteur = std::vector<listeelement>;  // increasing indice

// The incidence matrix C = Post - Pre, one sparse row a place.
struct zezuruz {
  int32_t NbLigne = 0;
  int32_t NbColonne = 0;
  std::vector<vecteur> valeur;
};

// Reads the net file; false when it cannot be opened or read, or when a
// number of it is not decimal digits alone of at most 2^31 - 1, with why
// (when given) saying so: the line and the number.
bool LectureIncidence(const char* file, zezuruz* C, vecteur* marking, std::string* why = nullptr);
// The state-equation rows, one a place: "p<i> -<c> t<j> ... = <m>;".
std::string Cont_Etat(const zezuruz& C, const vecteur& marking);
// The value of lp_solve's answer in file; false when it holds none.
bool liremax_lp_solve(const char* file, double* value);
// Single-quotes text for /bin/sh.
std::string ShellQuote(const std::string& text);

// The time budget of a run, in seconds, when "-b" does not set it.
inline constexpr double kDefaultBudget = 60;

// `[-b <seconds>] <net file> <result file> <solver directory>`.
VtEndStatus ServiceMain(int argc, char** argv);

}  // namespace dravel
