// The check loop: state equation and negated property as an integer linear
// program; each candidate solution whose empty places hold an initially
// marked trap gets a row saying that trap keeps a token, and is solved again.
#include "nettools/fendrel/checker.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <vector>

#include <lpsolve/lp_lib.h>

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

  int status = 0;
  for (;;) {
    set_verbose(lp, 2);
    set_break_at_first(lp, TRUE);
    set_scaling(lp, 3);
    std::cout.flush();
    const int r = solve(lp);
    if (r == OPTIMAL) {
      std::cout << "A possible counter-example is found:" << std::endl;
      ExtractUnmarquedPlaces(lp, net, trap);
      trap.MinTrap();
      std::cout << (rowCounter - nbP - nbE + 1) << " traps are currently used" << std::endl;
      if (trap.First() == Trap::NO_PLACE) {
        std::cout << "No initially marked trap can be found to remove this counter-example"
                  << "\n\n";
        std::cout << "This solution could be a counter-example:" << std::endl;
        std::fflush(stdout);
        print_solution(lp, nbT + nbP);
        std::fflush(stdout);
        break;
      }
      AddTrap(lp, trap, columns);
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
