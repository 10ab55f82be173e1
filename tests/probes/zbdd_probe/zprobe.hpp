// Sub-commands of the ZBDD probe, over the engine probe's conventions
// (Usage, orderings by id or file, "x<v>" variable names).
#pragma once

#include <memory>

#include "modelchecker/core/auxi/timer.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "tests/probes/engine_probe/probe.hpp"

namespace probe {

using ZInterface = zevrin::net_dd::ALBasedNetDDInterface<zevrin::ptnet_zbdd::PTNetZbddConfig>;

// "N,U,F,B,UN,S": the six store sizes.
zevrin::zbdd::ZbddInit parseZInit(const std::string& s);
// The "small" memory preset, the probe's default.
zevrin::zbdd::ZbddInit smallZPreset();

// One run over a net: orderings (-p, -t), dictionary, store (-m) and the
// net interface; other arguments are left in rest.
struct ZNetRun {
  std::unique_ptr<zevrin::ptnet::PTNet> net;
  std::unique_ptr<zevrin::ptnet::PTNetBasicMarking> m0;
  std::unique_ptr<zevrin::ptnet::PlOrdering> po;
  std::unique_ptr<zevrin::ptnet::TrOrdering> to;
  std::unique_ptr<zevrin::dd::BasicDictionary> dict;
  std::unique_ptr<ZInterface> iface;
  std::unique_ptr<zevrin::aux::Timer> timer;
  Args rest;

  // With satOrder the transitions follow genSaturationTrOrder instead of -t.
  explicit ZNetRun(const Args& a, bool (*satOrder)(const Args&) = nullptr);
  ~ZNetRun();
};

int zStore(const Args& a);
int zApprox(const Args& a);
int zSets(const Args& a);
int zAL(const Args& a);
int zDead(const Args& a);
int zReach(const Args& a);
int zScc(const Args& a);
int zWitness(const Args& a);

}  // namespace probe
