// The option registry: registration, command-line parsing over getopt_long,
// listings and the plain option kinds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "modelchecker/front/options/option.hpp"
#include "tests/unit/support/zevrin_text.hpp"

using namespace zevrin;
using options::BasicOption;
using options::Option;
using options::OptionsRegistry;

namespace {

// argv for a parse; the program name comes first.
struct Argv {
  // The pointers refer into the strings of words, so the program name is inserted first and words
  // must not change afterwards. A copied Argv would hold pointers into the strings of the
  // original.
  explicit Argv(std::vector<std::string> a) : words(std::move(a)) {
    words.insert(words.begin(), "prog");
    for (auto& w : words) ptrs.push_back(w.data());
    ptrs.push_back(nullptr);
  }
  // Counts the words alone; the null pointer that closes ptrs is not an argument.
  int argc() const { return static_cast<int>(words.size()); }
  char** argv() { return ptrs.data(); }
  std::vector<std::string> words;
  std::vector<char*> ptrs;
};

// Three kinds, and names whose prefixes are shared by options of one kind
// ("sat-") and of two kinds ("ctl-").
struct Opts {
  BasicOption<bool> flag{"flag", "a flag", false, ""};
  BasicOption<int> num{"num", "a number"};
  BasicOption<std::string> name{"name", "a name"};
  // To getopt_long sat-a and sat-b look alike, both without an argument, so the shared prefix
  // --sat is accepted and goes to the one registered first. The two ctl options differ in taking
  // an argument, which makes --ctl ambiguous and an error.
  BasicOption<bool> satA{"sat-a", "first", false, ""};
  BasicOption<bool> satB{"sat-b", "second", false, ""};
  BasicOption<int> ctlX{"ctl-x", "int"};
  BasicOption<bool> ctlY{"ctl-y", "bool", false, ""};
  OptionsRegistry reg;
  Opts() {
    for (Option* o : std::vector<Option*>{&flag, &num, &name, &satA, &satB, &ctlX, &ctlY}) reg.registerOption(o);
  }
};

}  // namespace

TEST(Registry, RefusesEmptyAndRepeatedShortcuts) {
  OptionsRegistry reg;
  BasicOption<int> a("a", "x"), a2("a", "y"), empty("", "z");
  reg.registerOption(&a);
  // Each refused registration throws and leaves the registry as it was, so the size is still one
  // after three attempts. Registering the very same object again is refused just like a second
  // option with the same name.
  EXPECT_EQ(msgOf([&] { reg.registerOption(&empty); }), "empty shortcut");
  EXPECT_EQ(msgOf([&] { reg.registerOption(&a2); }), "shortcut \"a\" was already registered");
  EXPECT_EQ(msgOf([&] { reg.registerOption(&a); }), "shortcut \"a\" was already registered");
  EXPECT_EQ(reg.size(), 1u);
  EXPECT_EQ(msgOf([&] { reg.registerAll(reg); }), "self registration");
  EXPECT_EQ(msgOf([&] { reg.unRegisterAll(reg); }), "self unRegistration");

  OptionsRegistry other;
  BasicOption<int> b("b", "w");
  reg.registerOption(&b);
  // The argument is the target: the options of reg are added to other, which then holds a and b.
  reg.registerAll(other);
  EXPECT_EQ(other.size(), 2u);
  reg.unRegisterOption(&a);
  reg.unRegisterOption(&a);  // not registered any more: ignored
  EXPECT_EQ(reg.size(), 1u);
  // By now reg holds just b, so b is all that leaves other; a stays there although reg no longer
  // knows it.
  reg.unRegisterAll(other);
  EXPECT_EQ(other.size(), 1u);
}

TEST(Registry, ParsesCommandLines) {
  struct Case {
    std::vector<std::string> args;
    bool error, explain, repeat;
    // An empty optional means the option must not be explicitly set after the parse.
    std::optional<int> num;
    std::optional<std::string> name;
    bool flag, satA;
    std::string out;  // what parse writes to its stream
  };
  // A repeated option is explained with its last value, so --num=5 followed by --num=7 shows 7.
  const std::string repeated =
      "\nThe following options can not be specified several times:\n--num=   a number (set: 7)\n\n\n";
  // A switch turns on whatever text follows it, so --flag=no sets it to true. An argument of help,
  // or one with a question mark anywhere in it, asks for the explanation and sets nothing, while
  // Help with a capital is an ordinary value. An explanation request does not count as a repeat:
  // --num=5 with --num=? leaves 5 and no repeat. Words after a bare double dash are not read as
  // options, and an unknown option does not stop the ones behind it.
  const std::vector<Case> cases = {
      {{"--flag=no"}, false, false, false, {}, {}, true, false, ""},
      {{"--num", "5"}, false, false, false, 5, {}, false, false, ""},
      {{"--num=-5"}, false, false, false, -5, {}, false, false, ""},
      {{"--nu=4"}, false, false, false, 4, {}, false, false, ""},
      {{"--num"}, true, false, false, {}, {}, false, false, ""},
      {{"word", "--name=x", "--", "--num=3"}, false, false, false, {}, "x", false, false, ""},
      {{"--name=help"}, false, true, false, {}, {}, false, false, "--name=\ta name\n\n"},
      {{"--name=?"}, false, true, false, {}, {}, false, false, "--name=\ta name\n\n"},
      {{"--name=a?b", "--num=1"}, false, true, false, 1, {}, false, false, "--name=\ta name\n\n"},
      {{"--name=Help"}, false, false, false, {}, "Help", false, false, ""},
      {{"--flag=help"}, false, true, false, {}, {}, false, false, "--flag\ta flag (default: false)\n\n"},
      {{"--num=5", "--num=7"}, false, true, true, 7, {}, false, false, repeated},
      {{"--num=5", "--num=help", "--num=7"}, false, true, true, 7, {}, false, false,
       "--num=\ta number (set: 5)\n\n" + repeated},
      {{"--num=5", "--num=?"}, false, true, false, 5, {}, false, false, "--num=\ta number (set: 5)\n\n"},
      {{"--flag", "--flag"}, false, false, false, {}, {}, true, false, ""},
      {{"--sat"}, false, false, false, {}, {}, false, true, ""},
      {{"--ctl"}, true, false, false, {}, {}, false, false, ""},
      {{"--bogus", "--num=2"}, true, false, false, 2, {}, false, false, ""},
      {{"-f"}, true, false, false, {}, {}, false, false, ""},
  };
  for (const Case& c : cases) {
    Opts o;
    Argv av(c.args);
    // getopt_long may move words that are not options, such as "word", to the end of the array it
    // is given. This copy is compared after the parse to show that the caller's array kept its
    // order.
    const std::vector<char*> before = av.ptrs;
    std::ostringstream out;
    o.reg.parse(av.argc(), av.argv(), out);
    std::string label = "args:";
    for (const auto& a : c.args) label += " " + a;
    SCOPED_TRACE(label);
    EXPECT_EQ(o.reg.errorDetected(), c.error);
    EXPECT_EQ(o.reg.explainRequested(), c.explain);
    EXPECT_EQ(o.reg.repeatDetected(), c.repeat);
    EXPECT_EQ(o.num.explicitlySet(), c.num.has_value());
    // Reading an option that has neither a value nor a default throws, so the value is compared
    // just where one is expected.
    if (c.num) {
      EXPECT_EQ(o.num.getValue(), *c.num);
    }
    EXPECT_EQ(o.name.explicitlySet(), c.name.has_value());
    if (c.name) {
      EXPECT_EQ(o.name.getValue(), *c.name);
    }
    // The switches have a default of false and can be read without asking first whether they were
    // set.
    EXPECT_EQ(o.flag.getValue(), c.flag);
    EXPECT_EQ(o.satA.getValue(), c.satA);
    EXPECT_FALSE(o.satB.getValue());
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(av.ptrs, before) << "the caller's argv was reordered";
  }
}

TEST(Registry, OnParseExceptionsLeaveParseAndFlagsResetOnNextParse) {
  Opts o;
  Argv bad({"--name=x", "--num=z", "--flag"});
  std::ostringstream out;
  // The words are handled from left to right, and the exception ends the parse at --num=z: the
  // name before it keeps its value and the switch after it is never reached.
  EXPECT_EQ(msgOf([&] { o.reg.parse(bad.argc(), bad.argv(), out); }), "can not convert to integer: z");
  EXPECT_EQ(o.name.getValue(), "x");
  EXPECT_FALSE(o.flag.explicitlySet());

  Opts p;
  Argv first({"--bogus", "--name=?"});
  // The unknown option raises the error flag and the question mark the explanation flag, so both
  // are up before the second parse of the same registry has to clear them.
  p.reg.parse(first.argc(), first.argv(), out);
  ASSERT_TRUE(p.reg.errorDetected() && p.reg.explainRequested());
  Argv second({"--flag"});
  p.reg.parse(second.argc(), second.argv(), out);
  EXPECT_FALSE(p.reg.errorDetected() || p.reg.explainRequested() || p.reg.repeatDetected());
}

TEST(BasicOptions, DescriptionExplanationAndValue) {
  BasicOption<bool> b("help", "show help", false, "More words.");
  BasicOption<int> i("show-it", "show statistics");
  BasicOption<std::string> s("net-file", "input net file");
  EXPECT_EQ(b.getDesc(), "show help (default: false)");
  EXPECT_EQ(i.getDesc(), "show statistics");
  // No default was given here, unlike the switch above, so reading the value throws.
  EXPECT_EQ(msgOf([&] { (void)i.getValue(); }), "The option \"show-it\" was not set");
  EXPECT_FALSE(i.hasValue());
  EXPECT_TRUE(b.hasValue());
  EXPECT_FALSE(b.explicitlySet());

  // A switch takes no notice of the text it is handed; being parsed at all makes it true.
  b.onParse("ignored");
  i.onParse("12");
  s.onParse("model.apnn");
  EXPECT_EQ(b.getDesc(), "show help (default: false, set: true)");
  EXPECT_EQ(i.getDesc(), "show statistics (set: 12)");
  EXPECT_EQ(s.getDesc(), "input net file (set: model.apnn)");

  std::ostringstream out;
  // The additional words follow on a line of their own if there are some. The equals sign marks an
  // option that takes an argument, so the switch is shown without it.
  b.explain(out);
  i.explain(out);
  EXPECT_EQ(out.str(),
            "--help\tshow help (default: false, set: true)\nMore words.\n\n"
            "--show-it=\tshow statistics (set: 12)\n\n");

  BasicOption<bool> sw("sw", "switch", true, "");
  // Setting a value from code counts as explicit, just as parsing does, and the description then
  // shows it next to the default.
  sw.setValue(false);
  EXPECT_TRUE(sw.explicitlySet());
  EXPECT_EQ(sw.getDesc(), "switch (default: true, set: false)");
  // A switch may be repeated since a second mention changes nothing; a number may not, because the
  // two values could differ.
  EXPECT_TRUE(sw.allowMultiple());
  EXPECT_FALSE(i.allowMultiple());
  EXPECT_FALSE(sw.hasArgument());
  EXPECT_TRUE(s.hasArgument());
}

TEST(Listings, ColumnsSortingAndSetOptions) {
  BasicOption<bool> two("two-lines", "first line\nsecond line", false, "");
  BasicOption<std::string> x("x", "one");
  std::ostringstream out;
  // The column is as wide as the longest name plus four spaces: --two-lines has 11 characters, so
  // descriptions begin after 15. Continuation lines are indented by the same 15, and the order is
  // the one passed in.
  options::outputOptions({&x, &two}, out);
  EXPECT_EQ(out.str(),
            "--x=           one\n"
            "--two-lines    first line\n"
            "               second line (default: false)\n");

  OptionsRegistry empty;
  std::ostringstream none;
  // With nothing registered, the listings leave out even the usage note.
  empty.outputHelp(none);
  empty.outputSortedHelp(none);
  EXPECT_EQ(none.str(), "");

  OptionsRegistry reg;
  BasicOption<std::string> pw("Porder-write", "w"), po("place-order", "p"), dot("dotFile", "d"),
      ctl("Ctl-file", "c"), show("ctl-show-it", "s"), a("a", "a");
  // Registered out of order and in mixed case. The sorted help ignores case, so Ctl-file comes
  // before ctl-show-it and place-order before Porder-write; plain character order would put the
  // capitals first.
  for (Option* o : std::vector<Option*>{&pw, &po, &dot, &show, &ctl, &a}) reg.registerOption(o);
  const std::string note =
      "Options names are case sensitive, they may be abbreviated if the\n\tabbreviation is unique. You can use "
      "\"help\" or \"?\" as\n\toption's argument to get its explanation.\n\n";
  EXPECT_EQ(note.size(), 163u);
  std::ostringstream usage;
  reg.outputHelpOnUsage(usage);
  EXPECT_EQ(usage.str(), note);

  std::ostringstream sorted;
  reg.outputSortedHelp(sorted);
  EXPECT_EQ(sorted.str(), note +
                              "--a=              a\n"
                              "--Ctl-file=       c\n"
                              "--ctl-show-it=    s\n"
                              "--dotFile=        d\n"
                              "--place-order=    p\n"
                              "--Porder-write=   w\n\n\n");

  std::ostringstream set;
  // Nothing has been set yet, so nothing is written, and the stream can be used again below.
  reg.explainSetOpts(set);
  EXPECT_EQ(set.str(), "");
  pw.onParse("f");
  ctl.onParse("g");
  // Porder-write was both registered and set before Ctl-file, yet it is listed second: this
  // listing is sorted too.
  reg.explainSetOpts(set);
  EXPECT_EQ(set.str(), "--Ctl-file=\tc (set: g)\n\n--Porder-write=\tw (set: f)\n\n");
}
