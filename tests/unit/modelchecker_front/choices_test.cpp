// Choice options, the ordering choices and the reachability-algorithm
// choices.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "modelchecker/front/options/one_of.hpp"
#include "modelchecker/front/options/order_makers.hpp"
#include "modelchecker/front/options/reach_gens.hpp"
#include "tests/unit/support/zevrin_text.hpp"

using namespace zevrin;
using aux::Sh_ptr;
using options::Option;
using options::OptionsRegistry;

namespace {

// A store type of the test's own for the plain flavour.
struct FakeDD {};
// Stands in for a store's initial parameters. Its one number comes back as the approximate size,
// which the preset listing prints: 83 becomes "83MB".
struct FakeInit {
  unsigned mb;
  unsigned calcApproxSize() const { return mb; }
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and reopened after. It also has to come before the first use of
// the presets for FakeDD.
template <>
struct zevrin::options::DDInitOf<FakeDD> {
  using type = FakeInit;
};

namespace {

using Preset = options::DDInitParams<FakeDD>;
using PresetOption = options::OneOfOption<Sh_ptr<Preset>, false>;

// A hooked alternative that records its checks and answers as told.
struct Probe : options::ChoiceElement {
  // The log is kept by reference, so the vector must outlive the probe. Probes that share one log
  // record the order of their checks across alternatives.
  Probe(std::string id, bool answer, std::vector<std::string>& log)
      : ChoiceElement(std::move(id)), answer_(answer), log_(log) {}
  std::string getDesc() const override { return "probe " + getId(); }
  bool onCheck(std::ostream&, std::vector<Option*>&, bool current) override {
    // A star marks the call made for the current alternative, so "a*" means a was checked while
    // selected.
    log_.push_back(getId() + (current ? "*" : ""));
    return answer_;
  }
  bool answer_;
  std::vector<std::string>& log_;
};
using ProbeOption = options::OneOfOption<Sh_ptr<Probe>, true>;

using NetDD = net_dd::ALBasedNetDDInterface<ptnet_idd::PTNetIddConfig>;
using AlgoOption = options::OneOfOption<Sh_ptr<options::ReachAlgoGen<NetDD>>, true>;

std::string explained(const Option& o) {
  std::ostringstream out;
  o.explain(out);
  return out.str();
}

// Takes the words by value because the program name is inserted and the pointers need writable
// strings. What parse prints is dropped.
void parse(OptionsRegistry& reg, std::vector<std::string> args) {
  args.insert(args.begin(), "prog");
  std::vector<char*> v;
  for (auto& a : args) v.push_back(a.data());
  v.push_back(nullptr);
  std::ostringstream out;
  reg.parse(static_cast<int>(args.size()), v.data(), out);
}

}  // namespace

TEST(ChoiceOption, PresetsListedByIdentifierTextWithMarkers) {
  PresetOption m("memory-dd", "memory requirements selection");
  EXPECT_FALSE(m.hasValue());
  // With neither a default nor a parsed value there is nothing to return, so getValue throws and
  // names the option.
  EXPECT_EQ(msgOf([&] { (void)m.getValue(); }), "The option \"memory-dd\" was not set");
  EXPECT_EQ(m.getDesc(), "memory requirements selection ...more...");

  // The pointer is kept so that a later check can tell that getValue returns this very object and
  // not one that is merely equal.
  Sh_ptr<Preset> two(new Preset({384}, "2", "large"));
  m.add(Sh_ptr<Preset>(new Preset({9}, "2", "replaced")), false);
  m.add(two, true);  // same identifier: replaces the entry
  m.add(Sh_ptr<Preset>(new Preset({7}, "10", "huge")), false);
  // The identifiers arrive as 2, 10, 0 and are listed as 0, 10, 2: they compare as text, where
  // "10" sorts before "2".
  m.add(Sh_ptr<Preset>(new Preset({83}, "0", "small")), false);
  EXPECT_EQ(m.getDesc(), "memory requirements selection (default: 2) ...more...");
  // A default is enough for a value to exist, but it does not count as set by the user.
  EXPECT_TRUE(m.hasValue());
  EXPECT_FALSE(m.explicitlySet());
  EXPECT_TRUE(m.getValue() == two);

  EXPECT_EQ(explained(m),
            "--memory-dd=\tmemory requirements selection\n"
            "0\tsmall (approximate memory requirements: 83MB)\n"
            "10\thuge (approximate memory requirements: 7MB)\n"
            "2\tlarge (approximate memory requirements: 384MB)\t// default\n"
            "\n\n");

  // Choosing the default by hand changes explicitlySet and puts both markers on one line. Choosing
  // "10" next splits them, leaving "default" on 2 and "selected" on 10.
  m.onParse("2");
  EXPECT_TRUE(m.explicitlySet());
  EXPECT_NE(explained(m).find("384MB)\t// default & selected\n"), std::string::npos);
  m.onParse("10");
  EXPECT_NE(explained(m).find("7MB)\t// selected\n"), std::string::npos);
  EXPECT_NE(explained(m).find("384MB)\t// default\n"), std::string::npos);
  // An unknown identifier is refused with an exception. The match is on the exact text, so "02"
  // does not find "2", and the earlier choice of "10" survives both failures.
  EXPECT_EQ(msgOf([&] { m.onParse("9"); }), "9 is not available");
  EXPECT_EQ(msgOf([&] { m.onParse("02"); }), "02 is not available");
  EXPECT_EQ(m.getValue()->id, "10");
  std::vector<Option*> missing;
  std::ostringstream out;
  // This option type is instantiated with false, and its presets have no check of their own to
  // run, so the check passes and reports nothing missing.
  EXPECT_TRUE(m.onCheck(out, missing));
  EXPECT_TRUE(m.hasArgument());
  EXPECT_FALSE(m.allowMultiple());
}

TEST(ChoiceOption, EveryAlternativeIsCheckedTheCurrentOneFlagged) {
  std::vector<std::string> log;
  ProbeOption o("pick", "a pick");
  // Added as b, a, c but checked as a, b, c, the same text order as in the listing.
  o.add(Sh_ptr<Probe>(new Probe("b", false, log)), false);
  o.add(Sh_ptr<Probe>(new Probe("a", true, log)), true);
  o.add(Sh_ptr<Probe>(new Probe("c", false, log)), false);
  std::vector<Option*> missing;
  std::ostringstream out;
  // The current alternative a answers true, yet the result is false because b and c refuse. The
  // refusal of b does not stop the loop either: c is still asked and logged.
  EXPECT_FALSE(o.onCheck(out, missing));
  EXPECT_EQ(log, (std::vector<std::string>{"a*", "b", "c"}));
  log.clear();
  // Parsing moves the current mark from the default a to c, while a keeps its default marker in
  // the explanation below.
  o.onParse("c");
  EXPECT_FALSE(o.onCheck(out, missing));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c*"}));
  EXPECT_EQ(explained(o), "--pick=\ta pick\na\tprobe a\t// default\nb\tprobe b\nc\tprobe c\t// selected\n\n\n");
}

TEST(ReadOrderChoices, FileOptionsJoinTheCommandLineAndAreChecked) {
  using TrOption = options::OneOfOption<Sh_ptr<options::PTTransOrderMaker>, true>;
  using PlOption = options::OneOfOption<Sh_ptr<options::PTPlaceOrderMaker>, true>;
  TrOption tr("trans-order", "t");
  tr.add(Sh_ptr<options::PTTransOrderMaker>(new options::PlainTrOrderMaker("1")), true);
  tr.add(Sh_ptr<options::PTTransOrderMaker>(new options::ReadTrOrderMaker("6")), false);
  PlOption pl("place-order", "p");
  pl.add(Sh_ptr<options::PTPlaceOrderMaker>(new options::PlainPlOrderMaker("1")), true);
  pl.add(Sh_ptr<options::PTPlaceOrderMaker>(new options::ReadPlOrderMaker("7")), false);
  OptionsRegistry reg;
  reg.registerOption(&tr);
  reg.registerOption(&pl);
  // Two choices were registered, and each reading alternative added its own file option,
  // torder-read and porder-read, which makes four.
  EXPECT_EQ(reg.size(), 4u);

  struct Case {
    std::vector<std::string> args;
    bool trOk, plOk;
    std::string out;
    std::vector<std::string> missing;
  };
  // Each side has two ways to fail. A file given without the reading alternative is reported as
  // text. The reading alternative without a file prints nothing and puts the file option into the
  // missing list instead. Giving both, or neither, passes.
  const std::vector<Case> cases = {
      {{}, true, true, "", {}},
      {{"--torder-read=t.ord", "--porder-read=p.ord"}, false, false,
       "--torder-read=t.ord would be ignored!\nit is used only with --trans-order=6\n"
       "--porder-read=p.ord would be ignored\nit is used only with --place-order=7\n",
       {}},
      {{"--trans-order=6", "--place-order=7"}, false, false, "", {"torder-read", "porder-read"}},
      {{"--trans-order=6", "--torder-read=t.ord"}, true, true, "", {}},
  };
  for (const Case& c : cases) {
    // The options are built anew for each case, since a value parsed in one case would still be
    // set in the next.
    TrOption t2("trans-order", "t");
    t2.add(Sh_ptr<options::PTTransOrderMaker>(new options::PlainTrOrderMaker("1")), true);
    t2.add(Sh_ptr<options::PTTransOrderMaker>(new options::ReadTrOrderMaker("6")), false);
    PlOption p2("place-order", "p");
    p2.add(Sh_ptr<options::PTPlaceOrderMaker>(new options::PlainPlOrderMaker("1")), true);
    p2.add(Sh_ptr<options::PTPlaceOrderMaker>(new options::ReadPlOrderMaker("7")), false);
    OptionsRegistry r;
    r.registerOption(&t2);
    r.registerOption(&p2);
    parse(r, c.args);
    std::vector<Option*> missing;
    std::ostringstream out;
    // Both checks write to one stream and one list, so the transition messages and names come
    // before the place ones in the expected values.
    EXPECT_EQ(t2.onCheck(out, missing), c.trOk);
    EXPECT_EQ(p2.onCheck(out, missing), c.plOk);
    EXPECT_EQ(out.str(), c.out);
    std::vector<std::string> names;
    for (Option* o : missing) names.push_back(o->getShortcut());
    EXPECT_EQ(names, c.missing);
  }

  // Removing the transition choice also removes torder-read, so four becomes two.
  reg.unRegisterOption(&tr);
  EXPECT_EQ(reg.size(), 2u);
}

TEST(OrderChoices, ReversedAndReadOrderings) {
  std::unique_ptr<ptnet::PTNet> net(ptnet::parseAPNN(CORVANE_FIXTURES "/modelchecker/order.apnn"));
  ptnet::PTNetBasicMarking m0(*net);
  // genOrder returns a raw pointer that the caller has to delete, hence the unique_ptr here and
  // the explicit delete further down.
  std::unique_ptr<ptnet::PlOrdering> rev(options::RevPlOrderMaker("2").genOrder(*net, &m0, nullptr));
  std::ostringstream names;
  rev->outputNames(names);
  EXPECT_EQ(names.str(), "c\nb\na\n");

  // A maker states whether it needs the other ordering before it can build its own. One that reads
  // from a file needs neither.
  EXPECT_TRUE(options::SatTrOrderMaker("5").requiresPlOrder());
  EXPECT_TRUE(options::TrOBasedPlOrderMaker("6").requiresTrOrder());
  EXPECT_FALSE(options::ReadTrOrderMaker("6").requiresPlOrder());
  EXPECT_EQ(options::ReadTrOrderMaker("6").getDesc(),
            "Read transition ordering from a file. Please define the\n\tfile to read using the option --torder-read");

  options::ReadTrOrderMaker reader("6");
  OptionsRegistry reg;
  // Called directly, without a choice option around it, this puts torder-read into the registry so
  // that the parse below can set it.
  reader.onRegister(reg);
  parse(reg, {"--torder-read=" CORVANE_FIXTURES "/modelchecker/absent.ord"});
  // The absent file goes unnoticed by the parse; it is opened when the ordering is generated, and
  // the exception comes from there. The delete matters if no exception is thrown.
  EXPECT_EQ(msgOf([&] { delete reader.genOrder(*net, &m0, nullptr); }),
            "Could not open file: " CORVANE_FIXTURES "/modelchecker/absent.ord");
}

TEST(ReachChoices, SaturationOptionsAndChecks) {
  AlgoOption o("rs-algorithm", "reachability algorithm");
  o.add(Sh_ptr<options::ReachAlgoGen<NetDD>>(new options::RAlgBFS<NetDD>("1", 10)), false);
  // The shared pointer in the option owns the object. This raw pointer is kept to reach the
  // members of the concrete type and is valid as long as the option holds it.
  auto* sat = new options::RAlgSat<NetDD>("3", 1000, "x-noown", "x-single");
  o.add(Sh_ptr<options::ReachAlgoGen<NetDD>>(sat), true);
  EXPECT_EQ(sat->getDesc(), "Saturation-based algorithm, algorithm's specific options\n\tare --x-noown and --x-single");
  EXPECT_EQ(sat->getDefaultInterval(), 1000u);

  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string out;
    bool own;
  };
  // The field own is what hasOwnTrOrdering must answer: it turns false when x-noown is given, even
  // if algorithm 1 is selected. With both saturation options given to algorithm 1, just x-noown is
  // reported, whatever their order on the command line, because the check stops at the first one
  // it finds.
  const std::vector<Case> cases = {
      {{}, true, "", true},
      {{"--x-noown", "--x-single"}, true, "", false},
      {{"--rs-algorithm=1", "--x-single"}, false, "--x-single would be ignored\nit is used only with --rs-algorithm=3\n", true},
      {{"--rs-algorithm=1", "--x-single", "--x-noown"},
       false,
       "--x-noown would be ignored\nit is used only with --rs-algorithm=3\n",
       false},
  };
  for (const Case& c : cases) {
    AlgoOption opt("rs-algorithm", "reachability algorithm");
    opt.add(Sh_ptr<options::ReachAlgoGen<NetDD>>(new options::RAlgBFS<NetDD>("1", 10)), false);
    auto* s = new options::RAlgSat<NetDD>("3", 1000, "x-noown", "x-single");
    opt.add(Sh_ptr<options::ReachAlgoGen<NetDD>>(s), true);
    OptionsRegistry reg;
    reg.registerOption(&opt);
    // The choice itself and the two options that the saturation alternative registers; the
    // breadth-first alternative adds none.
    EXPECT_EQ(reg.size(), 3u);
    parse(reg, c.args);
    std::vector<Option*> missing;
    std::ostringstream out;
    EXPECT_EQ(opt.onCheck(out, missing), c.ok);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(s->hasOwnTrOrdering(), c.own);
    EXPECT_TRUE(missing.empty());
    // Unregistering the choice must take x-noown and x-single along, or the size would not drop to
    // zero.
    reg.unRegisterOption(&opt);
    EXPECT_EQ(reg.size(), 0u);
  }
  EXPECT_FALSE(options::RAlgBFS<NetDD>("1", 10).hasOwnTrOrdering());
}
