// Linked with -Wl,--wrap=exit,--wrap=fopen,--wrap=tmpfile,--wrap=fclose into
// the harnesses of readers that end the process on bad input: inside an
// exit_catcher scope, exit(status) closes the streams opened in the scope
// (by fopen or tmpfile) and throws
// process_exit; outside, it is the real exit (the fuzzer's own included).
#include <cstdio>
#include <vector>
#include <algorithm>

#include "tests/fuzz/fuzz_support.hpp"

extern "C" {
[[noreturn]] void __real_exit(int status);
std::FILE* __real_fopen(const char* path, const char* mode);
std::FILE* __real_tmpfile();
int __real_fclose(std::FILE* f);
}

namespace {
int depth = 0;
std::vector<std::FILE*> open_streams;
} // namespace

namespace corvane_fuzz {
exit_catcher::exit_catcher() { ++depth; }
exit_catcher::~exit_catcher() {
  if (--depth == 0) {
    for (std::FILE* f : open_streams) __real_fclose(f);
    open_streams.clear();
  }
}
} // namespace corvane_fuzz

extern "C" {

[[noreturn]] void __wrap_exit(int status) {
  if (depth > 0) throw corvane_fuzz::process_exit{status};
  __real_exit(status);
}

std::FILE* __wrap_fopen(const char* path, const char* mode) {
  std::FILE* f = __real_fopen(path, mode);
  if (f && depth > 0) open_streams.push_back(f);
  return f;
}

std::FILE* __wrap_tmpfile() {
  std::FILE* f = __real_tmpfile();
  if (f && depth > 0) open_streams.push_back(f);
  return f;
}

int __wrap_fclose(std::FILE* f) {
  const auto at = std::find(open_streams.begin(), open_streams.end(), f);
  if (at != open_streams.end()) open_streams.erase(at);
  return __real_fclose(f);
}

} // extern "C"
