/*
 * Runs a function on a thread whose stack is mapped here, and turns an overflow of that stack into
 * a readable message. Run maps the memory, writes the guard range and the message into globals,
 * then starts runJob, which installs onFault and calls the function. The result or the exception
 * comes back through a Job on the frame of Run, which stays valid because Run joins the thread.
 * The globals and the alternate stack exist once per process, so two runs must not overlap.
 */
#include "LIGHT_TOOLS/COMPONENTS/deep_stack/deep_stack.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <exception>

namespace deep_stack {
namespace {

constexpr std::size_t kGuardBytes = std::size_t(1) << 20;
constexpr std::size_t kAltBytes = std::size_t(64) << 10;

std::uintptr_t guardLo = 0, guardHi = 0;
// Formatted before the thread starts, because a signal handler may call write but not snprintf.
char exhaustedText[200];
std::size_t exhaustedLen = 0;

// A fault in the guard area (or just below it) is the stack running out;
// any other fault gets the default action again and recurs.
extern "C" void onFault(int sig, siginfo_t* info, void*) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (at + kGuardBytes >= guardLo && at < guardHi) {
    const ssize_t r = write(2, exhaustedText, exhaustedLen);
    (void)r;
    // Ends at once, without exit handlers or stdio flushing, which are not allowed in a signal
    // handler.
    _exit(1);
  }
  signal(sig, SIG_DFL);
}

struct Job {
  const std::function<int()>* f = nullptr;
  int result = 0;
  std::exception_ptr error;
};

extern "C" void* runJob(void* p) {
  Job* job = static_cast<Job*>(p);
  // The fault handler needs a stack of its own: the thread's is used up.
  // One the runtime gave the thread already (a sanitizer's) stays.
  static char alt[kAltBytes];
  stack_t old{};
  if (sigaltstack(nullptr, &old) == 0 && (old.ss_flags & SS_DISABLE)) {
    stack_t ss{};
    ss.ss_sp = alt;
    ss.ss_size = sizeof alt;
    sigaltstack(&ss, nullptr);
  }
  struct sigaction sa {};
  sa.sa_sigaction = onFault;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigaction(SIGSEGV, &sa, nullptr);
  sigaction(SIGBUS, &sa, nullptr);
  // An exception leaving a thread's start function would terminate the process, so it is carried
  // over to Run.
  try {
    job->result = (*job->f)();
  } catch (...) {
    job->error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

int Run(std::size_t bytes, std::size_t smallest, const char* what, const std::function<int()>& f) {
  void* base = MAP_FAILED;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  bytes = (bytes + page - 1) / page * page;
  // Each halving is rounded down to whole pages, as the first size was rounded up.
  for (; bytes >= smallest && bytes >= page; bytes = bytes / 2 / page * page) {
    base = mmap(nullptr, bytes + kGuardBytes, PROT_READ | PROT_WRITE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (base != MAP_FAILED) break;
  }
  if (base == MAP_FAILED) return f();
  mprotect(base, kGuardBytes, PROT_NONE);
  guardLo = reinterpret_cast<std::uintptr_t>(base);
  guardHi = guardLo + kGuardBytes;
  exhaustedLen = static_cast<std::size_t>(std::snprintf(
      exhaustedText, sizeof exhaustedText, "\nstack exhausted: %s a stack of %zu MB holds\n", what, bytes >> 20));
  // snprintf returns the untruncated length, so a long text is cut to 199 bytes.
  if (exhaustedLen >= sizeof exhaustedText) exhaustedLen = sizeof exhaustedText - 1;
  Job job;
  job.f = &f;
  pthread_attr_t attr;
  pthread_t t;
  const bool started = pthread_attr_init(&attr) == 0 &&
                       pthread_attr_setstack(&attr, static_cast<char*>(base) + kGuardBytes, bytes) == 0 &&
                       pthread_create(&t, &attr, runJob, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    munmap(base, bytes + kGuardBytes);
    return f();
  }
  pthread_join(t, nullptr);
  munmap(base, bytes + kGuardBytes);
  // Rethrown only after the unmapping, so that a failing f leaves no stack mapped.
  if (job.error) std::rethrow_exception(job.error);
  return job.result;
}

}  // namespace deep_stack
