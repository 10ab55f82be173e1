#include "modelchecker/core/idd/alel.hpp"

#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/idd/store.hpp"

namespace zevrin::idd {

void ALEl::initRevAL(ALEl& rev) const {
  std::uint32_t keepId = rev.id;
  rev = *this;
  rev.id = keepId;
  if (action == SHIFT) {
    rev.shift = -shift;
    if (lo != cnst::INFTY) rev.lo = lo + static_cast<std::uint32_t>(shift);
    if (hi != cnst::INFTY) rev.hi = hi + static_cast<std::uint32_t>(shift);
  } else if (action == ASSIGN) {
    rev.lo = assignLo;
    rev.hi = assignHi;
    rev.assignLo = lo;
    rev.assignHi = hi;
  }
}

bool ALEl::checkIntegrity() const {
  if (id == cnst::INFTY) {
    WARNING("id was not set?\n");
    return false;
  }
  if (action == NOP && shift != 0) {
    WARNING("NOP && shift != 0\n");
    return false;
  }
  if (action == SHIFT && shift == 0) {
    WARNING("SHIFT && shift == 0\n");
    return false;
  }
  if (action == SHIFT && shift < 0) {
    std::uint32_t k = static_cast<std::uint32_t>(-static_cast<std::int64_t>(shift));
    return k <= hi && k <= lo;
  }
  return true;
}

namespace {
void bound(std::ostream& os, std::uint32_t v) {
  if (v == cnst::INFTY)
    os << "oo";
  else
    os << v;
}
}  // namespace

void ALEl::output(std::ostream& os) const {
  if (const dd::DDDictionary* d = Store::dict())
    os << d->getName(var) << " (" << var << ")";
  else
    os << var;
  os << ": [" << lo << ", ";
  bound(os, hi);
  os << ") ";
  switch (action) {
    case SHIFT: os << "SHIFT " << shift << "\n"; break;
    case ASSIGN:
      os << "ASSIGN [" << assignLo << ", ";
      bound(os, assignHi);
      os << ")\n";
      break;
    default: os << "NOP\n"; break;
  }
}

}  // namespace zevrin::idd
