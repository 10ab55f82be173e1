/*
 * Converts between texts, integers and integer lists, rewrites and checks UTF-8 text, and writes
 * debug output. The strict number parsers return false on bad input, while leading_int takes what
 * it can; they all collect digits in 64 bits and clamp to 32. join_Surrogates and split_Astral do
 * opposite rewritings of the same characters. State exists only in DebugPrinter, whose static
 * members hold the instance, the file name and the open file; its number and list printers format
 * through Converter and end in print().
 */
#include "sdl/model/converter.hpp"

#include <cctype>
#include <cstdint>

namespace zeSDL {

std::string Converter::replace(const std::string& text, const std::string& search,
                               const std::string& replacement) {
  // An empty search text would be found at from again and again without moving it, and the loop
  // would not end.
  if (search.empty() || text.empty()) return text;
  // The recursion on the part after the occurrence is written as a loop.
  std::string out;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(search, from);
    if (at == std::string::npos) break;
    out.append(text, from, at - from);
    out += replacement;
    // Going on behind the whole occurrence means that matches do not overlap: replacing "aa" in
    // "aaa" by "b" gives "ba".
    from = at + search.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string Converter::StringToMAR_String(const std::string& text) {
  // Neither replacement brings in the other brace, so the second pass does not touch the result of
  // the first: "{x}" becomes "a\{xa\}".
  return replace(replace(text, "}", "a\\}"), "{", "a\\{");
}

bool Converter::String_To_Int(const std::string& text, int& out) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Beyond the limit the value stops growing, so 64 bits suffice for any number of digits; the
    // loop runs on only to check the remaining characters.
    if (value <= 2147483647) value = value * 10 + (c - '0');
  }
  out = value > 2147483647 ? 2147483647 : static_cast<int>(value);
  return true;
}

std::string Converter::Int_to_String(int value) { return std::to_string(value); }

std::string Converter::IntList_to_String(const IntList& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The blank goes before every number but the first. A trailing blank would be read back by
    // IntListString_To_IntList as an additional 0.
    if (i) out += ' ';
    out += Int_to_String(list[i]);
  }
  return out;
}

// One part of a list text: digits, with one leading minus sign allowed so
// that the negative numbers IntList_to_String writes read back; clamped to
// 32 bits. An empty part is 0.
static bool list_part_to_int(const std::string& part, int& out) {
  bool neg = !part.empty() && part[0] == '-';
  // A minus sign alone is an error, although an empty part is not.
  if (neg && part.size() == 1) return false;
  std::int64_t value = 0;
  for (std::size_t i = neg ? 1 : 0; i < part.size(); ++i) {
    char c = part[i];
    if (c < '0' || c > '9') return false;
    // Growth stops past the limit to keep within 64 bits. The sign is applied after the loop, so
    // "-2147483648" is kept exactly while "2147483648" clamps to 2147483647.
    if (value <= 2147483648LL) value = value * 10 + (c - '0');
  }
  if (neg) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  if (value < -2147483648LL) value = -2147483648LL;
  out = static_cast<int>(value);
  return true;
}

bool Converter::IntListString_To_IntList(const std::string& text, IntList& list) {
  list.clear();
  if (text.empty()) return true;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every blank ends a part: "3 -4" gives 3 and -4, but two blanks between 3 and 4 give 3, 0, 4.
    if (text[i] != ' ') continue;
    int v = 0;
    if (!list_part_to_int(text.substr(start, i - start), v)) return false;
    list.push_back(v);
    start = i + 1;
  }
  // The last part has no blank behind it and is converted here; after a trailing blank it is empty
  // and adds a 0.
  int v = 0;
  if (!list_part_to_int(text.substr(start), v)) return false;
  list.push_back(v);
  return true;
}

namespace {

// The surrogate that the three bytes at text[i] encode, or 0.
unsigned surrogate_at(const std::string& text, std::size_t i) {
  // Also covers the call from join_Surrogates with i + 3, which may lie at or past the end of the
  // text.
  if (i + 3 > text.size()) return 0;
  const auto b0 = static_cast<unsigned char>(text[i]);
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  const auto b2 = static_cast<unsigned char>(text[i + 2]);
  // After ED, second bytes 80 to 9F belong to ordinary characters up to U+D7FF; only A0 to BF give
  // surrogates. ED A0 80, for example, is D800.
  if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) return 0;
  return 0xD000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
}

void put_surrogate(std::string& out, unsigned s) {
  // The top four bits of every surrogate are D, so the first byte is constant.
  out += static_cast<char>(0xED);
  out += static_cast<char>(0x80 | ((s >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (s & 0x3F));
}

}  // namespace

std::string Converter::join_Surrogates(const std::string& text) {
  if (text.find('\xED') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned hi = surrogate_at(text, i);
    // A low half is looked for only behind a high half. A lone or reversed half leaves lo at 0 or
    // out of range and is copied byte by byte.
    const unsigned lo = hi >= 0xD800 && hi <= 0xDBFF ? surrogate_at(text, i + 3) : 0;
    if (lo >= 0xDC00 && lo <= 0xDFFF) {
      // For example D83D and DE00: 10000 + (3D << 10) + 200 = 1F600, written as F0 9F 98 80.
      const unsigned cp = 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
      i += 6;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool Converter::is_UTF8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 == 0) return false;
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::size_t n;
    unsigned cp;
    // C0 and C1 could begin only overlong forms and are left out here; longer overlong forms are
    // found after decoding.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      n = 2;
      cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 3;
      cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 4;
      cp = b0 & 0x07u;
    } else {
      return false;
    }
    if (i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    // Text that still holds surrogate pairs fails here, so it has to pass through join_Surrogates
    // first.
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += n;
  }
  return true;
}

std::string Converter::split_Astral(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    bool four = b0 >= 0xF0 && b0 <= 0xF4 && i + 4 <= text.size();
    unsigned cp = b0 & 0x07u;
    // The first byte that is no continuation byte clears four and ends the loop; cp is then not
    // used.
    for (std::size_t k = 1; four && k < 4; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      four = (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (four && cp >= 0x10000 && cp <= 0x10FFFF) {
      // 1F600 less 10000 is F600: its upper ten bits, 3D, give D83D and its lower ten, 200, give
      // DE00.
      put_surrogate(out, 0xD800 + ((cp - 0x10000) >> 10));
      put_surrogate(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
      i += 4;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Needs a terminated, non-null text. " -12abc" gives -12; "+-5" gives 0, because only one sign is
// taken.
int leading_int(const char* s) {
  while (*s && std::isspace(static_cast<unsigned char>(*s))) ++s;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  std::int64_t v = 0;
  while (*s >= '0' && *s <= '9') {
    if (v <= 2147483648LL) v = v * 10 + (*s - '0');
    ++s;
  }
  if (neg) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  if (v < -2147483648LL) v = -2147483648LL;
  return static_cast<int>(v);
}

DebugPrinter* DebugPrinter::pDebugPrinter = nullptr;
std::string DebugPrinter::NameDebugFile;
std::FILE* DebugPrinter::pFile = nullptr;

// The file name counts only on the call that makes the instance; later calls ignore it until
// free_Instance() has run.
DebugPrinter* DebugPrinter::get_Instance(const std::string& file_name) {
  if (pDebugPrinter) return pDebugPrinter;
  pDebugPrinter = new DebugPrinter();
  NameDebugFile = file_name;
  // An existing file is emptied. If opening fails, pFile stays null and print() falls back to
  // stderr.
  if (!file_name.empty()) pFile = std::fopen(file_name.c_str(), "w");
  return pDebugPrinter;
}

// May be called without an instance, and printing still works afterwards, through stderr.
void DebugPrinter::free_Instance() {
  if (pFile) std::fclose(pFile);
  pFile = nullptr;
  delete pDebugPrinter;
  pDebugPrinter = nullptr;
  NameDebugFile.clear();
}

void DebugPrinter::print(const std::string& text, bool newline) {
  std::FILE* f = pFile ? pFile : stderr;
  std::fwrite(text.data(), 1, text.size(), f);
  if (newline) std::fputc('\n', f);
}

void DebugPrinter::print_iNumber(int value, bool newline) {
  print(Converter::Int_to_String(value), newline);
}

void DebugPrinter::print_iList(const IntList& list) {
  std::string line;
  for (int v : list) line += Converter::Int_to_String(v) + " ";
  print(line, true);
}

}  // namespace zeSDL
