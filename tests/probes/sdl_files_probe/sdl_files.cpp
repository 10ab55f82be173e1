// Test probe for the SDL file operations. Prints one line; exits 0 only
// after printing "OK".
//   store OUT               stores a new model
//   copy IN OUT             loads IN and stores it to OUT
//   pr IN OUT NESTED        loads IN and writes SDL/PR (nested when "true")
//   chain N OUT             process P: start -> N tasks "t" -> stop, as SDL/PR
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "sdl/files/sdl_pr_writer.hpp"
#include "sdl/files/xml_reader.hpp"
#include "sdl/model/facade.hpp"

using namespace zeSDL;

namespace {

// The printed line doubles as the verdict: exactly "OK" gives exit status 0, and a failure text
// from load, store or pr gives 1.
int say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  return line == "OK" ? 0 : 1;
}

// Keeps a multi-line parser message on the probe's single output line: a newline becomes a
// backslash and an "n", so "a", newline, "b" prints as a\nb.
std::string show_lf(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// Writes to failure only when it returns false; callers print that text and stop before using m.
bool load(SysSpec& m, const std::string& in, std::string& failure) {
  try {
    m.load(in);
    return true;
  } catch (const ClsXML_Reader_ErrorReporter& e) {
    failure = "LOAD " + std::to_string(e.get_ErrorType()) + " " + show_lf(e.get_ErrorMessage());
  } catch (...) {
    failure = "LOAD other";
  }
  return false;
}

std::string store(const SysSpec& m, const std::string& out) {
  try {
    return m.store(out) ? "OK" : "STORE false";
  } catch (...) {
    return "STORE exception";
  }
}

std::string pr(const SysSpec& m, const std::string& out, bool nested) {
  try {
    ClsSDL_PR_Writer w;
    w.write_SysSpec(m, out, nested);
    return "OK";
  } catch (const ClsSDL_PR_Writer_StateMaSymError& e) {
    // The symbol, page and diagram IDs follow the error type, in that order, to locate the
    // offending symbol.
    return "PR sms " + std::to_string(e.get_StateMaErrorType()) + " " + std::to_string(e.get_Symbol_ID()) +
           " " + std::to_string(e.get_PageID()) + " " + std::to_string(e.get_DiagramID());
  } catch (const ClsSDL_PR_Writer_UnspecifiedError&) {
    return "PR unspecified";
  } catch (...) {
    return "PR exception";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  SysSpec m;
  std::string failure;
  // argc counts the program name too, so a wrong number of operands matches no branch and ends in
  // the usage message with status 2.
  if (cmd == "store" && argc == 3) return say(store(m, argv[2]));
  if (cmd == "copy" && argc == 4) {
    if (!load(m, argv[2], failure)) return say(failure);
    return say(store(m, argv[3]));
  }
  if (cmd == "pr" && argc == 5) {
    if (!load(m, argv[2], failure)) return say(failure);
    return say(pr(m, argv[3], std::string(argv[4]) == "true"));
  }
  if (cmd == "chain" && argc == 4) {
    // Text that is not a number gives 0, which skips the loop and joins start directly to stop.
    long n = std::atol(argv[2]);
    ClsMoAccessInfo info;
    int p = -1;
    m.insert_Symbol(EnumSym::e_ProInstRefSym, 1, 2, 0, 0, 10, 10, "P", p, info);
    // Relies on the process symbol's diagram and page taking the two IDs after its own: p = 1
    // means diagram 2, page 3.
    int dia = p + 1, page = p + 2;
    int prev = -1, id = -1, line = -1;
    m.insert_StateMachineSymbol(ClsStateMachineSymbol::e_Start, dia, page, 0, 0, 10, 10, "", prev, info);
    for (long i = 0; i < n; ++i) {
      m.insert_StateMachineSymbol(ClsStateMachineSymbol::e_Task, dia, page, 0, 0, 10, 10, "t", id, info);
      m.insert_FlowLine(dia, page, {}, prev, id, line, info);
      // The new task becomes the source of the next flow line. With n = 2 the lines are start-t,
      // t-t and, after the loop, t-stop.
      prev = id;
    }
    m.insert_StateMachineSymbol(ClsStateMachineSymbol::e_Stop, dia, page, 0, 0, 10, 10, "", id, info);
    m.insert_FlowLine(dia, page, {}, prev, id, line, info);
    return say(pr(m, argv[3], false));
  }
  std::fprintf(stderr, "usage: sdl_files store OUT | copy IN OUT | pr IN OUT NESTED | chain N OUT\n");
  return 2;
}
