// The two text forms of a set: one line per path, and a formula. Each walk
// keeps the text of the path it is on in one buffer, adding a variable's
// text on the way down and cutting it off on the way back, and writes a
// line once it is complete: the memory a walk holds is one line, however
// deep the diagram (a copy of the path per level would grow with the
// square of the depth).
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

// Appends " = v", " = [lo-hi)" or, for the last interval, " = [lo-oo)".
void appendValue(std::string& s, std::uint32_t lo, std::uint32_t hi, bool last) {
  if (last) {
    s += " = [";
    s += std::to_string(lo);
    s += "-oo)";
  } else if (hi - lo == 1) {
    s += " = ";
    s += std::to_string(lo);
  } else {
    s += " = [";
    s += std::to_string(lo);
    s += '-';
    s += std::to_string(hi);
    s += ')';
  }
}

struct StatePrinter {
  std::ostream& os;
  std::uint32_t max;
  std::uint32_t printed = 0;
  std::string path;
  void walk(std::uint32_t a) {
    if (a == 0) return;
    if (a == 1) {
      path += '\n';
      os.write(path.data(), static_cast<std::streamsize>(path.size()));
      path.pop_back();
      if (++printed >= max) throw StopRecursion{};
      return;
    }
    const std::string name = Store::dict()->getName(view::level(a));
    const std::size_t kept = path.size();
    for (view::Intervals i(a); !i.last(); i.next()) {
      if (i.hi() > 1) {
        if (kept != 0) path += " & ";
        path += name;
        appendValue(path, i.lo(), i.hi(), false);
        walk(i.child());
        path.resize(kept);
      } else {
        walk(i.child());
      }
      checkInterrupt();
    }
  }
};

struct FormulaPrinter {
  std::ostream& os;
  bool first = true;
  std::string path;
  void walk(std::uint32_t a) {
    if (a == 0) return;
    if (a == 1) {
      if (!first) os << " ||\n";
      first = false;
      if (path.empty())
        os << "true";
      else
        os.write(path.data(), static_cast<std::streamsize>(path.size()));
      return;
    }
    const std::string name = Store::dict()->getName(view::level(a));
    const std::size_t kept = path.size();
    for (view::Intervals i(a); !i.done(); i.next()) {
      if (kept != 0) path += " && ";
      path += name;
      appendValue(path, i.lo(), i.hi(), i.last());
      walk(i.child());
      path.resize(kept);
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
  StatePrinter p{os, max, 0, {}};
  try {
    p.walk(s.getIndex());
  } catch (const StopRecursion&) {
    os << std::flush;
    WARNING("Stopping output of states as a maximal limit of %u is reached!\n\n", max);
    os << "\n";
    return;
  }
  os << "\n";
}

void printFormula(const Idd& s, std::ostream& os) {
  if (s.getIndex() == 0) {
    os << "false\n";
    return;
  }
  FormulaPrinter p{os, true, {}};
  p.walk(s.getIndex());
  os << "\n";
}

}  // namespace zevrin::idd
