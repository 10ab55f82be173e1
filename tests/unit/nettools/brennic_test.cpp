// brennic's invariants on seeded random nets against the elimination done
// on dense rows, written out here step by step: the same invariants in the
// same order, each with y·C = 0 checked exactly, and the same refusal when
// an entry leaves 64 bits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "nettools/brennic/invariants.hpp"
#include "tests/unit/support/seed.hpp"

namespace {

using Matrix = std::vector<std::vector<std::int64_t>>;

struct RandomNet {
  std::vector<std::int64_t> marking;
  // weight of the arc p -> t and t -> p (0: none)
  Matrix in, out;
};

std::int64_t Mul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw brennic::overflow_failure();
  return r;
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw brennic::overflow_failure();
  return r;
}

std::int64_t Abs(std::int64_t a) {
  if (a == INT64_MIN) throw brennic::overflow_failure();
  return a < 0 ? -a : a;
}

// Dense rows [C(p, .) | identity], the elimination as the tool states it.
std::vector<brennic::Invariant> Dense(const RandomNet& net) {
  const size_t nbP = net.marking.size();
  const size_t nbT = nbP == 0 ? 0 : net.in[0].size();
  Matrix rows(nbP, std::vector<std::int64_t>(nbT + nbP, 0));
  for (size_t p = 0; p < nbP; ++p) {
    for (size_t t = 0; t < nbT; ++t) rows[p][t] = net.out[p][t] - net.in[p][t];
    rows[p][nbT + p] = 1;
  }
  size_t r = 0, c = 0;
  while (c < nbT && r < nbP) {
    while (c < nbT && rows[r][c] == 0) {
      size_t found = r;
      while (found < nbP && rows[found][c] == 0) ++found;
      if (found < nbP) std::swap(rows[found], rows[r]);
      else ++c;
    }
    if (c < nbT) {
      for (size_t i = r + 1; i < nbP; ++i) {
        const std::int64_t x = rows[i][c];
        if (x == 0) continue;
        const std::int64_t minusPc = Mul(rows[r][c], -1);
        // Column c becomes 0 by construction; its two products are not made
        // (they may leave 64 bits where the rest of the row does not).
        rows[i][c] = 0;
        for (size_t j = 0; j < rows[i].size(); ++j) {
          if (j != c) rows[i][j] = Add(Mul(rows[i][j], minusPc), Mul(rows[r][j], x));
        }
        std::int64_t g = 0;
        for (std::int64_t v : rows[i]) if (v != 0) g = g == 0 ? Abs(v) : std::gcd(g, Abs(v));
        if (g > 1) for (auto& v : rows[i]) v /= g;
      }
      ++r;
    }
    ++c;
  }
  std::vector<brennic::Invariant> result;
  for (size_t i = r; i < nbP; ++i) {
    bool positive = false;
    for (std::int64_t v : rows[i]) positive = positive || v > 0;
    brennic::Invariant inv;
    for (size_t p = 0; p < nbP; ++p) {
      const std::int64_t a = positive ? rows[i][nbT + p] : Mul(rows[i][nbT + p], -1);
      if (a == 0) continue;
      inv.Terms.emplace_back(p, a);
      inv.Value = Add(inv.Value, Mul(a, net.marking[p]));
    }
    result.push_back(inv);
  }
  return result;
}

std::string Prod(const RandomNet& net) {
  std::ostringstream s;
  const size_t nbP = net.marking.size();
  const size_t nbT = nbP == 0 ? 0 : net.in[0].size();
  for (size_t p = 0; p < nbP; ++p) {
    s << "#place p" << p;
    if (net.marking[p] > 0) s << " mk(" << net.marking[p] << "<..>)";
    s << "\n";
  }
  for (size_t t = 0; t < nbT; ++t) {
    s << "#trans t" << t << "\nin {";
    for (size_t p = 0; p < nbP; ++p) if (net.in[p][t] != 0) s << "p" << p << ":" << net.in[p][t] << "<..>;";
    s << "}\nout {";
    for (size_t p = 0; p < nbP; ++p) if (net.out[p][t] != 0) s << "p" << p << ":" << net.out[p][t] << "<..>;";
    s << "}\n#endtr\n";
  }
  return s.str();
}

// Weights and markings favour the edges of the 32-bit counts.
std::int64_t Edge(std::mt19937& rng) {
  static const std::int64_t values[] = {1, 1, 1, 2, 2, 3, 7, 2147483647};
  return values[rng() % (sizeof values / sizeof values[0])];
}

RandomNet Draw(std::mt19937& rng) {
  RandomNet net;
  const bool chain = rng() % 2 == 0;  // long rows: a chain or ring with extra arcs
  const size_t nbP = chain ? 10 + rng() % 40 : rng() % 9;
  const size_t nbT = chain ? nbP - rng() % 2 : rng() % 8;
  net.marking.resize(nbP);
  for (auto& m : net.marking) m = rng() % 3 == 0 ? Edge(rng) : 0;
  net.in.assign(nbP, std::vector<std::int64_t>(nbT, 0));
  net.out = net.in;
  if (chain) {
    for (size_t t = 0; t < nbT; ++t) {
      net.in[t][t] = rng() % 4 == 0 ? 2 : 1;
      net.out[(t + 1) % nbP][t] = rng() % 4 == 0 ? 2 : 1;
    }
  }
  const size_t extra = chain ? rng() % 4 : nbP * nbT;
  for (size_t k = 0; k < extra && nbP > 0 && nbT > 0; ++k) {
    const size_t p = rng() % nbP, t = rng() % nbT;
    if (rng() % 3 == 0) continue;
    (rng() % 2 == 0 ? net.in : net.out)[p][t] = Edge(rng);
  }
  return net;
}

TEST(BrennicInvariants, RandomNetsMatchTheDenseElimination) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 99);
  std::mt19937 rng(seed);
  const std::string path = ::testing::TempDir() + "brennic_" + std::to_string(::getpid()) + ".net";
  int overflows = 0;
  for (int round = 0; round < 400; ++round) {
    const RandomNet net = Draw(rng);
    if (net.marking.empty()) continue;  // the reader refuses an empty file
    const std::string text = Prod(net);
    std::ofstream(path) << text;
    const char* argv[] = {"brennic", "-prod", path.c_str()};
    netreader::StoreNet store(3, argv, netreader::ParserWording::SyntaxError);
    std::optional<std::vector<brennic::Invariant>> want, got;
    try { want = Dense(net); } catch (const brennic::overflow_failure&) {}
    try { got = brennic::ComputeInvariants(store); } catch (const brennic::overflow_failure&) {}
    SCOPED_TRACE("CORVANE_SEED=" + std::to_string(seed) + " round " + std::to_string(round) + "\n" + text);
    ASSERT_EQ(want.has_value(), got.has_value());
    if (!want) { ++overflows; continue; }
    ASSERT_EQ(want->size(), got->size());
    for (size_t i = 0; i < want->size(); ++i) {
      EXPECT_EQ((*want)[i].Terms, (*got)[i].Terms) << "invariant " << i;
      EXPECT_EQ((*want)[i].Value, (*got)[i].Value) << "invariant " << i;
      // y·C = 0, in 128 bits.
      for (size_t t = 0; t < net.in[0].size(); ++t) {
        __int128 sum = 0;
        for (const auto& [p, a] : (*got)[i].Terms) sum += static_cast<__int128>(a) * (net.out[p][t] - net.in[p][t]);
        EXPECT_TRUE(sum == 0) << "invariant " << i << " transition " << t;
      }
    }
  }
  EXPECT_GT(overflows, 0);  // the refusal is met too
  std::remove(path.c_str());
}

}  // namespace
