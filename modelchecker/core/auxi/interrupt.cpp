/*
 * Turns SIGINT into a flag that running computations can poll.
 */
#include "modelchecker/core/auxi/interrupt.hpp"

#include <unistd.h>

volatile std::sig_atomic_t PROG_WAS_INTERRUPTED = 0;

extern "C" void sigh(int) {
  static const char text[] = "\n\nAborting computation (this can take some time)\n\n";
  // Calls write because stdio is not async-signal-safe; the length leaves out the terminating NUL.
  ssize_t r = write(2, text, sizeof text - 1);
  (void)r;
  PROG_WAS_INTERRUPTED = 1;
}

void registerCtrlCHandler() {
  struct sigaction sa {};
  sa.sa_handler = sigh;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGINT, &sa, nullptr);
}
