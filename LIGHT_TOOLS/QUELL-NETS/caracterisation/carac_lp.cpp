// The questions asked of lp_solve: implication, feasibility, optimum, the
// constraints a firing may invalidate, merging without redundancy,
// exactness and the tightening of coefficients.
//
// Each question is a problem in "__toto", lp_solve's output in "__result"
// (removed after reading) and its errors in "__warn". Every constraint line
// carries a row label "R<k>: ", so that a constraint on one variable stays a
// constraint and is not taken for a bound of that variable.
//
// lp_solve computes in doubles and stops each question after a second, and
// its branch and bound ten levels deep (at most 2^11 problems, as it has no
// count of them to limit): its "no solution" answers are confirmed
// exactly (SansSolutionEntiere) before they are used, its optima are only
// candidates for constants that the exact search proves, and a question it
// leaves unanswered leaves its constraint as it was and the result not
// "Exact" (Incomplet). A number that a double does not carry exactly is
// never written into a problem: its question is left unanswered the same
// way (HorsDouble), as is every question past the time budget.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/caracterisation/carac.hpp"

namespace caracterisation {

namespace {

std::chrono::steady_clock::time_point g_debut = std::chrono::steady_clock::now();

double Ecoule() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_debut).count(); }

// Answers already given, by the whole text of the problem: the merge and
// the interest tests ask the same question again as the system comes back
// to the same constraints. lp_solve's answer, confirmed or not, is a
// function of the text alone.
struct Reponse {
  bool infaisable = false;
  bool incomplet = false;
};
std::map<std::string, Reponse> g_reponses;
struct Optimum {
  std::optional<double> v;
  bool incomplet = false;
};
std::map<std::string, Optimum> g_optima;

const char* const kCommande1 =
    "if [ -z \"$VT_TOOLS_ROOT\" ]; then\n"
    "lp_solve -timeout 1 -depth 10 < __toto > __result 2>__warn\n"
    "else\n"
    "\"$VT_TOOLS_ROOT/LINEAR_CHARACTERIZATION/lp_solve\" -timeout 1 -depth 10 < __toto > __result "
    "2>__warn\n"
    "fi\n";

// Set while a problem is written when one of its numbers is past what a
// double carries exactly: lp_solve is then not asked.
bool g_horsDouble = false;

void NombreExact(int64_t v) {
  if (v > kExactDouble || v < -kExactDouble) g_horsDouble = true;
}

// A question that is not asked: past the budget, or with numbers lp_solve
// would not read exactly. It stays unanswered (Incomplet).
bool NonPosee() {
  if (g_horsDouble) {
    HorsDouble = true;
    Incomplet = true;
    return true;
  }
  if (HorsBudget()) {
    BudgetDepasse = true;
    Incomplet = true;
    return true;
  }
  return false;
}

// The numbers of c as they go into a problem: its coefficients and its
// constant plus offset.
void NombresExacts(const ListeCtr* c, int64_t offset) {
  for (const ListeVar* side : {c->Avant, c->Apres})
    for (const ListeVar* v = side; v; v = v->Suiv) NombreExact(v->Coeff);
  NombreExact(Add64(c->Cste, offset));
}

void VarToStr(std::string& out, const ListeVar* l) {
  for (; l; l = l->Suiv) {
    out += l->Coeff > 0 ? " + " : " ";
    out += std::to_string(l->Coeff) + "*" + l->Type + std::to_string(l->Num);
  }
}

// Writes the problem: the first line, then the others; the messages of a
// failed creation or write.
void Ecrit(const std::string& first, const std::string& rest, const char* firstError,
           const char* restError) {
  FILE* f = std::fopen("__toto", "w");
  if (!f) error("Impossible de creer un fichier temporaire");
  if (std::fwrite(first.data(), 1, first.size(), f) != first.size()) {
    std::fclose(f);
    error(firstError);
  }
  if (std::fwrite(rest.data(), 1, rest.size(), f) != rest.size() || std::fclose(f) != 0)
    error(restError);
}

void Lance() {
  std::fflush(stdout);
  std::fflush(stderr);
  int rc = std::system(kCommande1);
  (void)rc;
}

bool Commence(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// lp_solve stopped while reading the problem: its message tells the answer.
bool AnalyzeWarnInfeasible() {
  FILE* f = std::fopen("__warn", "r");
  if (!f) error("Impossible d'ouvrir le fichier de warnings");
  char buf[501];
  int answer = -1;
  while (answer < 0 && std::fgets(buf, sizeof buf, f)) {
    std::string line(buf);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (Commence(line, "Error on line ") &&
        line.find(": variables must always be non-negative") != std::string::npos)
      answer = 1;
    else if (Commence(line, "Error: bound on line ") &&
             line.find(" contradicts earlier bounds, exiting") != std::string::npos)
      answer = 1;
    else if (Commence(line, "Error: new upper or lower bound is not more restrictiv") &&
             line.size() > std::strlen("Error: new upper or lower bound is not more restrictiv"))
      answer = 0;
  }
  std::fclose(f);
  if (answer < 0) error("Unrecognized lp_solve message");
  return answer == 1;
}

// Whether the problem's rows have no integer solution, lp_solve's "none"
// confirmed exactly.
bool Confirme(const std::vector<Ligne>& lignes) {
  switch (SansSolutionEntiere(lignes)) {
    case Exacte::Vide:
      return true;
    case Exacte::Solution:
      return false;
    case Exacte::SansReponse:
      break;
  }
  Incomplet = true;
  return false;
}

// Whether lp_solve's output stops short of an answer: its time-out, or a
// solution it could not show optimal.
bool Interrompu(const std::string& output) {
  return output.find("Timeout") != std::string::npos ||
         output.find("sub-optimal") != std::string::npos ||
         output.find("SUBOPTIMAL") != std::string::npos;
}

bool InfaisableLance(const std::string& first, const std::string& rest, const std::vector<Ligne>& lignes) {
  Ecrit(first, rest, "Erreur en ecriture lors de la premiere ecriture du fichier temporaire",
        "Erreur en ecriture lors de l'ecriture dans un fichier temporaire");
  Lance();
  FILE* f = std::fopen("__result", "r");
  if (!f) error("Impossible d'ouvrir le fichier de resultat");
  char buf[4096];
  size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  std::remove("__result");
  if (n == 0) return AnalyzeWarnInfeasible() && Confirme(lignes);
  const std::string output(buf, n);
  if (output.compare(0, 25, "This problem is infeasibl") == 0) return Confirme(lignes);
  // A solution (or an unbounded objective, so solutions) was found;
  // anything else, as a time-out or lp_solve's "Accuracy error", leaves the
  // question unanswered: no solution is not shown.
  if (Interrompu(output) || (output.find("Value of objective function:") == std::string::npos &&
                             output.find("This problem is unbounded") == std::string::npos))
    Incomplet = true;
  return false;
}

// Runs the problem of an implication or feasibility question: true when it
// has no integer solution. Past the budget, or with a number past what
// lp_solve reads exactly, the question is not asked.
bool Infaisable(const std::string& first, const std::string& rest, const std::vector<Ligne>& lignes) {
  if (g_horsDouble) {
    NonPosee();
    return false;
  }
  const std::string cle = first + rest;
  if (auto it = g_reponses.find(cle); it != g_reponses.end()) {
    if (it->second.incomplet) Incomplet = true;
    return it->second.infaisable;
  }
  if (NonPosee()) return false;
  const bool avant = Incomplet;
  Incomplet = false;
  Reponse r;
  r.infaisable = InfaisableLance(first, rest, lignes);
  r.incomplet = Incomplet;
  Incomplet = avant || r.incomplet;
  g_reponses.emplace(cle, r);
  return r.infaisable;
}

std::string Objectif() { return "P" + std::to_string(NbPlaces) + ";\n"; }

// The row c rel (constant + offset) of a problem: its line "R<k>: ... ;"
// and its exact form.
void Ligne1(std::string& out, std::vector<Ligne>& lignes, int* k, const ListeCtr* c, Op rel,
            int64_t offset) {
  NombresExacts(c, offset);
  out += "R" + std::to_string((*k)++) + ": " + CtrToStr(c, rel, offset) + ";\n";
  lignes.push_back({c, rel, offset});
}

// The rows of every constraint of list but skip.
void Lignes(std::string& out, std::vector<Ligne>& lignes, int* k, const ListeCtr* list,
            const ListeCtr* skip) {
  for (; list; list = list->Suiv)
    if (list != skip) Ligne1(out, lignes, k, list, list->Operande, 0);
}

bool EquationSimple(const ListeCtr* c) {
  return c->Operande == EQ && c->Avant && !c->Avant->Suiv && !c->Apres;
}

// Implied by the others of list: both sides for an equation.
bool Implique(const ListeCtr* list, const ListeCtr* c) {
  if (c->Operande == EQ) return IsRedundant(list, c, true) && IsRedundant(list, c, false);
  return IsRedundant(list, c, false);
}

// The optimum in "__result"; none when lp_solve found the problem unbounded
// or printed no finite value. A problem without solution (confirmed
// exactly) ends the run.
std::optional<double> LitOptimum(const std::vector<Ligne>& lignes) {
  FILE* f = std::fopen("__result", "r");
  if (!f) error("Impossible d'ouvrir le fichier resultat");
  char buf[501];
  bool found = false, infeasible = false, unbounded = false, interrupted = false;
  double v = 0;
  const char* key = "Value of objective function:";
  while (!found && std::fgets(buf, sizeof buf, f)) {
    if (std::strncmp(buf, "This problem is infeasibl", 25) == 0) infeasible = true;
    if (std::strncmp(buf, "This problem is unbounded", 25) == 0) unbounded = true;
    if (Interrompu(buf)) interrupted = true;
    const char* p = std::strstr(buf, key);
    if (!p) continue;
    char* end = nullptr;
    v = std::strtod(p + std::strlen(key), &end);
    found = end != p + std::strlen(key);
  }
  std::fclose(f);
  std::remove("__result");
  if (infeasible && Confirme(lignes)) error("Systeme impossible");
  if (interrupted || (!found && !unbounded)) Incomplet = true;
  // lp_solve writes an infinite objective as 1e30.
  if (interrupted || !found || !(v > -1e15 && v < 1e15)) return std::nullopt;
  return v;
}

// The integer constants that an optimum v printed by lp_solve suggests,
// the tightest first: the integer nearest v, then v moved to the sound side
// (up for a maximum, down for a minimum) by a tolerance scaled to its
// magnitude and rounded that way.
std::vector<int64_t> Candidats(double v, bool max) {
  const double tol = 1e-6 + 1e-8 * std::fabs(v);
  const int64_t proche = std::llround(v);
  const int64_t sur = static_cast<int64_t>(max ? std::floor(v + tol) : std::ceil(v - tol));
  if (sur == proche) return {proche};
  return max ? std::vector<int64_t>{std::min(proche, sur), std::max(proche, sur)}
             : std::vector<int64_t>{std::max(proche, sur), std::min(proche, sur)};
}

// k is a tighter constant than current for relation rel.
bool PlusSerre(Op rel, int64_t k, int64_t current) {
  return rel == INFERIEUR ? k < current : k > current;
}

// The tightest candidate constant for c's terms, after optimum v over
// list, that list is shown to imply; none when it is not tighter than
// current (when given) or none is shown.
std::optional<int64_t> ConstanteProuvee(const ListeCtr* list, const ListeCtr* c, double v,
                                        std::optional<int64_t> current) {
  for (int64_t k : Candidats(v, c->Operande == INFERIEUR)) {
    if (current && !PlusSerre(c->Operande, k, *current)) return std::nullopt;
    if (ImpliqueExact(list, c, c->Operande, k)) return k;
  }
  return std::nullopt;
}

}  // namespace

bool Incomplet = false;
bool HorsDouble = false;
bool BudgetDepasse = false;

void DemarreBudget() { g_debut = std::chrono::steady_clock::now(); }
bool FinDesTirs() { return Ecoule() >= Budget * 2 / 3; }
bool HorsBudget() { return Ecoule() >= Budget; }

std::string CtrToStr(const ListeCtr* c, Op rel, int64_t offset) {
  std::string out;
  VarToStr(out, c->Avant);
  out += rel == INFERIEUR ? " <= " : rel == EQ ? " = " : " >= ";
  const int64_t k = Add64(c->Cste, offset);
  if (!c->Apres || k != 0) out += " " + std::to_string(k) + " ";
  VarToStr(out, c->Apres);
  return out;
}

std::string CreaDeclarations(const ListeCtr* list, const ListeCtr* extra) {
  // Type letters in order of first appearance, numbers increasing.
  std::vector<char> letters;
  std::map<char, std::map<uint32_t, bool>> seen;
  auto add = [&](const ListeVar* v) {
    for (; v; v = v->Suiv) {
      if (!seen.count(v->Type)) letters.push_back(v->Type);
      seen[v->Type][v->Num] = true;
    }
  };
  for (const ListeCtr* c = list; c; c = c->Suiv) {
    add(c->Avant);
    add(c->Apres);
  }
  if (extra) {
    add(extra->Avant);
    add(extra->Apres);
  }
  std::string out;
  for (char l : letters)
    for (const auto& [num, unused] : seen[l]) out += "int " + std::string(1, l) + std::to_string(num) + ";\n";
  return out;
}

bool IsRedundant(const ListeCtr* list, const ListeCtr* C, bool Inf) {
  g_horsDouble = false;
  std::string rest;
  std::vector<Ligne> lignes;
  int k = 1;
  Op rel = SUPERIEUR;
  int64_t offset = 1;
  if (C->Operande == INFERIEUR || (C->Operande == EQ && !Inf)) {
    rel = SUPERIEUR;
    offset = 1;
  } else {
    rel = INFERIEUR;
    offset = -1;
  }
  Ligne1(rest, lignes, &k, C, rel, offset);
  Lignes(rest, lignes, &k, list, C);
  rest += CreaDeclarations(list, C);
  return Infaisable(Objectif(), rest, lignes);
}

bool IsFeasible(const ListeCtr* list) {
  g_horsDouble = false;
  std::string rest;
  std::vector<Ligne> lignes;
  int k = 1;
  Lignes(rest, lignes, &k, list, nullptr);
  rest += CreaDeclarations(list);
  return !Infaisable(Objectif(), rest, lignes);
}

std::optional<double> VerifyCste(const ListeCtr* C, const ListeCtr* list, bool Max,
                                 const std::string& decl) {
  g_horsDouble = false;
  std::string first = Max ? "max: " : "min: ";
  for (const ListeVar* v = C->Avant; v; v = v->Suiv) NombreExact(v->Coeff);
  VarToStr(first, C->Avant);
  first += ";\n";
  std::string rest;
  std::vector<Ligne> lignes;
  int k = 1;
  Lignes(rest, lignes, &k, list, nullptr);
  rest += decl;
  if (g_horsDouble) {
    NonPosee();
    return std::nullopt;
  }
  const std::string cle = first + rest;
  if (auto it = g_optima.find(cle); it != g_optima.end()) {
    if (it->second.incomplet) Incomplet = true;
    return it->second.v;
  }
  if (NonPosee()) return std::nullopt;
  Ecrit(first, rest, "Impossible d'ecrire dans le fichier temporaire",
        "Impossible d'ecrire dans le fichier temporaire");
  Lance();
  const bool avant = Incomplet;
  Incomplet = false;
  Optimum o;
  o.v = LitOptimum(lignes);
  o.incomplet = Incomplet;
  Incomplet = avant || o.incomplet;
  g_optima.emplace(cle, o);
  return o.v;
}

bool ImpliqueExact(const ListeCtr* list, const ListeCtr* c, Op rel, int64_t k) {
  if (HorsBudget()) {
    BudgetDepasse = true;
    Incomplet = true;
    return false;
  }
  std::vector<Ligne> lignes;
  for (const ListeCtr* l = list; l; l = l->Suiv) lignes.push_back({l, l->Operande, 0});
  // The negation over the integers: terms >= k + 1 against "<= k", terms
  // <= k - 1 against ">= k".
  const int64_t bord = rel == INFERIEUR ? Add64(k, 1) : Add64(k, -1);
  lignes.push_back({c, rel == INFERIEUR ? SUPERIEUR : INFERIEUR, Add64(bord, Mul64(c->Cste, -1))});
  return Confirme(lignes);
}

namespace {

// Whether firing t keeps c whatever the marking: c is over markings (and
// firing counts) alone, and one firing changes its left side by d with
// d = 0, d > 0 for ">=", or d < 0 for "<=". Such a constraint needs no
// question.
bool Garde(const ListeCtr* c, uint32_t t) {
  __int128 d = 0;  // terms of 64 by 33 bits, a few of them
  for (const ListeVar* side : {c->Avant, c->Apres})
    for (const ListeVar* v = side; v; v = v->Suiv) {
      if (v->Type != 'P') continue;
      if (v->Num < NbPlaces || v->Num >= 2 * uint64_t(NbPlaces)) return false;
      const uint32_t p = v->Num - NbPlaces;
      const __int128 e = (static_cast<__int128>(Post[p][t]) - Pre[p][t]) * v->Coeff;
      d += side == c->Avant ? e : -e;
    }
  return d == 0 || (d > 0 && c->Operande == SUPERIEUR) || (d < 0 && c->Operande == INFERIEUR);
}

}  // namespace

std::vector<ListeCtr*> Interessant(const ListeCtr* system, uint32_t t, uint32_t nb) {
  const uint32_t xnum = nb * NbTrans + t;
  const std::string xnom = VarName('t', xnum);
  ListeCtr* test = CopyListeCtr(system);
  ListeCtr** tail = &test;
  while (*tail) tail = &(*tail)->Suiv;
  auto ajoute = [&](ListeCtr* c) {
    *tail = c;
    tail = &c->Suiv;
  };
  for (uint32_t i = 0; i < NbPlaces; ++i) {
    const int64_t pre = Pre[i][t], post = Post[i][t];
    const uint32_t m = NbPlaces + i;
    ListeVar* terms = CreaListeVar(VarName('P', m + NbPlaces), m + NbPlaces, 'P', 1,
                                   CreaListeVar(VarName('P', m), m, 'P', -1, nullptr));
    if (pre != post) terms->Suiv->Suiv = CreaListeVar(xnom, xnum, 't', pre - post, nullptr);
    ajoute(CreaListeCtr(terms, nullptr, EQ, nullptr));
    if (pre && post)
      ajoute(CreaListeCtr(CreaListeVar(xnom, xnum, 't', pre, CreaListeVar(VarName('P', m), m, 'P', -1, nullptr)),
                          nullptr, INFERIEUR, nullptr));
  }
  std::vector<ListeCtr*> out;
  for (const ListeCtr* c = system; c; c = c->Suiv) {
    if (Garde(c, t)) continue;
    ListeCtr* cc = CopyCtr(c);
    for (ListeVar* side : {cc->Avant, cc->Apres})
      for (ListeVar* v = side; v; v = v->Suiv)
        if (v->Type == 'P') {
          v->Num += NbPlaces;
          v->Nom = VarName('P', v->Num);
        }
    if (!Implique(test, cc)) out.push_back(const_cast<ListeCtr*>(c));
    DetruitListeCtr(cc);
  }
  DetruitTotalListeCtr(test);
  return out;
}

void RetireRedund3(ListeCtr** list) {
  for (ListeCtr** p = list; *p;) {
    ListeCtr* c = *p;
    if (!EquationSimple(c) && Implique(*list, c)) {
      *p = c->Suiv;
      DetruitListeCtr(c);
    } else {
      p = &c->Suiv;
    }
  }
}

ListeCtr* CreaSysteme(ListeCtr* old, const std::vector<ListeCtr*>& invalid, ListeCtr* fresh) {
  size_t i = 0;
  for (ListeCtr** p = &old; *p && i < invalid.size();) {
    if (*p == invalid[i]) {
      ListeCtr* dead = *p;
      *p = dead->Suiv;
      DetruitListeCtr(dead);
      ++i;
    } else {
      p = &(*p)->Suiv;
    }
  }
  int kept = 0;
  while (fresh) {
    ListeCtr* c = fresh;
    fresh = c->Suiv;
    c->Suiv = nullptr;
    if (!EquationSimple(c) && Implique(old, c)) {
      DetruitListeCtr(c);
      continue;
    }
    c->Suiv = old;
    old = c;
    if (++kept % 50 == 0) RetireRedund3(&old);
  }
  RetireRedund3(&old);
  return old;
}

bool VerifExactitude(const ListeCtr* system, ListeCtr* pairs) {
  bool exact = true;
  for (ListeCtr* a = pairs; a && exact; a = a->Suiv ? a->Suiv->Suiv : nullptr) {
    ListeCtr* b = a->Suiv;
    ListeCtr* list = CopyCtr(a);
    ListeCtr** tail = &list->Suiv;
    if (b) {
      *tail = CopyCtr(b);
      tail = &(*tail)->Suiv;
    }
    *tail = CopyListeCtr(system);
    if (IsFeasible(list)) exact = false;
    DetruitTotalListeCtr(list);
  }
  DetruitTotalListeCtr(pairs);
  return exact;
}

bool ReduceCoeffs(ListeCtr** list) {
  const std::string decl = CreaDeclarations(*list);
  bool changed = false;
  for (ListeCtr** pl = list; *pl; pl = &(*pl)->Suiv) {
    for (;;) {
      ListeCtr* L = *pl;
      if (L->Operande == EQ) break;
      const bool max = L->Operande == INFERIEUR;
      // Without a finite optimum a constraint stays as it is; so it does
      // when no tighter constant is shown to hold.
      const std::optional<double> optimum = VerifyCste(L, *list, max, decl);
      if (!optimum) break;
      if (const std::optional<int64_t> k = ConstanteProuvee(*list, L, *optimum, L->Cste)) L->Cste = *k;
      ListeCtr* N = CopyCtr(L);
      for (ListeVar** v = &N->Avant; *v;) {
        if ((*v)->Coeff == 1 || (*v)->Coeff == -1) {
          ListeVar* dead = *v;
          *v = dead->Suiv;
          DetruitListeVar(dead);
        } else {
          v = &(*v)->Suiv;
        }
      }
      if (!N->Avant) {
        DetruitListeCtr(N);
        break;
      }
      int64_t m = INT64_MAX;
      for (const ListeVar* v = N->Avant; v; v = v->Suiv) m = std::min(m, Abs(v->Coeff));
      for (ListeVar* v = N->Avant; v; v = v->Suiv) v->Coeff /= m;
      for (ListeVar* v = N->Apres; v; v = v->Suiv) v->Coeff /= m;
      const std::optional<double> n = VerifyCste(N, *list, max, decl);
      const std::optional<int64_t> kn = n ? ConstanteProuvee(*list, N, *n, std::nullopt) : std::nullopt;
      if (!kn) {
        DetruitListeCtr(N);
        break;
      }
      N->Cste = *kn;
      // L's optimum with N in L's place reaches L's constant: the list with
      // N implies L (shown exactly), N takes L's place.
      N->Suiv = L->Suiv;
      *pl = N;
      const std::optional<double> v = VerifyCste(L, *list, max, decl);
      if (v && !PlusSerre(L->Operande, L->Cste, std::llround(*v)) &&
          ImpliqueExact(*list, L, L->Operande, L->Cste)) {
        DetruitListeCtr(L);
        changed = true;
        continue;
      }
      *pl = L;
      N->Suiv = nullptr;
      DetruitListeCtr(N);
      break;
    }
  }
  if (Verbose) {
    if (changed) {
      SendWarning("Coefficients of the system are modified");
      PrintVEXAListeCtr(*list);
    } else {
      SendWarning("Cannot modify the coefficients of the system");
    }
  }
  return changed;
}

}  // namespace caracterisation
