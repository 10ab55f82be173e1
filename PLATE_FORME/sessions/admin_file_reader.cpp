/*
 * Turns the text of the two administration files into entry lists, or into a fault that tells
 * where the reading stopped. Both readers cut the content into lines, let header check the lengths
 * and find the count line, walk the blocks from there with one index, and end by comparing the
 * count with the blocks found. They open no file: read_regular_file fetches the bytes beforehand,
 * and where turns a fault into text. Entries read before a fault stay in the caller's vector, so
 * the returned kind must be tested before they are taken for the whole file.
 */
#include "PLATE_FORME/sessions/admin_file_reader.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "PARSERS/regular_input.hpp"

#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "TOOL_API/vt_strings.hpp"
#include "UTILITAIRES/text_lines.hpp"

namespace admin_file_reader {

namespace {

// The views point into content, which must outlive them. An empty line is kept as an empty view,
// and a final line feed adds no line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> split_lines(std::string_view content) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < content.size()) {
    const std::size_t end = content.find('\n', from);
    if (end == std::string_view::npos) {
      lines.push_back(content.substr(from));
      break;
    }
    lines.push_back(content.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// A tab or a carriage return counts as blank here, while word splits at spaces only.
bool blank(std::string_view l) { return l.find_first_not_of(" \t\r") == std::string_view::npos; }

// The words of a line, separated by blanks (as the names' rule reads a
// name's first word).
std::string_view word(std::string_view l, int n) {
  std::size_t i = 0;
  for (int k = 1;; ++k) {
    while (i < l.size() && l[i] == ' ') ++i;
    std::size_t e = i;
    while (e < l.size() && l[e] != ' ') ++e;
    // Past the last word the result is empty: for "NB_GROUP 3", word 2 is "3" and word 3 is empty.
    if (k == n || i >= l.size()) return l.substr(i, e - i);
    i = e;
  }
}

// With any_case only w is raised to capitals, so keyword must itself be in capitals to match.
bool same_word(std::string_view w, std::string_view keyword, bool any_case) {
  if (w.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char c = any_case ? static_cast<char>(std::toupper(static_cast<unsigned char>(w[i]))) : w[i];
    if (c != keyword[i]) return false;
  }
  return true;
}

// A line that begins a block or a table: never a member (an end line in
// another letter case is one, as the file has always read it).
bool begins_block(std::string_view l) {
  const std::string_view w = word(l, 1);
  namespace de = donnees_environnement;
  return same_word(w, de::mc_def_group, true) || same_word(w, de::mc_nb_group, true);
}

fault at(std::size_t i, std::string why, fault_kind k = fault_kind::corrupted) { return fault{k, i + 1, std::move(why)}; }

// Checks the line lengths and finds the header; i is set past it.
fault header(const std::vector<std::string_view>& lines, std::string_view keyword, std::size_t& i, std::int64_t& n) {
  // The lengths of all lines are checked first, the comments before the header included, so an
  // overlong line is reported ahead of a missing header.
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].size() > static_cast<std::size_t>(vt_strings::vstring_size))
      return at(k, "a line of " + std::to_string(lines[k].size()) + " characters, longer than " +
                       std::to_string(vt_strings::vstring_size));
  for (i = 0; i < lines.size(); ++i)
    if (same_word(word(lines[i], 1), keyword, true)) break;
  if (i == lines.size()) return fault{fault_kind::bad_header, 0, "no " + std::string(keyword) + " line"};
  const auto count = text_lines::read_natural(std::string(word(lines[i], 2)));
  if (!count) return at(i, "the count of the " + std::string(keyword) + " line is no natural", fault_kind::bad_header);
  n = *count;
  // Callers rely on this step: they start on the first line after the header and take i - 1 as the
  // header's own index.
  ++i;
  return {};
}

fault count_check(std::string_view keyword, std::int64_t n, std::size_t found, std::size_t header_line) {
  if (static_cast<std::int64_t>(found) == n) return {};
  return at(header_line, std::string(keyword) + " says " + std::to_string(n) + " but the file holds " +
                             std::to_string(found));
}

} // namespace

fault read_users(std::string_view content, std::vector<user_entry>& users) {
  users.clear();
  const std::vector<std::string_view> lines = split_lines(content);
  std::size_t i = 0;
  std::int64_t n = 0;
  if (fault f = header(lines, donnees_environnement::mc_nb_user, i, n); f.kind != fault_kind::none) return f;
  const std::size_t header_line = i - 1;
  for (; i < lines.size(); ++i) {
    if (blank(lines[i])) continue;
    if (!same_word(word(lines[i], 1), donnees_environnement::mc_def_user, true))
      return at(i, "a line that belongs to no user block");
    // The three lines after the keyword must exist: with DEF_USER at index 4, 7 lines are refused
    // and 8 accepted. They are taken as they stand, so an empty password line is kept as an empty
    // password.
    if (i + 3 >= lines.size()) return at(i, "a user block cut short");
    users.push_back(user_entry{std::string(lines[i + 1]), std::string(lines[i + 2]), std::string(lines[i + 3])});
    i += 3;
  }
  return count_check(donnees_environnement::mc_nb_user, n, users.size(), header_line);
}

fault read_groups(std::string_view content, std::vector<group_entry>& groups) {
  groups.clear();
  const std::vector<std::string_view> lines = split_lines(content);
  std::size_t i = 0;
  std::int64_t n = 0;
  if (fault f = header(lines, donnees_environnement::mc_nb_group, i, n); f.kind != fault_kind::none) return f;
  const std::size_t header_line = i - 1;
  for (; i < lines.size(); ++i) {
    if (blank(lines[i])) continue;
    if (!same_word(word(lines[i], 1), donnees_environnement::mc_def_group, true))
      return at(i, "a line that belongs to no group block");
    const std::size_t start = i;
    if (++i >= lines.size()) return at(start, "a group block cut short");
    group_entry g{std::string(lines[i]), {}};
    for (;;) {
      if (++i >= lines.size()) {
        // Look-ups may still see the group begun.
        groups.push_back(std::move(g));
        return at(start, "a group block without its " + std::string(donnees_environnement::mc_end_def_group));
      }
      const std::string_view l = lines[i];
      // The index stays on the end line, and the outer loop's own step moves past it.
      if (word(l, 1) == donnees_environnement::mc_end_def_group) break;
      // Unlike at the end of the file, the group begun is dropped here: only the groups completed
      // before it stay in the list.
      if (blank(l) || begins_block(l)) return at(i, "a line that is no member of group " + g.name);
      g.members.emplace_back(l);
    }
    groups.push_back(std::move(g));
  }
  return count_check(donnees_environnement::mc_nb_group, n, groups.size(), header_line);
}

std::optional<std::string> read_regular_file(const std::string& path, std::string& why) {
  parsers_input::opened kind{};
  std::FILE* f = parsers_input::open_regular(path, kind);
  if (!f) {
    why = kind == parsers_input::opened::cannot_open ? path + " cannot be opened: " + std::strerror(errno)
                                                     : path + " is not a regular file";
    return std::nullopt;
  }
  std::string content;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) content.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  // errno is kept before fclose, which may change it.
  const int err = errno;
  std::fclose(f);
  if (failed) {
    why = path + " cannot be read: " + std::strerror(err);
    return std::nullopt;
  }
  return content;
}

std::string where(const std::string& path, const fault& f) {
  return path + (f.line == 0 ? std::string() : ", line " + std::to_string(f.line)) + ": " + f.why;
}

} // namespace admin_file_reader
