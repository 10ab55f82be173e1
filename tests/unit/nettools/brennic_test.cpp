// brennic's invariants on seeded random nets against the elimination done
// on dense rows of exact integers, written out here step by step: the same
// invariants in the same order, each with y·C = 0 checked exactly. The nets
// are small random ones, chains and rings, hubs, and chains of powers of two
// whose invariant has a coefficient at 2^62, 2^63 or 2^64, their places and
// transitions declared in a random order, with weights and markings at the
// edges of 32 bits; the 64-bit elimination gives the same answer, printed
// alike, or refuses, and refuses whenever the answer does not fit in 64
// bits, and the exact one always answers.
//
// CORVANE_SEED=<n> replays a run (the seed is printed).
#include <gtest/gtest.h>
#include <gmpxx.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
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
  // weight of the arc p -> t and t -> p (0: none, or one of weight 0 where
  // `zero` says so)
  Matrix in, out;
  std::vector<std::vector<bool>> zero;
};

using Big = std::vector<std::pair<std::size_t, mpz_class>>;
struct BigInv {
  Big terms;
  mpz_class value;
  bool operator==(const BigInv& o) const { return terms == o.terms && value == o.value; }
};

// Dense rows [C(p, .) | identity], the elimination as the tool states it.
std::vector<BigInv> Dense(const RandomNet& net) {
  const size_t nbP = net.marking.size();
  const size_t nbT = nbP == 0 ? 0 : net.in[0].size();
  std::vector<std::vector<mpz_class>> rows(nbP, std::vector<mpz_class>(nbT + nbP, 0));
  for (size_t p = 0; p < nbP; ++p) {
    for (size_t t = 0; t < nbT; ++t) rows[p][t] = mpz_class(net.out[p][t]) - mpz_class(net.in[p][t]);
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
        const mpz_class x = rows[i][c];
        if (x == 0) continue;
        const mpz_class minusPc = -rows[r][c];
        for (size_t j = 0; j < rows[i].size(); ++j) rows[i][j] = rows[i][j] * minusPc + rows[r][j] * x;
        mpz_class g = 0;
        for (const mpz_class& v : rows[i]) if (v != 0) g = g == 0 ? mpz_class(abs(v)) : mpz_class(gcd(g, v));
        if (g > 1) for (auto& v : rows[i]) v /= g;
      }
      ++r;
    }
    ++c;
  }
  std::vector<BigInv> result;
  for (size_t i = r; i < nbP; ++i) {
    bool positive = false;
    for (const mpz_class& v : rows[i]) positive = positive || v > 0;
    BigInv inv;
    for (size_t p = 0; p < nbP; ++p) {
      const mpz_class a = positive ? rows[i][nbT + p] : mpz_class(-rows[i][nbT + p]);
      if (a == 0) continue;
      inv.terms.emplace_back(p, a);
      inv.value += a * net.marking[p];
    }
    result.push_back(inv);
  }
  return result;
}

template <class V>
std::vector<BigInv> AsBig(const std::vector<brennic::BasicInvariant<V>>& invariants) {
  std::vector<BigInv> out;
  for (const auto& inv : invariants) {
    BigInv b;
    for (const auto& [p, a] : inv.Terms) b.terms.emplace_back(p, mpz_class(a));
    b.value = inv.Value;
    out.push_back(b);
  }
  return out;
}

bool Fits64(const std::vector<BigInv>& invariants) {
  auto fits = [](const mpz_class& v) { return v >= INT64_MIN && v <= INT64_MAX; };
  for (const BigInv& inv : invariants) {
    if (!fits(inv.value)) return false;
    for (const auto& [p, a] : inv.terms) if (!fits(a)) return false;
  }
  return true;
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
    for (size_t p = 0; p < nbP; ++p) {
      if (net.in[p][t] != 0 || net.zero[p][t]) s << "p" << p << ":" << net.in[p][t] << "<..>;";
    }
    s << "}\nout {";
    for (size_t p = 0; p < nbP; ++p) if (net.out[p][t] != 0) s << "p" << p << ":" << net.out[p][t] << "<..>;";
    s << "}\n#endtr\n";
  }
  return s.str();
}

// Weights and markings favour the edges of the 32-bit counts.
std::int64_t Edge(std::mt19937& rng) {
  static const std::int64_t values[] = {1, 1, 1, 2, 2, 3, 7, 65536, 2147483646, 2147483647};
  return values[rng() % (sizeof values / sizeof values[0])];
}

std::int64_t Marking(std::mt19937& rng) {
  static const std::int64_t values[] = {0, 0, 0, 1, 2, 2147483647};
  return values[rng() % (sizeof values / sizeof values[0])];
}

// Exponents of the weights along a chain of powers of two: their sum is 62
// or 63, the last weight making up what the others leave.
std::vector<int> PowerChain(std::mt19937& rng) {
  static const int steps[] = {1, 14, 16, 30};
  const int total = 62 + static_cast<int>(rng() % 2);
  std::vector<int> exponents;
  int sum = 0;
  while (sum < total) {
    const int e = std::min(steps[rng() % 4], total - sum);
    exponents.push_back(e);
    sum += e;
  }
  return exponents;
}

RandomNet Draw(std::mt19937& rng) {
  RandomNet net;
  // 0, 1: small and dense; 2: chain or ring; 3: hub; 4: chain of powers of two
  const int kind = static_cast<int>(rng() % 5);
  const std::vector<int> powers = kind == 4 ? PowerChain(rng) : std::vector<int>();
  const size_t nbP = kind < 2 ? rng() % 9 : kind == 4 ? powers.size() + 2 : 10 + rng() % 70;
  size_t nbT = kind < 2 ? rng() % 8 : kind == 2 ? nbP - rng() % 2 : kind == 3 ? 2 * (nbP - 1) : nbP - 1;
  if (nbP == 0) nbT = 0;
  net.marking.resize(nbP);
  for (auto& m : net.marking) m = Marking(rng);
  net.in.assign(nbP, std::vector<std::int64_t>(nbT, 0));
  net.out = net.in;
  net.zero.assign(nbP, std::vector<bool>(nbT, false));
  // Places are declared in a random order: place k of the structure is
  // declared as place[k].
  std::vector<size_t> place(nbP);
  std::iota(place.begin(), place.end(), 0);
  if (kind >= 2 && (kind == 4 || rng() % 3 != 0)) std::shuffle(place.begin(), place.end(), rng);
  const bool backwards = rng() % 2 == 0;
  auto weight = [&] { return rng() % 5 == 0 ? Edge(rng) : 1; };
  if (kind == 2) {
    for (size_t t = 0; t < nbT; ++t) {
      size_t from = place[t], to = place[(t + 1) % nbP];
      if (backwards) std::swap(from, to);
      net.in[from][t] = weight();
      net.out[to][t] = weight();
    }
  } else if (kind == 3) {
    // place[0] in a 2-cycle with each other place.
    for (size_t k = 1; k < nbP; ++k) {
      net.in[place[0]][2 * (k - 1)] = weight();
      net.out[place[k]][2 * (k - 1)] = weight();
      net.in[place[k]][2 * (k - 1) + 1] = weight();
      net.out[place[0]][2 * (k - 1) + 1] = weight();
    }
  } else if (kind == 4) {
    // t takes 2^e from place[t] and gives 1 to place[t + 1]: the invariant
    // weighs place[k] by 2^(sum of the first k exponents). The last
    // transition takes one or two tokens from the last place of the chain
    // and one from the place beside it, which gets minus that weight or
    // twice it: -2^62, -2^63 (the one 64-bit value whose magnitude is not),
    // -2^64, beside 2^62 or 2^63 at the end of the chain.
    const size_t last = powers.size();
    for (size_t t = 0; t < last; ++t) {
      net.in[place[t]][t] = std::int64_t(1) << powers[t];
      net.out[place[t + 1]][t] = 1;
    }
    net.in[place[last]][last] = 1 + rng() % 2;
    net.in[place[last + 1]][last] = 1;
  }
  // Transitions are declared in a random order too.
  if (kind >= 2 && (kind == 4 || rng() % 3 != 0)) {
    std::vector<size_t> column(nbT);
    std::iota(column.begin(), column.end(), 0);
    std::shuffle(column.begin(), column.end(), rng);
    for (size_t p = 0; p < nbP; ++p) {
      std::vector<std::int64_t> in(nbT), out(nbT);
      for (size_t t = 0; t < nbT; ++t) {
        in[column[t]] = net.in[p][t];
        out[column[t]] = net.out[p][t];
      }
      net.in[p] = in;
      net.out[p] = out;
    }
  }
  const size_t extra = kind == 4 ? 0 : kind >= 2 ? rng() % 4 : nbP * nbT;
  for (size_t k = 0; k < extra && nbP > 0 && nbT > 0; ++k) {
    const size_t p = rng() % nbP, t = rng() % nbT;
    if (rng() % 3 == 0) continue;
    if (rng() % 8 == 0) {
      net.in[p][t] = 0;
      net.zero[p][t] = true;
      continue;
    }
    (rng() % 2 == 0 ? net.in : net.out)[p][t] = Edge(rng);
  }
  return net;
}

TEST(BrennicInvariants, RandomNetsMatchTheExactDenseElimination) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", 110);
  std::cout << "CORVANE_SEED=" << seed << std::endl;
  std::mt19937 rng(seed);
  const std::string path = ::testing::TempDir() + "brennic_" + std::to_string(::getpid()) + ".net";
  int refused = 0, beyond64 = 0, longRows = 0;
  for (int round = 0; round < 500; ++round) {
    const RandomNet net = Draw(rng);
    if (net.marking.empty()) continue;  // the reader refuses an empty file
    const std::string text = Prod(net);
    std::ofstream(path) << text;
    const char* argv[] = {"brennic", "-prod", path.c_str()};
    netreader::StoreNet store(3, argv, netreader::ParserWording::SyntaxError);
    SCOPED_TRACE("CORVANE_SEED=" + std::to_string(seed) + " round " + std::to_string(round) + "\n" + text);
    const std::vector<BigInv> want = Dense(net);
    if (net.marking.size() > 32) ++longRows;
    std::optional<std::vector<BigInv>> got64;
    try { got64 = AsBig(brennic::ComputeInvariants(store)); } catch (const brennic::overflow_failure&) {}
    const std::vector<BigInv> got = AsBig(brennic::ComputeBigInvariants(store));
    if (!got64) ++refused;
    if (!Fits64(want)) {
      ++beyond64;
      ASSERT_FALSE(got64.has_value()) << "a 64-bit answer for an invariant past 64 bits";
    }
    if (got64) {
      ASSERT_TRUE(*got64 == want) << "64-bit elimination";
      // What a 64-bit answer prints is what the exact one prints.
      std::ostringstream small, big;
      brennic::PrintInvariants(small, store, brennic::ComputeInvariants(store));
      brennic::PrintInvariants(big, store, brennic::ComputeBigInvariants(store));
      ASSERT_EQ(big.str(), small.str());
    }
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_TRUE(want[i] == got[i]) << "invariant " << i;
      for (size_t t = 0; t < net.in[0].size(); ++t) {
        mpz_class sum = 0;
        for (const auto& [p, a] : got[i].terms) sum += a * (net.out[p][t] - net.in[p][t]);
        EXPECT_TRUE(sum == 0) << "invariant " << i << " transition " << t;
      }
    }
  }
  // Each path is met: the 64-bit refusal, answers past 64 bits, long rows.
  EXPECT_GT(refused, 0);
  EXPECT_GT(beyond64, 0);
  EXPECT_GT(longRows, 0);
  std::remove(path.c_str());
}

}  // namespace
