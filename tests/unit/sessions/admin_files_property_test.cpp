// The users' and groups' readers on seeded random files: each file is a
// table written in the files' own layout, then changed one way. Blank lines
// between blocks, keywords in lower case, lines of exactly 350 characters
// and no line feed after the last line leave it readable, and it must read
// back as the table, whole; a stray line, a header count that disagrees
// with the blocks (the edges 0, 1, 2^31-1, 2^31, 2^32 among them), a line
// longer than 350 characters, a block cut short and carriage returns at
// the lines' ends must be refused. Through the tables themselves, a
// refused file is never rewritten (every change refused, the file kept
// byte for byte) and a file read whole is rewritten with all it held. The
// seed is printed; CORVANE_SEED=<n> repeats it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/sessions/admin_file_reader.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "tests/unit/platform_os/fs_fixture.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/seed.hpp"

namespace afr = admin_file_reader;
namespace gu = gestion_utilisateurs;
namespace gg = gestion_groupes;

namespace {

enum class change {
  none, blank_lines, lower_case, exact_350, no_final_newline, stray_line, wrong_count, long_line, cut_short, crlf
};
constexpr change changes[] = {change::none,       change::blank_lines, change::lower_case,
                              change::exact_350,  change::no_final_newline, change::stray_line,
                              change::wrong_count, change::long_line,  change::cut_short, change::crlf};
bool readable(change c) { return c <= change::no_final_newline; }

// One block: its lines, keyword first.
using block = std::vector<std::string>;

struct case_file {
  std::string text;
  std::size_t blocks = 0;
};

// The file of the given blocks under its two comment lines and header,
// changed one way.
case_file make_file(std::mt19937& rng, const char* comment, const std::string& keyword, std::vector<block> blocks,
                    change c) {
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::int64_t count = static_cast<std::int64_t>(blocks.size());
  std::string head = std::string(comment) + "\n\n";
  std::string header_word = keyword;
  if (c == change::lower_case) {
    for (char& ch : header_word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (block& b : blocks) {
      std::string& k = b.front();
      for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  if (c == change::wrong_count) {
    const std::int64_t edges[] = {0, 1, 2147483647LL, 2147483648LL, 4294967296LL, count + 1, count - 1};
    do count = edges[pick(std::size(edges))];
    while (count == static_cast<std::int64_t>(blocks.size()) || count < 0);
  }
  // A field (never the keyword, nor a group's end line) made long.
  if ((c == change::exact_350 || c == change::long_line) && !blocks.empty()) {
    block& b = blocks[pick(blocks.size())];
    const std::size_t field = 1 + pick(b.size() - (b.back() == "END_DEF_GROUP" ? 2 : 1));
    b[field] = std::string(c == change::exact_350 ? 350 : 351 + pick(400), 'l');
  }
  std::vector<std::string> body;
  std::vector<std::size_t> boundaries{0};  // where a block may begin
  std::size_t last_start = 0;
  for (const block& b : blocks) {
    last_start = body.size();
    for (const std::string& l : b) body.push_back(l);
    body.push_back("");
    if (c == change::blank_lines && pick(2) == 0) body.push_back(pick(2) == 0 ? "" : "   ");
    boundaries.push_back(body.size());
  }
  if (c == change::stray_line) {
    const char* const strays[] = {"stray", "bob", "x y", "Administrator"};
    const std::size_t at = boundaries[pick(boundaries.size())];
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), strays[pick(std::size(strays))]);
  }
  if (c == change::cut_short) {
    // Inside the last block: its keyword line kept, at least its last line
    // gone.
    body.resize(last_start + 1 + pick(blocks.back().size() - 1));
  }
  std::string text = head + header_word + " " + std::to_string(count) + "\n\n";
  for (const std::string& l : body) text += l + "\n";
  // The last line without its line feed (the blank line after the last
  // block goes too, unless the last line is an empty field).
  if (c == change::no_final_newline)
    text.resize(text.size() - (text.size() > 2 && text[text.size() - 3] != '\n' ? 2 : 1));
  // Carriage returns are no part of the layout: such a file is refused.
  if (c == change::crlf) {
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    text = crlf;
  }
  return {text, blocks.size()};
}

const char* const names[] = {"u", "a b", "bob ", "\xc3\xa9t\xc3\xa9", "Zed", "x_1", "def_userx", "END_DEF"};

std::string name(std::mt19937& rng, int i) { return names[rng() % std::size(names)] + std::to_string(i); }

std::vector<afr::user_entry> draw_users(std::mt19937& rng) {
  std::vector<afr::user_entry> r{{"Administrator", "h/A", "pw"}};
  for (int i = 0, n = static_cast<int>(rng() % 5); i < n; ++i)
    r.push_back({name(rng, i), rng() % 4 == 0 ? "" : "h/" + std::to_string(i), rng() % 4 == 0 ? "" : "p" + std::to_string(i)});
  return r;
}

std::vector<afr::group_entry> draw_groups(std::mt19937& rng) {
  std::vector<afr::group_entry> r{{"Admin", {"Administrator"}}};
  for (int i = 0, n = static_cast<int>(rng() % 4); i < n; ++i) {
    afr::group_entry g{"g" + std::to_string(i), {}};
    for (int k = 0, m = static_cast<int>(rng() % 4); k < m; ++k) g.members.push_back(name(rng, k));
    r.push_back(g);
  }
  return r;
}

std::vector<block> user_blocks(const std::vector<afr::user_entry>& t) {
  std::vector<block> r;
  for (const auto& u : t) r.push_back({"DEF_USER", u.name, u.home_dir, u.password});
  return r;
}
std::vector<block> group_blocks(const std::vector<afr::group_entry>& t) {
  std::vector<block> r;
  for (const auto& g : t) {
    block b{"DEF_GROUP", g.name};
    for (const auto& m : g.members) b.push_back(m);
    b.push_back("END_DEF_GROUP");
    r.push_back(b);
  }
  return r;
}

std::vector<afr::user_entry> users_of(const std::string& text) {
  // An independent reading: every "DEF_USER" line in any case followed by
  // three lines, from after the header.
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t e = text.find('\n', from);
    lines.push_back(text.substr(from, e - from));
    if (e == std::string::npos) break;
    from = e + 1;
  }
  std::vector<afr::user_entry> r;
  for (std::size_t i = 4; i + 3 < lines.size(); ++i) {
    std::string k = lines[i];
    for (char& ch : k) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (k == "DEF_USER") {
      r.push_back({lines[i + 1], lines[i + 2], lines[i + 3]});
      i += 3;
    }
  }
  return r;
}

std::vector<afr::group_entry> groups_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t e = text.find('\n', from);
    lines.push_back(text.substr(from, e - from));
    if (e == std::string::npos) break;
    from = e + 1;
  }
  std::vector<afr::group_entry> r;
  for (std::size_t i = 4; i + 1 < lines.size(); ++i) {
    std::string k = lines[i];
    for (char& ch : k) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (k != "DEF_GROUP") continue;
    afr::group_entry g{lines[i + 1], {}};
    for (i += 2; i < lines.size() && lines[i] != "END_DEF_GROUP"; ++i) g.members.push_back(lines[i]);
    r.push_back(g);
  }
  return r;
}

bool same_users(const std::vector<afr::user_entry>& a, const std::vector<afr::user_entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].home_dir != b[i].home_dir || a[i].password != b[i].password) return false;
  return true;
}
bool same_groups(const std::vector<afr::group_entry>& a, const std::vector<afr::group_entry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].members != b[i].members) return false;
  return true;
}

void set_up(const temp_dir& d, const std::string& users, const std::string& groups) {
  enter(d);
  write_file("vt_basic_info", basic_info_lines);
  std::filesystem::create_directory("adm");
  std::filesystem::create_directory("tmp");
  write_file("adm/VT_users", users);
  write_file("adm/VT_groups", groups);
  write_file("cat", "58\tAdministration\n");
  set_up_context(true, true);
  services_fichiers::init_services_fichiers(false);
  framework_err_msg::internal_msg_erreur::init_gest_message_generique("cat");
  formalism_management::init_formalism_management();
}

} // namespace

TEST(AdminFiles, ReadWholeOrRefusedNeverRewrittenShort) {
  const unsigned seed = test_support::seedFrom("CORVANE_SEED", std::random_device{}());
  std::cerr << "CORVANE_SEED=" << seed << std::endl;
  std::mt19937 rng(seed);
  const std::string users_comment = "This is the file that contains all the users of the\nVantor environment";
  const std::string groups_comment = "This is the file that contains all the groups of the\nVantor platform";
  int api_cases = 0;
  for (int round = 0; round < 400; ++round) {
    const change c = changes[rng() % std::size(changes)];
    // The users' file.
    const std::vector<afr::user_entry> ut = draw_users(rng);
    const case_file uf = make_file(rng, users_comment.c_str(), "NB_USERS", user_blocks(ut), c);
    std::vector<afr::user_entry> ur;
    const afr::fault uff = afr::read_users(uf.text, ur);
    const bool u_whole = uff.kind == afr::fault_kind::none;
    ASSERT_EQ(u_whole, readable(c)) << "users, change " << static_cast<int>(c) << ": " << uff.why << "\n" << uf.text;
    if (u_whole) {
      ASSERT_TRUE(same_users(ur, users_of(uf.text))) << uf.text;
    }
    if (u_whole && c != change::exact_350) {
      ASSERT_TRUE(same_users(ur, ut)) << uf.text;
    }
    // The groups' file.
    const std::vector<afr::group_entry> gt = draw_groups(rng);
    const case_file gf = make_file(rng, groups_comment.c_str(), "NB_GROUP", group_blocks(gt), c);
    std::vector<afr::group_entry> gr;
    const afr::fault gff = afr::read_groups(gf.text, gr);
    const bool g_whole = gff.kind == afr::fault_kind::none;
    ASSERT_EQ(g_whole, readable(c)) << "groups, change " << static_cast<int>(c) << ": " << gff.why << "\n" << gf.text;
    if (g_whole) {
      ASSERT_TRUE(same_groups(gr, groups_of(gf.text))) << gf.text;
    }
    if (g_whole && c != change::exact_350) {
      ASSERT_TRUE(same_groups(gr, gt)) << gf.text;
    }

    // Through the tables, one case in ten: a change after the read.
    if (round % 10 != 0) continue;
    ++api_cases;
    in_child([&] {
      temp_dir d;
      set_up(d, uf.text, gf.text);
      bool ok = true;
      gu::users n;
      gu::create_user(n);
      gu::put_user_id(n, "newcomer");
      gu::put_user_home_dir(n, "h/n");
      gu::put_user_password(n, "secret1");
      bool added = true;
      try {
        gu::add_user(n);
      } catch (const vantor_failure&) {
        added = false;
      }
      const std::string users_after = read_file("adm/VT_users");
      if (!u_whole) {
        ok &= same("users refused", added ? "rewritten" : "refused", "refused");
        ok &= same("users file", users_after, uf.text);
      } else {
        // Read in the order of names, the new user after them.
        std::vector<afr::user_entry> want = users_of(uf.text);
        std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        want.push_back({"newcomer", "h/n", ""});
        std::vector<afr::user_entry> got = users_of(users_after);
        // The new password is stored hashed.
        if (!got.empty()) got.back().password.clear();
        if (!same_users(got, want)) {
          std::cerr << "users rewritten short:\n" << users_after;
          ok = false;
        }
        ok &= added;
      }
      bool g_added = true;
      try {
        gg::init_groups_management();
      } catch (const vantor_failure&) {
      }
      gg::groups g;
      gg::create_group(g);
      gg::put_group_id(g, "newgroup");
      try {
        gg::add_group(g);
      } catch (const vantor_failure&) {
        g_added = false;
      }
      const std::string groups_after = read_file("adm/VT_groups");
      if (!g_whole) {
        ok &= same("groups refused", g_added ? "rewritten" : "refused", "refused");
        ok &= same("groups file", groups_after, gf.text);
      } else {
        // Members are kept, each group's list the reverse of its lines.
        std::vector<afr::group_entry> want = groups_of(gf.text);
        for (auto& e : want) std::reverse(e.members.begin(), e.members.end());
        want.push_back({"newgroup", {}});
        ok &= g_added && same_groups(groups_of(groups_after), want);
      }
      return ok;
    });
  }
  EXPECT_GT(api_cases, 0);
}
