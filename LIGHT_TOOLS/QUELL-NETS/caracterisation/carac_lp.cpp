// The questions asked of lp_solve: implication, feasibility, optimum, the
// constraints a firing may invalidate, merging without redundancy,
// exactness and the tightening of coefficients.
//
// Each question is a problem in "__toto", lp_solve's output in "__result"
// (removed after reading) and its errors in "__warn". Every constraint line
// carries a row label "R<k>: ", so that a constraint on one variable stays a
// constraint and is not taken for a bound of that variable.

#include <algorithm>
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

const char* const kCommande1 =
    "if [ -z \"$VT_TOOLS_ROOT\" ]; then\n"
    "lp_solve < __toto > __result 2>__warn\n"
    "else\n"
    "\"$VT_TOOLS_ROOT/LINEAR_CHARACTERIZATION/lp_solve\" < __toto > __result 2>__warn\n"
    "fi\n";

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

// Runs the problem of an implication or feasibility question: true when it
// has no integer solution.
bool Infaisable(const std::string& first, const std::string& rest) {
  Ecrit(first, rest, "Erreur en ecriture lors de la premiere ecriture du fichier temporaire",
        "Erreur en ecriture lors de l'ecriture dans un fichier temporaire");
  Lance();
  FILE* f = std::fopen("__result", "r");
  if (!f) error("Impossible d'ouvrir le fichier de resultat");
  char buf[26];
  size_t n = std::fread(buf, 1, 25, f);
  std::fclose(f);
  std::remove("__result");
  if (n == 0) return AnalyzeWarnInfeasible();
  return std::string(buf, n) == "This problem is infeasibl";
}

std::string Objectif() { return "P" + std::to_string(NbPlaces) + ";\n"; }

// "R<k>: <constraint> ;" lines for every constraint of list but skip.
void Lignes(std::string& out, int* k, const ListeCtr* list, const ListeCtr* skip) {
  for (; list; list = list->Suiv) {
    if (list == skip) continue;
    out += "R" + std::to_string((*k)++) + ": " + CtrToStr(list, list->Operande, 0) + ";\n";
  }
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
// or printed no finite value. An infeasible problem ends the run.
std::optional<int64_t> LitOptimum() {
  FILE* f = std::fopen("__result", "r");
  if (!f) error("Impossible d'ouvrir le fichier resultat");
  char buf[501];
  bool found = false, infeasible = false;
  double v = 0;
  const char* key = "Value of objective function:";
  while (!found && std::fgets(buf, sizeof buf, f)) {
    if (std::strncmp(buf, "This problem is infeasibl", 25) == 0) infeasible = true;
    const char* p = std::strstr(buf, key);
    if (!p) continue;
    char* end = nullptr;
    v = std::strtod(p + std::strlen(key), &end);
    found = end != p + std::strlen(key);
  }
  std::fclose(f);
  std::remove("__result");
  if (infeasible) error("Systeme impossible");
  // lp_solve writes an infinite objective as 1e30.
  if (!found || !(v > -1e15 && v < 1e15)) return std::nullopt;
  return std::llround(v);
}

}  // namespace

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
  std::string rest;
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
  rest += "R" + std::to_string(k++) + ": " + CtrToStr(C, rel, offset) + ";\n";
  Lignes(rest, &k, list, C);
  rest += CreaDeclarations(list, C);
  return Infaisable(Objectif(), rest);
}

bool IsFeasible(const ListeCtr* list) {
  std::string rest;
  int k = 1;
  Lignes(rest, &k, list, nullptr);
  rest += CreaDeclarations(list);
  return !Infaisable(Objectif(), rest);
}

std::optional<int64_t> VerifyCste(const ListeCtr* C, const ListeCtr* list, bool Max,
                                  const std::string& decl) {
  std::string first = Max ? "max: " : "min: ";
  VarToStr(first, C->Avant);
  first += ";\n";
  std::string rest;
  int k = 1;
  Lignes(rest, &k, list, nullptr);
  rest += decl;
  Ecrit(first, rest, "Impossible d'ecrire dans le fichier temporaire",
        "Impossible d'ecrire dans le fichier temporaire");
  Lance();
  return LitOptimum();
}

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
    if (EquationSimple(c) && c->Avant->Type == 'P' && c->Avant->Num >= NbPlaces &&
        c->Avant->Num < 2 * uint64_t(NbPlaces)) {
      const uint32_t p = c->Avant->Num - NbPlaces;
      if (Pre[p][t] == Post[p][t]) continue;
    }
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
      // Without a finite optimum a constraint stays as it is.
      const std::optional<int64_t> optimum = VerifyCste(L, *list, max, decl);
      if (!optimum) break;
      L->Cste = *optimum;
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
      const std::optional<int64_t> n = VerifyCste(N, *list, max, decl);
      if (!n) {
        DetruitListeCtr(N);
        break;
      }
      N->Cste = *n;
      // L's optimum with N in L's place.
      N->Suiv = L->Suiv;
      *pl = N;
      const std::optional<int64_t> v = VerifyCste(L, *list, max, decl);
      if (v && *v == L->Cste) {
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
      VtClSendChannelVexa(nullptr, "WN(39:Coefficients of the system are modified)");
      PrintVEXAListeCtr(*list);
    } else {
      VtClSendChannelVexa(nullptr, "WN(44:Cannot modify the coefficients of the system)");
    }
  }
  return changed;
}

}  // namespace caracterisation
