// The ZBDD store: node making, constructors, references, garbage
// collection, caches, statistics and the printing walks.
#include <gtest/gtest.h>

#include <sstream>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "tests/unit/modelchecker_zbdd/families.hpp"

using namespace zevrin;
using zbdd::Zbdd;
using zfam::Family;

namespace {

// Variables beyond the given names are called x0, x1 and so on by index. Handles declared after a
// Store are destroyed before it, so their references are given back before done() runs.
struct Store {
  dd::BasicDictionary dict;
  explicit Store(std::uint32_t n, std::uint32_t nodes = 1000, std::vector<std::string> names = {}) : dict(n) {
    for (std::uint32_t v = 0; v < n; ++v) dict.setName(v, v < names.size() ? names[v] : "x" + std::to_string(v));
    // The 6 stands for 2^6 = 64 elements in the unique hash, the figure
    // StatisticsLeaveOutTheUnaryCache expects to be printed.
    Zbdd::init(&dict, zbdd::ZbddInit{nodes, 6, 5, 5, 5, 5});
  }
  ~Store() { Zbdd::done(); }
};

std::string text(void (*f)(const Zbdd&, std::ostream&), const Zbdd& z) {
  std::ostringstream os;
  f(z, os);
  return os.str();
}

std::string states(const Zbdd& z, unsigned limit) {
  std::ostringstream os;
  zbdd::printStates(z, os, limit);
  return os.str();
}

}  // namespace

// The arguments of insert are variable, lo child and hi child. Indices 0 and 1 are the terminals,
// so the first real node gets index 2.
TEST(ZbddStore, InsertMakesEachNodeOnce) {
  Store s(3);
  const std::uint64_t made = Zbdd::getOvNodeNr();
  EXPECT_EQ(Zbdd::insert(1, 1, 0), 1u);  // hi = 0: no node
  EXPECT_EQ(Zbdd::getOvNodeNr(), made);
  const std::uint32_t a = Zbdd::insert(2, 0, 1);
  EXPECT_EQ(a, 2u);
  EXPECT_EQ(Zbdd::insert(2, 0, 1), a);
  EXPECT_EQ(Zbdd::getOvNodeNr(), made + 1);
  // Equal children still make a node, unlike in a plain BDD: this one says that variable 1 may be
  // either 0 or 1. Only hi = 0 suppresses a node.
  EXPECT_EQ(Zbdd::insert(1, a, a), 3u);
}

TEST(ZbddStore, ConstantsAndLiterals) {
  Store s(4);
  EXPECT_EQ(Zbdd(Zbdd::EMPTY).getIndex(), 0u);
  EXPECT_EQ(Zbdd(Zbdd::BASE).getIndex(), 1u);
  EXPECT_EQ(getStateNr(Zbdd(Zbdd::EMPTY)).toString(), "0");
  EXPECT_EQ(getStateNr(Zbdd(Zbdd::BASE)).toString(), "1");
  EXPECT_EQ(getStateNr(Zbdd(Zbdd::FULL)).toString(), "16");
  // A literal fixes one of four variables and leaves the other three free, hence 8 members out of
  // 16. BASE holds only the empty set, so subset1 finds nothing in it and subset0 gives it back
  // whole.
  for (std::uint32_t v = 0; v < 4; ++v) {
    Zbdd on(v, true), off(v, false);
    EXPECT_EQ(getStateNr(on).toString(), "8");
    EXPECT_EQ(getStateNr(off).toString(), "8");
    EXPECT_TRUE(empty(intsec(on, off)));
    EXPECT_TRUE(equal(unio(on, off), Zbdd(Zbdd::FULL)));
    EXPECT_TRUE(empty(subset1(Zbdd(Zbdd::BASE), v)));
    EXPECT_TRUE(equal(subset0(Zbdd(Zbdd::BASE), v), Zbdd(Zbdd::BASE)));
    EXPECT_EQ(zfam::members(change(Zbdd(Zbdd::BASE), v)), Family{1u << v});
    EXPECT_TRUE(equal(neg(neg(on)), on));
  }
  EXPECT_TRUE(equal(pickState(Zbdd(Zbdd::FULL)), Zbdd(Zbdd::BASE)));
  EXPECT_TRUE(empty(pickState(Zbdd(Zbdd::EMPTY))));
  Store none(0);
  // Over no variables the full family has 2^0 = 1 member, the empty set, which is terminal 1.
  EXPECT_EQ(Zbdd(Zbdd::FULL).getIndex(), 1u);
}

TEST(ZbddStore, ReferencesAreCounted) {
  Store s(2);
  // insert returns a bare index and takes no reference; only handles count.
  const std::uint32_t a = Zbdd::insert(1, 0, 1);
  {
    Zbdd h(a), c = h;
    Zbdd d(Zbdd::EMPTY);
    d = c;
    d = c;  // the same index: nothing changes
  }
  try {
    // All handles of the block are gone, so the count must be back at zero and one more release
    // has to throw. A reference leaked by the copy or by either assignment would let this call
    // succeed and reach FAIL.
    Zbdd::decRef(a);
    FAIL();
  } catch (const exc::Exc& e) {
    EXPECT_STREQ(e.getFile(), "zbdd/zbdd");
    EXPECT_EQ(e.getMsg(), "Error in external zbdds references");
  }
  Zbdd::decRef(0);  // terminals hold no reference
  Zbdd::decRef(1);
}

TEST(ZbddStore, InitRefusesSizesKeysCannotHold) {
  dd::BasicDictionary d(1);
  // Each setting breaks one limit. With 0 and 1 taken by the terminals, (1u << 30) - 1 nodes would
  // need indices up to 2^30, which no longer fits in 30 bits. The other two put 31 in the second
  // and in the last field.
  for (zbdd::ZbddInit p : {zbdd::ZbddInit{(1u << 30) - 1, 4, 4, 4, 4, 4}, zbdd::ZbddInit{8, 31, 4, 4, 4, 4},
                           zbdd::ZbddInit{8, 4, 4, 4, 4, 31}}) {
    try {
      Zbdd::init(&d, p);
      FAIL();
    } catch (const exc::Exc& e) {
      EXPECT_EQ(e.getMsg(), "Out of memory");
      EXPECT_STREQ(e.getFile(), "zbdd/zbdd");
    }
    // A refused init leaves no store behind, so there is no done() to call and the next setting
    // starts afresh.
    EXPECT_FALSE(Zbdd::isInited());
  }
}

TEST(ZbddStore, OneNodeStoreThrowsThenRetriesAfterCollecting) {
  Store s(3, 1);
  EXPECT_EQ(Zbdd::insert(2, 0, 1), 2u);
  try {
    // insert itself does not collect: it throws as soon as no node is free, even though node 2 is
    // unreferenced. Collecting and trying again is left to public operations such as change.
    Zbdd::insert(1, 0, 1);
    FAIL();
  } catch (const exc::NoFreeDDNodesExc& e) {
    EXPECT_STREQ(e.getFile(), "zbdd/zbdd");
    EXPECT_EQ(e.getExcName(), "DD Exception");
    EXPECT_EQ(e.getMsg(), "No free nodes");
  }
  // Node 2 is garbage: the public operation collects once and succeeds.
  testing::internal::CaptureStdout();
  Zbdd one = change(Zbdd(Zbdd::BASE), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nafter gc: zbdd nodes used:0, unused:1\n");
  // The collected node is used again under its old index.
  EXPECT_EQ(one.getIndex(), 2u);
  // Held, it stays: a second family cannot be made even after collecting.
  testing::internal::CaptureStdout();
  // Now one holds the only node, so the collection frees nothing and the retry throws as well.
  EXPECT_THROW(change(Zbdd(Zbdd::BASE), 0), exc::NoFreeDDNodesExc);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nafter gc: zbdd nodes used:1, unused:0\n");
  EXPECT_EQ(zfam::members(one), Family{2u});
}

TEST(ZbddStore, CollectionKeepsHeldFamiliesAndFreesAscending) {
  Store s(3, 6);
  // The two single-member operands are temporaries and die at the end of the statement, leaving
  // their unshared nodes as garbage. The result {1, 4} keeps two nodes, one for variable 0 and one
  // for variable 2.
  Zbdd a = unio(change(Zbdd(Zbdd::BASE), 0), change(Zbdd(Zbdd::BASE), 2));
  const Family fa = zfam::members(a);
  Zbdd::insert(1, 0, 1);
  testing::internal::CaptureStdout();
  Zbdd::gc();
  const std::string msg = testing::internal::GetCapturedStdout();
  unsigned used = 0, unused = 0;
  ASSERT_EQ(std::sscanf(msg.c_str(), "\nafter gc: zbdd nodes used:%u, unused:%u", &used, &unused), 2);
  EXPECT_EQ(used, getNodeNr(a));
  EXPECT_EQ(used + unused, 6u);
  EXPECT_EQ(zfam::members(a), fa);
  // The lowest free index is taken first; the rehashed nodes are found.
  std::uint32_t lowestFree = 2;
  while (lowestFree < 8 && Zbdd::node(lowestFree).hi != 0) ++lowestFree;
  EXPECT_EQ(Zbdd::insert(1, 0, 1), lowestFree);
  // Building the family again must arrive at the nodes a already holds. If rehashing had lost one,
  // a duplicate would be made and the indices would differ.
  EXPECT_TRUE(equal(zfam::build(fa, 3), a));
}

TEST(ZbddStore, UnionLeavesAbsorbingEntries) {
  Store s(3);
  Zbdd a = change(Zbdd(Zbdd::BASE), 0), b = change(Zbdd(Zbdd::BASE), 1);
  Zbdd r = unio(a, b);
  std::ostringstream before;
  Zbdd::printStatistics(before);
  // a u r is answered from the cache without a miss.
  EXPECT_TRUE(equal(unio(a, r), r));
  EXPECT_TRUE(equal(intsec(r, a), a));  // a miss, stored both ways
  EXPECT_TRUE(equal(intsec(a, r), a));
  std::ostringstream after;
  Zbdd::printStatistics(after);
  // head must occur in s: with npos as the start, substr throws std::out_of_range.
  auto line = [](const std::string& s, const char* head) {
    std::size_t at = s.find(head);
    return s.substr(at, s.find('\n', at) - at);
  };
  unsigned h0, m0, h1, m1;
  std::sscanf(line(before.str(), "basic ops cache: ").c_str(), "basic ops cache: hits/miss/sum: %u %u", &h0, &m0);
  std::sscanf(line(after.str(), "basic ops cache: ").c_str(), "basic ops cache: hits/miss/sum: %u %u", &h1, &m1);
  // The two hits are unio(a, r) and intsec(a, r); the one miss is intsec(r, a). Below the shared
  // top variable 0 the children pair up as a node with 0 and as 1 with 1, so no further miss is
  // expected.
  EXPECT_EQ(h1, h0 + 2);
  EXPECT_EQ(m1, m0 + 1);
}

TEST(ZbddStore, StatisticsLeaveOutTheUnaryCache) {
  Store s(2);
  Zbdd a = change(Zbdd(Zbdd::BASE), 0);
  std::ostringstream os;
  Zbdd::printStatistics(os);
  const std::string t = os.str();
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(t.rfind("totally nodes used: ", 0), 0u);
  EXPECT_EQ(t.find("unary"), std::string::npos);
  EXPECT_NE(t.find("\nfire ops cache: hits/miss/sum: "), std::string::npos);
  EXPECT_NE(t.find("\nstate nr cache: hits/miss/sum: "), std::string::npos);
  // 64 entries of 4 bytes are 256 bytes, which shows as 0MB.
  EXPECT_NE(t.find("\nuniqueHash elements/entry size/size: 64 4 0MB\n"), std::string::npos);
}

TEST(ZbddStore, ApproximateSize) {
  struct Case {
    zbdd::ZbddInit p;
    unsigned mb;
  } cases[] = {
      {{1000000, 19, 15, 8, 8, 10}, 17},   {{2000000, 21, 21, 19, 10, 17}, 80},
      {{4000000, 21, 21, 19, 10, 17}, 111}, {{8000000, 22, 22, 20, 13, 18}, 222},
      {{16000000, 23, 23, 21, 14, 19}, 444}, {{120000000, 25, 25, 23, 15, 20}, 2599},
      {{65535, 17, 15, 16, 16, 14}, 0},
  };
  // Only the settings are evaluated. No store is initialised, so even the case of 120000000 nodes
  // needs no node table.
  for (const auto& c : cases) EXPECT_EQ(c.p.calcApproxSize(), c.mb);
}

TEST(ZbddPrint, StatesFormulaAndLimits) {
  Store s(3, 1000, {"a", "b", "c"});
  // The family is {b} and {a, c}. Members come out lo branch first, so b, which lacks a, precedes
  // a & c. printStates names only the variables that are set, while printFormula writes out all
  // three in every term.
  Zbdd f = unio(change(Zbdd(Zbdd::BASE), 1), change(change(Zbdd(Zbdd::BASE), 0), 2));
  EXPECT_EQ(states(Zbdd(Zbdd::EMPTY), 5), "-\n");
  EXPECT_EQ(states(Zbdd(Zbdd::BASE), 5), "();\n");
  EXPECT_EQ(states(f, 5), "b;\na & c;\n");
  EXPECT_EQ(text(zbdd::printFormula, f), "! a * b * ! c ||\na * ! b * c\n");
  EXPECT_EQ(text(zbdd::printFormula, Zbdd(Zbdd::EMPTY)), "false\n");
  EXPECT_EQ(text(zbdd::printFormula, Zbdd(Zbdd::BASE)), "! a * ! b * ! c\n");
  struct Case {
    unsigned limit;
    const char* out;
    // The warning comes when the count reaches the limit, not when it passes it: limit 8 prints
    // all eight states and still warns, while 9 does not. Limit 0 still prints one state.
    bool warned;
  } cases[] = {{0, "();\n", true}, {2, "();\nc;\n", true}, {8, "();\nc;\nb;\nb & c;\na;\na & c;\na & b;\na & b & c;\n", true},
               {9, "();\nc;\nb;\nb & c;\na;\na & c;\na & b;\na & b & c;\n", false}};
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(states(Zbdd(Zbdd::FULL), c.limit), c.out) << c.limit;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.warned ? "Stopping output of states as a maximal limit of " + std::to_string(c.limit) +
                                  " is reached!\n\n"
                            : "")
        << c.limit;
  }
}

TEST(ZbddPrint, InterruptStopsThePrintingWalks) {
  Store s(2);
  Zbdd f(Zbdd::FULL);
  PROG_WAS_INTERRUPTED = 1;
  std::ostringstream os;
  EXPECT_THROW(zbdd::printStates(f, os, 10), exc::InterruptExc);
  EXPECT_EQ(os.str(), "();\n");  // the test comes at the end of each call
  try {
    zbdd::printFormula(f, os);
    // ADD_FAILURE does not return from the test as FAIL would, so the global flag below is still
    // reset and later printing tests are not interrupted.
    ADD_FAILURE();
  } catch (const exc::InterruptExc& e) {
    EXPECT_STREQ(e.getFile(), "zbdd/zbdd");
    EXPECT_EQ(e.getMsg(), "caught CTRL-C");
  }
  PROG_WAS_INTERRUPTED = 0;
}

TEST(ZbddPrint, VisitorsAndDot) {
  Store s(3);
  Zbdd f = unio(change(Zbdd(Zbdd::BASE), 1), change(change(Zbdd(Zbdd::BASE), 0), 2));
  EXPECT_EQ(getNodeNr(Zbdd(Zbdd::EMPTY)), 0u);
  EXPECT_EQ(getNodeNr(Zbdd(Zbdd::BASE)), 0u);
  EXPECT_EQ(getNodeNr(change(Zbdd(Zbdd::BASE), 2)), 1u);
  // Variable 0 is the root; its lo child tests variable 1 and its hi child variable 2. That makes
  // three nodes, one on each level, as the level output below confirms.
  EXPECT_EQ(getNodeNr(f), 3u);
  EXPECT_EQ(getNodeNr(f), 3u);  // the marks were cleared
  std::ostringstream lv;
  zbdd::outputNodesPerLevel(lv, f);
  EXPECT_EQ(lv.str(), "1\n1\n1\n");
  std::ostringstream lv0;
  zbdd::outputNodesPerLevel(lv0, Zbdd(Zbdd::BASE));
  EXPECT_EQ(lv0.str(), "0\n0\n0\n");
  std::ostringstream dot;
  zbdd::writeDot(dot, Zbdd(Zbdd::EMPTY));
  EXPECT_EQ(dot.str(), "digraph zbdd {\nedge [style=solid];\n0[shape=box, label=\"0\"];\n1[shape=box, label=\"1\"];\n}\n");
  // A file that cannot be opened, and one that cannot be written whole.
  for (const std::string path : {"/nonexistent-dir/z.dot", "/dev/full"}) {
    for (bool dotFile : {true, false}) {
      SCOPED_TRACE(path);
      try {
        if (dotFile)
          zbdd::writeDot(path, f);
        else
          zbdd::outputNodesPerLevel(path, f);
        ADD_FAILURE() << "no exception";
      } catch (const exc::Exc& e) {
        EXPECT_STREQ(e.getFile(), "zbdd/zbdd_aux");
        EXPECT_EQ(e.getMsg(), "Could not write to the file " + path);
      }
    }
  }
}

TEST(ZbddALEl, OutputAndIntegrity) {
  zbdd::ALEl e;
  e.var_ = 1;
  e.pre0_ = e.pre1_ = true;
  e.mode_ = zbdd::ALEl::SET;
  e.set0_ = true;
  std::ostringstream plain;
  e.output(plain);
  EXPECT_EQ(plain.str(), "1: 0,1 SET: 0\n");  // no store, no names
  testing::internal::CaptureStderr();
  // Each failing call adds one line to the captured text, in the order of the calls. The missing
  // id is reported first; once setId has run, only the rules tying mode_ to the set flags are left
  // to break.
  EXPECT_FALSE(e.checkIntegrity());
  e.setId(7);
  EXPECT_TRUE(e.checkIntegrity());
  e.set0_ = false;
  EXPECT_FALSE(e.checkIntegrity());
  e.mode_ = zbdd::ALEl::NOP;
  EXPECT_TRUE(e.checkIntegrity());
  e.set1_ = true;
  EXPECT_FALSE(e.checkIntegrity());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "id was not set?\nSET && ! (set0_ || set1_)\nNOP && (set0_ || set1_)\n");
  // Once a store is initialised, output finds the name in its dictionary and puts the index in
  // brackets after it.
  Store s(2, 10, {"p", "q"});
  std::ostringstream named;
  e.set1_ = false;
  e.output(named);
  EXPECT_EQ(named.str(), "q (1): 0,1 NOP\n");
}
