#pragma once
// A tokenizer of one text line: words ended by a settable set of separator
// characters, one-character expectations, VEXA counted texts, and an error
// report that names the line, the expected item and the position. Used by
// the declaration reader, the position-file reader and the matrix loader.
#include <cstddef>
#include <iosfwd>
#include <string>

class LineParser {
 public:
  explicit LineParser(const std::string& text);
  // Reads one line of the stream (the newline is consumed, not kept).
  explicit LineParser(std::istream& in);
  virtual ~LineParser() = default;
  LineParser(const LineParser&) = default;
  LineParser& operator=(const LineParser&) = default;

  void skipBlanks();
  // Skips blanks and tabs; true at the end of the text.
  bool atEnd();
  // One character back; false (no move) at the start.
  bool backUp();
  // The first 12 characters of the set end words.
  void setSeparators(const std::string& separators);
  // Skips blanks and tabs, then reads up to a separator (stop == 0) or up to
  // the stop character; the ending character stays. The word's length.
  int readWord(std::string& word, char stop);
  // A word converted by toInteger; false (value kept) when no word was read,
  // false too when the value is -1.
  bool readInteger(int& value);
  // Skips blanks and tabs and takes the next character, which must be c
  // unless c is the zero character.
  char expect(char c);
  // "<n>:<n characters>"; the separator set is put back afterwards.
  int readCounted(std::string& text);
  // Writes the error report and ends the run with an error status; line,
  // when given, is reported in place of the tokenizer's own text.
  [[noreturn]] void raiseError(const std::string& expected, const std::string* line = nullptr) const;

  const std::string& text() const { return text_; }
  std::size_t length() const { return text_.size(); }
  std::size_t position() const { return position_; }
  // The current character, the zero character at the end.
  char current() const { return position_ < text_.size() ? text_[position_] : '\0'; }

 private:
  bool isSeparator(char c) const;

  std::string text_;
  std::size_t position_ = 0;
  std::string separators_;
};

// The integer the text starts with (blanks, a sign, digits), when it fits
// an int; otherwise false. *used, when asked for, receives the length of
// what was read as a number, also when it does not fit (0: no number).
bool leadingInteger(const char* text, int& value, std::size_t* used = nullptr);
// leadingInteger, with the "couldn't convert" message when it fails.
bool convertInteger(const std::string& text, int& value);
// The first integer of the text; -1 with a message when there is none or it
// does not fit an int.
int toInteger(const std::string& text);

std::ostream& printLineParser(std::ostream& os, const LineParser& p);
