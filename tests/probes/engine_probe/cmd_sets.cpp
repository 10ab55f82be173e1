// Set commands: a token stack machine over IDD sets and action lists, the
// action lists of a net, and its dead states.
#include <cctype>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <variant>

#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "tests/probes/engine_probe/net_run.hpp"
#include "tests/probes/engine_probe/probe.hpp"

using namespace zevrin;

namespace probe {

namespace {

using ALPtr = std::shared_ptr<idd::IddAL>;
using Item = std::variant<idd::Idd, ALPtr>;

std::uint32_t boundArg(const std::string& s) { return s == "oo" ? cnst::INFTY : unsignedArg(s); }

// A small reader over one token.
struct Reader {
  const std::string& s;
  std::size_t i = 0;
  bool eat(const char* lit) {
    std::size_t n = std::char_traits<char>::length(lit);
    if (s.compare(i, n, lit) != 0) return false;
    i += n;
    return true;
  }
  void expect(const char* lit) {
    if (!eat(lit)) throw Usage{"bad token: " + s};
  }
  std::string word() {
    std::size_t start = i;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == 'o')) ++i;
    if (start == i) throw Usage{"bad token: " + s};
    return s.substr(start, i - start);
  }
  std::uint32_t bound() { return boundArg(word()); }
  bool end() const { return i == s.size(); }
};

// "{xV[lo,hi);xV[lo,hi)+k;xV[lo,hi)=[a,b)}"
ALPtr parseAL(const std::string& tok) {
  std::vector<idd::ALEl> els;
  std::string body = tok.substr(1, tok.size() - 2);
  std::stringstream in(body);
  std::string part;
  while (std::getline(in, part, ';')) {
    Reader r{part};
    idd::ALEl e;
    r.expect("x");
    e.var = unsignedArg(r.word());
    r.expect("[");
    e.lo = r.bound();
    r.expect(",");
    e.hi = r.bound();
    r.expect(")");
    if (r.eat("+") || (part.size() > r.i && part[r.i] == '-')) {
      bool neg = r.eat("-");
      e.action = idd::ALEl::SHIFT;
      e.shift = static_cast<std::int32_t>(unsignedArg(r.word())) * (neg ? -1 : 1);
    } else if (r.eat("=[")) {
      e.action = idd::ALEl::ASSIGN;
      e.assignLo = r.bound();
      r.expect(",");
      e.assignHi = r.bound();
      r.expect(")");
    }
    if (!r.end()) throw Usage{"bad action: " + part};
    els.push_back(e);
  }
  auto al = std::make_shared<idd::IddAL>(static_cast<std::uint32_t>(els.size()));
  for (std::uint32_t i = 0; i < els.size(); ++i) {
    std::uint32_t id = (*al)[i].id;
    (*al)[i] = els[i];
    (*al)[i].id = id;
  }
  return al;
}

struct Machine {
  std::vector<Item> stack;
  idd::Idd popSet() {
    if (stack.empty() || !std::holds_alternative<idd::Idd>(stack.back())) throw Usage{"a set is needed"};
    idd::Idd s = std::get<idd::Idd>(stack.back());
    stack.pop_back();
    return s;
  }
  ALPtr popAL() {
    if (stack.empty() || !std::holds_alternative<ALPtr>(stack.back())) throw Usage{"an action list is needed"};
    ALPtr a = std::get<ALPtr>(stack.back());
    stack.pop_back();
    return a;
  }
  const idd::Idd& topSet() {
    if (stack.empty() || !std::holds_alternative<idd::Idd>(stack.back())) throw Usage{"a set is needed"};
    return std::get<idd::Idd>(stack.back());
  }
  void push(const idd::Idd& s) { stack.emplace_back(s); }
};

bool comparison(const std::string& tok, Machine& m) {
  if (tok.size() < 4 || tok[0] != 'x' || !std::isdigit(static_cast<unsigned char>(tok[1]))) return false;
  std::size_t i = 1;
  while (i < tok.size() && std::isdigit(static_cast<unsigned char>(tok[i]))) ++i;
  std::size_t j = i;
  while (j < tok.size() && std::strchr("=!<>", tok[j])) ++j;
  const std::string op = tok.substr(i, j - i), val = tok.substr(j);
  static const std::pair<const char*, idd::EqType> ops[] = {{"=", idd::EQ}, {"!=", idd::NE}, {"<", idd::LT},
                                                           {">", idd::GT}, {">=", idd::GE}, {"<=", idd::LE}};
  for (const auto& [text, t] : ops) {
    if (op == text && !val.empty()) {
      m.push(idd::mkIdd(t, unsignedArg(tok.substr(1, i - 1)), unsignedArg(val)));
      return true;
    }
  }
  return false;
}

void outputWord(const std::string& tok, Machine& m) {
  if (tok == "al") {
    ALPtr al = std::get<ALPtr>(m.stack.empty() ? throw Usage{"an action list is needed"} : m.stack.back());
    for (std::uint32_t i = 0; i < al->size(); ++i) (*al)[i].output(std::cout);
    return;
  }
  if (tok == "stats") {
    idd::Idd::printStatistics(std::cout);
    return;
  }
  const idd::Idd& s = m.topSet();
  if (tok == "states") idd::printStates(s, std::cout, 1000);
  else if (tok.rfind("states:", 0) == 0) idd::printStates(s, std::cout, unsignedArg(tok.substr(7)));
  else if (tok == "formula") idd::printFormula(s, std::cout);
  else if (tok == "count") std::cout << idd::getStateNr(s) << "\n";
  else if (tok == "nodes") std::cout << idd::getNodeNr(s) << "\n";
  else if (tok == "arcs") std::cout << idd::getArcNr(s) << "\n";
  else if (tok == "single") std::cout << (idd::isSingleState(s) ? "true" : "false") << "\n";
  else if (tok == "bounded") std::cout << (idd::isBounded(s) ? "true" : "false") << "\n";
  else if (tok == "maxval") std::cout << idd::getMaxVal(s) << "\n";
  else if (tok == "maxvals") idd::writeMaxVals(std::cout, s);
  else if (tok == "levels") idd::outputNodesPerLevel(std::cout, s);
  else if (tok == "dot") idd::writeDot(std::cout, s);
  else if (tok.rfind("dot:", 0) == 0) idd::writeDot(tok.substr(4), s);
  else throw Usage{"unknown token: " + tok};
}

}  // namespace

int cmdSets(const Args& args) {
  Args a = args;
  idd::IDDInit init = smallestPreset();
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    if (a[i] == "-m") {
      init = parseInit(a[i + 1]);
      a.erase(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  if (a.empty()) throw Usage{"sets N TOKEN..."};
  std::uint32_t n = unsignedArg(a[0]);
  dd::BasicDictionary dict(n);
  for (std::uint32_t v = 0; v < n; ++v) dict.setName(v, varName(v));
  idd::Idd::init(&dict, init);
  {
    Machine m;
    for (std::size_t i = 1; i < a.size(); ++i) {
      const std::string& tok = a[i];
      if (comparison(tok, m)) continue;
      if (tok == "all") m.push(idd::Idd(idd::Idd::ONE));
      else if (tok == "none") m.push(idd::Idd(idd::Idd::ZERO));
      else if (tok == "and" || tok == "or" || tok == "minus") {
        idd::Idd b = m.popSet(), x = m.popSet();
        m.push(tok == "and" ? idd::intsec(x, b) : tok == "or" ? idd::unio(x, b) : idd::diff(x, b));
      } else if (tok == "not") m.push(idd::neg(m.popSet()));
      else if (tok == "pick") m.push(idd::pickState(m.popSet()));
      else if (tok == "initial") m.push(idd::mkInitial(m.popSet()));
      else if (tok.size() >= 2 && tok.front() == '{' && tok.back() == '}') m.stack.emplace_back(parseAL(tok));
      else if (tok == "rev") m.stack.emplace_back(ALPtr(dd::genRevAL(*m.popAL())));
      else if (tok == "fire" || tok == "fixp" || tok == "unbfire") {
        ALPtr al = m.popAL();
        idd::Idd s = m.popSet();
        m.push(tok == "fire" ? idd::fireAL(s, al.get()) : tok == "fixp" ? idd::fireFixpAL(s, al.get())
                                                                         : idd::unbFireAL(s, al.get()));
      } else if (tok == "fireunio") {
        ALPtr al = m.popAL();
        idd::Idd r = m.popSet(), s = m.popSet();
        m.push(idd::fireUnioAL(s, r, al.get()));
      } else {
        outputWord(tok, m);
      }
    }
  }
  idd::Idd::done();
  return 0;
}

}  // namespace probe
