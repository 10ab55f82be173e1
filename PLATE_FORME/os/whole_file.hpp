// Writing a text file the platform rewrites (session files, menu caches,
// tables) in one piece, through the private-file service: the new content
// goes to a private file beside the old one, which is renamed over it once
// complete, so a failed write leaves the old file whole and a link at the
// name is refused, never written through.
#pragma once

#include <signal.h>

#include <string>

#include "PLATE_FORME/model_store/private_files.hpp"

namespace question_trees_files {

// Holds back SIGTERM, SIGHUP and SIGINT while it lives; one that came
// meanwhile is taken when it goes (guards nest).
class ending_signals_held {
public:
  ending_signals_held();
  ~ending_signals_held();
  ending_signals_held(const ending_signals_held&) = delete;
  ending_signals_held& operator=(const ending_signals_held&) = delete;

private:
  sigset_t old_;
};

// Replaces the file at path by content (mode 0600, or the mode given: a
// shared table's, services_fichiers::shared_table_mode). A file that cannot be
// written: io_exceptions::name_error (the temporary file cannot be made:
// its directory is missing) or io_exceptions::use_error (a link, a named
// pipe or anything but a regular file at the name, or writing or renaming
// failed), whose text names the path; the old file is then unchanged and
// no temporary file is left. SIGTERM, SIGHUP and SIGINT are held back
// meanwhile (taken once the file is renamed or the temporary one removed),
// so that such a signal never leaves it either.
void rewrite_whole_file(const std::string& path, const std::string& content,
                        int mode = services_fichiers::private_data_mode);

} // namespace question_trees_files
