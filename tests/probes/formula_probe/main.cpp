// formula_probe: exposes the formula layer to shell-level tests.
// An Exc is written on standard error followed by a line feed (exit 1);
// bad usage exits 2.
#include <iostream>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/dd/dddict.hpp"
#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/core/idd/idd_init.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/front/ctl/ctl_formula.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse.hpp"
#include "modelchecker/front/il/il_dd.hpp"
#include "modelchecker/front/il/il_parse.hpp"
#include "modelchecker/front/il/simplify.hpp"
#include "modelchecker/zbdd/bl_parse.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"
#include "modelchecker/zbdd/zbdd.hpp"
#include "modelchecker/zbdd/zbdd_bl.hpp"

using namespace zevrin;

namespace {

// Turns one formula text or file into printed output, so a shell test can compare parsing,
// rewriting and diagram building. main picks a run function by the first word and hands it the
// remaining words; that function checks the word count and the operation, parses, then prints. The
// two dd operations also need an order: fill the dictionary, initialise the engine with it, then
// build the diagram. Usage and Exc are not handled on the way, so both end up in main, which turns
// them into exit codes.
const char* const usageText =
    "usage: formula_probe il print|normalize|neg|pushneg|simplify TEXT\n"
    "       formula_probe il file PATH\n"
    "       formula_probe il names N1,N2,... TEXT\n"
    "       formula_probe il dd N1,N2,... TEXT\n"
    "       formula_probe ctl parse|normalize|fwd TEXT\n"
    "       formula_probe ctl file PATH\n"
    "       formula_probe bl print|normalize|neg|pushneg|simplify TEXT\n"
    "       formula_probe bl file PATH\n"
    "       formula_probe bl dd N1,N2,... TEXT\n"
    "       formula_probe ctlbl parse|normalize TEXT\n"
    "       formula_probe ctlbl file PATH\n";

// Carries no text because main answers it with the whole of usageText, whichever check threw it.
struct Usage {};

// Cuts at each comma and keeps the order, since the dd operations use a name's position as its
// variable number. "a,,b" gives three names with an empty one in the middle, "a,b," gives two
// because getline yields nothing after a final comma, and an empty string gives no names.
std::vector<std::string> splitNames(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(part);
  return out;
}

// Answers checkName by membership in a set built from the list, so order and duplicates in
// N1,N2,... make no difference to the names operation.
class SetChecker : public formula::NamesChecker {
 public:
  explicit SetChecker(const std::vector<std::string>& n) : names_(n.begin(), n.end()) {}
  bool checkName(const std::string& name) override { return names_.count(name) != 0; }

 private:
  std::set<std::string> names_;
};

// The engine probe's smallest memory preset.
idd::IDDInit smallestPreset() { return idd::IDDInit{500000, 9, 7, 7, 7, 6, 524288, 64}; }

// The word "il" is already removed, so a[0] is the operation. Two words mean an operation and its
// text or path; three mean names or dd, with the name list in a[1] and the text in a[2].
int runIl(const std::vector<std::string>& a) {
  if (a.size() != 2 && a.size() != 3) throw Usage{};
  const std::string& op = a[0];
  if (op == "file" && a.size() == 2) {
    std::cout << il::parseILFile(a[1].c_str()) << "\n";
    return 0;
  }
  if (a.size() == 2) {
    // Rejecting unknown operations before parsing makes a wrong word exit 2 even if the text is
    // malformed too. It also lets the last else below stand for simplify.
    if (op != "print" && op != "normalize" && op != "neg" && op != "pushneg" && op != "simplify") throw Usage{};
    il::ILFormula f = il::parseILStr(a[1].c_str());
    if (op == "print") std::cout << f << "\n";
    else if (op == "normalize") std::cout << il::normalize(f) << "\n";
    else if (op == "neg") std::cout << il::neg(f) << "\n";
    else if (op == "pushneg") std::cout << il::pushNeg(f) << "\n";
    else std::cout << il::simplify(f) << "\n";
    return 0;
  }
  if (op != "names" && op != "dd") throw Usage{};
  std::vector<std::string> names = splitNames(a[1]);
  if (op == "names") {
    il::ILFormula f = il::parseILStr(a[2].c_str());
    SetChecker checker(names);
    std::cout << (f.checkNames(checker) ? "true" : "false") << "\n";
    return 0;
  }
  {
    il::ILFormula f = il::parseILStr(a[2].c_str());
    dd::BasicDictionary dict(static_cast<std::uint32_t>(names.size()));
    // Variable numbers follow the list: for "x,y", x becomes variable 0 and y variable 1. The
    // dictionary is sized from the same list, so v stays within it.
    for (std::uint32_t v = 0; v < names.size(); ++v) dict.setName(v, names[v]);
    // The engine gets the address of dict, which is therefore named first and stays in scope until
    // the diagram has been built and printed.
    idd::Idd::init(&dict, smallestPreset());
    {
      // The formula goes in as parsed, whereas runBl normalises before it builds its diagram.
      idd::Idd s = il::makeDD(f);
      idd::printFormula(s, std::cout);
    }
  }
  return 0;
}

// CTL texts: every formula of the text, one a line; a file gives its count.
int runCtl(const std::vector<std::string>& a) {
  if (a.size() != 2) throw Usage{};
  const std::string& op = a[0];
  std::list<ctl_il::CTLFormula> formulas;
  if (op == "file") {
    ctl_il::parseCTLFile(a[1].c_str(), formulas);
    std::cout << formulas.size() << "\n";
    return 0;
  }
  if (op != "parse" && op != "normalize" && op != "fwd") throw Usage{};
  // The whole text is parsed before the loop prints anything, so an Exc from the parser leaves
  // standard output empty.
  ctl_il::parseManyCTLStr(a[1], formulas);
  for (const ctl_il::CTLFormula& f : formulas) {
    if (op == "parse") std::cout << f << "\n";
    else if (op == "normalize") std::cout << ctl::normalize(f) << "\n";
    else std::cout << (ctl::hasFwdOp(f) ? "true" : "false") << "\n";
  }
  return 0;
}

// Boolean-logic texts; "dd" prints the normalised formula's markings over
// a ZBDD store of the given variables, in order.
int runBl(const std::vector<std::string>& a) {
  if (a.size() != 2 && a.size() != 3) throw Usage{};
  const std::string& op = a[0];
  // "file" with three words does not match here and falls through to the dd check, which rejects
  // it.
  if (op == "file" && a.size() == 2) {
    std::cout << bl::parseBLFile(a[1].c_str()) << "\n";
    return 0;
  }
  if (a.size() == 2) {
    if (op != "print" && op != "normalize" && op != "neg" && op != "pushneg" && op != "simplify") throw Usage{};
    bl::BLFormula f = bl::parseBLStr(a[1].c_str());
    if (op == "print") std::cout << f << "\n";
    else if (op == "normalize") std::cout << bl::normalize(f) << "\n";
    else if (op == "neg") std::cout << bl::neg(f) << "\n";
    else if (op == "pushneg") std::cout << bl::pushNeg(f) << "\n";
    else std::cout << bl::simplify(f) << "\n";
    return 0;
  }
  if (op != "dd") throw Usage{};
  std::vector<std::string> names = splitNames(a[1]);
  // Parsing and normalising come before the engine is initialised, so a bad text ends the run
  // without setting up the store.
  bl::BLFormula f = bl::normalize(bl::parseBLStr(a[2].c_str()));
  dd::BasicDictionary dict(static_cast<std::uint32_t>(names.size()));
  for (std::uint32_t v = 0; v < names.size(); ++v) dict.setName(v, names[v]);
  // pellund's smallest memory preset.
  zbdd::Zbdd::init(&dict, zbdd::ZbddInit{1000000, 19, 15, 8, 8, 10});
  {
    zbdd::Zbdd s = bl::makeDD(f);
    zbdd::printFormula(s, std::cout);
  }
  return 0;
}

// CTL texts over boolean-logic atoms, as runCtl.
int runCtlBl(const std::vector<std::string>& a) {
  if (a.size() != 2) throw Usage{};
  const std::string& op = a[0];
  std::list<ctl_bl::CTLFormula> formulas;
  if (op == "file") {
    ctl_bl::parseCTLFile(a[1].c_str(), formulas);
    std::cout << formulas.size() << "\n";
    return 0;
  }
  // There is no fwd here, unlike runCtl, so the else in the loop can stand for normalize.
  if (op != "parse" && op != "normalize") throw Usage{};
  ctl_bl::parseManyCTLStr(a[1], formulas);
  for (const ctl_bl::CTLFormula& f : formulas) {
    if (op == "parse") std::cout << f << "\n";
    else std::cout << ctl::normalize(f) << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The empty test must come first, as it keeps args[0] from being read when no word was given.
  if (args.empty() || (args[0] != "il" && args[0] != "ctl" && args[0] != "bl" && args[0] != "ctlbl")) {
    std::cerr << usageText;
    return 2;
  }
  try {
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "bl") return runBl(rest);
    if (args[0] == "ctlbl") return runCtlBl(rest);
    // The first check left four families and two have returned above, so anything that is not il
    // must be ctl here.
    return args[0] == "il" ? runIl(rest) : runCtl(rest);
  } catch (const Usage&) {
    std::cerr << usageText;
    return 2;
  } catch (const exc::Exc& e) {
    std::cerr << e << "\n";
    return 1;
  }
}
