// The readers of the users' and groups' files ("VT_users", "VT_groups"):
// a file is read whole or refused. Lines are split at line feeds only and
// never cut: a line longer than a bounded string holds is refused, as is a
// line that belongs to no block, a block cut short and a header count
// that disagrees with the blocks found. Lines before the header are
// comments.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace admin_file_reader {

enum class fault_kind { none, bad_header, corrupted };

struct fault {
  fault_kind kind = fault_kind::none;
  std::size_t line = 0;  // 1-based; 0 for the whole file
  std::string why;
};

struct user_entry {
  std::string name, home_dir, password;
};

struct group_entry {
  std::string name;
  std::vector<std::string> members;  // in file order
};

// "NB_USERS n", then n blocks "DEF_USER" / name / home directory /
// password, blank lines between them; keywords in any letter case.
fault read_users(std::string_view content, std::vector<user_entry>& users);

// "NB_GROUP n", then n blocks "DEF_GROUP" / name / members /
// "END_DEF_GROUP" (this case only), blank lines between them.
fault read_groups(std::string_view content, std::vector<group_entry>& groups);

// The whole content of the regular file at path, opened without ever
// blocking: a FIFO, a device or a directory is refused at once. nullopt
// when it cannot be read, why then naming the file: "<path> is not a
// regular file", "<path> cannot be opened: <reason>" or "<path> cannot be
// read: <reason>".
std::optional<std::string> read_regular_file(const std::string& path, std::string& why);

// "<path>, line <n>: <why>" (the line left out for 0).
std::string where(const std::string& path, const fault& f);

} // namespace admin_file_reader
