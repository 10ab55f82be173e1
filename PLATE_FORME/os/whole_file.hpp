// Writing a text file the question trees rewrite (session files, menu
// caches) in one piece: the new content goes to a file beside the old one,
// which is renamed over it once complete, so a failed write leaves the old
// file whole.
#pragma once

#include <signal.h>

#include <string>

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

// Replaces the file at path by content. A file that cannot be written:
// io_exceptions::name_error (the temporary file cannot be made) or
// io_exceptions::use_error (writing or renaming failed, also past the file
// size limit); the old file is then unchanged and no temporary file is left.
// SIGTERM, SIGHUP and SIGINT are held back meanwhile (taken once the file
// is renamed or the temporary one removed), so that such a signal never
// leaves it either.
void rewrite_whole_file(const std::string& path, const std::string& content);

} // namespace question_trees_files
