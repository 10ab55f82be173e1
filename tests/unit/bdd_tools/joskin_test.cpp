// The BDD analyses against brute force and explicit search on random nets
// (seeded; the seed is in every failure message), and their printed forms.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_net.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_output.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_reach.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/joskin/joskin_traps.hpp"
#include "tests/unit/bdd_tools/oracle.hpp"
#include "tests/unit/support/seed.hpp"

using namespace cmu_bdd;

namespace {

void Load(const oracle::Net& n) {
  joskin::NbPlaces = n.P;
  joskin::NbTrans = n.T;
  joskin::Pre = n.Pre;
  joskin::Post = n.Post;
  joskin::Marking = n.Marking;
  joskin::Inhib.clear();
  joskin::NumObj.clear();
  joskin::NameObj.clear();
  joskin::InitPlTr();
  joskin::Trace = 0;
}

// The assignments of the place variables that f holds, as bit masks.
std::set<uint32_t> Members(bdd_manager M, bdd f, int P) {
  std::set<uint32_t> s;
  for (uint32_t q = 0; q < (1u << P); ++q) {
    bdd g = bdd_identity(M, f);
    for (int i = 0; i < P; ++i) {
      bdd lit = (q >> i) & 1 ? bdd_identity(M, joskin::p[i]) : bdd_not(M, joskin::p[i]);
      bdd h = bdd_and(M, g, lit);
      bdd_free(M, g);
      bdd_free(M, lit);
      g = h;
    }
    if (g != bdd_zero(M)) s.insert(q);
    bdd_free(M, g);
  }
  return s;
}

// The printed family, one set a line, back into bit masks ("p[i]" forms).
std::set<uint32_t> Parse(const std::string& text, size_t* lines) {
  std::set<uint32_t> s;
  std::istringstream in(text);
  std::string line;
  *lines = 0;
  while (std::getline(in, line)) {
    ++*lines;
    std::istringstream words(line);
    std::string w;
    uint32_t q = 0;
    while (words >> w) q |= 1u << std::stoi(w.substr(2, w.size() - 3));
    s.insert(q);
  }
  return s;
}

constexpr int kNets = 150;

TEST(JoskinFamilies, TrapsAndSiphonsAgreeWithBruteForce) {
  for (int seed = 1; seed <= kNets; ++seed) {
    std::mt19937 g(seed);
    const oracle::Net n = oracle::Random(g, 6, 5);
    Load(n);
    bdd_manager M = joskin::InitialisationBDD();
    const auto traps = oracle::Minimal(n, oracle::IsTrap);
    const auto siphons = oracle::Minimal(n, oracle::IsSiphon);

    bdd t1 = joskin::CalculTrap(M);
    std::set<uint32_t> all_traps;
    for (uint32_t q = 1; q < (1u << n.P); ++q)
      if (oracle::IsTrap(n, q)) all_traps.insert(q);
    EXPECT_EQ(Members(M, t1, n.P), all_traps) << "seed " << seed;
    bdd m1 = joskin::CalculMinimalTrap(M, t1);
    bdd t2 = joskin::CalculTrVesk(M);
    bdd m2 = joskin::CalculMinVesk(M, t2);
    bdd v = joskin::CalculVerrou(M);
    bdd mv = joskin::CalculMinimalVerrou(M, v);
    EXPECT_EQ(Members(M, m1, n.P), traps) << "seed " << seed;
    EXPECT_EQ(m1, m2) << "seed " << seed;
    EXPECT_EQ(Members(M, mv, n.P), siphons) << "seed " << seed;
    EXPECT_EQ(joskin::Count(M, m1), mpz_class(traps.size())) << "seed " << seed;
    EXPECT_EQ(joskin::Count(M, mv), mpz_class(siphons.size())) << "seed " << seed;

    // The printed lists: one minimal set a line, or "0" for none.
    testing::internal::CaptureStdout();
    joskin::PrintMinimalTrap(M, mv);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (siphons.empty()) {
      EXPECT_EQ(printed, "0\n") << "seed " << seed;
    } else {
      size_t lines = 0;
      EXPECT_EQ(Parse(printed, &lines), siphons) << "seed " << seed << "\n" << printed;
      EXPECT_EQ(lines, siphons.size()) << "seed " << seed;
    }
    bdd_quit(M);
  }
}

TEST(JoskinMarkings, StateSpaceAndLivenessAgreeWithExplicitSearch) {
  for (int seed = 1; seed <= kNets; ++seed) {
    std::mt19937 g(1000 + seed);
    const oracle::Net n = oracle::Random(g, 6, 5);
    Load(n);
    bdd_manager M = joskin::InitialisationBDD();
    bdd S = joskin::StateSpace(M);
    const auto R = oracle::Reachable(n);
    EXPECT_EQ(Members(M, S, n.P), R) << "seed " << seed;
    EXPECT_EQ(joskin::Count(M, S), mpz_class(R.size())) << "seed " << seed;
    EXPECT_EQ(joskin::VivaciteBacktrack(M, S), oracle::Backtrack(n)) << "seed " << seed;
    EXPECT_EQ(joskin::VivaciteVerrou(M, S), oracle::Propagation(n)) << "seed " << seed;
    bdd_free(M, S);
    bdd_quit(M);
  }
}

// Files of one test go under the temporary directory with the test's name
// and the process number: the tests of this area may run at once, and so
// may the suites of other build trees sharing the temporary directory.
std::string Path(const std::string& name) {
  return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
         std::to_string(getpid()) + "_" + name;
}

std::string Write(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

// Random nets with inhibitor arcs (weights 1 to 3 and beyond, parallel
// arcs, places both input and inhibitor), written as matrix files and read
// back: the reachable markings, their count and both liveness tests against
// an explicit search where a transition fires only while each place that
// inhibits it holds fewer tokens than every arc's weight. Token propagation
// is refused by the tool when a place may inhibit (an arc of weight 1);
// otherwise it must agree too. BDD_TOOLS_SEED replays a run.
TEST(JoskinMarkings, InhibitorArcsAgreeWithExplicitSearch) {
  const unsigned base = test_support::seedFrom("BDD_TOOLS_SEED", 5000);
  const std::string file = Path("inhib.m");
  for (unsigned k = 1; k <= 300; ++k) {
    const unsigned seed = base + k;
    std::mt19937 g(seed);
    oracle::Net n = oracle::Random(g, 6, 5);
    oracle::AddInhibitors(g, n);
    Write(file, oracle::MatrixFile(n));
    ASSERT_EQ(joskin::InitialisationNet(1, file.c_str()), 0) << "seed " << seed;
    joskin::InitPlTr();
    joskin::Trace = 0;
    bdd_manager M = joskin::InitialisationBDD();
    bdd S = joskin::StateSpace(M);
    const auto R = oracle::Reachable(n);
    EXPECT_EQ(Members(M, S, n.P), R) << "seed " << seed << "\n" << oracle::MatrixFile(n);
    EXPECT_EQ(joskin::Count(M, S), mpz_class(R.size())) << "seed " << seed;
    EXPECT_EQ(joskin::VivaciteBacktrack(M, S), oracle::Backtrack(n)) << "seed " << seed;
    if (!joskin::HasInhibitors()) {
      EXPECT_EQ(joskin::VivaciteVerrou(M, S), oracle::Propagation(n)) << "seed " << seed;
    }
    bdd_free(M, S);
    bdd_quit(M);
  }
  std::remove(file.c_str());
}

// Counts past what a double holds: k separate rings of three places and one
// token have 3^k markings, and k rings of two places 2^k.
TEST(JoskinMarkings, CountsAreExact) {
  for (int size : {2, 3}) {
    for (int k : {0, 1, 34, 50}) {
      oracle::Net n;
      n.P = n.T = size * k;
      n.Pre.assign(n.P, std::vector<int32_t>(n.T, 0));
      n.Post = n.Pre;
      for (int r = 0; r < k; ++r)
        for (int i = 0; i < size; ++i) {
          const int q = r * size + i;
          n.Pre[q][q] = 1;
          n.Post[r * size + (i + 1) % size][q] = 1;
          n.Marking.push_back(i == 0 ? 1 : 0);
        }
      Load(n);
      bdd_manager M = joskin::InitialisationBDD();
      bdd S = joskin::StateSpace(M);
      mpz_class expected;
      mpz_ui_pow_ui(expected.get_mpz_t(), static_cast<unsigned long>(size), static_cast<unsigned long>(k));
      EXPECT_EQ(joskin::Count(M, S), expected) << size << "-place rings: " << k;
      bdd_free(M, S);
      bdd_quit(M);
    }
  }
}

// Fixed nets where the answers are known by hand.
TEST(JoskinMarkings, SmallNetsByHand) {
  struct Case {
    const char* what;
    oracle::Net net;
    int states;
    int backtrack, propagation;
  };
  auto net = [](int P, int T, std::vector<std::vector<int32_t>> pre,
                std::vector<std::vector<int32_t>> post, std::vector<int32_t> m) {
    oracle::Net n;
    n.P = P;
    n.T = T;
    n.Pre = pre;
    n.Post = post;
    n.Marking = m;
    return n;
  };
  const Case cases[] = {
      {"move a token", net(2, 1, {{1}, {0}}, {{0}, {1}}, {1, 0}), 2, 0, 0},
      {"output already marked", net(2, 1, {{1}, {0}}, {{0}, {1}}, {1, 1}), 1, -1, -1},
      {"no transitions", net(2, 0, {{}, {}}, {{}, {}}, {1, 0}), 1, -1, 0},
      {"cycle", net(2, 2, {{1, 0}, {0, 1}}, {{0, 1}, {1, 0}}, {1, 0}), 2, -1, -1},
      {"no places", net(0, 0, {}, {}, {}), 1, -1, -1},
      {"second transition dead",
       net(3, 2, {{1, 0}, {0, 1}, {0, 0}}, {{1, 0}, {0, 0}, {0, 1}}, {1, 0, 0}), 1, 1, 0},
  };
  for (const Case& c : cases) {
    Load(c.net);
    bdd_manager M = joskin::InitialisationBDD();
    bdd S = joskin::StateSpace(M);
    EXPECT_EQ(joskin::Count(M, S), mpz_class(c.states)) << c.what;
    EXPECT_EQ(joskin::VivaciteBacktrack(M, S), c.backtrack) << c.what;
    EXPECT_EQ(joskin::VivaciteVerrou(M, S), c.propagation) << c.what;
    bdd_free(M, S);
    bdd_quit(M);
  }
}

// Verbose progress: a dot a tested transition, a line feed a pass.
TEST(JoskinMarkings, VerboseStateSpaceProgress) {
  oracle::Net n;
  n.P = 2;
  n.T = 1;
  n.Pre = {{1}, {0}};
  n.Post = {{0}, {1}};
  n.Marking = {1, 0};
  Load(n);
  joskin::Trace = 1;
  bdd_manager M = joskin::InitialisationBDD();
  testing::internal::CaptureStdout();
  bdd S = joskin::StateSpace(M);
  std::string out = testing::internal::GetCapturedStdout();
  joskin::Trace = 0;
  EXPECT_EQ(out,
            ".\nNombre de noeuds de Reached : 5\n.\nNombre de noeuds de Reached : 5\n"
            "Nombre de tours de boucle : 2\n");
  bdd_free(M, S);
  bdd_quit(M);
}

// The names file beside a matrix file: numbers and names, or nothing at all.
TEST(JoskinNames, NamesFileReadOrDroppedWhole) {
  const std::string net = Write(Path("names_net.m"), "2\n1\n1\n0\n0\n1\n1\n0\n");
  struct Case {
    const char* ref;
    bool present;
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"x\n10 11\n12\n2 P0 2 P1\n2 T0\n", true, {10, 11, 12}, {"P0", "P1", "T0"}},
      {"x\n10 11\n12\n0 3 a b\n0\n", true, {10, 11, 12}, {"P#10", "a b", "T#12"}},
      {"x\n10 11\n", false, {}, {}},
      {"x\n10 11\n12\n2 P0 2 P1\n5 T0", false, {}, {}},
      {"x\n10 z1\n12\n2 P0 2 P1\n2 T0\n", false, {}, {}},
  };
  for (const Case& c : cases) {
    Write(net + ".ref", c.ref);
    ASSERT_EQ(joskin::InitialisationNet(1, net.c_str()), 0);
    EXPECT_EQ(joskin::HasNumbers(), c.present) << c.ref;
    EXPECT_EQ(joskin::NumObj, c.numbers) << c.ref;
    EXPECT_EQ(joskin::NameObj, c.names) << c.ref;
  }
  std::remove((net + ".ref").c_str());
  ASSERT_EQ(joskin::InitialisationNet(1, net.c_str()), 0);
  EXPECT_FALSE(joskin::HasNumbers());
}

// Matrix files: the arcs, the marking, and each refusal's message.
TEST(JoskinMatrix, ReadsArcsAndRefusesWithItsMessages) {
  struct Case {
    const char* text;
    int result;
    const char* printed;
  };
  const Case cases[] = {
      {"2\n1\n2\n-1\n0\n1\n1\n0\n0\n0\n9\n", 0, ""},
      {"0\n0\n", 0, ""},
      {"2\n-1\n", -1, "erreur de format NbPlaces/NbTrans\n"},
      {"x\n", -1, "erreur de format NbPlaces/NbTrans\n"},
      {"2\n1\n1\n0\n0\nz\n1\n0\n", -1, "erreur de format dans la matrice ligne 1\n"},
      {"2\n1\n1\nq\n", -1, "erreur de format dans la matrice ligne 1\n"},
      {"2\n1\n1\n0\n0\n1\n1\n", -1, "erreur de format dans le marquage initial\n"},
      // Counts far beyond the file: refused at the first missing number.
      {"2000000000\n3\n1\n", -1, "erreur de format dans la matrice ligne 0\n"},
      {"2000000000\n0\n1\n", -1, "erreur de format dans le marquage initial\n"},
  };
  for (const Case& c : cases) {
    const std::string f = Write(Path("matrix_net.m"), c.text);
    testing::internal::CaptureStdout();
    const int r = joskin::InitialisationNet(1, f.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.text;
    EXPECT_EQ(r, c.result) << c.text;
  }
  // The first case: an entry of 2 is an arc, -1 none; an inhibitor
  // matrix of zeros after the marking adds no arc.
  const std::string f = Write(Path("matrix_net.m"), "2\n1\n2\n-1\n0\n1\n1\n0\n0\n0\n");
  ASSERT_EQ(joskin::InitialisationNet(1, f.c_str()), 0);
  joskin::InitPlTr();
  EXPECT_EQ(joskin::Tr[0].PlIn, std::vector<int32_t>{0});
  EXPECT_EQ(joskin::Tr[0].PlOut, std::vector<int32_t>{1});
  EXPECT_EQ(joskin::Pl[1].TrIn, std::vector<int32_t>{0});
  EXPECT_EQ(joskin::Marking, (std::vector<int32_t>{1, 0}));
  EXPECT_TRUE(joskin::Tr[0].PlInhib.empty());
  // An inhibitor matrix cut short: the numbers read count, the rest is 0.
  // Parallel arcs ("2+1") weigh what the lightest does; only an arc of
  // weight 1 may stop a transition, a place holding one token at most.
  struct Inhibitors {
    const char* block;
    int32_t weight01;
    std::vector<int32_t> inhib1;
  };
  const Inhibitors blocks[] = {
      {"0 2+1\n", 1, {0}}, {"0 1\n", 1, {0}},   {"0 2\n", 2, {}},
      {"0 3+0+2\n", 2, {}}, {"0 -1+1\n", 1, {0}}, {"0 0+-4\n", 0, {}},
  };
  for (const Inhibitors& b : blocks) {
    const std::string h =
        Write(Path("matrix_net.m"), std::string("2\n2\n1 0\n0 1\n0 1\n1 0\n1 0\n") + b.block);
    ASSERT_EQ(joskin::InitialisationNet(1, h.c_str()), 0);
    joskin::InitPlTr();
    EXPECT_EQ(joskin::Inhib[0][1], b.weight01) << b.block;
    EXPECT_EQ(joskin::Inhib[1][0], 0) << b.block;
    EXPECT_EQ(joskin::Tr[0].PlInhib, std::vector<int32_t>{}) << b.block;
    EXPECT_EQ(joskin::Tr[1].PlInhib, b.inhib1) << b.block;
    EXPECT_EQ(joskin::Pl[0].TrInhib, b.inhib1.empty() ? std::vector<int32_t>{} : std::vector<int32_t>{1})
        << b.block;
  }
  testing::internal::CaptureStdout();
  EXPECT_EQ(joskin::InitialisationNet(1, "no_such_net.m"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "le fichier no_such_net.m n'existe pas\n");
}

}  // namespace
