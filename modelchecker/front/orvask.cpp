// orvask: reachability-based analysis of bounded P/T nets with interval
// decision diagrams. The build configuration binds the driver to the IDD
// store and interval-logic atoms and offers its memory presets, orderings,
// algorithms and net analyses.
#define ZV_SRC "front/orvask"
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "modelchecker/front/ctl_il/ctl_il_parse.hpp"
#include "modelchecker/front/il/il_dd.hpp"
#include "modelchecker/front/process/ptnet_driver.hpp"

#ifndef ORVASK_BUILD
// Fallback for the build label shown in the banner; a definition from the build command takes
// precedence.
#define ORVASK_BUILD "local"
#endif

namespace zevrin::options {
// An explicit specialization must be declared before its first implicit instantiation, so this
// stands ahead of the driver class.
template <>
struct DDInitOf<idd::Idd> {
  using type = idd::IDDInit;
};
}  // namespace zevrin::options

namespace {

using namespace zevrin;

// RSBasedAnalysis reads these aliases by name, so each must exist under exactly this spelling.
struct RSBasedPTNetIddCfg {
  using Net = ptnet::PTNet;
  using Marking = ptnet::PTNetBasicMarking;
  using PlOrdering = ptnet::PlOrdering;
  using TrOrdering = ptnet::TrOrdering;
  using DD = idd::Idd;
  using NetDDConfig = ptnet_idd::PTNetIddConfig;
  using NetDD = net_dd::ALBasedNetDDInterface<NetDDConfig>;
  using Dict = dd::DDDictionary;
  using Atom = il::ILFormula;
};

class IddRSBased : public process::PTNetRSDriver<RSBasedPTNetIddCfg> {
 protected:
  void addInitParams(InitOption& o) const override {
    struct Preset {
      const char* id;
      const char* name;
      idd::IDDInit init;
    };
    // The inner braces fill IDDInit by position, so a change to its field order must be repeated
    // in every row. The driver passes the selected row through options::floored before DD::init.
    static const Preset presets[] = {
        {"0", "small", {500000, 9, 7, 7, 7, 6, 524288, 64}},
        {"1", "medium", {1200000, 21, 21, 19, 17, 18, 2097152, 128}},
        {"2", "large", {2000000, 21, 21, 18, 17, 18, 2097152, 256}},
        {"3", "xlarge", {8000000, 23, 22, 21, 17, 18, 2097152, 1024}},
        {"4", "xxlarge", {16000000, 24, 23, 22, 17, 19, 2097152, 2048}},
        {"5", "xxxlarge", {32000000, 25, 24, 22, 17, 19, 2097152, 3072}},
    };
    // The id is wrapped in std::string so that the comparison is by text and not by pointer.
    for (const Preset& p : presets)
      o.add(aux::Sh_ptr<InitParams>(new InitParams(p.init, p.id, p.name)), std::string(p.id) == "2");
  }

  void addDDAnalysisOpts(std::vector<aux::Sh_ptr<Analysis>>& v) const override {
    v.push_back(aux::Sh_ptr<Analysis>(new options::DDMaxAnalysis<NetDD>(
        "max-val", "Max-vals", "file to write maximal number of tokens each place assumes")));
    // Order matters: selected analyses run in the order of this vector, so max-val comes before
    // the shared ones.
    addStateAnalyses(v);
  }

  void readCTL(const std::string& file, std::list<CTL>& formulas) const override {
    // A ParseExc from here is caught in doProcess, which names the file and exits with status 1.
    ctl_il::parseCTLFile(file.c_str(), formulas);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Must come before any GMP number exists, since GMP memory has to be released by the allocator
  // family that provided it.
  gmp_memory::InstallThrowingAllocator();
  // The status is 0 after a run or plain help, 2 for a command-line problem and 1 after a failure.
  return zevrin::process::runPTNetDriver<IddRSBased>(
      argc, argv, "ORVASK", ORVASK_BUILD, "Reachability-based analysis of bounded P/T nets with IDDs");
}
