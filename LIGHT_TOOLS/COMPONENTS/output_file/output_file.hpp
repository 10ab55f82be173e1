#pragma once
// An output file a tool writes whole goes under a private name beside it
// and is renamed over it once complete, so that a reader never meets half
// a file and a failed run leaves the older one whole. Where a rename would
// do something else than replace the file's content, the file is written
// in place, as a plain open for writing does:
// - a name that is no regular file (a device such as /dev/null, a pipe):
//   a rename would put a file in its stead;
// - a link that leads nowhere yet;
// - a file the run may not write: the open refuses it with the tool's
//   message instead of the rename replacing it behind the owner's back.
// - a descriptor of the process (/dev/stdout, /dev/fd/N): it is written
//   through a copy of that descriptor, so that a file behind it takes the
//   output where the run's own writes there stand, instead of being
//   replaced or written over from its start.
// Through a link to a file, that file is the one replaced, and the link
// stays.
#include <sys/types.h>

#include <string>

namespace output_file {

struct Plan {
  bool in_place = false;  // open `path` for writing, no private file
  int descriptor = -1;    // in place through a copy of this descriptor
  std::string path;       // the file written or replaced
  mode_t mode = 0;        // the private file's mode: the older file's, or a new file's
};

Plan PlanFor(const std::string& name);

}  // namespace output_file
