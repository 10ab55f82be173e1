#pragma once
// The hooks of the PROD net grammar: one call per production that carries a
// meaning. Each reader (the net store, kaltrop's builder) supplies its own.
//
// Names arrive as the scanner's text; counts as non-negative ints. A hook
// returning false makes the parse fail at once.
#include <cstdio>
#include <string>

namespace netreader::prod {

class Actions {
 public:
  virtual ~Actions() = default;

  // A place; `hasMarking`/`hasCapacity` tell which optional parts were written.
  virtual bool place(const std::string& name, bool hasMarking, int marking,
                     bool hasCapacity, int capacity) = 0;
  // A queue, with "loss" or not, with a capacity part or not.
  virtual bool queue(const std::string& name, bool loss, bool hasCapacity,
                     int capacity) = 0;
  // The name of a transition; the arcs that follow belong to it.
  virtual bool transition(const std::string& name) = 0;
  // Input arcs of the current transition.
  virtual bool inputArc(const std::string& place, int weight) = 0;
  virtual bool inputQueueArc(const std::string& queue, int number) = 0;
  virtual bool resetArc(const std::string& place) = 0;
  virtual bool inhibitorArc(const std::string& place, int threshold) = 0;
  virtual bool inputAutoArc(const std::string& place, const std::string& weightPlace) = 0;
  // Output arcs of the current transition.
  virtual bool outputArc(const std::string& place, int weight) = 0;
  virtual bool outputQueueArc(const std::string& queue, int number) = 0;
  virtual bool outputAutoArc(const std::string& place, const std::string& weightPlace) = 0;

  // The parser's own report ("syntax error" or "memory exhausted").
  virtual void syntaxError(const char* message) = 0;
  // A hook refused its construct (the parse then fails).
  virtual void refused() {}
};

// Parses the already opened file from its start with `actions`; true when the
// whole file was read without error. One file at a time per process.
bool parseFile(std::FILE* file, Actions& actions);

// When the scanner's last token was a number past the 32-bit range, the
// message naming it and its line ("number out of range: <digits> at line
// <n>"); empty otherwise. The parser then stops on that token.
const std::string& BadNumber();

}  // namespace netreader::prod
