// While a writer of a whole file runs: past the process's file size limit
// (ulimit -f) a write fails with EFBIG, as any failed write, instead of
// SIGXFSZ ending the process, so that the writer reports the failure and
// removes its partial or temporary file.
#pragma once

#include <signal.h>

namespace interface_os {

// Ignores SIGXFSZ from construction to destruction, then gives the signal
// back the disposition it had (guards may nest).
class file_size_signal_ignored {
public:
  file_size_signal_ignored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = ::sigaction(SIGXFSZ, &ignore, &before_) == 0;
  }
  ~file_size_signal_ignored() {
    if (saved_) ::sigaction(SIGXFSZ, &before_, nullptr);
  }
  file_size_signal_ignored(const file_size_signal_ignored&) = delete;
  file_size_signal_ignored& operator=(const file_size_signal_ignored&) = delete;

private:
  struct sigaction before_ {};
  bool saved_ = false;
};

} // namespace interface_os
