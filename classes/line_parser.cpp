// The line tokenizer of the coloured-net readers.

#include "classes/line_parser.hpp"

#include <climits>
#include <cstdio>
#include <iostream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"

namespace {
constexpr std::size_t kMaxSeparators = 12;
}

LineParser::LineParser(const std::string& text) : text_(text) {}

// Takes a single line and leaves the stream at the next one; when nothing can be read the text is
// empty.
LineParser::LineParser(std::istream& in) { std::getline(in, text_); }

void LineParser::skipBlanks() {
  while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) ++position_;
}

// Not a pure test: it moves the position past blanks.
bool LineParser::atEnd() {
  skipBlanks();
  return position_ >= text_.size();
}

bool LineParser::backUp() {
  if (position_ == 0) return false;
  --position_;
  return true;
}

// Separators beyond the twelfth are dropped silently.
void LineParser::setSeparators(const std::string& separators) {
  separators_ = separators.substr(0, kMaxSeparators);
}

bool LineParser::isSeparator(char c) const { return separators_.find(c) != std::string::npos; }

// With stop '\0' the word ends at a separator; otherwise only at stop, and separators become part
// of it. The ending character is not consumed: reading "ab,c" with ',' as separator gives "ab" and
// leaves the position on the comma.
int LineParser::readWord(std::string& word, char stop) {
  skipBlanks();
  word.clear();
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (stop == '\0' ? isSeparator(c) : c == stop) break;
    word.push_back(c);
    ++position_;
  }
  return static_cast<int>(word.size());
}

// -1 is the failure value of toInteger, so it cannot be told from a failed conversion. The word is
// consumed either way.
bool LineParser::readInteger(int& value) {
  std::string word;
  if (readWord(word, '\0') == 0) return false;
  value = toInteger(word);
  return value != -1;
}

// '\0' accepts any character. Blanks before the character are skipped, and the character itself is
// consumed.
char LineParser::expect(char c) {
  skipBlanks();
  if (position_ >= text_.size()) {
    // Nothing to show between the quotes when any character was wanted.
    std::string wanted = c == '\0' ? std::string() : std::string(1, c);
    raiseError("character '" + wanted + "' but reached EOL");
  }
  const char got = text_[position_++];
  if (c != '\0' && got != c) raiseError(std::string("character ") + c);
  return got;
}

// Reads a length, a colon and that many characters: "5:a b c" gives "a b c". Blanks after the
// colon belong to the text, as no skip follows expect.
int LineParser::readCounted(std::string& text) {
  const std::string kept = separators_;
  // The caller's separators are replaced so that the count ends at the colon, and put back before
  // returning.
  setSeparators(":");
  std::string count;
  readWord(count, '\0');
  // The count comes from outside: it must be digits and stay within the line.
  if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos || count.size() > 9)
    raiseError("counted text");
  // Cannot overflow: the test above allows at most nine digits.
  const std::size_t n = std::stoul(count);
  expect(':');
  // Compared with what is left of the line rather than by adding n to the position; the position
  // never exceeds the size, so the subtraction does not wrap.
  if (n > text_.size() - position_) raiseError("counted text");
  text = text_.substr(position_, n);
  position_ += n;
  separators_ = kept;
  return static_cast<int>(n);
}

// A given line replaces the parser's own text in the report, but the character number is still
// this parser's position.
void LineParser::raiseError(const std::string& expected, const std::string* line) const {
  const std::string report = "\n Error parsing file; At line :\n" + (line ? *line : text_) + "\n expected " + expected +
                             " around character number " + std::to_string(position_) + "\n";
  std::cerr << report << std::flush;
  VtResultSendOneMessage(3, report.c_str(), 1, "declaration");
  VtExit(kVt_EndOnError);
}

// Leaves value untouched when the number does not read or does not fit an int; used then lets the
// caller tell the two apart.
bool leadingInteger(const char* text, int& value, std::size_t* used) {
  long long v = 0;
  if (VtReadDecimal(text, INT_MIN, INT_MAX, &v, used) != VtNumber::kFits) return false;
  value = static_cast<int>(v);
  return true;
}

// Like leadingInteger, but reports a failure on the error stream.
bool convertInteger(const std::string& text, int& value) {
  if (leadingInteger(text.c_str(), value)) return true;
  std::cerr << "\ncouldn't convert " << text << " to integer value !!\n" << std::endl;
  return false;
}

int toInteger(const std::string& text) {
  int value = 0;
  return convertInteger(text, value) ? value : -1;
}

std::ostream& printLineParser(std::ostream& os, const LineParser& p) {
  return os << "LineParser :" << std::endl << p.text() << std::endl << "at char " << p.position() << std::endl;
}
