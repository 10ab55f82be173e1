// The two text forms of a set: one line per path, and a formula. The text
// is built in one buffer and written at the end (also after an early stop).
#include <string>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/interrupt.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/idd/node_view.hpp"
#include "modelchecker/core/idd/ops.hpp"

namespace zevrin::idd {

namespace {

struct StopRecursion {};

void checkInterrupt() {
  if (PROG_WAS_INTERRUPTED) throw exc::InterruptExc({"idd/idd_print", 1}, "caught CTRL-C");
}

std::string valueText(std::uint32_t lo, std::uint32_t hi, bool last) {
  if (last) return " = [" + std::to_string(lo) + "-oo)";
  if (hi - lo == 1) return " = " + std::to_string(lo);
  return " = [" + std::to_string(lo) + "-" + std::to_string(hi) + ")";
}

struct StatePrinter {
  std::string out;
  std::uint32_t max, printed = 0;
  void walk(std::uint32_t a, const std::string& prefix) {
    if (a == 0) return;
    if (a == 1) {
      out += prefix;
      out += '\n';
      if (++printed >= max) {
        throw StopRecursion{};
      }
      return;
    }
    const std::string name = Store::dict()->getName(view::level(a));
    for (view::Intervals i(a); !i.last(); i.next()) {
      if (i.hi() > 1) {
        std::string text = name + valueText(i.lo(), i.hi(), false);
        walk(i.child(), prefix.empty() ? text : prefix + " & " + text);
      } else {
        walk(i.child(), prefix);
      }
      checkInterrupt();
    }
  }
};

struct FormulaPrinter {
  std::string out;
  bool first = true;
  void walk(std::uint32_t a, const std::string& prefix) {
    if (a == 0) return;
    if (a == 1) {
      if (!first) out += " ||\n";
      first = false;
      out += prefix.empty() ? "true" : prefix;
      return;
    }
    const std::string name = Store::dict()->getName(view::level(a));
    for (view::Intervals i(a); !i.done(); i.next()) {
      std::string text = name + valueText(i.lo(), i.hi(), i.last());
      walk(i.child(), prefix.empty() ? text : prefix + " && " + text);
      checkInterrupt();
    }
  }
};

}  // namespace

void printStates(const Idd& s, std::ostream& os, std::uint32_t max) {
  if (s.getIndex() == 0) {
    os << "()\n";
    return;
  }
  StatePrinter p;
  p.max = max;
  try {
    p.walk(s.getIndex(), "");
  } catch (const StopRecursion&) {
    os << p.out << std::flush;
    WARNING("Stopping output of states as a maximal limit of %u is reached!\n\n", max);
    os << "\n";
    return;
  } catch (...) {
    os << p.out;
    throw;
  }
  os << p.out << "\n";
}

void printFormula(const Idd& s, std::ostream& os) {
  if (s.getIndex() == 0) {
    os << "false\n";
    return;
  }
  FormulaPrinter p;
  try {
    p.walk(s.getIndex(), "");
  } catch (...) {
    os << p.out;
    throw;
  }
  os << p.out << "\n";
}

}  // namespace zevrin::idd
