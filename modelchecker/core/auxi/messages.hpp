// The engine's three message channels: printf-style, nothing added.
// MESSAGE writes to standard output, WARNING to standard error, ERROR to
// standard error and then ends the process with exit status 1.
#pragma once

#include <cstdarg>

void MESSAGE(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void VMESSAGE(const char* fmt, va_list ap);
void WARNING(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void VWARNING(const char* fmt, va_list ap);
[[noreturn]] void ERROR(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void VERROR(const char* fmt, va_list ap);
