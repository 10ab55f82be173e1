// Writing a text file the question trees rewrite (session files, menu
// caches) in one piece: the new content goes to a file beside the old one,
// which is renamed over it once complete, so a failed write leaves the old
// file whole.
#pragma once

#include <string>

namespace question_trees_files {

// Replaces the file at path by content. A file that cannot be written:
// io_exceptions::name_error (the temporary file cannot be made) or
// io_exceptions::use_error (writing or renaming failed, also past the file
// size limit); the old file is then unchanged and no temporary file is left.
void rewrite_whole_file(const std::string& path, const std::string& content);

} // namespace question_trees_files
