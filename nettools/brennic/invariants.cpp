// Rows are [incidence of the place over the transitions | identity over the
// places]. Forward elimination over the transition part leaves rows whose
// transition part is zero: their identity part is an invariant.
#include "nettools/brennic/invariants.hpp"

#include <boost/numeric/ublas/vector.hpp>
#include <iostream>
#include <map>
#include <numeric>
#include <utility>

namespace brennic {
namespace {

// Dense rows; std::vector storage (the default array needs allocator members C++20 dropped).
using Row = boost::numeric::ublas::vector<std::int64_t, std::vector<std::int64_t>>;

std::int64_t Mul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw overflow_failure();
  return r;
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw overflow_failure();
  return r;
}

std::int64_t Abs(std::int64_t a) {
  if (a == INT64_MIN) throw overflow_failure();
  return a < 0 ? -a : a;
}

std::int64_t RowGcd(const Row& r) {
  std::int64_t g = 0;
  for (std::int64_t x : r) {
    if (x == 0) continue;
    g = g == 0 ? Abs(x) : std::gcd(g, Abs(x));
  }
  return g == 0 ? 1 : g;
}

void ScaleRow(Row& r, std::int64_t k) {
  for (auto& x : r) x = Mul(x, k);
}

void DivideRow(Row& r, std::int64_t k) {
  for (auto& x : r) x /= k;
}

// R = (-P[c])·R + R[c]·P for every row R of [first, last), then each row is
// divided by the gcd of its entries.
void CombineRows(std::vector<Row>& rows, size_t first, size_t last, const Row& pivot, size_t c) {
  for (size_t i = first; i < last; ++i) {
    Row& r = rows[i];
    const std::int64_t x = r(c);
    if (x == 0) continue;
    const std::int64_t minusPc = -pivot(c);
    if (minusPc != 1) ScaleRow(r, minusPc);
    Row p = pivot;
    if (x != 1) ScaleRow(p, x);
    for (size_t j = 0; j < r.size(); ++j) r(j) = Add(r(j), p(j));
    const std::int64_t g = RowGcd(r);
    if (g > 1) DivideRow(r, g);
  }
}

size_t FindPivotRow(const std::vector<Row>& rows, size_t first, size_t c) {
  for (size_t i = first; i < rows.size(); ++i) {
    if (rows[i](c) != 0) return i;
  }
  return rows.size();
}

}  // namespace

std::vector<Invariant> ComputeInvariants(const netreader::StoreNet& net) {
  const auto& places = net.PlacesInOrder();
  const auto& transitions = net.TransitionsInOrder();
  const size_t nbP = places.size();
  const size_t nbT = transitions.size();
  std::map<unsigned, size_t> transitionNumber;
  for (size_t t = 0; t < nbT; ++t) transitionNumber[transitions[t]->GetId()] = t;

  std::vector<Row> rows(nbP, Row(nbT + nbP, 0));
  for (size_t p = 0; p < nbP; ++p) {
    Row& r = rows[p];
    for (const auto& [t, w] : places[p]->LinksIn()) {
      const size_t c = transitionNumber.at(t);
      r(c) = Add(r(c), w);
    }
    for (const auto& [t, w] : places[p]->LinksOut()) {
      const size_t c = transitionNumber.at(t);
      r(c) = Add(r(c), -static_cast<std::int64_t>(w));
    }
    r(nbT + p) = 1;
  }

  size_t rank = 0;
  size_t c = 0;
  while (c < nbT && rank < nbP) {
    while (c < nbT && rows[rank](c) == 0) {
      const size_t found = FindPivotRow(rows, rank, c);
      if (found < nbP) {
        std::swap(rows[found], rows[rank]);
      } else {
        ++c;
      }
    }
    if (c < nbT) {
      CombineRows(rows, rank + 1, nbP, rows[rank], c);
      ++rank;
    }
    ++c;
  }

  std::vector<Invariant> out;
  for (size_t i = rank; i < nbP; ++i) {
    Row& r = rows[i];
    bool positive = false;
    for (std::int64_t x : r) positive = positive || x > 0;
    if (!positive) ScaleRow(r, -1);
    Invariant inv;
    inv.Coefficients.resize(nbP);
    for (size_t p = 0; p < nbP; ++p) {
      const std::int64_t a = r(nbT + p);
      inv.Coefficients[p] = a;
      if (a != 0) {
        const auto m = static_cast<std::int64_t>(
            static_cast<const netreader::Place*>(places[p])->GetInitial());
        inv.Value = Add(inv.Value, Mul(a, m));
      }
    }
    out.push_back(std::move(inv));
  }
  return out;
}

void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<Invariant>& invariants) {
  const auto& places = net.PlacesInOrder();
  for (const Invariant& inv : invariants) {
    bool first = true;
    for (size_t p = 0; p < places.size(); ++p) {
      const std::int64_t a = inv.Coefficients[p];
      if (a == 0) continue;
      if (first) {
        if (a < 0) out << "-";
      } else {
        out << (a < 0 ? " - " : " + ");
      }
      first = false;
      const std::int64_t abs = Abs(a);
      if (abs != 1) out << abs << "*";
      out << places[p]->GetName();
    }
    out << " = " << inv.Value << '\n';
  }
}

int Run(int argc, const char* const* argv) {
  netreader::StoreNet net(argc, argv, netreader::ParserWording::SyntaxError);
  std::vector<Invariant> invariants;
  try {
    invariants = ComputeInvariants(net);
  } catch (const overflow_failure& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  PrintInvariants(std::cout, net, invariants);
  std::cout.flush();
  return 0;
}

}  // namespace brennic
