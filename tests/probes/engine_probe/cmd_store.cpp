// Store commands: long integers, the list pool, the raw node store, the
// memory estimate and the variable dictionary.
#include <iostream>
#include <memory>
#include <sstream>

#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/core/idd/retry.hpp"
#include "modelchecker/core/longint/longint.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net_dd/ptnet_dd.hpp"
#include "tests/probes/engine_probe/probe.hpp"

using namespace zevrin;

namespace probe {

idd::IDDInit parseInit(const std::string& s) {
  const std::vector<std::uint32_t> f = unsignedList(s, 8, "-m takes eight numbers");
  return idd::IDDInit{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
}

idd::IDDInit smallestPreset() { return idd::IDDInit{500000, 9, 7, 7, 7, 6, 524288, 64}; }

int cmdLongInt(const Args& a) {
  if (a.size() != 3 || (a[1] != "+" && a[1] != "*" && a[1] != "/")) throw Usage{"longint A +|*|/ B"};
  aux::LongInt v;
  for (char c : a[0]) {
    if (c < '0' || c > '9') throw Usage{"not a decimal number: " + a[0]};
    v *= 10u;
    v += static_cast<unsigned>(c - '0');
  }
  std::uint32_t b = unsignedArg(a[2]);
  if (a[1] == "+") v += b;
  if (a[1] == "*") v *= b;
  if (a[1] == "/") v /= b;
  std::cout << v.toString() << "\n";
  return 0;
}

int cmdLists(const Args& a) {
  if (a.size() != 3) throw Usage{"lists CHUNK LIMIT N"};
  ulist::UList::setChunkSize(unsignedArg(a[0]));
  ulist::UList::setLimit(unsignedArg(a[1]));
  std::uint32_t n = unsignedArg(a[2]);
  std::vector<ulist::UList> keep;
  keep.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) keep.emplace_back(i);
  ulist::UList::printStatistic();
  return 0;
}

int cmdApprox(const Args& a) {
  if (a.size() != 1) throw Usage{"approx N,U,F,B,UN,S,C,L"};
  std::cout << parseInit(a[0]).calcApproxSize() << "\n";
  return 0;
}

namespace {

ulist::UList listArg(const std::string& s) {
  ulist::UList l;
  if (s == "-") return l;
  std::istringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) l.append(unsignedArg(part));
  return l;
}

std::string valuesText(const std::uint32_t* v, std::uint32_t n) {
  if (n == 0) return "-";
  std::string s;
  for (std::uint32_t k = 0; k < n; ++k) {
    if (k) s += ',';
    s += std::to_string(v[k]);
  }
  return s;
}

}  // namespace

int cmdStore(const Args& a) {
  if (a.empty()) throw Usage{"store VARS [-m N,U,F,B,UN,S,C,L]"};
  std::uint32_t vars = unsignedArg(a[0]);
  idd::IDDInit init = smallestPreset();
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "-m" && i + 1 < a.size())
      init = parseInit(a[++i]);
    else
      throw Usage{"store VARS [-m N,U,F,B,UN,S,C,L]"};
  }
  dd::BasicDictionary dict(vars);
  for (std::uint32_t v = 0; v < vars; ++v) dict.setName(v, varName(v));
  idd::Idd::init(&dict, init);
  std::vector<idd::Idd> held;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string cmd, l, c, b;
    if (!(in >> cmd)) continue;
    if (cmd == "insert" || cmd == "retry") {
      if (!(in >> l >> c >> b)) throw Usage{"insert|retry L C B"};
      std::uint32_t level = unsignedArg(l);
      ulist::UList children = listArg(c), bounds = listArg(b);
      if (cmd == "insert") {
        std::cout << idd::Idd::insert(level, children, bounds) << std::endl;
      } else {
        held.push_back(idd::withRetry([&] { return idd::Idd::insert(level, children, bounds); }));
        std::cout << held.back().getIndex() << std::endl;
      }
    } else if (cmd == "show" && in >> l) {
      std::uint32_t i = unsignedArg(l);
      const idd::NodeTable& nodes = idd::Store::nodes();
      std::cout << i << " " << nodes.level(i) << " " << valuesText(nodes.children(i), nodes.childNr(i)) << " "
                << valuesText(nodes.bounds(i), nodes.childNr(i) ? nodes.childNr(i) - 1 : 0) << std::endl;
    } else if (cmd == "hold" && in >> l) {
      held.emplace_back(unsignedArg(l));
    } else if (cmd == "drop" && in >> l) {
      std::uint32_t i = unsignedArg(l);
      bool found = false;
      for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->getIndex() == i) {
          held.erase(it);
          found = true;
          break;
        }
      }
      if (!found) idd::Store::decRef(i);
    } else if (cmd == "gc") {
      idd::Idd::gc();
    } else if (cmd == "stats") {
      idd::Idd::printStatistics(std::cout);
    } else {
      throw Usage{"unknown store command: " + line};
    }
  }
  idd::Idd::done();
  return 0;
}

int cmdDict(const Args& a) {
  if (a.size() < 2) throw Usage{"dict NET P NAME..."};
  std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(a[0]));
  int p = static_cast<int>(unsignedArg(a[1]));
  if (p < 1 || p > 5) throw Usage{"dict takes a place order id 1-5"};
  auto po = makePlOrder(*net, p, nullptr);
  std::unique_ptr<dd::BasicDictionary> d(ptnet_dd::PTNetDDConfig::genDict(*po));
  for (std::size_t i = 2; i < a.size(); ++i) {
    std::uint32_t v = d->getVar(a[i]);
    std::cout << a[i] << " " << v << "\n";
  }
  return 0;
}

}  // namespace probe
