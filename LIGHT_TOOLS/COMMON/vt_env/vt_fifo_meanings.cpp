// Meanings of system errors for pipe creation, pipe opening and gate-file
// checks (double blanks are part of the texts).

#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel_internal.hpp"

#include <cerrno>

namespace {

// Maps a system error number, together with the kind of pipe call that failed, to the text traced
// for it. Each table row holds one error and up to three texts, and fifo_error_meaning scans the
// rows and picks the column for the call.
struct Meaning {
  int err;
  const char* create;
  const char* open;
  const char* gate;
};

// A null text means the error is not expected from that call. Each error number has a single row,
// so row order does not matter and a new text for a known error belongs in its existing row.
const Meaning kMeanings[] = {
    {ENOENT, "A component of the path prefix does  not exist.",
     "A directory component in pathname does not exist or is a dangling symbolic link.",
     "A component of the path prefix does not exist."},
    {EACCES, "A component of the  path  prefix  denies search permission.",
     "The requested access to the file is not allowed, or one of the directories in pathname  did  "
     "not  allow search (execute) permission.",
     "The requested access would be denied, either to the file itself or one of the directories in "
     "pathname."},
    {EEXIST, "The named file already exists.",
     "pathname already exists and O_CREAT and O_EXCL were used.", nullptr},
    {ENOTDIR, "A component of the path prefix is not  a directory.", nullptr,
     "A component of the path prefix is not a directory."},
    {ENOSPC, "The directory that would contain the new file cannot be extended.", nullptr, nullptr},
    {EROFS, "The named file resides  on  a  read-only file system.", nullptr, nullptr},
    {ENAMETOOLONG, "The length of the  path  string  exceeds {PATH_MAX}.", "pathname was too long.",
     "pathname is too long."},
    {EFAULT, nullptr, "pathname points  outside  your  accessible  address space.",
     "pathname points outside your accessible address space."},
    {EISDIR, nullptr,
     "pathname  refers  to  a  directory  and  the access requested involved writing.", nullptr},
    {EMFILE, nullptr, "The process already has the maximum number of files open.", nullptr},
    {ETXTBSY, nullptr,
     "pathname refers to an  executable  image  which  is currently  being  executed  and  write  "
     "access  was requested.",
     nullptr},
    {ENOMEM, nullptr, nullptr, "Insufficient kernel memory was available."},
    {EINVAL, nullptr, nullptr, "mode was incorrectly specified."},
    {ELOOP, nullptr, nullptr,
     "pathname contains a reference to a circular symbolic link, i.e., a symbolic link containing a "
     "reference to itself."},
};

}  // namespace

// The result points to a string literal, so it stays valid and must not be freed. EEXIST gives a
// text for Create and Open but null for Gate.
const char* fifo_error_meaning(FifoCall call, int err) {
  for (const Meaning& m : kMeanings) {
    if (m.err != err) continue;
    switch (call) {
      case FifoCall::Create: return m.create;
      case FifoCall::Open: return m.open;
      case FifoCall::Gate: return m.gate;
    }
  }
  // Null, from here or from an empty column, makes channel_trace_failure report the bare number
  // and set kVt_InternalErr.
  return nullptr;
}
