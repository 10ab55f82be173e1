// Measures elapsed wall-clock time as the difference between a stored start and a fresh reading,
// and prints it. Timer output and AutoTimer's closing line both pass through elapsed and
// formatElapsed. The Sci operator is separate and only changes number formatting for one value.
#define ZV_SRC "auxi/timer"
#include "modelchecker/core/auxi/timer.hpp"

#include <sys/time.h>

#include <cstdio>

#include "modelchecker/core/auxi/exc.hpp"

namespace zevrin::aux {

void getTime(timeval& tv) {
  if (gettimeofday(&tv, nullptr) != 0) throw exc::Exc(ZV_POS, "Problems getting time");
}

Timer::Timer() : start_(new timeval) {
  try {
    getTime(*start_);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the start time is freed here.
    delete start_;
    throw;
  }
}

Timer::~Timer() { delete start_; }

void Timer::reset() { getTime(*start_); }

namespace {
void elapsed(const timeval& start, long& sec, long& usec) {
  timeval now;
  getTime(now);
  sec = now.tv_sec - start.tv_sec;
  usec = now.tv_usec - start.tv_usec;
  // Borrows a second when the microseconds come out negative: from 10 s 900000 to 12 s 100000
  // gives 2 and -800000, then 1 and 200000.
  if (usec < 0) {
    usec += 1000000;
    --sec;
  }
}
}  // namespace

double Timer::seconds() const {
  long sec, usec;
  elapsed(*start_, sec, usec);
  return static_cast<double>(sec) + static_cast<double>(usec) / 1e6;
}

std::string formatElapsed(long sec, long usec) {
  char buf[64];
  // 125 s and 340000 us give "2m5.34sec".
  std::snprintf(buf, sizeof buf, "%ldm%ld.%02ldsec", sec / 60, sec % 60, usec / 10000);
  return buf;
}

void Timer::output(std::ostream& os) const {
  long sec, usec;
  elapsed(*start_, sec, usec);
  os << formatElapsed(sec, usec);
}

std::ostream& operator<<(std::ostream& os, const Timer& t) {
  t.output(os);
  return os;
}

AutoTimer::AutoTimer(std::ostream& os, std::string title, std::string prefix, std::string suffix)
    : os_(os), title_(std::move(title)), prefix_(std::move(prefix)), suffix_(std::move(suffix)) {
  os_ << title_;
}

AutoTimer::~AutoTimer() {
  // An exception leaving a destructor ends the program, so a failed clock reading or write is
  // dropped here.
  try {
    os_ << prefix_ << timer_ << suffix_;
  } catch (...) {
  }
}

std::ostream& operator<<(std::ostream& os, const Sci& s) {
  std::streamsize prec = os.precision();
  std::ios_base::fmtflags flags = os.flags();
  os.precision(s.precision);
  os.setf(std::ios_base::scientific, std::ios_base::floatfield);
  os << s.value;
  os.flags(flags);
  os.precision(prec);
  return os;
}

}  // namespace zevrin::aux
