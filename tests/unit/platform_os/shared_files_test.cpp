// Files made in a shared directory for this user alone, and signals only to
// this process's own descendants.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/os/own_processes.hpp"
#include "PLATE_FORME/os/whole_file.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

namespace fs = std::filesystem;
namespace sf = services_fichiers;

namespace {

sf::file_link link_to(const std::string& path) { return sf::create_file_link(path); }

// The refusal's text, or "made".
std::string outcome(const std::string& path, int mode = sf::private_data_mode) {
  try {
    sf::write_private_file(link_to(path), "new\n", mode);
  } catch (const sf::cannot_create_file& e) {
    return e.what();
  }
  return "made";
}

int mode_of(const std::string& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

} // namespace

TEST(PrivateFiles, MadeAnewWithTheModeAndNeverThroughWhatIsThere) {
  temp_dir d;
  ::umask(022);
  const std::string f = d.file("f");
  EXPECT_EQ(outcome(f), "made");
  EXPECT_EQ(read_file(f), "new\n");
  EXPECT_EQ(mode_of(f), 0600);
  // A regular file of this user is replaced, whatever its mode was.
  write_file(f, "old content, longer than the new one\n");
  ::chmod(f.c_str(), 0644);
  EXPECT_EQ(outcome(f, sf::private_script_mode), "made");
  EXPECT_EQ(read_file(f), "new\n");
  EXPECT_EQ(mode_of(f), 0700);

  // A link, to a file or to nothing: refused, the link and its target kept.
  const std::string target = d.file("target");
  write_file(target, "target\n");
  const struct {
    const char* name;
    std::string points_to;
  } links[] = {{"to_file", target}, {"dangling", d.file("nothing")}};
  for (const auto& l : links) {
    const std::string p = d.file(l.name);
    fs::create_symlink(l.points_to, p);
    EXPECT_EQ(outcome(p), "Cannot create " + p + ": a link is there") << l.name;
    EXPECT_TRUE(fs::is_symlink(p)) << l.name;
  }
  EXPECT_EQ(read_file(target), "target\n");
  EXPECT_FALSE(fs::exists(d.file("nothing")));

  // A directory and a named pipe stay; the pipe is never opened.
  fs::create_directory(d.file("dir"));
  ASSERT_EQ(::mkfifo(d.file("pipe").c_str(), 0600), 0);
  EXPECT_EQ(outcome(d.file("dir")), "Cannot create " + d.file("dir") + ": something other than a file is there");
  EXPECT_EQ(outcome(d.file("pipe")), "Cannot create " + d.file("pipe") + ": a named pipe is there");
  EXPECT_TRUE(fs::is_directory(d.file("dir")));
  EXPECT_TRUE(fs::is_fifo(d.file("pipe")));

  // No directory to make it in.
  EXPECT_NE(outcome(d.file("no/f")), "made");
}

// Files written whole and files appended to: a link, a named pipe or a
// directory at the final name is refused, named, and left as it was (a
// pipe never opened, a link's target untouched); links and pipes at the
// names a temporary file once took ("<name>.tmp.<pid>") are passed by; a
// failed write leaves the old file whole and no temporary file.
TEST(PrivateFiles, WholeAndAppendedFilesNeverThroughWhatIsThere) {
  temp_dir d;
  ::umask(022);
  const std::string target = d.file("target");
  write_file(target, "target\n");
  const auto replaced = [&](const std::string& p) -> std::string {
    try {
      sf::replace_private_file(p, "whole\n");
    } catch (const sf::cannot_create_file& e) {
      return e.what();
    }
    return "made";
  };
  const auto appended = [&](const std::string& p) -> std::string {
    try {
      const int fd = sf::open_private_append(p);
      const bool ok = ::write(fd, "line\n", 5) == 5;
      ::close(fd);
      if (!ok) return "write failed";
    } catch (const sf::cannot_create_file& e) {
      return e.what();
    }
    return "made";
  };
  fs::create_symlink(target, d.file("link"));
  fs::create_symlink(d.file("nothing"), d.file("dangling"));
  fs::create_directory(d.file("dir"));
  ASSERT_EQ(::mkfifo(d.file("pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    const char* why;
  } refused[] = {{"link", "a link is there"},
                 {"dangling", "a link is there"},
                 {"dir", "something other than a file is there"},
                 {"pipe", "a named pipe is there"}};
  for (const auto& r : refused) {
    const std::string p = d.file(r.name);
    EXPECT_EQ(replaced(p), "Cannot write " + p + ": " + r.why) << r.name;
    EXPECT_EQ(appended(p), "Cannot write " + p + ": " + r.why) << r.name;
  }
  EXPECT_EQ(read_file(target), "target\n");
  EXPECT_FALSE(fs::exists(d.file("nothing")));
  EXPECT_TRUE(fs::is_fifo(d.file("pipe")));

  // Names a temporary file of this process would once have taken.
  const std::string f = d.file("f");
  const std::string pid = std::to_string(::getpid());
  fs::create_symlink(target, f + ".tmp." + pid);
  ASSERT_EQ(::mkfifo((f + ".new").c_str(), 0600), 0);
  write_file(f, "old\n");
  ::chmod(f.c_str(), 0644);
  EXPECT_EQ(replaced(f), "made");
  EXPECT_EQ(read_file(f), "whole\n");
  EXPECT_EQ(mode_of(f), 0600);
  EXPECT_EQ(appended(f), "made");
  EXPECT_EQ(read_file(f), "whole\nline\n");
  EXPECT_EQ(read_file(target), "target\n");
  const std::string g = d.file("g");
  EXPECT_EQ(appended(g), "made");
  EXPECT_EQ(mode_of(g), 0600);

  // A writer abandoned, or failing, leaves the old file whole and nothing
  // beside it.
  {
    sf::private_file_writer w(f);
    w.write("half");
  }
  EXPECT_EQ(read_file(f), "whole\nline\n");
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(d.path())) {
    (void)e;
    ++entries;
  }
  // target, link, dangling, dir, pipe, f, its two planted names, g.
  EXPECT_EQ(entries, 9u);
  EXPECT_NE(replaced(d.file("no/f")), "made");
}

TEST(PrivateFiles, AnotherUsersFileStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  temp_dir d;
  const std::string f = d.file("theirs");
  write_file(f, "theirs\n");
  ASSERT_EQ(::chown(f.c_str(), 65534, 65534), 0);
  EXPECT_EQ(outcome(f), "Cannot create " + f + ": a file of another user is there");
  EXPECT_EQ(read_file(f), "theirs\n");
}

// Past the process's file size limit a whole-file write fails as any
// failed write does (instead of ending the process): the old file stays, no
// partial or temporary file is left, and the limit's signal is handled as
// before once the write is over.
TEST(WholeFiles, PastTheFileSizeLimitTheWriteFailsAndLeavesNothing) {
  in_child([] {
    temp_dir d;
    const rlimit limit{20 << 10, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string big(100 << 10, 'x');
    write_file(d.file("whole"), "old\n");
    std::string whole = "written";
    try {
      question_trees_files::rewrite_whole_file(d.file("whole"), big);
    } catch (const io_exceptions::use_error& e) {
      whole = e.what();
    }
    std::string priv = "written";
    try {
      sf::write_private_file(link_to(d.file("private")), big, sf::private_data_mode);
    } catch (const sf::cannot_create_file& e) {
      priv = e.what();
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(d.path())) left.push_back(e.path().filename().string());
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    return same("whole file", whole, "Cannot write " + d.file("whole") + ": the write failed: File too large") &&
           same("private file", priv, "Cannot write " + d.file("private") + ": the write failed") &&
           same("old file", read_file(d.file("whole")), "old\n") && same("files left", std::to_string(left.size()), "1") &&
           same("signal afterwards", now.sa_handler == SIG_DFL ? "default" : "changed", "default");
  });
}

TEST(OwnProcesses, OnlyThisProcessesDescendantsCount) {
  // A child (a shell), and a grandchild under it.
  temp_dir d;
  const std::string pid_file = d.file("pid");
  const pid_t shell = ::fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) {
    ::execl("/bin/sh", "sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", pid_file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string text;
  for (int i = 0; i < 200 && (text = read_file(pid_file)).empty(); ++i) ::usleep(20000);
  ASSERT_FALSE(text.empty());
  const pid_t grandchild = static_cast<pid_t>(std::stol(text));

  EXPECT_TRUE(interface_os::is_own_descendant(shell));
  EXPECT_TRUE(interface_os::is_own_descendant(grandchild));
  EXPECT_FALSE(interface_os::is_own_descendant(::getpid()));
  EXPECT_FALSE(interface_os::is_own_descendant(::getppid()));
  EXPECT_FALSE(interface_os::is_own_descendant(1));
  EXPECT_FALSE(interface_os::is_own_descendant(0));
  EXPECT_FALSE(interface_os::is_own_descendant(-1));

  const std::string g = std::to_string(grandchild);
  EXPECT_EQ(interface_os::own_process_from_text(g), grandchild);
  EXPECT_EQ(interface_os::own_process_from_text(" \t" + g + " \r\n"), grandchild);
  const std::vector<std::string> refused = {"",   "-" + g, g + "x", "0", "-1", "1", std::to_string(::getppid()),
                                            std::to_string(::getpid()), "99999999999", "+" + g};
  for (const std::string& t : refused)
    EXPECT_EQ(interface_os::own_process_from_text(t), 0) << "'" << t << "'";

  ::kill(grandchild, SIGKILL);
  ::kill(shell, SIGKILL);
  int status = 0;
  ::waitpid(shell, &status, 0);
  // Ended and reaped: its number names nothing of ours any more.
  EXPECT_FALSE(interface_os::is_own_descendant(shell));
}
