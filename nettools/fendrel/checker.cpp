// The check loop: state equation and negated property as an integer linear
// program; each candidate solution whose empty places hold an initially
// marked trap gets a row saying that trap keeps a token, and is solved again.
//
// lp_solve computes in doubles and is given a second and ten levels of
// branch and bound a question. Nothing it answers is taken as it is: a
// solution it gives (optimal, suboptimal, the first of its branch and
// bound) is rounded and checked in exact integers against the state
// equation, the property and the traps, and every other answer, or a
// solution that fails the check, is asked of the exact search instead,
// whose "no solution" proves the property and whose solution is a
// candidate like lp_solve's. The exact search works until the time budget
// of the run ("-b", 60 seconds by default) is spent; a question it leaves
// open then leaves the property unproved. The initial marking is tried
// first: when it breaks the property it is the counter-example, with no
// solver run.
#include "nettools/fendrel/checker.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include <gmpxx.h>
#include <lpsolve/lp_lib.h>

#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"
#include "nettools/fendrel/property.hpp"
#include "nettools/fendrel/trap.hpp"
#include "nettools/netreader/store_net.hpp"

namespace fendrel {

void Fatal(const char* message) {
  std::cout << "Error: " << message << std::endl;
  std::exit(1);
}

void ReportSolveResult(int code) {
  switch (code) {
    case SUBOPTIMAL:
      std::cout << "A suboptimal solution is found\n";
      return;
    case UNBOUNDED:
      std::cout << "The problem is unbounded\n";
      return;
    case DEGENERATE:
      std::cout << "The problem is degenerative\n";
      return;
    case PROCBREAK:
      std::cout << "The branch and bound was stopped because of a break-at-firstor a "
                   "break-at-value\n";
      return;
    case FEASFOUND:
      std::cout << "A feasible branch and bound solution was found\n";
      return;
    case NOFEASFOUND:
      std::cout << "No feasible B&B solution found\n";
      return;
    case USERABORT:
      Fatal("User abort");
    case NOMEMORY:
      Fatal("Solve is out of memory");
    default:
      return;
  }
}

namespace {

using netreader::StoreNet;
using PlaceColumns = std::map<unsigned, unsigned>;

void Check(bool ok, const char* message) {
  if (!ok) Fatal(message);
}

// Column names are handed over as writable C strings.
void SetColName(lprec* lp, int column, const std::string& name, const char* message) {
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  Check(set_col_name(lp, column, buf.data()), message);
}

int InitializeLP(const StoreNet& net, lprec* lp, PlaceColumns& columns, const Property& property) {
  Check(lp != nullptr, "Cannot initialize the linear system");
  const int nbP = static_cast<int>(net.NbPlaces());
  int col = 1;
  for (const auto& [id, node] : net.GetPlaces()) {
    Check(set_int(lp, col, TRUE), "Cannot set a place as integer");
    SetColName(lp, col, node->GetName(), "Cannot set a place name");
    ++col;
  }
  for (const auto& [id, node] : net.GetTransitions()) {
    Check(set_int(lp, col, TRUE), "Cannot set a transitions as integer");
    SetColName(lp, col, node->GetName(), "Cannot set a transition name");
    ++col;
  }
  auto values = WorkArray<REAL>(static_cast<size_t>(nbP) + 1,
                                "Not enough memory to initialize column array");
  auto rows = WorkArray<int>(static_cast<size_t>(nbP) + 1,
                             "Not enough memory to initialize column index");
  unsigned number = 1;
  for (const auto& [id, node] : net.GetPlaces()) columns[id] = number++;
  for (int i = 1; i <= nbP; ++i) Check(set_mat(lp, i, i, 1.0), "Cannot set a column for a place");
  int k = 1;
  for (const auto& [id, node] : net.GetTransitions()) {
    int count = 0;
    for (const auto& [place, action] : static_cast<const netreader::Transition*>(node)->GetActions()) {
      rows[static_cast<size_t>(count)] = static_cast<int>(columns.at(place));
      values[static_cast<size_t>(count)] = -static_cast<REAL>(action);
      ++count;
    }
    Check(set_columnex(lp, nbP + k, count, values.data(), rows.data()),
          "Cannot set a column for a transition");
    set_obj(lp, nbP + k, 1.0);
    ++k;
  }
  int row = 1;
  for (const auto& [id, node] : net.GetPlaces()) {
    Check(set_constr_type(lp, row, EQ), "Cannot set constraint type");
    Check(set_rh(lp, row, static_cast<REAL>(static_cast<const netreader::Place*>(node)->GetInitial())),
          "Cannot set right hand side value");
    ++row;
  }
  for (const Expression& e : property) {
    const REAL bound = static_cast<REAL>(e.Bound);
    if (e.Comparator == 1) {
      Check(set_constr_type(lp, row, LE), "Cannot set a property type (LE)");
      Check(set_rh(lp, row, bound - 1.0), "Cannot set right hand side value for a property (LE)");
    } else if (e.Comparator == 0) {
      Check(set_constr_type(lp, row, GE), "Cannot set a property type (GE)");
      Check(set_rh(lp, row, bound + 1.0), "Cannot set right hand side value for a property (GE)");
    } else {
      Fatal("Unknown property comparator");
    }
    // A place written several times in one constraint counts with the sum
    // of its coefficients.
    std::map<unsigned, REAL> sums;
    for (const auto& [place, coef] : e.Terms) sums[place] += static_cast<REAL>(coef);
    for (const auto& [place, coef] : sums) {
      Check(set_mat(lp, row, static_cast<int>(columns.at(place)), coef),
            "Cannot set the body of a property");
    }
    ++row;
  }
  return nbP + static_cast<int>(property.size());
}

lprec* CopyLp(lprec* old) {
  const int rows = get_Nrows(old);
  const int cols = get_Ncolumns(old);
  lprec* lp = make_lp(rows + 1, cols);
  Check(lp != nullptr, "Cannot initialize the linear system");
  auto column = WorkArray<REAL>(static_cast<size_t>(rows) + 2, "Cannot create a column to copy lp");
  for (int c = 1; c <= cols; ++c) {
    std::fill(column.begin(), column.end(), 0.0);
    Check(get_column(old, c, column.data()), "Cannot get a column to perform a copy");
    Check(set_column(lp, c, column.data()), "Cannot copy a column");
    const char* name = get_col_name(old, c);
    Check(name != nullptr, "Cannot get a column name for a copy");
    SetColName(lp, c, name, "Cannot set a column name for a copy");
    Check(set_int(lp, c, TRUE), "Cannot set a variable as integer in a copy");
  }
  for (int r = 1; r <= rows; ++r) {
    Check(set_rh(lp, r, get_rh(old, r)), "Cannot set constant value in a copy");
    Check(set_constr_type(lp, r, get_constr_type(old, r)), "Cannot set constraint type");
  }
  return lp;
}

void AddTrap(lprec*& lp, const Trap& trap, const PlaceColumns& columns) {
  const int row = get_Nrows(lp) + 1;
  lprec* copy = CopyLp(lp);
  delete_lp(lp);
  lp = copy;
  for (unsigned place : trap.Places()) {
    Check(set_mat(lp, row, static_cast<int>(columns.at(place)), 1.0), "Cannnot set a place in a trap");
  }
  Check(set_constr_type(lp, row, GE), "Cannot set constraint type for a trap");
  Check(set_rh(lp, row, 1.0), "Cannot set right hand side value for a trap");
}


// The same problem in exact integers, over the firing counts alone (the
// markings are M0 + C.x): each marking at least 0, the negated property,
// the trap rows added so far. One exact problem is kept for the whole run,
// so that each question starts from the basis the last one ended on.
class ExactModel {
 public:
  ExactModel(const StoreNet& net, const Property& property) : problem_(net.NbTransitions()) {
    size_t k = 0;
    for (const auto& [id, node] : net.GetTransitions()) {
      for (const auto& [place, action] : static_cast<const netreader::Transition*>(node)->GetActions())
        if (action != 0) actions_[place].emplace_back(k, mpz_class(action));
      ++k;
    }
    nbT_ = k;
    for (const auto& [id, node] : net.GetPlaces()) {
      index_[id] = places_.size();
      places_.push_back(id);
      m0_.emplace_back(static_cast<const netreader::Place*>(node)->GetInitial());
      Add({{id, mpz_class(1)}}, exact_lp::Rel::AtLeast, 0);
    }
    for (const Expression& e : property) {
      std::map<unsigned, mpz_class> sums;
      for (const auto& [place, coef] : e.Terms) sums[place] += coef;
      if (e.Comparator == 1) Add(sums, exact_lp::Rel::AtMost, mpz_class(e.Bound) - 1);
      else Add(sums, exact_lp::Rel::AtLeast, mpz_class(e.Bound) + 1);
    }
  }

  void AddTrap(const std::vector<unsigned>& trap) {
    std::map<unsigned, mpz_class> sums;
    for (unsigned p : trap) sums[p] = 1;
    Add(sums, exact_lp::Rel::AtLeast, 1);
  }

  size_t NbTransitions() const { return nbT_; }

  // The markings the firing counts lead to, in place order.
  std::vector<mpz_class> Markings(const std::vector<mpz_class>& counts) const {
    std::vector<mpz_class> out = m0_;
    for (size_t i = 0; i < places_.size(); ++i)
      if (auto it = actions_.find(places_[i]); it != actions_.end())
        for (const auto& [t, a] : it->second) out[i] += a * counts[t];
    return out;
  }

  // Whether the firing counts solve every row: the markings they lead to
  // (written to markings) are at least 0, break every constraint of the
  // property and give every trap a token.
  bool Solves(const std::vector<mpz_class>& counts, std::vector<mpz_class>* markings) const {
    for (const mpz_class& c : counts)
      if (c < 0) return false;
    *markings = Markings(counts);
    for (const Check& c : checks_) {
      mpz_class v = 0;
      for (const auto& [i, coef] : c.terms) v += coef * (*markings)[i];
      const int d = cmp(v, c.b);
      if ((c.rel == exact_lp::Rel::AtMost && d > 0) || (c.rel == exact_lp::Rel::AtLeast && d < 0)) return false;
    }
    return true;
  }

  // An integer solution: firing counts, or nothing with the answer.
  exact_lp::Answer Solve(const exact_lp::Limits& limits, std::vector<mpz_class>* counts) {
    std::vector<mpq_class> point;
    const exact_lp::Answer a = problem_.Feasible(true, &point, limits);
    if (a == exact_lp::Answer::Point) {
      counts->clear();
      for (const mpq_class& v : point) counts->push_back(v.get_num());
    }
    return a;
  }

 private:
  // A row over the markings, kept to check candidates with.
  struct Check {
    std::vector<std::pair<size_t, mpz_class>> terms;  // (place index, coefficient)
    exact_lp::Rel rel;
    mpz_class b;
  };

  // sum over places c_p . M_p rel k: kept over the markings, and given to
  // the exact problem as a row over the firing counts.
  void Add(const std::map<unsigned, mpz_class>& terms, exact_lp::Rel rel, const mpz_class& k) {
    Check& c = checks_.emplace_back();
    c.rel = rel;
    c.b = k;
    exact_lp::Row r;
    r.rel = rel;
    r.b = k;
    std::map<size_t, mpz_class> row;
    for (const auto& [place, coef] : terms) {
      if (coef == 0) continue;
      const size_t i = index_.at(place);
      c.terms.emplace_back(i, coef);
      r.b -= coef * m0_[i];
      if (auto it = actions_.find(place); it != actions_.end())
        for (const auto& [t, a] : it->second) row[t] += coef * a;
    }
    for (const auto& [t, v] : row)
      if (v != 0) r.terms.emplace_back(t, v);
    problem_.AddRow(r);
  }

  size_t nbT_ = 0;
  std::vector<unsigned> places_;
  std::map<unsigned, size_t> index_;
  std::vector<mpz_class> m0_;
  std::map<unsigned, std::vector<std::pair<size_t, mpz_class>>> actions_;
  std::vector<Check> checks_;
  exact_lp::Problem problem_;
};

// A solution checked exactly: the markings and the firing counts.
struct Solution {
  std::vector<mpz_class> markings, counts;
};

// lp_solve's solution, its firing counts rounded to the nearest integers,
// when they solve every row exactly.
std::optional<Solution> CheckedSolution(lprec* lp, const StoreNet& net, const ExactModel& exact) {
  auto values = WorkArray<REAL>(net.NbPlaces() + net.NbTransitions() + 1,
                                "Cannot create an array to get a solution");
  if (!get_variables(lp, values.data())) return std::nullopt;
  Solution s;
  for (size_t t = 0; t < exact.NbTransitions(); ++t) {
    const REAL v = values[net.NbPlaces() + t];
    // Past 2^62 a double is no count the check could trust the rounding of.
    if (!std::isfinite(v) || v < -0.5 || v > 4.6e18) return std::nullopt;
    s.counts.emplace_back(static_cast<long>(std::llround(v)));
  }
  if (!exact.Solves(s.counts, &s.markings)) return std::nullopt;
  return s;
}

void ExtractUnmarquedPlaces(const Solution& s, const StoreNet& net, Trap& trap) {
  size_t i = 0;
  for (const auto& [id, node] : net.GetPlaces())
    if (s.markings[i++] == 0) trap.AddPlace(id);
  std::cout << std::endl;
}

// The listing of a solution, laid out as lp_solve lists its own: every
// value of the places then of the transitions on one line, each value in
// full.
void PrintSolution(const Solution& s, const StoreNet& net) {
  std::cout << "\nActual values of the variables:\n";
  size_t i = 0, j = 0;
  auto item = [&](const std::string& name, const mpz_class& v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-20s %12s", name.c_str(), v.get_str().c_str());
    std::cout << (i++ ? "       " : "") << buf;
  };
  for (const auto& [id, node] : net.GetPlaces()) item(node->GetName(), s.markings[j++]);
  j = 0;
  for (const auto& [id, node] : net.GetTransitions()) item(node->GetName(), s.counts[j++]);
  std::cout << "\n";
}

// "-b <seconds>" before the other arguments: the time budget, taken off
// the argument vector.
double TakeBudget(std::vector<const char*>& args) {
  if (args.size() < 2 || std::strcmp(args[1], "-b") != 0) return kDefaultBudget;
  char* end = nullptr;
  const double b = args.size() >= 3 ? std::strtod(args[2], &end) : 0;
  if (args.size() < 3 || end == args[2] || *end || !(b > 0 && b <= 86400))
    Fatal("The time budget (-b) must be a number of seconds above 0 and at most 86400");
  args.erase(args.begin() + 1, args.begin() + 3);
  return b;
}

}  // namespace

int Run(int argc, const char* const* argv) {
  const auto start = exact_lp::Clock::now();
  std::vector<const char*> args(argv, argv + argc);
  const double budget = TakeBudget(args);
  argc = static_cast<int>(args.size());
  argv = args.data();
  const exact_lp::Limits limits = exact_lp::Limits::Until(
      start + std::chrono::duration_cast<exact_lp::Clock::duration>(std::chrono::duration<double>(budget)));

  StoreNet net(argc, argv, netreader::ParserWording::ParseError);
  Trap trap(net);
  trap.Reset();
  const bool prod = argc > 1 && std::strcmp(argv[1], "-prod") == 0;
  if (argc < 3 || (prod && argc < 4)) Fatal("Usage : fendrel [-prod] <InputFile> <PropertyFile>");
  const Property property = ReadProperty(net, argv[prod ? 3 : 2]);

  const int nbP = static_cast<int>(net.NbPlaces());
  const int nbT = static_cast<int>(net.NbTransitions());
  const int nbE = static_cast<int>(property.size());
  lprec* lp = make_lp(nbP + nbE, nbP + nbT);
  PlaceColumns columns;
  int rowCounter = InitializeLP(net, lp, columns, property);

  int major = 0, minor = 0, release = 0, build = 0;
  lp_solve_version(&major, &minor, &release, &build);
  std::cout << "Tool version: " << "0.2.0" << "\n\n";
  std::cout << "lp_solve version: " << major << "." << minor << "." << release << "." << build
            << "\n\n";
  std::cout << "Property to prove:\n";
  PrintProperty(std::cout, net, property);
  std::cout << "\n\n";

  ExactModel exact(net, property);
  int status = 0;
  for (bool first = true;; first = false) {
    std::optional<Solution> found;
    if (first) {
      Solution s;
      s.counts.assign(static_cast<size_t>(nbT), 0);
      if (exact.Solves(s.counts, &s.markings)) found = std::move(s);
    }
    if (!found && !limits.Expired()) {
      set_verbose(lp, 2);
      set_break_at_first(lp, TRUE);
      set_scaling(lp, 3);
      set_timeout(lp, 1);
      set_bb_depthlimit(lp, 10);
      std::cout.flush();
      const int r = solve(lp);
      ReportSolveResult(r);
      if (r == OPTIMAL || r == SUBOPTIMAL || r == PRESOLVED || r == PROCBREAK || r == FEASFOUND)
        found = CheckedSolution(lp, net, exact);
    }
    if (!found) {
      // lp_solve gave no solution that holds: the exact search decides.
      Solution s;
      const exact_lp::Answer a = exact.Solve(limits, &s.counts);
      if (a == exact_lp::Answer::Empty) {
        std::cout << "No counter-example is found\n\nThe property is proved\n";
        break;
      }
      if (a == exact_lp::Answer::NoAnswer || !exact.Solves(s.counts, &s.markings)) {
        // Neither solver answered: the property stays unproved.
        std::cout << "A possible counter-example is found:" << "\n";
        if (limits.Expired()) std::cout << "Warning: the time budget of the run (-b, " << budget << " s) is spent\n";
        std::cout << "No candidate counter-example was found: the property is not proved\n\n";
        status = 3;
        break;
      }
      found = std::move(s);
    }
    std::cout << "A possible counter-example is found:" << std::endl;
    ExtractUnmarquedPlaces(*found, net, trap);
    trap.MinTrap();
    std::cout << (rowCounter - nbP - nbE + 1) << " traps are currently used" << std::endl;
    if (trap.First() == Trap::NO_PLACE) {
      std::cout << "No initially marked trap can be found to remove this counter-example"
                << "\n\n";
      std::cout << "This solution could be a counter-example:" << std::endl;
      PrintSolution(*found, net);
      break;
    }
    AddTrap(lp, trap, columns);
    exact.AddTrap(trap.Places());
    ++rowCounter;
    trap.Reset();
  }
  std::cout << (rowCounter - nbP - nbE) << " traps are used" << std::endl;
  delete_lp(lp);
  return status;
}

}  // namespace fendrel
