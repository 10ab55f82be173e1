// Stateless text and number conversions, and the process-wide debug printer
// through which the model reports inconsistencies.
#pragma once

#include <cstdio>
#include <string>

#include "sdl/model/basics.hpp"

namespace zeSDL {

class Converter {
 public:
  // Every occurrence of search replaced, left to right; inserted text is
  // never searched again. An empty search or text gives the text back.
  static std::string replace(const std::string& text, const std::string& search,
                             const std::string& replacement);
  // Each "}" becomes "a\}", then each "{" becomes "a\{".
  static std::string StringToMAR_String(const std::string& text);
  // True with the value when every character is a digit ("" gives 0);
  // values beyond 2147483647 clamp. False leaves out untouched.
  static bool String_To_Int(const std::string& text, int& out);
  static std::string Int_to_String(int value);
  // Numbers separated by single blanks; "" for an empty list.
  static std::string IntList_to_String(const IntList& list);
  // Empties the list and reads blank-separated numbers (digits, a leading
  // minus sign allowed); an empty part reads as 0, except that the empty
  // text gives the empty list. False at the first part that does not
  // convert, the numbers before it kept.
  static bool IntListString_To_IntList(const std::string& text, IntList& list);
  // Tcl 8.6 holds a character beyond U+FFFF as a surrogate pair, each half
  // in three bytes of its UTF-8 form; a file holds it as one four-byte
  // character. The first joins every such pair, the second splits every
  // four-byte character back; everything else is copied unchanged.
  static std::string join_Surrogates(const std::string& text);
  static std::string split_Astral(const std::string& text);
  // True when the text is well-formed UTF-8 without a NUL: no lone
  // surrogate, no overlong form (Tcl's C0 80 for NUL among them), nothing
  // beyond U+10FFFF.
  static bool is_UTF8(const std::string& text);
};

// Base-10 value of the text's leading number: white space skipped, an
// optional sign, digits up to the first other character, clamped to 32 bits;
// 0 when there are no digits. Never fails.
int leading_int(const char* text);

class DebugPrinter {
 public:
  // Makes the one instance on first call; "" sends output to stderr.
  static DebugPrinter* get_Instance(const std::string& file_name);
  static void free_Instance();
  static void print(const std::string& text, bool newline);
  static void print_iNumber(int value, bool newline);
  // Each number followed by one blank, then a newline.
  static void print_iList(const IntList& list);

 private:
  DebugPrinter() = default;
  static DebugPrinter* pDebugPrinter;
  static std::string NameDebugFile;
  static std::FILE* pFile;
};

}  // namespace zeSDL
