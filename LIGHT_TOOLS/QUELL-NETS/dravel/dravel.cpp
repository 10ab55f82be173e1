// The place bounds tool's service: read the net, write the state equation,
// two lp_solve runs a place, the result file.

#include "LIGHT_TOOLS/QUELL-NETS/dravel/dravel.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMPONENTS/matrix_file/matrix_file.hpp"

namespace dravel {

namespace {

const char* const kEquation = ".Equation.lp-solve.trace";
const char* const kFonction = ".Fonction.lp-solve.trace";
const char* const kValeur = ".ValeurMax.lp-solve.trace";

// The next number of the file: decimal digits alone, at most 2^31 - 1, after
// white space and followed by white space or the end; false otherwise.
bool Lit(FILE* f, int32_t* v) {
  uint32_t n = 0;
  if (!matrix_file::read_digits(f, INT32_MAX, n)) return false;
  *v = static_cast<int32_t>(n);
  return true;
}

bool Ecrit(const char* file, const std::string& text) {
  FILE* f = std::fopen(file, "w");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// lp_solve's optimum v moved up by a tolerance scaled to its magnitude and
// rounded down: an integer bound at least the true optimum of which v is a
// double's approximation. Markings are integers, so the largest is at most
// this, and (with v the maximum of the negated marking) the smallest at
// least its negation.
double Borne(double v) { return std::floor(v + 1e-6 + 1e-11 * std::fabs(v)); }

// v (a whole number) as a decimal integer, exact for any double.
std::string Entier(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", v + 0.0);
  return buf;
}

VtEndStatus Echec(const std::string& why, const std::string& tmp, FILE* out) {
  VtTrace(why.c_str());
  if (out) std::fclose(out);
  if (!tmp.empty()) std::remove(tmp.c_str());
  return kVt_EndOnError;
}

}  // namespace

bool LectureIncidence(const char* file, zezuruz* C, vecteur* marking) {
  FILE* f = std::fopen(file, "r");
  if (!f) return false;
  bool ok = Lit(f, &C->NbLigne) && Lit(f, &C->NbColonne) && C->NbLigne >= 0 && C->NbColonne >= 0;
  // Rows are made as they are read (and, without columns, once the marking
  // was read), so that counts larger than the file allocate nothing.
  C->valeur.clear();
  for (int32_t p = 0; ok && C->NbColonne > 0 && p < C->NbLigne; ++p) {
    C->valeur.emplace_back();
    for (int32_t t = 1; ok && t <= C->NbColonne; ++t) {
      int32_t w = 0;
      ok = Lit(f, &w);
      if (ok && w != 0) C->valeur[p].push_back({t, -w});
    }
  }
  for (int32_t p = 0; ok && C->NbColonne > 0 && p < C->NbLigne; ++p)
    for (int32_t t = 1; ok && t <= C->NbColonne; ++t) {
      int32_t w = 0;
      ok = Lit(f, &w);
      if (!ok || w == 0) continue;
      vecteur& row = C->valeur[p];
      size_t k = 0;
      while (k < row.size() && row[k].indice < t) ++k;
      if (k < row.size() && row[k].indice == t) row[k].valeur += w;
      else row.insert(row.begin() + static_cast<long>(k), {t, w});
    }
  marking->clear();
  for (int32_t p = 1; ok && p <= C->NbLigne; ++p) {
    int32_t m = 0;
    ok = Lit(f, &m);
    if (ok && m != 0) marking->push_back({p, m});
  }
  if (ok && C->NbColonne == 0) C->valeur.assign(static_cast<size_t>(C->NbLigne), vecteur());
  std::fclose(f);
  return ok;
}

std::string Cont_Etat(const zezuruz& C, const vecteur& marking) {
  std::string out;
  size_t k = 0;
  for (int32_t i = 1; i <= C.NbLigne; ++i) {
    out += "p" + std::to_string(i);
    for (const listeelement& e : C.valeur[i - 1]) {
      const int64_t c = e.valeur;
      out += c > 0 ? " -" + std::to_string(c) : " +" + std::to_string(-c);
      out += " t" + std::to_string(e.indice);
    }
    int32_t m = 0;
    while (k < marking.size() && marking[k].indice < i) ++k;
    if (k < marking.size() && marking[k].indice == i) m = marking[k].valeur;
    out += "= " + std::to_string(m) + ";\n";
  }
  return out;
}

bool liremax_lp_solve(const char* file, double* value) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 11, "No solution") == 0 ||
        line.compare(0, 25, "This problem is unbounded") == 0)
      return false;
    if (line.compare(0, 4, "Valu") == 0) {
      size_t colon = line.find(':');
      if (colon == std::string::npos) return false;
      const char* s = line.c_str() + colon + 1;
      char* end = nullptr;
      double v = std::strtod(s, &end);
      if (end == s) return false;
      *value = v;
      return true;
    }
  }
  return false;
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

VtEndStatus ServiceMain(int argc, char** argv) {
  if (argc != 4) return kVt_EndOnError;
  const std::string result = argv[2];
  const std::string tmp = result + ".tmp";
  zezuruz C;
  vecteur marking;
  if (!LectureIncidence(argv[1], &C, &marking))
    return Echec(std::string("dravel: cannot read the net file ") + argv[1], "", nullptr);
  if (!Ecrit(kEquation, Cont_Etat(C, marking)))
    return Echec(std::string("dravel: cannot write ") + kEquation, "", nullptr);
  FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) return Echec("dravel: cannot create " + tmp, "", nullptr);
  std::fputs("#Resultat Marking Bounds\n#VecteurPlaces weight\n", out);
  const std::string command = std::string("cat ") + kFonction + " " + kEquation + " | " +
                              ShellQuote(std::string(argv[3]) + "lp_solve") + " > " + kValeur;
  auto ask = [&](const std::string& objective, double* v) {
    if (!Ecrit(kFonction, objective)) return false;
    std::fflush(nullptr);
    int rc = std::system(command.c_str());
    (void)rc;
    return liremax_lp_solve(kValeur, v);
  };
  size_t k = 0;
  for (int32_t i = 1; i <= C.NbLigne; ++i) {
    const std::string p = "p" + std::to_string(i);
    while (k < marking.size() && marking[k].indice < i) ++k;
    const double m0 = k < marking.size() && marking[k].indice == i ? marking[k].valeur : 0;
    double v = 0;
    // Always feasible (s = 0): no value means lp_solve did not answer.
    if (!ask("-" + p + ";\n", &v))
      return Echec("dravel: no lower bound from lp_solve for " + p, tmp, out);
    // The initial marking lies within both bounds (s = 0 solves the state
    // equation): a bound that excludes it is no bound, and gives way to 0
    // or to +oo.
    const double bas = -Borne(v);
    std::fprintf(out, "[%s ... ", Entier(bas >= 0 && bas <= m0 ? bas : 0).c_str());
    if (ask(p + ";\n", &v) && Borne(v) >= m0) std::fprintf(out, "%s]\n", Entier(Borne(v)).c_str());
    else std::fputs("+oo]\n", out);
  }
  std::fputs("#FinResultat\n", out);
  if (std::fclose(out) != 0) return Echec("dravel: cannot write " + tmp, tmp, nullptr);
  if (std::rename(tmp.c_str(), result.c_str()) != 0)
    return Echec("dravel: cannot write " + result, tmp, nullptr);
  return kVt_EndNoProblem;
}

}  // namespace dravel
