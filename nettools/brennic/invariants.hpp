#pragma once
// brennic: a basis of the place invariants of a net by fraction-free integer
// elimination over the incidence matrix.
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
struct Invariant {
  std::vector<std::pair<std::size_t, std::int64_t>> Terms;
  std::int64_t Value = 0;
};

// The invariants of `net`, in the order the elimination leaves them.
std::vector<Invariant> ComputeInvariants(const netreader::StoreNet& net);

// "a + 2*b = 2"-style line (with its line end) for each invariant.
void PrintInvariants(std::ostream& out, const netreader::StoreNet& net,
                     const std::vector<Invariant>& invariants);

// The whole program: `brennic [-prod] <InputFile>`.
int Run(int argc, const char* const* argv);

}  // namespace brennic
