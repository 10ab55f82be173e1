// The Ctrl-C flag and its handler. The handler only writes a fixed text and
// sets the flag; long loops poll the flag and throw InterruptExc.
#pragma once

#include <csignal>

// 0 at start, 1 after the first SIGINT; never cleared.
extern volatile std::sig_atomic_t PROG_WAS_INTERRUPTED;

// Installs sigh for SIGINT (stays installed, interrupted calls restart).
void registerCtrlCHandler();
// Writes the abort notice straight to fd 2 and sets the flag.
extern "C" void sigh(int sig);
