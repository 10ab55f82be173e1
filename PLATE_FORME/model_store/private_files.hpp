// Scripts and working files that a tool writes into a shared directory
// (the temporary-data directory): made anew for this user alone, never
// through a link another user may have left at the name.
#pragma once

#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"

namespace services_fichiers {

inline constexpr int private_script_mode = 0700;
inline constexpr int private_data_mode = 0600;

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

} // namespace services_fichiers
