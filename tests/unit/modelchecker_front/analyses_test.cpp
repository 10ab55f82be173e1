// The net analyses as options: which command lines switch which analysis
// and sub-analysis on once the checks ran, and what a registry lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "modelchecker/core/idd/ops.hpp"
#include "modelchecker/core/idd/visitors.hpp"
#include "modelchecker/core/net_dd/net_ddint.hpp"
#include "modelchecker/core/net_dd/ptnet_idd.hpp"
#include "modelchecker/front/options/dd_analysis.hpp"

using namespace zevrin;
using namespace zevrin::options;
using NetDD = net_dd::ALBasedNetDDInterface<ptnet_idd::PTNetIddConfig>;

namespace {

// Feeds command lines to four analysis options and compares which of them end up selected. The
// struct owns the options and the registry they are registered with, so each instance starts with
// nothing set. Its run method parses the words, calls onCheck on each option, and reads the
// selection afterwards, because the result wanted is the one that holds once the checks are done.
// The tests then compare that text with a table of command lines, and check the order of the help
// listing and what unregistering leaves behind.
struct Analyses {
  DDMaxAnalysis<NetDD> max{"max-val", "Max-vals", "file to write maximal number of tokens each place assumes"};
  DDCheckDead<NetDD> dead{"dead-check", "Dead-states", "file to write dead states", "Dead-trace",
                          "file to write a trace to dead states"};
  DDCheckRev<NetDD> rev{"rev-check"};
  DDAnalyzeTerSCCs<NetDD> scc{"terminal-sccs", "enum-term-sccs", "tsccs-rev-check",
                              "live-net-check", "Live-trans",    "Not-live-trans"};
  OptionsRegistry reg;
  Analyses() {
    // The registry receives addresses of members of this same object. The order here is also the
    // order in which the help test expects the analyses to be listed.
    for (Option* o : std::vector<Option*>{&max, &dead, &rev, &scc}) reg.registerOption(o);
  }
  // Parses the words and runs every check; the selected analyses, and the
  // sub-options of "terminal-sccs" that count as explicitly set (their own
  // explanation line), as one text.
  std::string run(std::vector<std::string> words) {
    // The program name has to go in before any pointer is taken, since inserting moves the strings
    // that data() points into.
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    // The count comes from words and so leaves out the closing null pointer in argv.
    reg.parse(static_cast<int>(words.size()), argv.data(), out);
    std::vector<Option*> missing;
    // Each check must pass and none may report a missing companion option; the selection is read
    // after this loop.
    for (Option* o : std::vector<Option*>{&max, &dead, &rev, &scc}) EXPECT_TRUE(o->onCheck(out, missing));
    EXPECT_TRUE(missing.empty());
    std::ostringstream set;
    reg.explainSetOpts(set);
    std::string r;
    for (auto* a : std::vector<DDAnalysisOption<NetDD>*>{&max, &dead, &rev, &scc})
      if (a->isSelected()) r += a->getShortcut() + " ";
    // Switches are explained as two dashes, the name and a tab, so searching with the tab finds
    // the option's own line and not a mention of its name inside a description.
    for (const char* sub : {"enum-term-sccs", "tsccs-rev-check", "live-net-check"})
      if (set.str().find(std::string("--") + sub + "\t") != std::string::npos) r += std::string("+") + sub + " ";
    return r;
  }
};

TEST(Analyses, ImpliedSelection) {
  struct Case {
    std::vector<std::string> args;
    const char* selected;
  } cases[] = {
      {{}, ""},
      {{"--max-val"}, "max-val "},
      {{"--Max-vals=m"}, "max-val "},
      {{"--Dead-trace=t"}, "dead-check "},
      {{"--Dead-states=d", "--dead-check", "--dead-check"}, "dead-check "},
      {{"--rev-check"}, "rev-check "},
      {{"--terminal-sccs"}, "terminal-sccs +enum-term-sccs "},
      {{"--terminal-sccs", "--tsccs-rev-check"}, "terminal-sccs +tsccs-rev-check "},
      {{"--live-net-check"}, "terminal-sccs +live-net-check "},
      {{"--Not-live-trans=n"}, "terminal-sccs +live-net-check "},
      {{"--terminal-sccs", "--Live-trans=l"}, "terminal-sccs +live-net-check "},
      {{"--enum-term-sccs", "--Live-trans=l"}, "terminal-sccs +enum-term-sccs +live-net-check "},
  };
  // A given sub-option replaces the implied one: --terminal-sccs alone yields enum-term-sccs,
  // while adding --tsccs-rev-check yields just that. A file option also pulls in the check it
  // belongs to, as --Not-live-trans=n does with live-net-check.
  for (const Case& c : cases) {
    Analyses a;
    std::string line;
    for (const auto& w : c.args) line += w + " ";
    EXPECT_EQ(a.run(c.args), c.selected) << line;
  }
}

TEST(Analyses, DependentsFollowTheirAnalysis) {
  Analyses a;
  // Four analyses, then their dependents: one file for max, two for dead, none for rev, and five
  // for scc, twelve in all.
  EXPECT_EQ(a.reg.size(), 4u + 1u + 2u + 5u);
  std::ostringstream help;
  a.reg.outputHelp(help);
  // The leading newline lets the first listed option match the same pattern as the rest, a newline
  // before the name and a space after it.
  const std::string h = "\n" + help.str();
  const char* order[] = {"--max-val", "--Max-vals=", "--dead-check", "--Dead-states=", "--Dead-trace=",
                         "--rev-check", "--terminal-sccs", "--enum-term-sccs", "--tsccs-rev-check",
                         "--live-net-check", "--Live-trans=", "--Not-live-trans="};
  std::size_t at = 0;
  for (const char* o : order) {
    const std::size_t p = h.find(std::string("\n") + o + " ", at);
    ASSERT_NE(p, std::string::npos) << o << " missing or out of order";
    // Searching on from just past the last hit makes an option listed too early count as missing.
    at = p + 1;
  }
  // Just the four analyses are unregistered, so a size of zero shows that each one took its
  // dependents with it.
  for (Option* o : std::vector<Option*>{&a.max, &a.dead, &a.rev, &a.scc}) a.reg.unRegisterOption(o);
  EXPECT_EQ(a.reg.size(), 0u);
}

}  // namespace
