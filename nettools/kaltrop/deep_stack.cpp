#include "nettools/kaltrop/deep_stack.hpp"

#include <unistd.h>

#include "LIGHT_TOOLS/COMPONENTS/deep_stack/deep_stack.hpp"

namespace kaltrop {
namespace {

constexpr std::size_t kLeastBytes = std::size_t(8) << 20;
// The smallest stack tried when the address space refuses larger ones: a
// net too deep for it ends with the stack message, not a bare signal.
constexpr std::size_t kSmallestBytes = std::size_t(1) << 20;
// The package's frames take about 80 bytes a level, and a collection started
// at the bottom of a recursion marks as deep again.
constexpr std::size_t kBytesPerVariable = 512;

int BitsFor(long long values) {
  int b = 1;
  while (b < 62 && (1LL << b) < values) ++b;
  return b;
}

}  // namespace

std::size_t VariablesOf(const net& n, int bound) {
  std::size_t vars = 0;
  for (const Place& p : n.places) {
    const long long values = (p.capacity != 0 ? p.capacity : static_cast<long long>(bound)) + 1;
    vars += 2 * static_cast<std::size_t>(BitsFor(values));
  }
  return vars;
}

std::size_t StackFor(std::size_t variables) {
  const std::size_t most = (std::size_t(1) << 40) / kBytesPerVariable;
  if (variables > most) variables = most;
  const std::size_t bytes = kLeastBytes + variables * kBytesPerVariable;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

int RunOnStack(std::size_t bytes, const std::function<int()>& f) {
  return deep_stack::Run(bytes, kSmallestBytes, "the net is deeper than", f);
}

}  // namespace kaltrop
