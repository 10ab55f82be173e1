// Support services and the failure family.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/sh_ptr.hpp"
#include "modelchecker/core/auxi/text.hpp"
#include "modelchecker/core/auxi/timer.hpp"

using namespace zevrin;

// The last cases fix how backslashes count: a quote after one backslash is already escaped and
// stays as it is, while after two backslashes, which escape each other, the quote is bare and
// gains a backslash of its own.
TEST(AuxText, Quoting) {
  struct Case {
    const char* in;
    bool needs;
    const char* quoted;
  } cases[] = {
      {"", false, "\"\""},
      {"abc09XY", false, "\"abc09XY\""},
      {"a_b", true, "\"a_b\""},
      {"a\"b", true, "\"a\\\"b\""},
      {"a\\\"b", true, "\"a\\\"b\""},
      {"\"\"", true, "\"\\\"\\\"\""},
      {"a\\\\\"b", true, "\"a\\\\\\\"b\""},
  };
  for (const auto& c : cases) {
    // The two functions answer separately: mkQuotedString wraps the text even where needsQuot says
    // no quotes are needed, as for abc09XY.
    EXPECT_EQ(aux::needsQuot(c.in), c.needs) << c.in;
    EXPECT_EQ(aux::mkQuotedString(c.in), c.quoted) << c.in;
  }
}

// The comparison is strict: words that differ only in case are less in neither direction, and a
// proper prefix such as ab comes before abc.
TEST(AuxText, CaseInsensitiveOrder) {
  EXPECT_TRUE(aux::caseILess("abc", "ABD"));
  EXPECT_FALSE(aux::caseILess("ABC", "abc"));
  EXPECT_FALSE(aux::caseILess("abc", "ABC"));
  EXPECT_TRUE(aux::caseILess("ab", "abc"));
  EXPECT_FALSE(aux::caseILess("abc", "ab"));
  EXPECT_FALSE(aux::caseILess("", ""));
}

TEST(AuxText, ToLong) {
  // Empty text counts as 0 and is no error; a leading blank is accepted, while a trailing one is
  // refused in the loop below.
  EXPECT_EQ(aux::toLong(""), 0);
  EXPECT_EQ(aux::toLong(" 42"), 42);
  EXPECT_EQ(aux::toLong("-7"), -7);
  // 4294967297 is 2^32 + 1, so the narrowing to int keeps the low 32 bits, which hold 1.
  EXPECT_EQ(aux::toInt("4294967297"), 1);
  for (const char* bad : {"42 ", "0x10", "1.5", "x"}) {
    try {
      aux::toLong(bad);
      // Reached only if the conversion did not throw; it records the failure and lets the loop go
      // on to the next text.
      ADD_FAILURE() << bad;
    } catch (const exc::Exc& e) {
      EXPECT_EQ(e.getMsg(), std::string("can not convert to integer: ") + bad);
    }
  }
}

TEST(AuxText, NumberForms) {
  EXPECT_EQ(aux::toString(true), "true");
  EXPECT_EQ(aux::toString(false), "false");
  EXPECT_EQ(aux::toString(-5), "-5");
  // The largest 32-bit unsigned value would print as -1 if it went through a signed int.
  EXPECT_EQ(aux::toString(4294967295u), "4294967295");
  EXPECT_EQ(aux::toString(-9000000000L), "-9000000000");
  EXPECT_EQ(aux::toStringSci(250000.0), "2.5e+05");
  EXPECT_EQ(aux::toStringSci(1234.0f), "1.2e+03");
}

TEST(AuxText, MkStrGrowsPastTheFirstBuffer) {
  // A text of 1000 characters forces the formatting to take more room, and the whole result must
  // still come back uncut.
  std::string big(1000, 'x');
  EXPECT_EQ(aux::mkStr("<%s>%d", big.c_str(), 7), "<" + big + ">7");
  char* c = aux::mkCStr("%s-%u", big.c_str(), 3u);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::string(c), big + "-3");
  // mkCStr hands over a C buffer that the caller releases with free, not delete.
  free(c);
}

TEST(AuxTimer, ElapsedForm) {
  // 65 seconds and 50000 microseconds are 1 minute, 5 seconds and 5 hundredths.
  EXPECT_EQ(aux::formatElapsed(65, 50000), "1m5.05sec");
  EXPECT_EQ(aux::formatElapsed(0, 3000), "0m0.00sec");
  // Minutes are not folded into hours: 7322 = 122 * 60 + 2.
  EXPECT_EQ(aux::formatElapsed(7322, 500000), "122m2.50sec");
  // Hundredths are cut, not rounded; rounding 59.999999 would print 60.00 seconds.
  EXPECT_EQ(aux::formatElapsed(59, 999999), "0m59.99sec");
  std::ostringstream os;
  {
    // The title is written on construction and the bracketed time on destruction, hence the inner
    // scope.
    aux::AutoTimer t(os, "title ", "[", "]");
    EXPECT_EQ(os.str(), "title ");
  }
  // Only the first 9 characters are compared, since the seconds after them vary from run to run.
  EXPECT_EQ(os.str().substr(0, 9), "title [0m");
  EXPECT_EQ(os.str().back(), ']');
}

TEST(AuxTimer, SciKeepsTheStreamFormat) {
  std::ostringstream os;
  // The 3 set here must survive each Sci, which prints with its own digit count and then has to
  // restore precision and flags.
  os.precision(3);
  os << aux::Sci(1234.0, 1) << " " << 2.5 << " " << aux::Sci(0.000123, 2);
  EXPECT_EQ(os.str(), "1.2e+03 2.5 1.23e-04");
  EXPECT_EQ(os.precision(), 3);
  EXPECT_FALSE(os.flags() & std::ios_base::scientific);
}

namespace {
// Counts the objects alive, so a missed or a double delete shows as a wrong number. The destructor
// is virtual because a Derived is deleted through a pointer to Counted.
struct Counted {
  static int alive;
  Counted() { ++alive; }
  virtual ~Counted() { --alive; }
};
int Counted::alive = 0;
struct Derived : Counted {};
}  // namespace

TEST(AuxShPtr, SharesOneRecordAndDeletesOnce) {
  {
    aux::Sh_ptr<Counted> a(new Derived);
    EXPECT_EQ(Counted::alive, 1);
    aux::Sh_ptr<Counted> b(a);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.useCount(), 2u);
    // Self-assignment must neither drop the object nor change the count.
    a = a;
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(a.useCount(), 2u);
    aux::Sh_ptr<Counted> c(new Counted);
    EXPECT_EQ(Counted::alive, 2);
    // c was the only owner of the second object, so the assignment deletes it (2 alive become 1),
    // and c joins a and b as the third owner.
    c = b;
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(a.useCount(), 3u);
    aux::Sh_ptr<Counted> empty;
    EXPECT_FALSE(empty);
    aux::Sh_ptr<Counted> e2 = empty;
    EXPECT_TRUE(e2 == empty);
  }
  EXPECT_EQ(Counted::alive, 0);
}

TEST(Exc, KindsAndText) {
  exc::InterruptExc i({"dd_alg/bfs_reach", 85}, "caught CTRL-C");
  std::ostringstream os;
  os << i;
  EXPECT_EQ(os.str(), "dd_alg/bfs_reach:85: Interrupted: caught CTRL-C");
  EXPECT_STREQ(i.what(), "dd_alg/bfs_reach:85: Interrupted: caught CTRL-C");
  // This compares pointers, not text: repeated calls must return the same buffer.
  EXPECT_EQ(i.what(), i.what());

  exc::ZeroDivisionExc z({"longint/longint_gmp", 131}, "");
  EXPECT_STREQ(z.what(), "longint/longint_gmp:131: Division by zero: ");

  try {
    throw exc::NoFreeDDNodesExc({"idd/idd", 1}, "No free nodes");
  } catch (const exc::NoFreeExc& e) {
    // The handler names the base class, yet the kind is still that of the thrown type.
    EXPECT_EQ(e.getExcName(), "DD Exception");
  }
  try {
    throw exc::NoFreeListNodesExc({"ulist/ulist", 153}, "No free list nodes");
  } catch (const exc::Exc& e) {
    EXPECT_STREQ(e.what(), "ulist/ulist:153: List Exception: No free list nodes");
  }
  EXPECT_EQ(exc::ParseExc({"f", 1}, "m").getExcName(), "Parse exception");
  EXPECT_EQ(exc::NoFreeExc({"f", 1}, "m").getExcName(), "No free");
}

TEST(Interrupt, HandlerSetsTheFlagAndStays) {
  registerCtrlCHandler();
  EXPECT_EQ(PROG_WAS_INTERRUPTED, 0);
  testing::internal::CaptureStderr();
  std::raise(SIGINT);
  // The second signal shows that the handler stays installed; with the default action back in
  // place, SIGINT would end the test process.
  std::raise(SIGINT);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(PROG_WAS_INTERRUPTED, 1);
  const std::string once = "\n\nAborting computation (this can take some time)\n\n";
  EXPECT_EQ(err, once + once);
  // The flag is global, so it is cleared for whatever runs later in this process.
  PROG_WAS_INTERRUPTED = 0;
}
