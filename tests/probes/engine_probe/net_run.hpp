// The IDD kind of the net commands: runs over a net with the probe's IDD
// store sizes.
#pragma once

#include "modelchecker/core/idd/idd.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "tests/probes/engine_probe/net_cmds.hpp"

namespace probe {

struct IddKind {
  using Cfg = zevrin::ptnet_idd::PTNetIddConfig;
  using DD = zevrin::idd::Idd;
  using Init = zevrin::idd::IDDInit;
  static Init defaultInit() { return smallestPreset(); }
  static Init parseInit(const std::string& s) { return probe::parseInit(s); }
  // The IDD store writes no collection report into the reach output.
  static std::uint64_t gcCount() { return 0; }
  static std::uint32_t peakNodes() { return zevrin::idd::Store::peakNodes(); }
  // Closures give their operands up from the first large set on, room or
  // not (for measurements).
  static void giveUpAlways() { zevrin::idd::setGiveUpFrom(0); }
};

using NetRun = NetRunOf<IddKind>;
using Interface = NetRun::Interface;

}  // namespace probe
