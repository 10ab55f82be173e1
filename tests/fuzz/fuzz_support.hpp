// Shared by the fuzz harnesses: a private scratch directory, input written
// to a file there, and (for readers that end the process on bad input) a
// scope inside which exit() comes back to the harness as an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane_fuzz {

// What exit(status) throws inside an exit_catcher scope (harnesses linked
// with fuzz_exit.cpp and -Wl,--wrap=exit). The streams the reader opened
// with fopen or tmpfile in the scope are closed before the throw leaves the scope.
struct process_exit {
  int status;
};

class exit_catcher {
public:
  exit_catcher();
  ~exit_catcher();
  exit_catcher(const exit_catcher&) = delete;
  exit_catcher& operator=(const exit_catcher&) = delete;
};

// A directory of this process's own, made on first use and made the
// working directory (readers write their work files beside it).
const std::string& scratch_dir();

// Writes the bytes to scratch_dir()/name (replacing it); its path.
std::string write_file(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string write_file(const std::string& name, const std::string& text);

// The whole content of a file ("" when it cannot be read).
std::string read_file(const std::string& path);

} // namespace corvane_fuzz
