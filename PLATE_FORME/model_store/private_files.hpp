// The one service through which a session and a run write their files, in
// any directory: each file is made for this user alone and never written
// through a link another may have left at its name.
//
//  - a file written whole (replace_private_file, private_file_writer): made
//    anew under a temporary name of its directory (exclusive create, no
//    link followed, the mode given, 0600 by default) and renamed over its
//    final name once complete, so a failed write leaves the old file whole
//    and the final name is never opened for writing;
//  - a file grown line by line (open_private_append): opened for appending
//    only when a regular file is there, never through a link nor blocking
//    on a named pipe; made exclusively when nothing is there;
//  - a one-use file of a shared directory (create_private_file,
//    write_private_file): made exclusively at its very name.
//
// A link, a named pipe or anything but a regular file found at a final
// name is refused, naming the path and what is there: cannot_create_file
// ("Cannot write <path>: <what is there>"; the one-use files' refusals,
// "Cannot create ...", are traced under internal_error first, the others
// are the callers' to trace).
#pragma once

#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"

namespace services_fichiers {

inline constexpr int private_script_mode = 0700;
inline constexpr int private_data_mode = 0600;
// The mode of the installation's shared tables (the user, group and
// formalism tables, kit catalogues, the accounting, the users' message
// logs), which the processes of every account using the installation
// read: the one a plain creation gives, 0666 less the file-creation mask.
int shared_table_mode();

// Clears the name f for a file this process (or a program it runs) is about
// to make: a regular file of this user there is removed; anything else (a
// link, a directory, a pipe, another user's file) is left as it is and
// cannot_create_file raised, whose text names the path and the reason.
void free_private_name(const file_link& f);

// True when a regular file of this user is at f (a link is not followed):
// what a clean-up may remove as its own.
bool is_own_file(const file_link& f);

// Makes the file at f with O_CREAT|O_EXCL|O_NOFOLLOW and the mode and
// returns its descriptor (close-on-exec), open for writing, once
// free_private_name has cleared the name (or refused it).
int create_private_file(const file_link& f, int mode);

// create_private_file, the content written whole, the file closed. A failed
// write (also past the file size limit) removes the file again and raises
// cannot_create_file.
void write_private_file(const file_link& f, std::string_view content, int mode);

// Makes the file at path exclusively (O_CREAT|O_EXCL|O_NOFOLLOW, the mode)
// and returns its descriptor (close-on-exec), open for writing; -1 when
// something, a link included, is at the name. Other failures: errno set,
// -2 returned.
int open_private_exclusive(const std::string& path, int mode);

// Refuses (cannot_create_file) a final name that holds a link, a named pipe
// or anything but a regular file; nothing there, or a regular file, passes.
void check_final_name(const std::string& path);

// A file of path written whole: created under a temporary name beside it
// by the constructor (check_final_name first), then written through fd();
// commit renames it over path, abandon (or the destructor, when neither was
// called) removes it. A creation, write, close or rename that fails raises
// cannot_create_file, the temporary file removed and the old file whole.
class private_file_writer {
public:
  private_file_writer(std::string path, int mode = private_data_mode);
  ~private_file_writer();
  private_file_writer(const private_file_writer&) = delete;
  private_file_writer& operator=(const private_file_writer&) = delete;
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::string& temporary_path() const { return tmp_; }
  // Writes all of text; a failure raises cannot_create_file (the writer is
  // then abandoned).
  void write(std::string_view text);
  void commit();
  void abandon() noexcept;

private:
  std::string path_;
  std::string tmp_;
  int fd_ = -1;
};

// Replaces the file at path by content (private_file_writer).
void replace_private_file(const std::string& path, std::string_view content, int mode = private_data_mode);

// Opens path for appending (close-on-exec): a regular file there is opened
// without following a link or blocking on a named pipe; nothing there, the
// file is made exclusively with mode. A link or anything but a regular
// file: cannot_create_file.
int open_private_append(const std::string& path, int mode = private_data_mode);

// The reason a final name is refused, empty when it is not: "a link is
// there", "a named pipe is there", "something other than a file is there".
std::string refusal_at(const std::string& path);

} // namespace services_fichiers
