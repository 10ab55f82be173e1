// Writing a file so that a failure never leaves it half-written: the text
// goes to a temporary file in the target's directory, which is renamed over
// the target only once it is complete.
#pragma once

#include <signal.h>

#include <fstream>
#include <string>

namespace zeSDL {

class ClsReplacingFile {
 public:
  ClsReplacingFile() = default;
  // Removes the temporary file unless commit succeeded.
  ~ClsReplacingFile();
  ClsReplacingFile(const ClsReplacingFile&) = delete;
  ClsReplacingFile& operator=(const ClsReplacingFile&) = delete;

  // Creates the temporary file; false when the target exists and is not a
  // regular file (a directory, a pipe, a device), is a file
  // the user may not write, or the directory cannot take the file. A replaced
  // file keeps its permissions; through a symbolic link, the file the link
  // leads to is replaced, or made when it does not exist yet (a chain that
  // loops: false). The stream throws on any failure; while it is open,
  // SIGXFSZ is ignored, so that a write past the file size limit fails.
  bool open(const std::string& target);
  std::ofstream& stream() { return out_; }
  // Closes (throws the stream's failure when that fails) and renames the
  // temporary file over the target; false when the rename fails.
  bool commit();
  // Drops the temporary file.
  void abandon();

 private:
  void ignore_file_size_signal();
  void restore_file_size_signal();

  std::string target_;
  std::string temp_;
  std::ofstream out_;
  bool signal_saved_ = false;
  struct sigaction saved_action_ {};
};

}  // namespace zeSDL
