// Formats numbers and printf-style arguments as text, and quotes, orders and parses strings. The
// toString forms go through mkStr and vmkStr, which copies the buffer made by formatBuffer into a
// std::string and frees it. mkCStr hands that same buffer to its caller instead. No function here
// keeps state between calls.
#define ZV_SRC "auxi/auxi"
#include "modelchecker/core/auxi/text.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::aux {

std::string toString(bool b) { return b ? "true" : "false"; }
std::string toString(long v) { return mkStr("%ld", v); }
std::string toString(long long v) { return mkStr("%lld", v); }
std::string toString(int v) { return mkStr("%d", v); }
std::string toString(unsigned v) { return mkStr("%u", v); }
std::string toString(unsigned long v) { return mkStr("%lu", v); }
std::string toStringSci(double v) { return mkStr("%.1e", v); }

namespace {

// Formats into a growing malloc'ed buffer: 100 bytes first, doubled on a
// negative answer, else the reported length plus one.
char* formatBuffer(const char* fmt, va_list ap) {
  std::size_t size = 100;
  char* buf = static_cast<char*>(std::malloc(size));
  if (!buf) return nullptr;
  for (;;) {
    // vsnprintf uses up the list it is given, so each try needs its own copy of ap.
    va_list cp;
    va_copy(cp, ap);
    int n = std::vsnprintf(buf, size, fmt, cp);
    va_end(cp);
    // n leaves out the terminator, so n equal to size is still cut short: 100 characters do not
    // fit in 100 bytes and lead to a second try with 101.
    if (n >= 0 && static_cast<std::size_t>(n) < size) return buf;
    size = n < 0 ? size * 2 : static_cast<std::size_t>(n) + 1;
    char* grown = static_cast<char*>(std::realloc(buf, size));
    // A failed realloc leaves the old block allocated, so it is freed here.
    if (!grown) {
      std::free(buf);
      return nullptr;
    }
    buf = grown;
  }
}

}  // namespace

std::string vmkStr(const char* fmt, va_list ap) {
  char* buf = formatBuffer(fmt, ap);
  if (!buf) return std::string();
  std::string out;
  // The copy may throw for lack of memory; catching that lets buf be freed below and gives the
  // empty text. The copy ends at the first zero byte.
  try {
    out = buf;
  } catch (...) {
    out.clear();
  }
  std::free(buf);
  return out;
}

std::string mkStr(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vmkStr(fmt, ap);
  va_end(ap);
  return s;
}

char* mkCStr(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char* buf = formatBuffer(fmt, ap);
  va_end(ap);
  return buf;
}

bool needsQuot(const std::string& s) {
  for (unsigned char c : s) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain) return true;
  }
  return false;
}

std::string mkQuotedString(const std::string& s) {
  if (s.empty()) return "\"\"";
  std::string out = "\"";
  out.reserve(s.size() + 2);
  // Set while the previous character is an unescaped backslash: a"b gains a backslash before its
  // quote, a\"b stays as it is.
  bool escaped = false;
  for (char c : s) {
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == '"') {
      out += '\\';
    }
    out += c;
  }
  out += '"';
  return out;
}

bool caseILess(const std::string& a, const std::string& b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // toupper needs a value in unsigned char range; a plain char may be negative.
    int ca = std::toupper(static_cast<unsigned char>(a[i]));
    int cb = std::toupper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

long toLong(const char* s) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  // strtol leaves end at the first character it did not read: "12x" stops at x and throws.
  if (*end != '\0') throw exc::Exc(ZV_POS, std::string("can not convert to integer: ") + s);
  return v;
}

// Keeps the low 32 bits, so 4294967295 becomes -1 where long has 64 bits.
int toInt(const char* s) { return static_cast<int>(static_cast<unsigned long>(toLong(s)) & 0xffffffffu); }

}  // namespace zevrin::aux
