// The check loop: state equation and negated property as an integer linear
// program; each candidate solution whose empty places hold an initially
// marked trap gets a row saying that trap keeps a token, and is solved again.
//
// lp_solve computes in doubles and is given a second and ten levels of
// branch and bound a question, as the characterisation gives it. Its
// "infeasible" (the only answer that proves anything) is confirmed in exact
// arithmetic over the same rows; where lp_solve ends without an answer the
// exact search is asked instead. An integer solution the exact search finds
// is a candidate like lp_solve's; a question neither answers leaves the
// property unproved. The initial marking is tried first: when it breaks the
// property it is the counter-example, with no solver run.
#include "nettools/fendrel/checker.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include <gmpxx.h>
#include <lpsolve/lp_lib.h>

#include <optional>

#include "LIGHT_TOOLS/COMPONENTS/exact_lp/exact_lp.hpp"
#include "nettools/fendrel/property.hpp"
#include "nettools/fendrel/trap.hpp"
#include "nettools/netreader/store_net.hpp"

namespace fendrel {

void Fatal(const char* message) {
  std::cout << "Error: " << message << std::endl;
  std::exit(1);
}

int ReportSolveResult(int code) {
  switch (code) {
    case SUBOPTIMAL:
      std::cout << "A suboptimal solution is found\n";
      return 3;
    case INFEASIBLE:
      std::cout << "No counter-example is found\n\nThe property is proved\n";
      return 0;
    case UNBOUNDED:
      std::cout << "The problem is unbounded\n";
      return 3;
    case DEGENERATE:
      std::cout << "The problem is degenerative\n";
      return 3;
    case PROCBREAK:
      std::cout << "The branch and bound was stopped because of a break-at-firstor a "
                   "break-at-value\n";
      return 3;
    case FEASFOUND:
      std::cout << "A feasible branch and bound solution was found\n";
      return 3;
    case NOFEASFOUND:
      std::cout << "No feasible B&B solution found\n";
      return 3;
    case NUMFAILURE:
      Fatal("Numerical failure encountered");
    case USERABORT:
      Fatal("User abort");
    case TIMEOUT:
      Fatal("Timeout");
    case PROCFAIL:
      Fatal("The branch and bound routine failed");
    case NOMEMORY:
      Fatal("Solve is out of memory");
    default:
      Fatal("Unknown solve answer");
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

void ExtractUnmarquedPlaces(lprec* lp, const StoreNet& net, Trap& trap) {
  auto values = WorkArray<REAL>(net.NbPlaces() + net.NbTransitions() + 1,
                                "Cannot create an array to get a solution");
  Check(get_variables(lp, values.data()), "Cannot get a solution");
  size_t i = 0;
  for (const auto& [id, node] : net.GetPlaces()) {
    REAL v = values[i++];
    if (v < 0) v = -v;
    if (v < 0.5) trap.AddPlace(id);
  }
  std::cout << std::endl;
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
// the trap rows added so far.
class ExactModel {
 public:
  ExactModel(const StoreNet& net, const Property& property) {
    size_t k = 0;
    for (const auto& [id, node] : net.GetTransitions()) {
      for (const auto& [place, action] : static_cast<const netreader::Transition*>(node)->GetActions())
        actions_[place].emplace_back(k, mpz_class(action));
      ++k;
    }
    nbT_ = k;
    for (const auto& [id, node] : net.GetPlaces()) {
      places_.push_back(id);
      m0_[id] = static_cast<const netreader::Place*>(node)->GetInitial();
      rows_.push_back(Row({{id, mpz_class(1)}}, exact_lp::Rel::AtLeast, 0));
    }
    for (const Expression& e : property) {
      std::map<unsigned, mpz_class> sums;
      for (const auto& [place, coef] : e.Terms) sums[place] += coef;
      if (e.Comparator == 1) rows_.push_back(Row(sums, exact_lp::Rel::AtMost, mpz_class(e.Bound) - 1));
      else rows_.push_back(Row(sums, exact_lp::Rel::AtLeast, mpz_class(e.Bound) + 1));
    }
  }

  void AddTrap(const std::vector<unsigned>& trap) {
    std::map<unsigned, mpz_class> sums;
    for (unsigned p : trap) sums[p] = 1;
    rows_.push_back(Row(sums, exact_lp::Rel::AtLeast, 1));
  }

  // Whether the initial marking (no firing) solves every row.
  bool M0Solves() const {
    for (const exact_lp::Row& r : rows_) {
      const int c = cmp(r.b, 0);
      if ((r.rel == exact_lp::Rel::AtMost && c < 0) || (r.rel == exact_lp::Rel::AtLeast && c > 0) ||
          (r.rel == exact_lp::Rel::Equal && c != 0))
        return false;
    }
    return true;
  }

  // An integer solution: firing counts, or nothing with the answer.
  exact_lp::Answer Solve(std::vector<mpz_class>* counts) const {
    std::vector<mpq_class> point;
    const exact_lp::Answer a = exact_lp::Solve(nbT_, rows_, true, &point);
    if (a == exact_lp::Answer::Point) {
      counts->clear();
      for (const mpq_class& v : point) counts->push_back(v.get_num());
    }
    return a;
  }

  // The markings the firing counts lead to, in place order.
  std::vector<mpz_class> Markings(const std::vector<mpz_class>& counts) const {
    std::vector<mpz_class> out;
    for (unsigned p : places_) {
      mpz_class m = m0_.at(p);
      if (auto it = actions_.find(p); it != actions_.end())
        for (const auto& [t, a] : it->second) m += a * counts[t];
      out.push_back(m);
    }
    return out;
  }

 private:
  // sum over places c_p . M_p rel k as a row over the firing counts.
  exact_lp::Row Row(const std::map<unsigned, mpz_class>& terms, exact_lp::Rel rel, const mpz_class& k) const {
    exact_lp::Row r;
    r.rel = rel;
    r.b = k;
    std::map<size_t, mpz_class> row;
    for (const auto& [place, c] : terms) {
      r.b -= c * m0_.at(place);
      if (auto it = actions_.find(place); it != actions_.end())
        for (const auto& [t, a] : it->second) row[t] += c * a;
    }
    for (const auto& [t, c] : row)
      if (c != 0) r.terms.emplace_back(t, c);
    return r;
  }

  size_t nbT_ = 0;
  std::vector<unsigned> places_;
  std::map<unsigned, mpz_class> m0_;
  std::map<unsigned, std::vector<std::pair<size_t, mpz_class>>> actions_;
  std::vector<exact_lp::Row> rows_;
};

// A solution found exactly: the markings and the firing counts.
struct Solution {
  std::vector<mpz_class> markings, counts;
};

void ExtractUnmarquedPlaces(const Solution& s, const StoreNet& net, Trap& trap) {
  size_t i = 0;
  for (const auto& [id, node] : net.GetPlaces())
    if (s.markings[i++] == 0) trap.AddPlace(id);
  std::cout << std::endl;
}

// The listing of an exact solution, laid out as lp_solve lists its own:
// every value of the places then of the transitions on one line.
void PrintSolution(const Solution& s, const StoreNet& net) {
  std::cout << "\nActual values of the variables:\n";
  size_t i = 0, j = 0;
  auto item = [&](const std::string& name, const mpz_class& v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-20s %12g", name.c_str(), v.get_d());
    std::cout << (i++ ? "       " : "") << buf;
  };
  for (const auto& [id, node] : net.GetPlaces()) item(node->GetName(), s.markings[j++]);
  j = 0;
  for (const auto& [id, node] : net.GetTransitions()) item(node->GetName(), s.counts[j++]);
  std::cout << "\n";
}

}  // namespace

int Run(int argc, const char* const* argv) {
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
    int r = OPTIMAL;
    if (first && exact.M0Solves()) {
      found.emplace();
      found->counts.assign(static_cast<size_t>(nbT), 0);
      found->markings = exact.Markings(found->counts);
    } else {
      set_verbose(lp, 2);
      set_break_at_first(lp, TRUE);
      set_scaling(lp, 3);
      set_timeout(lp, 1);
      set_bb_depthlimit(lp, 10);
      std::cout.flush();
      r = solve(lp);
      // "Infeasible" is confirmed, a question lp_solve leaves unanswered
      // (its time or depth limit, a numerical or accuracy failure) asked,
      // exactly.
      if (r == INFEASIBLE || r == TIMEOUT || r == NUMFAILURE || r == ACCURACYERROR || r == PROCFAIL ||
          r == PROCBREAK || r == NOFEASFOUND) {
        Solution s;
        const exact_lp::Answer a = exact.Solve(&s.counts);
        if (a == exact_lp::Answer::Empty) {
          r = INFEASIBLE;
        } else if (a == exact_lp::Answer::Point) {
          s.markings = exact.Markings(s.counts);
          found = std::move(s);
        } else {
          // Neither solver answered: the property stays unproved.
          std::cout << "A possible counter-example is found:" << "\n\n";
          status = 3;
          break;
        }
      }
    }
    if (found || r == OPTIMAL) {
      std::cout << "A possible counter-example is found:" << std::endl;
      if (found) ExtractUnmarquedPlaces(*found, net, trap);
      else ExtractUnmarquedPlaces(lp, net, trap);
      trap.MinTrap();
      std::cout << (rowCounter - nbP - nbE + 1) << " traps are currently used" << std::endl;
      if (trap.First() == Trap::NO_PLACE) {
        std::cout << "No initially marked trap can be found to remove this counter-example"
                  << "\n\n";
        std::cout << "This solution could be a counter-example:" << std::endl;
        if (found) {
          PrintSolution(*found, net);
        } else {
          std::fflush(stdout);
          print_solution(lp, nbT + nbP);
          std::fflush(stdout);
        }
        break;
      }
      AddTrap(lp, trap, columns);
      exact.AddTrap(trap.Places());
      ++rowCounter;
      trap.Reset();
      continue;
    }
    status = ReportSolveResult(r);
    break;
  }
  std::cout << (rowCounter - nbP - nbE) << " traps are used" << std::endl;
  delete_lp(lp);
  return status;
}

}  // namespace fendrel
