// Sub-commands of the ZBDD probe, over the engine probe's conventions
// (Usage, orderings by id or file, "x<v>" variable names).
#pragma once

#include <memory>

#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "tests/probes/engine_probe/net_cmds.hpp"

namespace probe {

// "N,U,F,B,UN,S": the six store sizes.
zevrin::zbdd::ZbddInit parseZInit(const std::string& s);
// The "small" memory preset, the probe's default.
zevrin::zbdd::ZbddInit smallZPreset();

// The ZBDD kind of the net commands.
struct ZKind {
  using Cfg = zevrin::ptnet_zbdd::PTNetZbddConfig;
  using DD = zevrin::zbdd::Zbdd;
  using Init = zevrin::zbdd::ZbddInit;
  static Init defaultInit() { return smallZPreset(); }
  static Init parseInit(const std::string& s) { return parseZInit(s); }
  static std::uint64_t gcCount() { return DD::getGcNr(); }
  static std::uint32_t peakNodes() { return DD::peakNodes(); }
  // The ZBDD store keeps both sets of a closure.
  static void giveUpAlways() {}
};

using ZNetRun = NetRunOf<ZKind>;

int zStore(const Args& a);
int zApprox(const Args& a);
int zSets(const Args& a);
int zAL(const Args& a);
int zDead(const Args& a);
int zReach(const Args& a);
int zScc(const Args& a);
int zWitness(const Args& a);

}  // namespace probe
