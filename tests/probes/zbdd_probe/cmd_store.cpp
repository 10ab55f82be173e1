// Store commands: the memory estimate, the raw node store and a token
// stack machine over families and action lists.
#include <cctype>
#include <iostream>
#include <sstream>
#include <variant>

#include "modelchecker/zbdd/zbdd.hpp"
#include "tests/probes/zbdd_probe/zprobe.hpp"

using namespace zevrin;

namespace probe {

// Runs shell-driven tests against the ZBDD store: a size estimate, a line-by-line session on raw
// nodes, and a stack machine whose tokens combine sets and action lists. Both the session and the
// stack machine open the store through one scoped object, so handles to nodes must be gone before
// that object is. Input mistakes are thrown as Usage and left to the caller, and the unwinding
// closes the store. Sizes come from a six-number text or from the preset.
zbdd::ZbddInit parseZInit(const std::string& s) {
  const std::vector<std::uint32_t> f = unsignedList(s, 6, "-m takes six numbers");
  return zbdd::ZbddInit{f[0], f[1], f[2], f[3], f[4], f[5]};
}

// The values stand in the same order as the six numbers of -m, which replaces the whole preset and
// never single fields.
zbdd::ZbddInit smallZPreset() { return zbdd::ZbddInit{1000000, 19, 15, 8, 8, 10}; }

// Works on the parsed sizes alone; no VarStore is opened for it.
int zApprox(const Args& a) {
  if (a.size() != 1) throw Usage{"approx N,U,F,B,UN,S"};
  std::cout << parseZInit(a[0]).calcApproxSize() << "\n";
  return 0;
}

namespace {

// The store with variables x0..x(n-1) for the lifetime of one command.
struct VarStore {
  // The store is given a pointer to this dictionary. The destructor body calls done() before
  // members are destroyed, so the dictionary outlives the store's use of it.
  dd::BasicDictionary dict;
  VarStore(std::uint32_t n, const zbdd::ZbddInit& init) : dict(n) {
    for (std::uint32_t v = 0; v < n; ++v) dict.setName(v, varName(v));
    zbdd::Zbdd::init(&dict, init);
  }
  ~VarStore() { zbdd::Zbdd::done(); }
};

}  // namespace

int zStore(const Args& a) {
  if (a.empty()) throw Usage{"store VARS [-m N,U,F,B,UN,S]"};
  std::uint32_t vars = unsignedArg(a[0]);
  zbdd::ZbddInit init = smallZPreset();
  for (std::size_t i = 1; i < a.size(); ++i) {
    // The value is consumed with its option. A repeated -m overrides the earlier one, and a
    // trailing -m without a value is a usage error.
    if (a[i] == "-m" && i + 1 < a.size())
      init = parseZInit(a[++i]);
    else
      throw Usage{"store VARS [-m N,U,F,B,UN,S]"};
  }
  VarStore store(vars, init);
  // Declared after the store so that these handles are destroyed before VarStore calls done(),
  // also when an exception leaves the loop.
  std::vector<zbdd::Zbdd> held;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string cmd, v, lo, hi;
    if (!(in >> cmd)) continue;
    if (cmd == "insert" || cmd == "retry") {
      if (!(in >> v >> lo >> hi)) throw Usage{"insert|retry V LO HI"};
      std::uint32_t var = unsignedArg(v), l = unsignedArg(lo), h = unsignedArg(hi);
      if (cmd == "insert") {
        // Only the index is printed and no handle is kept in held, unlike retry. The endl flushes,
        // so a driver on a pipe sees each answer at once.
        std::cout << zbdd::Zbdd::insert(var, l, h) << std::endl;
      } else {
        std::uint32_t r;
        try {
          r = zbdd::Zbdd::insert(var, l, h);
        } catch (const exc::NoFreeExc&) {
          // One collection, then one more attempt; if that also finds no free node, the exception
          // leaves the command.
          zbdd::Zbdd::gc();
          r = zbdd::Zbdd::insert(var, l, h);
        }
        held.emplace_back(r);
        std::cout << r << std::endl;
      }
    } else if (cmd == "show" && in >> v) {
      std::uint32_t i = unsignedArg(v);
      // The bound is checked before node() is asked for a reference to the entry.
      if (i >= zbdd::Zbdd::getNodesNr()) throw Usage{"no such node: " + v};
      const zbdd::Node& n = zbdd::Zbdd::node(i);
      std::cout << i << " " << n.var << " " << n.lo << " " << n.hi << std::endl;
    } else if (cmd == "hold" && in >> v) {
      held.emplace_back(unsignedArg(v));
    } else if (cmd == "drop" && in >> v) {
      std::uint32_t i = unsignedArg(v);
      bool found = false;
      // Removes a single handle per drop, so an index held twice needs two drops. The break
      // matters, since erase invalidates the iterator.
      for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->getIndex() == i) {
          held.erase(it);
          found = true;
          break;
        }
      }
      // With no handle in held for this index, the reference is given back directly in the store.
      if (!found) zbdd::Zbdd::decRef(i);
    } else if (cmd == "gc") {
      zbdd::Zbdd::gc();
    } else if (cmd == "stats") {
      zbdd::Zbdd::printStatistics(std::cout);
    } else {
      // Also reached when show, hold or drop lacks its operand, because the read is part of their
      // conditions.
      throw Usage{"unknown store command: " + line};
    }
  }
  return 0;
}

namespace {

using ALPtr = std::shared_ptr<zbdd::ZbddAL>;
using Item = std::variant<zbdd::Zbdd, ALPtr>;

// "0", "1" or "01": the two flags.
void flags(const std::string& s, const std::string& part, bool& zero, bool& one) {
  if (s == "0") zero = true, one = false;
  else if (s == "1") zero = false, one = true;
  else if (s == "01") zero = one = true;
  else throw Usage{"bad action: " + part};
}

// "{xV:P>S;...}" with P and S "0", "1" or "01", or S "=" (NOP).
ALPtr parseAL(const std::string& tok) {
  std::vector<zbdd::ALEl> els;
  // Strips the braces. "{}" leaves no text, hence a list of size 0.
  std::stringstream in(tok.substr(1, tok.size() - 2));
  std::string part;
  while (std::getline(in, part, ';')) {
    std::size_t colon = part.find(':'), gt = part.find('>');
    // Requiring the colon before the '>' keeps the substr lengths below from wrapping. For
    // "x12:1>01" the colon is at 3 and '>' at 5, giving variable 12, precondition "1" and set part
    // "01".
    if (part.size() < 2 || part[0] != 'x' || colon == std::string::npos || gt == std::string::npos || gt < colon)
      throw Usage{"bad action: " + part};
    zbdd::ALEl e;
    e.var_ = unsignedArg(part.substr(1, colon - 1));
    flags(part.substr(colon + 1, gt - colon - 1), part, e.pre0_, e.pre1_);
    const std::string s = part.substr(gt + 1);
    if (s == "=") {
      e.mode_ = zbdd::ALEl::NOP;
    } else {
      e.mode_ = zbdd::ALEl::SET;
      flags(s, part, e.set0_, e.set1_);
    }
    els.push_back(e);
  }
  auto al = std::make_shared<zbdd::ZbddAL>(static_cast<std::uint32_t>(els.size()));
  for (std::uint32_t i = 0; i < els.size(); ++i) {
    // Assigning the whole element would overwrite the id already present in the new list, so it is
    // saved and put back.
    std::uint32_t id = (*al)[i].id_;
    (*al)[i] = els[i];
    (*al)[i].id_ = id;
  }
  return al;
}

// Operand stack of the sets command. The top accessors check the kind before anything is removed,
// so a mismatch throws with the stack unchanged. The references they return last only until the
// stack next changes, which is why the pop methods copy first.
struct Machine {
  std::vector<Item> stack;
  zbdd::Zbdd popSet() {
    zbdd::Zbdd s = topSet();
    stack.pop_back();
    return s;
  }
  ALPtr popAL() {
    ALPtr a = topAL();
    stack.pop_back();
    return a;
  }
  const zbdd::Zbdd& topSet() {
    if (stack.empty() || !std::holds_alternative<zbdd::Zbdd>(stack.back())) throw Usage{"a set is needed"};
    return std::get<zbdd::Zbdd>(stack.back());
  }
  const ALPtr& topAL() {
    if (stack.empty() || !std::holds_alternative<ALPtr>(stack.back())) throw Usage{"an action list is needed"};
    return std::get<ALPtr>(stack.back());
  }
  void push(const zbdd::Zbdd& s) { stack.emplace_back(s); }
};

// "<word>:<var>" tokens; false for other tokens.
bool varOp(const std::string& tok, const char* word, std::uint32_t& v) {
  // The colon belongs to the prefix, so plain "states" does not match here and "states:5" yields
  // 5.
  std::string w = std::string(word) + ":";
  if (tok.rfind(w, 0) != 0) return false;
  v = unsignedArg(tok.substr(w.size()));
  return true;
}

void step(const std::string& tok, Machine& m) {
  std::uint32_t v;
  if (tok.size() >= 2 && tok[0] == 'x' && std::isdigit(static_cast<unsigned char>(tok[1])))
    m.push(zbdd::Zbdd(unsignedArg(tok.substr(1)), true));
  else if (tok.size() >= 3 && tok[0] == '!' && tok[1] == 'x')
    m.push(zbdd::Zbdd(unsignedArg(tok.substr(2)), false));
  else if (tok == "full") m.push(zbdd::Zbdd(zbdd::Zbdd::FULL));
  else if (tok == "empty") m.push(zbdd::Zbdd(zbdd::Zbdd::EMPTY));
  else if (tok == "base") m.push(zbdd::Zbdd(zbdd::Zbdd::BASE));
  else if (tok == "and" || tok == "or" || tok == "minus") {
    // The top of the stack is the right operand: "x0 x1 minus" computes x0 minus x1.
    zbdd::Zbdd b = m.popSet(), x = m.popSet();
    m.push(tok == "and" ? zbdd::intsec(x, b) : tok == "or" ? zbdd::unio(x, b) : zbdd::diff(x, b));
  } else if (tok == "not") m.push(zbdd::neg(m.popSet()));
  else if (tok == "pick") m.push(zbdd::pickState(m.popSet()));
  else if (varOp(tok, "chg", v)) m.push(zbdd::change(m.popSet(), v));
  else if (varOp(tok, "s0", v)) m.push(zbdd::subset0(m.popSet(), v));
  else if (varOp(tok, "s1", v)) m.push(zbdd::subset1(m.popSet(), v));
  else if (tok.size() >= 2 && tok.front() == '{' && tok.back() == '}') m.stack.emplace_back(parseAL(tok));
  else if (tok == "rev") m.stack.emplace_back(ALPtr(dd::genRevAL(*m.popAL())));
  else if (tok == "fire") {
    // The list lies above the set, as in "x0 {x0:1>0} fire"; both are consumed and the result is
    // pushed.
    ALPtr al = m.popAL();
    zbdd::Zbdd s = m.popSet();
    m.push(zbdd::fireAL(s, al.get()));
  } else if (tok == "al") {
    // Prints without popping, so the list can still be fired or reversed afterwards.
    const ALPtr& al = m.topAL();
    for (std::uint32_t i = 0; i < al->size(); ++i) (*al)[i].output(std::cout);
  } else if (tok == "stats") {
    zbdd::Zbdd::printStatistics(std::cout);
  } else {
    // The remaining tokens inspect the top set and leave it there, so "x0 count nodes" reports
    // twice on one set. An unknown token without a set on top is therefore reported as a missing
    // set.
    const zbdd::Zbdd& s = m.topSet();
    if (tok == "states") zbdd::printStates(s, std::cout, 1000);
    else if (varOp(tok, "states", v)) zbdd::printStates(s, std::cout, v);
    else if (tok == "formula") zbdd::printFormula(s, std::cout);
    else if (tok == "count") std::cout << zbdd::getStateNr(s) << "\n";
    else if (tok == "nodes") std::cout << zbdd::getNodeNr(s) << "\n";
    else if (tok == "single") std::cout << (zbdd::isSingleState(s) ? "true" : "false") << "\n";
    else if (tok == "levels") zbdd::outputNodesPerLevel(std::cout, s);
    else if (tok == "dot") zbdd::writeDot(std::cout, s);
    else if (tok.rfind("dot:", 0) == 0) zbdd::writeDot(tok.substr(4), s);
    else throw Usage{"unknown token: " + tok};
  }
}

}  // namespace

int zSets(const Args& args) {
  // A copy, because the option and its value are cut out below; "-m SIZES 3 x0" becomes "3 x0",
  // with the variable count first.
  Args a = args;
  zbdd::ZbddInit init = smallZPreset();
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    if (a[i] == "-m") {
      init = parseZInit(a[i + 1]);
      a.erase(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  if (a.empty()) throw Usage{"sets N TOKEN..."};
  // The store must precede the machine, whose stacked sets are then released before done().
  VarStore store(unsignedArg(a[0]), init);
  Machine m;
  // Tokens run left to right, so output of earlier tokens stands even if a later one throws.
  for (std::size_t i = 1; i < a.size(); ++i) step(a[i], m);
  std::cout.flush();
  return 0;
}

}  // namespace probe
