// Text helpers: number and boolean forms, printf into strings, quoting,
// case-insensitive order and text-to-integer conversion.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace zevrin::aux {

// "true" or "false".
std::string toString(bool b);
// Decimal forms, as "%ld", "%d" and "%u".
std::string toString(long v);
std::string toString(long long v);
std::string toString(int v);
std::string toString(unsigned v);
std::string toString(unsigned long v);
// "%.1e" of the value.
std::string toStringSci(double v);

// printf into a text of any length; the empty text when memory runs out.
std::string mkStr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vmkStr(const char* fmt, va_list ap);
// The same into a malloc'ed buffer the caller frees; null when memory runs out.
char* mkCStr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// True when the text holds anything but A-Z, a-z, 0-9.
bool needsQuot(const std::string& s);
// The text in double quotes, a backslash before every unescaped inner quote.
std::string mkQuotedString(const std::string& s);
// a before b comparing upper-cased characters; a proper prefix orders first.
bool caseILess(const std::string& a, const std::string& b);

// Base-10 conversion of the whole text (the empty text gives 0); anything
// left over throws Exc "can not convert to integer: <text>".
long toLong(const char* s);
// toLong narrowed to 32 bits.
int toInt(const char* s);

}  // namespace zevrin::aux
