// One run over a net: orderings (-p, -t: an id or an order file), the
// dictionary, the store (-m) and the net DD interface. Other arguments are
// left in rest.
#pragma once

#include <memory>

#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "tests/probes/engine_probe/probe.hpp"

namespace probe {

using Interface = zevrin::net_dd::ALBasedNetDDInterface<zevrin::ptnet_idd::PTNetIddConfig>;

struct NetRun {
  std::unique_ptr<zevrin::ptnet::PTNet> net;
  std::unique_ptr<zevrin::ptnet::PTNetBasicMarking> m0;
  std::unique_ptr<zevrin::ptnet::PlOrdering> po;
  std::unique_ptr<zevrin::ptnet::TrOrdering> to;
  std::unique_ptr<zevrin::dd::BasicDictionary> dict;
  std::unique_ptr<Interface> iface;
  // Started when the net has been read, before the orderings.
  std::unique_ptr<zevrin::aux::Timer> timer;
  Args rest;

  // With satOrder the transitions follow genSaturationTrOrder instead of -t.
  NetRun(const Args& a, bool (*satOrder)(const Args&) = nullptr);
  ~NetRun();
};

}  // namespace probe
