/*
 * Each variadic function packs its arguments into a va_list and passes them to its V counterpart,
 * which does the printing.
 */
#include "modelchecker/core/auxi/messages.hpp"

#include <cstdio>
#include <cstdlib>

void VMESSAGE(const char* fmt, va_list ap) { std::vfprintf(stdout, fmt, ap); }

void MESSAGE(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VMESSAGE(fmt, ap);
  va_end(ap);
}

void VWARNING(const char* fmt, va_list ap) { std::vfprintf(stderr, fmt, ap); }

void WARNING(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VWARNING(fmt, ap);
  va_end(ap);
}

void VERROR(const char* fmt, va_list ap) {
  std::vfprintf(stderr, fmt, ap);
  std::exit(1);
}

void ERROR(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // No va_end follows because VERROR exits the process.
  VERROR(fmt, ap);
}
