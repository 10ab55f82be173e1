#include "modelchecker/core/auxi/deep_stack.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>

namespace zevrin::aux {

namespace {

constexpr std::size_t kGuardBytes = std::size_t(1) << 20;
// As small as a process's own first stack: under a tight address-space
// limit a recursion then still ends at the guard with its message, where
// the calling thread's stack would end it with a bare fault.
constexpr std::size_t kLeastBytes = std::size_t(8) << 20;
constexpr std::size_t kAltBytes = std::size_t(64) << 10;

std::size_t stackBytes = 0;
std::uintptr_t guardLo = 0, guardHi = 0;
char exhaustedText[160];
std::size_t exhaustedLen = 0;

// A fault in the guard area (or just below it) is the stack running out;
// any other fault gets the default action again and recurs.
extern "C" void onFault(int sig, siginfo_t* info, void*) {
  const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
  if (at + kGuardBytes >= guardLo && at < guardHi) {
    ssize_t r = write(2, exhaustedText, exhaustedLen);
    (void)r;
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
  try {
    job->result = (*job->f)();
  } catch (...) {
    job->error = std::current_exception();
  }
  return nullptr;
}

}  // namespace

std::size_t deepStackBytes() { return stackBytes; }

int runOnDeepStack(const std::function<int()>& f, std::size_t bytes) {
  void* base = MAP_FAILED;
  for (; bytes >= kLeastBytes; bytes /= 2) {
    base = mmap(nullptr, bytes + kGuardBytes, PROT_READ | PROT_WRITE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (base != MAP_FAILED) break;
  }
  if (base == MAP_FAILED) return f();
  mprotect(base, kGuardBytes, PROT_NONE);
  guardLo = reinterpret_cast<std::uintptr_t>(base);
  guardHi = guardLo + kGuardBytes;
  stackBytes = bytes;
  exhaustedLen = static_cast<std::size_t>(std::snprintf(
      exhaustedText, sizeof exhaustedText,
      "\nstack exhausted: the net or the formula nests deeper than a stack of %zu MB holds\n", bytes >> 20));
  Job job;
  job.f = &f;
  pthread_attr_t attr;
  pthread_t t;
  bool started = pthread_attr_init(&attr) == 0 &&
                 pthread_attr_setstack(&attr, static_cast<char*>(base) + kGuardBytes, bytes) == 0 &&
                 pthread_create(&t, &attr, runJob, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!started) {
    munmap(base, bytes + kGuardBytes);
    stackBytes = 0;
    return f();
  }
  pthread_join(t, nullptr);
  munmap(base, bytes + kGuardBytes);
  stackBytes = 0;
  if (job.error) std::rethrow_exception(job.error);
  return job.result;
}

}  // namespace zevrin::aux
