// Wall-clock timers and scientific-notation output.
#pragma once

#include <ostream>
#include <string>

struct timeval;

namespace zevrin::aux {

// "<m>m<s>.<hh>sec" of an elapsed time: whole minutes, seconds 0-59 and
// hundredths truncated, two digits.
std::string formatElapsed(long sec, long usec);

// Current wall clock; a failure throws Exc "Problems getting time".
void getTime(timeval& tv);

// Elapsed time since construction or reset, written as "<m>m<s>.<hh>sec".
class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  void reset();
  void output(std::ostream& os) const;
  // Seconds elapsed, for callers that compute with it.
  double seconds() const;

 private:
  timeval* start_;
};
std::ostream& operator<<(std::ostream& os, const Timer& t);

// Writes the title when made; prefix, elapsed time and suffix when destroyed
// (also during unwinding).
class AutoTimer {
 public:
  AutoTimer(std::ostream& os, std::string title, std::string prefix, std::string suffix);
  ~AutoTimer();
  AutoTimer(const AutoTimer&) = delete;
  AutoTimer& operator=(const AutoTimer&) = delete;

 private:
  Timer timer_;
  std::ostream& os_;
  std::string title_, prefix_, suffix_;
};

// A double written in scientific notation with the given precision; the
// stream's flags and precision are left as they were.
struct Sci {
  Sci(double v, long p) : value(v), precision(p) {}
  double value;
  long precision;
};
std::ostream& operator<<(std::ostream& os, const Sci& s);

}  // namespace zevrin::aux
