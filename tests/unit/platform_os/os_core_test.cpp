// Identity and the three basic file operations of interface_os.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "PLATE_FORME/os/interface_os.hpp"
#include "tests/unit/support/child_process.hpp"
#include "tests/unit/support/temp_dir.hpp"

using services_fichiers::create_file_link;

// Checks interface_os against the real system: identity calls against getpid and geteuid, and
// existe, delete_file and mkdir against entries made in a temp_dir of each test's own. Failures
// are told apart by exception type, and for mkdir also by the text it prints.
TEST(OsCore, IdentityTexts) {
  EXPECT_EQ(interface_os::get_pid(), ::getpid());
  EXPECT_EQ(interface_os::sget_pid(), std::to_string(::getpid()));
  EXPECT_EQ(interface_os::get_id_user(), static_cast<int>(::geteuid()));
  EXPECT_EQ(interface_os::get_name_user(), std::to_string(::geteuid()));
  // 511 is octal 0777: 7*64 + 7*8 + 7.
  EXPECT_EQ(interface_os::mode_tout_permis, 511);
}

TEST(OsCore, ExisteSeesEveryKindAndNeverWaits) {
  temp_dir d;
  ASSERT_EQ(::mkfifo(d.file("p").c_str(), 0600), 0);
  write_file(d.file("f"), "x");
  ::chmod(d.file("f").c_str(), 0);
  // The link's target is never made, so a check that follows links would report this name as
  // absent.
  std::filesystem::create_symlink(d.file("nowhere"), d.file("dangling"));
  // Opening a pipe that has no writer can block, so the elapsed time shows that existe does not
  // wait on "p".
  const auto start = std::chrono::steady_clock::now();
  for (const char* n : {"p", "f", "dangling", ""})
    EXPECT_TRUE(interface_os::existe(create_file_link(d.file(n)))) << n;
  EXPECT_FALSE(interface_os::existe(create_file_link(d.file("missing"))));
  // A regular file used as a directory fails with ENOTDIR, not ENOENT; both must read as absent.
  EXPECT_FALSE(interface_os::existe(create_file_link(d.file("f/below"))));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(OsCore, DeleteFile) {
  temp_dir d;
  ASSERT_EQ(::mkfifo(d.file("p").c_str(), 0600), 0);
  write_file(d.file("f"), "x");
  interface_os::delete_file(create_file_link(d.file("f")));
  interface_os::delete_file(create_file_link(d.file("p")));
  EXPECT_FALSE(std::filesystem::exists(d.file("f")));
  EXPECT_FALSE(std::filesystem::exists(d.file("p")));
  // The name went away above, so a second delete is a name error, while an existing directory is a
  // use error.
  EXPECT_THROW(interface_os::delete_file(create_file_link(d.file("f"))), interface_os::os_name_error);
  EXPECT_THROW(interface_os::delete_file(create_file_link(d.path().string())), interface_os::os_use_error);
  EXPECT_TRUE(std::filesystem::is_directory(d.path()));
}

TEST(OsCore, MkdirTracesTheResultAndFails) {
  temp_dir d;
  interface_os::mkdir(create_file_link(d.file("m")), interface_os::mode_tout_permis);
  EXPECT_TRUE(std::filesystem::is_directory(d.file("m")));
  const std::string out = captured([&] {
    try {
      // The directory already exists, so this call must print its result and then throw.
      interface_os::mkdir(create_file_link(d.file("m")), interface_os::mode_tout_permis);
      ADD_FAILURE() << "no failure";
    } catch (const interface_os::panique_os& e) {
      EXPECT_EQ(e.name(), "INTERFACE_OS.PANIQUE_OS");
    }
  });
  EXPECT_EQ(out, "MKDIR : mkdir returns-1\n");
  EXPECT_THROW(interface_os::mkdir(create_file_link(d.file("no/parent")), 0700), interface_os::panique_os);
}
