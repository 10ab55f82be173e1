// The place bounds tool's service: read the net, write the state equation,
// two lp_solve runs a place, the result file.

#include "LIGHT_TOOLS/QUELL-NETS/dravel/dravel.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include <gmpxx.h>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"

namespace dravel {

namespace {

const char* const kEquation = ".Equation.lp-solve.trace";
const char* const kFonction = ".Fonction.lp-solve.trace";
const char* const kValeur = ".ValeurMax.lp-solve.trace";

// The numbers of the net file, decimal digits alone of at most 2^31 - 1,
// separated by white space; the first that cannot be read is named with its
// line.
class Lecteur {
 public:
  explicit Lecteur(FILE* f) : f_(f) {}

  bool Lit(int32_t* v) {
    int c;
    do {
      c = std::fgetc(f_);
      if (c == '\n') ++ligne_;
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return Echec("a number is missing");
    std::string texte;
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f_))
      if (texte.size() < 40) texte += static_cast<char>(c);
    if (c != EOF) std::ungetc(c, f_);
    int64_t n = 0;
    for (char d : texte) {
      if (!std::isdigit(static_cast<unsigned char>(d))) return Echec("not a number: " + texte);
      n = n * 10 + (d - '0');
      if (n > INT32_MAX) return Echec("number out of range: " + texte);
    }
    *v = static_cast<int32_t>(n);
    return true;
  }

  const std::string& Pourquoi() const { return pourquoi_; }

 private:
  bool Echec(const std::string& what) {
    if (pourquoi_.empty()) pourquoi_ = "line " + std::to_string(ligne_) + ": " + what;
    return false;
  }

  FILE* f_;
  int ligne_ = 1;
  std::string pourquoi_;
};

bool Ecrit(const char* file, const std::string& text) {
  FILE* f = std::fopen(file, "w");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// lp_solve's optimum v moved up by a tolerance scaled to its magnitude and
// rounded down: the integer the exact search starts from.
double Borne(double v) { return std::floor(v + 1e-6 + 1e-11 * std::fabs(v)); }

using exact_lp::Answer;
using exact_lp::Rel;

// The state equation over the firing counts s_1 .. s_T (variables 0 ..
// T-1): each place's marking M0_q + C_q.s is at least 0. Place i's
// marking M_i rel k is one more row.
class Equation {
 public:
  Equation(const zezuruz& C, const vecteur& marking) : C_(C), m0_(static_cast<size_t>(C.NbLigne)) {
    for (const listeelement& e : marking) m0_[static_cast<size_t>(e.indice - 1)] = e.valeur;
    for (int32_t q = 0; q < C.NbLigne; ++q) rows_.push_back(Rangee(q, Rel::AtLeast, 0));
  }

  const mpz_class& M0(int32_t i) const { return m0_[static_cast<size_t>(i)]; }

  // Whether some solution has M_i rel k, over the rationals.
  Answer Atteint(int32_t i, Rel rel, const mpz_class& k) const {
    std::vector<exact_lp::Row> rows = rows_;
    rows.push_back(Rangee(i, rel, k));
    return exact_lp::Solve(static_cast<size_t>(C_.NbColonne), rows, false);
  }

  // The largest value of sign . C_i.s over the rationals (sign 1 or -1),
  // none when it grows without bound: M_i's largest marking is M0_i plus
  // the first, its smallest M0_i minus the second.
  Answer Extreme(int32_t i, int sign, std::optional<mpq_class>* best) const {
    std::vector<std::pair<size_t, mpz_class>> f = Rangee(i, Rel::AtLeast, 0).terms;
    for (auto& [j, c] : f) c *= sign;
    return exact_lp::Maximise(static_cast<size_t>(C_.NbColonne), rows_, f, best);
  }

 private:
  // C_q.s rel k - M0_q, that is M_q rel k.
  exact_lp::Row Rangee(int32_t q, Rel rel, const mpz_class& k) const {
    exact_lp::Row r;
    for (const listeelement& e : C_.valeur[static_cast<size_t>(q)])
      if (e.valeur != 0) r.terms.emplace_back(static_cast<size_t>(e.indice - 1), mpz_class(e.valeur));
    r.rel = rel;
    r.b = k - m0_[static_cast<size_t>(q)];
    return r;
  }

  const zezuruz& C_;
  std::vector<mpz_class> m0_;
  std::vector<exact_lp::Row> rows_;
};

// lp_solve's value as a starting point; none when it gave none.
std::optional<mpz_class> Depart(std::optional<double> v) {
  if (!v || !std::isfinite(*v) || std::fabs(*v) >= 1e30) return std::nullopt;
  return mpz_class(Borne(*v));
}

// The largest marking of place i over the state equation, rounded down,
// proved exactly; none (+oo) when it is unbounded or cannot be proved.
// lp_solve's maximum (candidate, when it gave one) is taken when no
// solution passes it and one reaches it; else the exact optimum is found.
std::optional<mpz_class> Haut(const Equation& eq, int32_t i, std::optional<double> candidate) {
  if (const std::optional<mpz_class> c = Depart(candidate); c && *c >= eq.M0(i))
    if (eq.Atteint(i, Rel::AtLeast, *c + 1) == Answer::Empty &&
        (*c == eq.M0(i) || eq.Atteint(i, Rel::AtLeast, *c) == Answer::Point))
      return *c;
  std::optional<mpq_class> m;
  if (eq.Extreme(i, 1, &m) != Answer::Point || !m) return std::nullopt;
  const mpq_class v = eq.M0(i) + *m;
  mpz_class f;
  mpz_fdiv_q(f.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
  return f;
}

// The smallest marking of place i over the state equation, rounded up,
// proved exactly; 0 when it cannot be proved. candidate: lp_solve's
// maximum of the negated marking, when it gave one, taken as above.
mpz_class Bas(const Equation& eq, int32_t i, std::optional<double> candidate) {
  if (std::optional<mpz_class> c = Depart(candidate)) {
    *c = -*c;
    if (*c < 0) *c = 0;
    if (*c <= eq.M0(i) && eq.Atteint(i, Rel::AtMost, *c - 1) == Answer::Empty &&
        (*c == eq.M0(i) || eq.Atteint(i, Rel::AtMost, *c) == Answer::Point))
      return *c;
  }
  std::optional<mpq_class> m;
  if (eq.Extreme(i, -1, &m) != Answer::Point || !m) return 0;
  const mpq_class v = eq.M0(i) - *m;
  mpz_class f;
  mpz_cdiv_q(f.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
  return f < 0 ? mpz_class(0) : f;
}

// A failed run leaves no result: neither its own nor an earlier run's,
// which a reader would take for this one's.
VtEndStatus Echec(const std::string& why, const std::string& result, FILE* out) {
  VtTrace(why.c_str());
  if (out) std::fclose(out);
  std::remove((result + ".tmp").c_str());
  std::remove(result.c_str());
  return kVt_EndOnError;
}

}  // namespace

bool LectureIncidence(const char* file, zezuruz* C, vecteur* marking, std::string* why) {
  FILE* f = std::fopen(file, "r");
  if (!f) {
    if (why) *why = "cannot be opened";
    return false;
  }
  Lecteur in(f);
  auto Lit = [&in](FILE*, int32_t* v) { return in.Lit(v); };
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
  if (!ok && why) *why = in.Pourquoi();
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
  std::string why;
  if (!LectureIncidence(argv[1], &C, &marking, &why))
    return Echec(std::string("dravel: cannot read the net file ") + argv[1] + ": " + why, result, nullptr);
  if (!Ecrit(kEquation, Cont_Etat(C, marking)))
    return Echec(std::string("dravel: cannot write ") + kEquation, result, nullptr);
  FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) return Echec("dravel: cannot create " + tmp, result, nullptr);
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
  // lp_solve's optima are candidates: each bound printed is proved on the
  // state equation in exact rationals, and one that is not proved gives
  // way to the sound one (0, +oo). lp_solve giving no value (its "Accuracy
  // error", a failed run) leaves the exact search to find the bound alone.
  const Equation eq(C, marking);
  for (int32_t i = 1; i <= C.NbLigne; ++i) {
    const std::string p = "p" + std::to_string(i);
    double v = 0;
    std::optional<double> bas, haut;
    if (ask("-" + p + ";\n", &v)) bas = v;
    if (ask(p + ";\n", &v)) haut = v;
    std::fprintf(out, "[%s ... ", Bas(eq, i - 1, bas).get_str().c_str());
    if (const std::optional<mpz_class> h = Haut(eq, i - 1, haut))
      std::fprintf(out, "%s]\n", h->get_str().c_str());
    else
      std::fputs("+oo]\n", out);
  }
  std::fputs("#FinResultat\n", out);
  if (std::fclose(out) != 0) return Echec("dravel: cannot write " + tmp, result, nullptr);
  if (std::rename(tmp.c_str(), result.c_str()) != 0)
    return Echec("dravel: cannot write " + result, result, nullptr);
  return kVt_EndNoProblem;
}

}  // namespace dravel
