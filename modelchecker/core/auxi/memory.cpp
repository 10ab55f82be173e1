/*
 * Remembers which step a run is in and names it, with the memory limit, when memory runs out.
 * MemoryStep objects swap their text with one static string, so they must end in reverse order of
 * creation.
 */
#include "modelchecker/core/auxi/memory.hpp"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <exception>
#include <utility>

namespace zevrin::aux {

namespace {
// Held from the start, so that naming a step allocates no more than its
// text.
std::string& current() {
  static std::string step = "the run";
  return step;
}
bool refused = false;
}  // namespace

MemoryStep::MemoryStep(std::string what) : before_(std::move(what)), uncaught_(std::uncaught_exceptions()) {
  std::swap(before_, current());
}

MemoryStep::~MemoryStep() {
  // A changed count means an exception is unwinding this scope, so the step name stays for the
  // report.
  if (std::uncaught_exceptions() == uncaught_) std::swap(before_, current());
}

std::uint64_t memoryLimitMB() {
  for (int which : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r{};
    if (getrlimit(which, &r) == 0 && r.rlim_cur != RLIM_INFINITY) return static_cast<std::uint64_t>(r.rlim_cur) >> 20;
  }
  struct sysinfo s {};
  if (sysinfo(&s) != 0) return 0;
  // The totals count units of mem_unit bytes, hence the multiplication before the shift to MB.
  return (static_cast<std::uint64_t>(s.totalram) + s.totalswap) * s.mem_unit >> 20;
}

std::string notEnoughMemoryText() {
  return "not enough memory for " + current() + " (limit " + std::to_string(memoryLimitMB()) + " MB)";
}

void noteMemoryRefused() { refused = true; }

bool memoryWasRefused() { return refused; }

}  // namespace zevrin::aux
