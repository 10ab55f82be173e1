/*
 * Turns command arguments into a loaded net, its place and transition orders and a running IDD
 * store. The constructor builds whichever order the other depends on first, then the dictionary,
 * store and interface. The destructor drops the interface, then shuts the store down.
 */
#include "tests/probes/engine_probe/net_run.hpp"

#include "modelchecker/core/net/apnn.hpp"

using namespace zevrin;

namespace probe {

NetRun::NetRun(const Args& a, bool (*satOrder)(const Args&)) {
  if (a.empty()) throw Usage{"missing net file"};
  std::string p = "5", t = "3";
  idd::IDDInit init = smallestPreset();
  for (std::size_t i = 1; i < a.size(); ++i) {
    // An option given as the last word has no value, so it lands in rest like an unknown word.
    if (a[i] == "-p" && i + 1 < a.size()) p = a[++i];
    else if (a[i] == "-t" && i + 1 < a.size()) t = a[++i];
    else if (a[i] == "-m" && i + 1 < a.size()) init = parseInit(a[++i]);
    else rest.push_back(a[i]);
  }
  const bool own = satOrder && satOrder(rest);
  net.reset(ptnet::parseAPNN(a[0]));
  timer = std::make_unique<aux::Timer>();
  m0 = std::make_unique<ptnet::PTNetBasicMarking>(*net);
  // One digit within range is an order id; other text, such as 7 or 12, is read as an order file.
  auto isId = [](const std::string& s, char hi) { return s.size() == 1 && s[0] >= '1' && s[0] <= hi; };
  bool pNeedsT = p == "6", tNeedsP = own || t == "5";
  // Place order 6 also clashes with satOrder returning true, whatever -t says.
  if (pNeedsT && tNeedsP) throw Usage{"place order 6 and transition order 5 need each other"};
  auto makeP = [&](const ptnet::TrOrdering* tro) {
    po = isId(p, '6') ? makePlOrder(*net, p[0] - '0', tro)
                      : std::unique_ptr<ptnet::PlOrdering>(ptnet::readPlOrder(p, *net));
  };
  auto makeT = [&](const ptnet::PlOrdering* plo) {
    if (own)
      to.reset(ptnet::genSaturationTrOrder(*net, *plo));
    else
      to = isId(t, '5') ? makeTrOrder(*net, t[0] - '0', *m0, plo)
                        : std::unique_ptr<ptnet::TrOrdering>(ptnet::readTrOrder(t, *net));
  };
  if (pNeedsT) {
    makeT(nullptr);
    makeP(to.get());
  } else {
    makeP(nullptr);
    makeT(po.get());
  }
  dict.reset(ptnet_idd::PTNetIddConfig::genDict(*po));
  idd::Idd::init(dict.get(), init);
  iface = std::make_unique<Interface>(*net, *po, *to);
}

NetRun::~NetRun() {
  // Members are destroyed only after this body, so without the reset iface would outlive
  // Idd::done().
  iface.reset();
  idd::Idd::done();
}

}  // namespace probe
