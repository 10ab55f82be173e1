// pellund: reachability-based analysis of 1-bounded P/T nets with
// zero-suppressed BDDs. The build configuration binds the driver to the
// ZBDD store and boolean-logic atoms; it refuses nets that are not safe by
// construction, and nets whose reachable markings would put a second token
// on a place, and offers its memory presets, orderings, algorithms and net
// analyses.
#define ZV_SRC "zbdd/pellund"
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "modelchecker/core/auxi/memory.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/front/process/ptnet_driver.hpp"
#include "modelchecker/zbdd/ctl_bl_parse.hpp"
#include "modelchecker/zbdd/ptnet_zbdd.hpp"
#include "modelchecker/zbdd/second_tokens.hpp"
#include "modelchecker/zbdd/zbdd.hpp"
#include "modelchecker/zbdd/zbdd_bl.hpp"

#ifndef PELLUND_BUILD
#define PELLUND_BUILD "local"
#endif

namespace zevrin::options {
template <>
struct DDInitOf<zbdd::Zbdd> {
  using type = zbdd::ZbddInit;
};
}  // namespace zevrin::options

namespace {

using namespace zevrin;

struct RSBasedPTNetZbddCfg {
  using Net = ptnet::PTNet;
  using Marking = ptnet::PTNetBasicMarking;
  using PlOrdering = ptnet::PlOrdering;
  using TrOrdering = ptnet::TrOrdering;
  using DD = zbdd::Zbdd;
  using NetDDConfig = ptnet_zbdd::PTNetZbddConfig;
  using NetDD = net_dd::ALBasedNetDDInterface<NetDDConfig>;
  using Dict = dd::DDDictionary;
  using Atom = bl::BLFormula;
};

class ZbddRSBased : public process::PTNetRSDriver<RSBasedPTNetZbddCfg> {
 protected:
  // A net that is not safe by construction stops the run.
  void addExtraChecks(ptnet::PTNetCheckManager& m) const override {
    m.addCheck(aux::Sh_ptr<ptnet::PTNetCheck>(new ptnet::BasicSafetyCheck(true)));
  }

  // A marking that enables a transition with a place it puts a token on
  // already marked: the net is not 1-bounded, and the sets the encoding
  // computes would lack what that firing reaches.
  void checkRS(const NetDD& itf, const DD& rs) const override {
    aux::MemoryStep step("the check if the net is 1-bounded on its reachable markings");
    ptnet_zbdd::refuseSecondTokens(rs, itf.getNet(), itf.getPlOrder());
  }

  void addInitParams(InitOption& o) const override {
    struct Preset {
      const char* id;
      const char* name;
      zbdd::ZbddInit init;
    };
    static const Preset presets[] = {
        {"0", "small", {1000000, 19, 15, 8, 8, 10}},
        {"1", "medium", {2000000, 21, 21, 19, 10, 17}},
        {"2", "large", {4000000, 21, 21, 19, 10, 17}},
        {"3", "xlarge", {8000000, 22, 22, 20, 13, 18}},
        {"4", "xxlarge", {16000000, 23, 23, 21, 14, 19}},
        {"5", "xxxlarge", {120000000, 25, 25, 23, 15, 20}},
    };
    for (const Preset& p : presets)
      o.add(aux::Sh_ptr<InitParams>(new InitParams(p.init, p.id, p.name)), std::string(p.id) == "2");
  }

  // No maximal-token analysis: every place holds at most one token.
  void addDDAnalysisOpts(std::vector<aux::Sh_ptr<Analysis>>& v) const override { addStateAnalyses(v); }

  void readCTL(const std::string& file, std::list<CTL>& formulas) const override {
    ctl_bl::parseCTLFile(file.c_str(), formulas);
  }
};

}  // namespace

int main(int argc, char** argv) {
  gmp_memory::InstallThrowingAllocator();
  return zevrin::process::runPTNetDriver<ZbddRSBased>(
      argc, argv, "PELLUND", PELLUND_BUILD, "Reachability-based analysis of 1-bounded P/T nets with ZBDDs");
}
