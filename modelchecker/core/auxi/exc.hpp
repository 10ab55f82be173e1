// The failure family of the model checker, rooted at zevrin::exc::Exc.
//
// Every raise site names its own source position: a fixed path relative to
// modelchecker/core/ without extension ("net/ptnet") and a line. A source file
// defines ZV_SRC before including anything that uses ZV_POS; headers name
// their path explicitly with ZV_AT.
#pragma once

#include <exception>
#include <ostream>
#include <string>

namespace zevrin::exc {

class Exc : public std::exception {
 public:
  struct FileLine {
    const char* file;
    int line;
  };

  Exc(FileLine pos, std::string msg) : file_(pos.file), line_(pos.line), msg_(std::move(msg)) {}
  ~Exc() override = default;

  // "<file>:<line>: <kind>: <message>", built once and kept; never throws.
  const char* what() const noexcept override;
  virtual std::string getExcName() const { return "Exception"; }
  virtual std::string getMsg() const { return msg_; }
  // Writes the same text as what(), without a line break.
  virtual void output(std::ostream& os) const;

  const char* getFile() const { return file_; }
  int getLine() const { return line_; }

 private:
  const char* file_;
  int line_;
  std::string msg_;
  mutable std::string text_;
};

std::ostream& operator<<(std::ostream& os, const Exc& e);

#define ZV_EXC_KIND(Name, Base, Text)                                  \
  class Name : public Base {                                           \
   public:                                                             \
    using Base::Base;                                                  \
    std::string getExcName() const override { return Text; }           \
  };

ZV_EXC_KIND(InterruptExc, Exc, "Interrupted")
ZV_EXC_KIND(NoFreeExc, Exc, "No free")
ZV_EXC_KIND(NoFreeDDNodesExc, NoFreeExc, "DD Exception")
ZV_EXC_KIND(NoFreeListNodesExc, NoFreeExc, "List Exception")
ZV_EXC_KIND(ParseExc, Exc, "Parse exception")
ZV_EXC_KIND(ZeroDivisionExc, Exc, "Division by zero")

#undef ZV_EXC_KIND

}  // namespace zevrin::exc

// Raise position with an explicit path (headers) or the file's ZV_SRC.
#define ZV_AT(path) (::zevrin::exc::Exc::FileLine{path, __LINE__})
#define ZV_POS ZV_AT(ZV_SRC)
// A raise position whose line is part of the program's fixed output.
#define ZV_POS_LINE(n) (::zevrin::exc::Exc::FileLine{ZV_SRC, n})
