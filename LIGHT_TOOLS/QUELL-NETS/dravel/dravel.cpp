// The place bounds tool's service: read the net, write the state equation,
// two lp_solve runs a place, the result file.

#include "LIGHT_TOOLS/QUELL-NETS/dravel/dravel.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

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
// line. Every character of a word is read, however long the word is (its
// value is kept as it is read, its text only up to a length that shows it).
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
    bool chiffres = true, grand = false;
    int64_t n = 0;
    for (; c != EOF && !std::isspace(c); c = std::fgetc(f_)) {
      if (texte.size() < kMontre) texte += static_cast<char>(c);
      else if (texte.size() == kMontre) texte += "...";
      if (!std::isdigit(c)) {
        chiffres = false;
      } else if (!grand) {
        n = n * 10 + (c - '0');
        grand = n > INT32_MAX;
      }
    }
    if (c != EOF) std::ungetc(c, f_);
    if (!chiffres) return Echec("not a number: " + texte);
    if (grand) return Echec("number out of range: " + texte);
    *v = static_cast<int32_t>(n);
    return true;
  }

  const std::string& Pourquoi() const { return pourquoi_; }

 private:
  // The characters of a word that an error message shows.
  static constexpr size_t kMontre = 64;

  bool Echec(const std::string& what) {
    if (pourquoi_.empty()) pourquoi_ = "line " + std::to_string(ligne_) + ": " + what;
    return false;
  }

  FILE* f_;
  uint64_t ligne_ = 1;
  std::string pourquoi_;
};

bool Ecrit(const char* file, const std::string& text) {
  FILE* f = std::fopen(file, "w");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

using exact_lp::Answer;
using exact_lp::Rel;

// The state equation over the firing counts s_1 .. s_T (variables 0 ..
// T-1): each place's marking M0_q + C_q.s is at least 0. Every bound is
// an optimum over these rows, asked of one exact problem in turn: each
// question starts from the basis the last one ended on, which the next
// optimum is seldom far from.
class Equation {
 public:
  Equation(const zezuruz& C, const vecteur& marking)
      : m0_(static_cast<size_t>(C.NbLigne)), problem_(static_cast<size_t>(C.NbColonne)) {
    for (const listeelement& e : marking) m0_[static_cast<size_t>(e.indice - 1)] = e.valeur;
    std::vector<std::vector<std::pair<size_t, mpz_class>>> rows(static_cast<size_t>(C.NbLigne));
    for (int32_t q = 0; q < C.NbLigne; ++q)
      for (const listeelement& e : C.valeur[static_cast<size_t>(q)])
        if (e.valeur != 0) rows[static_cast<size_t>(q)].emplace_back(static_cast<size_t>(e.indice - 1), e.valeur);
    for (int32_t q = 0; q < C.NbLigne; ++q) {
      exact_lp::Row r;
      r.terms = rows[static_cast<size_t>(q)];
      r.rel = Rel::AtLeast;
      r.b = -m0_[static_cast<size_t>(q)];
      problem_.AddRow(r);
    }
    change_ = std::move(rows);
  }

  // The largest marking of place i, rounded down; none when it grows
  // without bound. NoAnswer past the limits.
  Answer Haut(int32_t i, const exact_lp::Limits& limits, std::optional<mpz_class>* bound) {
    std::optional<mpq_class> m;
    const Answer a = problem_.Maximise(change_[static_cast<size_t>(i)], &m, limits);
    if (a != Answer::Point) return a;
    if (!m) {
      bound->reset();
      return a;
    }
    const mpq_class v = m0_[static_cast<size_t>(i)] + *m;
    mpz_class f;
    mpz_fdiv_q(f.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    *bound = f;
    return a;
  }

  // The smallest marking of place i, rounded up (at least 0).
  Answer Bas(int32_t i, const exact_lp::Limits& limits, mpz_class* bound) {
    std::optional<mpq_class> m;
    std::vector<std::pair<size_t, mpz_class>> fall = change_[static_cast<size_t>(i)];
    for (auto& [j, c] : fall) c = -c;
    const Answer a = problem_.Maximise(fall, &m, limits);
    if (a != Answer::Point) return a;
    // The marking cannot fall without bound: it stays at least 0.
    const mpq_class v = m ? m0_[static_cast<size_t>(i)] - *m : mpq_class(0);
    mpz_cdiv_q(bound->get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    if (*bound < 0) *bound = 0;
    return a;
  }

 private:
  std::vector<mpz_class> m0_;
  exact_lp::Problem problem_;
  std::vector<std::vector<std::pair<size_t, mpz_class>>> change_;  // per place: C_q
};

// A number of seconds as a user writes it (1, 0.5).
std::string Decimal(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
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

namespace {

// The one-use files of the run and the shell it is waiting for, for the
// handler of SIGTERM, SIGHUP and SIGINT: a run ended by one of them leaves
// no result file behind, and no process of its own running.
char g_tmp[4096];
char g_result[4096];  // removed with the ".tmp" when memory runs out
volatile sig_atomic_t g_child = 0;

extern "C" void OnSignal(int sig) {
  if (g_tmp[0]) ::unlink(g_tmp);
  if (g_child > 0) ::kill(-g_child, SIGTERM);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// The watcher's answer to SIGTERM: its whole process group ends.
extern "C" void EndGroup(int) { ::kill(0, SIGKILL); }

// Runs command through /bin/sh in a process group of its own, until it ends
// or the limits' deadline passes (it is then ended). Its status is not
// looked at: a failed run shows as an answer that cannot be read.
//
// The group is led by a watcher, a child of dravel that starts the shell
// and waits for it: the kernel sends it SIGTERM when dravel ends, however
// it ends (SIGKILL too), and it then ends the group, so that no lp_solve
// outlives the run.
void RunShell(const std::string& command, const exact_lp::Limits& limits) {
  std::fflush(nullptr);
  const pid_t self = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) return;
  if (pid == 0) {
    ::setpgid(0, 0);
    for (int sig : {SIGHUP, SIGINT}) std::signal(sig, SIG_DFL);
    std::signal(SIGTERM, EndGroup);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != self) EndGroup(0);  // dravel ended before the line above
    const pid_t sh = ::fork();
    if (sh == 0) {
      std::signal(SIGTERM, SIG_DFL);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    while (sh > 0 && ::waitpid(sh, &status, 0) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::setpgid(pid, pid);
  g_child = pid;
  // A poll that starts fast (lp_solve mostly answers in milliseconds).
  std::chrono::microseconds pause(100);
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    if (limits.Expired()) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
  g_child = 0;
}

// "-b <seconds>" before the other arguments: the time budget, taken off the
// arguments; false when it is no number of seconds in (0, 86400].
bool TakeBudget(std::vector<char*>& args, double* budget) {
  if (args.size() < 2 || std::strcmp(args[1], "-b") != 0) return true;
  char* end = nullptr;
  const double b = args.size() >= 3 ? std::strtod(args[2], &end) : 0;
  if (args.size() < 3 || end == args[2] || *end || !(b > 0 && b <= 86400)) return false;
  *budget = b;
  args.erase(args.begin() + 1, args.begin() + 3);
  return true;
}

VtEndStatus Bornes(int argc, char** argv);

}  // namespace

VtEndStatus ServiceMain(int argc, char** argv) {
  try {
    return Bornes(argc, argv);
  } catch (const std::bad_alloc&) {
    // The run ends as a failed one: nothing of it is left.
    if (g_tmp[0]) std::remove(g_tmp);
    if (g_result[0]) std::remove(g_result);
    VtTrace("dravel: not enough memory");
    return kVt_EndOnError;
  }
}

namespace {

VtEndStatus Bornes(int argc, char** argv) {
  const auto start = exact_lp::Clock::now();
  std::vector<char*> args(argv, argv + argc);
  double budget = kDefaultBudget;
  if (!TakeBudget(args, &budget)) {
    VtTrace("dravel: the time budget (-b) must be a number of seconds above 0 and at most 86400");
    return kVt_EndOnError;
  }
  if (args.size() != 4) return kVt_EndOnError;
  argv = args.data();
  const exact_lp::Limits limits = exact_lp::Limits::Until(
      start + std::chrono::duration_cast<exact_lp::Clock::duration>(std::chrono::duration<double>(budget)));
  const std::string result = argv[2];
  const std::string tmp = result + ".tmp";
  if (tmp.size() >= sizeof g_tmp) return Echec("dravel: the result file name is too long: " + result, result, nullptr);
  std::memcpy(g_tmp, tmp.c_str(), tmp.size() + 1);
  std::memcpy(g_result, result.c_str(), result.size() + 1);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) std::signal(sig, OnSignal);
  zezuruz C;
  vecteur marking;
  std::string why;
  if (!LectureIncidence(argv[1], &C, &marking, &why))
    return Echec(std::string("dravel: cannot read the net file ") + argv[1] + ": " + why, result, nullptr);
  if (!Ecrit(kEquation, Cont_Etat(C, marking)))
    return Echec(std::string("dravel: cannot write ") + kEquation, result, nullptr);
  // The result is made in memory and written at the end, under the
  // ".tmp" name then renamed: a run ended before (even by SIGKILL) leaves
  // no file of it.
  std::string text = "#Resultat Marking Bounds\n#VecteurPlaces weight\n";
  const std::string command = std::string("cat ") + kFonction + " " + kEquation + " | " +
                              ShellQuote(std::string(argv[3]) + "lp_solve") + " > " + kValeur;
  auto ask = [&](const std::string& objective) {
    if (Ecrit(kFonction, objective)) RunShell(command, limits);
  };
  // lp_solve's optima are not taken as they are: each bound written is the
  // exact optimum of the state equation, in GMP rationals. Past the time
  // budget the bounds not proved yet are the sound ones, 0 and +oo.
  Equation eq(C, marking);
  int32_t late = 0;  // the first place whose bounds the budget left unproved
  for (int32_t i = 1; i <= C.NbLigne; ++i) {
    const std::string p = "p" + std::to_string(i);
    mpz_class bas = 0;
    std::optional<mpz_class> haut;
    if (!limits.Expired()) {
      ask("-" + p + ";\n");
      ask(p + ";\n");
    }
    if (eq.Bas(i - 1, limits, &bas) != Answer::Point) bas = 0;
    if (eq.Haut(i - 1, limits, &haut) != Answer::Point) haut.reset();
    if (late == 0 && limits.Expired()) late = i;
    text += "[" + bas.get_str() + " ... " + (haut ? haut->get_str() : "+oo") + "]\n";
  }
  text += "#FinResultat\n";
  FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) return Echec("dravel: cannot create " + tmp, result, nullptr);
  const bool written = std::fputs(text.c_str(), out) >= 0;
  if (std::fclose(out) != 0 || !written) return Echec("dravel: cannot write " + tmp, result, nullptr);
  if (std::rename(tmp.c_str(), result.c_str()) != 0)
    return Echec("dravel: cannot write " + result, result, nullptr);
  g_tmp[0] = g_result[0] = '\0';
  if (late == 0) return kVt_EndNoProblem;
  const std::string warning = "dravel: the time budget of the run (-b, " + Decimal(budget) +
                              " s) is spent: the bounds from place " + std::to_string(late) +
                              " on may be 0 and +oo, not the state equation's";
  VtOldSVimpression(warning.c_str());
  return kVt_EndOnWarning;
}

}  // namespace

}  // namespace dravel
