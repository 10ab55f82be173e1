// What the drivers report about an outside program that fails: the error
// lines taken from its error output, and the headline each kind of shell
// status gives (the e2e tables of the drivers show the whole messages).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "tests/unit/platform_env/env_fixture.hpp"

namespace {

namespace op = vt_api_outside_programs;

// The headline of the failure a call raises; "" when it returns.
template <typename F> std::string headline(F f) {
  try {
    f();
  } catch (const vt_api_environment_communication::vt_processed_with_problem& e) {
    return e.what();
  }
  return "";
}

} // namespace

TEST(OutsidePrograms, ErrorLinesLeaveOutTheShellEchoAndBlankLines) {
  temp_dir d;
  write_file(d.file("a"), "+ sh script\n\n   \nfirst\n+ make\nsecond\n");
  write_file(d.file("b"), std::string(300, 'x') + "\nthird\nfourth\nfifth\nsixth\n");
  const op::outside_program p{"p", {d.file("a"), d.file("none"), d.file("b")}};
  const std::vector<std::string> want{"first", "second", std::string(op::error_line_length, 'x'), "third",
                                      "fourth"};
  EXPECT_EQ(op::first_error_lines(p), want);
  EXPECT_TRUE(op::first_error_lines({"p", {d.file("none")}}).empty());
}

TEST(OutsidePrograms, EachStatusNamesItsFailure) {
  in_child([] {
    temp_dir d;
    start_env(d, ie::classe_executable::TOOL, true);
    current_display::init_current_display();
    const op::outside_program p{"prog", {}};
    struct row {
      int status;
      const char* headline;
    };
    const row rows[] = {
        {0, ""},
        {3 << 8, "prog ended with exit status 3"},
        {126 << 8, "prog could not be started (exit status 126)"},
        {127 << 8, "prog could not be started (exit status 127)"},
        {9, "prog was stopped by signal 9"},
        {137 << 8, "prog was stopped by signal 9"},
        {130 << 8, "prog was stopped by signal 2"},
        {128 << 8, "prog ended with exit status 128"},
        {200 << 8, "prog ended with exit status 200"},
        {-1, "prog could not be started"},
    };
    bool ok = true;
    for (const row& r : rows) {
      const std::string got = headline([&] { op::check_status(p, r.status); });
      if (got != r.headline) {
        std::cerr << r.status << ": [" << got << "]\n";
        ok = false;
      }
    }
    ok = ok && headline([&] { op::check_exit_code(p, 143); }) == "prog was stopped by signal 15";
    write_file("blank", " \n\n");
    write_file("full", " \nanswer\n");
    ok = ok && headline([&] { op::require_result(p, "blank"); }) == "prog wrote no result (blank)" &&
         headline([&] { op::require_result(p, "missing", "nothing"); }) == "nothing" &&
         headline([&] { op::require_result(p, "full"); }).empty();
    ok = ok && headline([&] { op::require_file(p, "blank"); }).empty() &&
         headline([&] { op::require_file(p, "missing"); }) == "prog wrote no result (missing)";
    return ok;
  });
}

TEST(OutsidePrograms, WrittenExitCodeIsTheFirstLineNumber) {
  temp_dir d;
  struct row {
    const char* text;
    std::optional<int> code;
  };
  const row rows[] = {{"0\n", 0}, {"3\n", 3}, {"255\n", 255}, {"256\n", std::nullopt}, {"-1\n", std::nullopt},
                      {"x\n", std::nullopt}, {"\n", std::nullopt}, {"12", 12}};
  for (const row& r : rows) {
    write_file(d.file("m"), r.text);
    EXPECT_EQ(op::written_exit_code(d.file("m")), r.code) << r.text;
  }
  EXPECT_EQ(op::written_exit_code(d.file("none")), std::nullopt);
}

// The shell makes the file before echo writes the number into it: a driver
// that finds it empty waits for the number.
TEST(OutsidePrograms, WrittenExitCodeWaitsForTheNumber) {
  temp_dir d;
  write_file(d.file("m"), "");
  std::thread echo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ofstream(d.file("m"), std::ios::app) << "7\n";
  });
  const std::optional<int> code = op::written_exit_code(d.file("m"));
  echo.join();
  EXPECT_EQ(code, 7);
}

// Error files are removed before a run (a link there goes, its target
// stays); results not confirmed go with the guard, confirmed ones stay.
TEST(OutsidePrograms, StaleErrorFilesAndUnconfirmedResults) {
  temp_dir d;
  write_file(d.file("err"), "oops\n");
  write_file(d.file("target"), "kept\n");
  std::filesystem::create_symlink(d.file("target"), d.file("link"));
  const op::outside_program p{"p", {d.file("err"), d.file("link"), d.file("none")}};
  op::clear_error_files(p);
  EXPECT_FALSE(std::filesystem::exists(d.file("err")));
  EXPECT_FALSE(std::filesystem::is_symlink(d.file("link")));
  EXPECT_TRUE(op::first_error_lines(p).empty());
  EXPECT_TRUE(std::filesystem::exists(d.file("target")));
  write_file(d.file("a"), "half\n");
  write_file(d.file("b"), "whole\n");
  try {
    op::unconfirmed_results r({d.file("a"), d.file("none")});
    throw std::runtime_error("the run failed");
  } catch (const std::runtime_error&) {
  }
  {
    op::unconfirmed_results r({d.file("b")});
    r.keep();
  }
  EXPECT_FALSE(std::filesystem::exists(d.file("a")));
  EXPECT_TRUE(std::filesystem::exists(d.file("b")));
}
