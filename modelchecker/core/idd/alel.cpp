#include "modelchecker/core/idd/alel.hpp"

#include <algorithm>

#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/idd/store.hpp"

namespace zevrin::idd {

namespace {

// Interval ends as signed values, an open upper end far above any value.
constexpr std::int64_t kOpen = std::int64_t(1) << 40;
std::int64_t upper(std::uint32_t hi) { return hi == cnst::INFTY ? kOpen : hi; }

// Both conditions on one variable: done enabled on [lo1, hi1) adding d1,
// other enabled on [lo2, hi2) adding d2.
bool commutesOn(const ALEl& done, const ALEl& other) {
  const std::int64_t lo1 = done.lo, hi1 = upper(done.hi), d1 = done.shift;
  const std::int64_t lo2 = other.lo, hi2 = upper(other.hi), d2 = other.shift;
  // Values v with done enabled and other enabled after done's step.
  const std::int64_t lo = std::max(lo1, lo2 - d1), hi = std::min(hi1, hi2 >= kOpen ? kOpen : hi2 - d1);
  if (lo >= hi) return true;
  // There other was enabled already, and done is still enabled after
  // other's step.
  if (lo < lo2 || hi > hi2) return false;
  return lo + d2 >= lo1 && (hi >= kOpen ? hi1 >= kOpen : hi + d2 <= hi1);
}

}  // namespace

bool keepsClosed(const IddAL& done, const IddAL& other) {
  if (done.neverFires() || other.neverFires()) return false;
  for (std::uint32_t i = 0; i < done.size(); ++i)
    for (std::uint32_t j = 0; j < other.size(); ++j) {
      if (done[i].var != other[j].var) continue;
      if (done[i].action == ALEl::ASSIGN || other[j].action == ALEl::ASSIGN) return false;
      if (!commutesOn(done[i], other[j])) return false;
    }
  return true;
}

namespace {
// The entry of the list on var, or null (entries ascend by variable).
const ALEl* entryAt(const IddAL& al, std::uint32_t var) {
  std::uint32_t lo = 0, hi = al.size();
  while (lo < hi) {
    const std::uint32_t mid = lo + (hi - lo) / 2;
    if (al[mid].var < var)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < al.size() && al[lo].var == var ? &al[lo] : nullptr;
}
}  // namespace

bool keepsClosedAt(const IddAL& done, const IddAL& other, std::uint32_t var) {
  if (done.neverFires() || other.neverFires()) return false;
  const ALEl* a = entryAt(done, var);
  const ALEl* b = entryAt(other, var);
  if (!a || !b) return true;
  if (a->action == ALEl::ASSIGN || b->action == ALEl::ASSIGN) return false;
  return commutesOn(*a, *b);
}

bool closesAlikeAt(const IddAL& a, const IddAL& b, std::uint32_t var) {
  if (a.neverFires() != b.neverFires()) return false;
  const ALEl* x = entryAt(a, var);
  const ALEl* y = entryAt(b, var);
  if (!x || !y) return x == y;
  if (x->action == ALEl::ASSIGN || y->action == ALEl::ASSIGN) return x->action == y->action;
  return x->action == y->action && x->lo == y->lo && x->hi == y->hi && x->shift == y->shift;
}

bool firingStaysInRange(const IddAL& al) {
  const std::uint64_t top = Store::largestBound();
  for (std::uint32_t i = 0; i < al.size(); ++i) {
    if (al[i].action != ALEl::SHIFT || al[i].shift <= 0) continue;
    // The bounds a firing shifts are the set's, cut at the upper end of
    // the action's interval.
    const std::uint64_t b = std::min<std::uint64_t>(al[i].hi, top);
    if (b + static_cast<std::uint64_t>(al[i].shift) >= cnst::INFTY - 1) return false;
  }
  return true;
}

bool closureStaysFinite(const IddAL& al) {
  if (al.neverFires()) return true;
  bool takes = false, raisesWithoutBound = false;
  for (std::uint32_t i = 0; i < al.size(); ++i) {
    const ALEl& e = al[i];
    if (e.action == ALEl::ASSIGN && e.assignHi == cnst::INFTY) return false;
    if (e.action != ALEl::SHIFT) continue;
    if (e.shift < 0) takes = true;
    if (e.shift > 0 && e.hi == cnst::INFTY) raisesWithoutBound = true;
  }
  return takes || !raisesWithoutBound;
}

void ALEl::initRevAL(ALEl& rev) const {
  std::uint32_t keepId = rev.id;
  rev = *this;
  rev.id = keepId;
  rev.dropsPastTop = true;
  if (action == SHIFT) {
    rev.shift = -shift;
    // In 64 bits: an end raised to INFTY or past it enables every value
    // from there on (no value reaches INFTY), and a lower end there none.
    auto raised = [this](std::uint32_t v) {
      const std::int64_t r = static_cast<std::int64_t>(v) + shift;
      return r >= static_cast<std::int64_t>(cnst::INFTY) ? cnst::INFTY : static_cast<std::uint32_t>(r);
    };
    if (lo != cnst::INFTY) rev.lo = raised(lo);
    if (hi != cnst::INFTY) rev.hi = raised(hi);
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
