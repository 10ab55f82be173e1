// Files a process writes in the shared temporary-data directory for one
// use (a dialog description, a mail body, a change file): each gets its own
// name, so a later file never replaces one a peer has not read yet.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace services_fichiers {

struct process_tmp_file {
  file_link path;           // absolute
  presentation::fic_txt fic; // open for writing
};

// The k-th file of this process under the root name: "<root>.<pid>" for
// k = 1, "<root>.<pid>.<k>" after, in the temporary-data directory, as an
// absolute path. Whatever is already at that path is unlinked (never
// followed); the file is then made exclusively with mode 0600. Made by
// another process in between: interface_os::panique_os.
process_tmp_file create_process_tmp_file(std::string_view root);

// Files of one use (a script, an output read once, a log), removed when the
// guard goes, whichever way the scope is left, or earlier by remove(); only
// a regular file of this user is removed (a link left at the name stays). A
// file already gone is no error; on the way out a failed removal is
// ignored, remove() reports it (interface_os::delete_file's failure).
// While a guard lives, a SIGTERM, SIGHUP or SIGINT that would end the
// process (its action the default one) removes the guarded files the same
// way first, then ends the process as the signal does.
class one_use_files {
public:
  explicit one_use_files(std::vector<file_link> files);
  ~one_use_files();
  one_use_files(const one_use_files&) = delete;
  one_use_files& operator=(const one_use_files&) = delete;
  void remove() const;

private:
  std::vector<file_link> files_;
  std::vector<int> slots_;  // the files' places in the table the signal handler reads
};

// The programs of a run, started by interface_os::start_program_group while
// the guard lives (it is made first), end with the run: a SIGTERM, SIGHUP
// or SIGINT that would end the process (as for one_use_files) first sends
// SIGTERM to the group last started and not yet ended, then, once its
// leader (the run's keeper, which ends the run's processes outside the
// group too) has ended or after 2.5 s, SIGKILL to what is left (the
// leader, never reaped meanwhile, keeps its number this run's); when the
// guard goes, that group is ended as
// interface_os::end_program_group(0) does, but when an exception takes it
// (the user's interruption): the tool's interruption handler then stops the
// programs as it does, and ends the group (interface_os::end_program_group).
class run_program_group {
public:
  run_program_group();
  ~run_program_group();
  run_program_group(const run_program_group&) = delete;
  run_program_group& operator=(const run_program_group&) = delete;
};

} // namespace services_fichiers
