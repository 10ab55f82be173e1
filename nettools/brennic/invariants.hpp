#pragma once
// brennic: a basis of the place invariants of a net by fraction-free integer
// elimination over the incidence matrix.
#include <gmpxx.h>

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "nettools/netreader/store_net.hpp"

namespace brennic {

// An entry, a product or a sum left the 64-bit range.
struct overflow_failure : std::runtime_error {
  overflow_failure() : std::runtime_error("Integer overflow in the invariant computation") {}
};

// One invariant: its non-zero coefficients (place number in creation order,
// coefficient), by increasing place number, and its value in the initial
// marking.
template <class V>
struct BasicInvariant {
  std::vector<std::pair<std::size_t, V>> Terms;
  V Value{};
};
using Invariant = BasicInvariant<std::int64_t>;
using BigInvariant = BasicInvariant<mpz_class>;

// The invariants of `net`, in the order the elimination leaves them, with
// every entry in 64 bits: overflow_failure when one leaves them.
std::vector<Invariant> ComputeInvariants(const netreader::StoreNet& net);
// The same with exact integers of any size.
std::vector<BigInvariant> ComputeBigInvariants(const netreader::StoreNet& net);

// "a + 2*b = 2"-style line (with its line end) for each invariant.
void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<Invariant>& invariants);
void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<BigInvariant>& invariants);

// The whole program: `brennic [-prod] <InputFile>`. The elimination runs in
// 64 bits; when an entry leaves them it runs again on exact integers.
int Run(int argc, const char* const* argv);

}  // namespace brennic
