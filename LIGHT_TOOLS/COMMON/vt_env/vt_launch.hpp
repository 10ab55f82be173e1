#pragma once
// Starting other programs. Argument lists end with a null entry; at most 8
// arguments.

#include <sys/types.h>

// Runs "'path' 'arg'... &" through /bin/sh, each word quoted; the result of
// system(), -1 (VtErrno -1) for a command over 999 characters.
int VTExecutionAsynchroneBySystem(const char* path, ...);

// fork and exec path with (path, args...); the child's id, -1 when fork fails.
// A child that cannot start says so on standard error and ends with 127.
pid_t VTExecutionAsynchroneByForkExec(const char* path, ...);

// Older starters.
pid_t VTExecutionSynchronePgm(const char* path, ...);
pid_t VTexcPipe(const char* program, const char* host, int port);
pid_t VTexecution(const char* program, int n);
pid_t VTonExeComm(const char* program, const char* host, const char* arg, int n);
