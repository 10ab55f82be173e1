// fsprobe: runs file-service and operating-system commands of the platform
// library from the command line, one result line per command.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fsprobe {

using args = std::vector<std::string>;
// A command prints its result lines; failures leave it as exceptions.
using command = std::function<void(const args&)>;

// Options given before the commands.
struct options {
  bool server = false;
  bool platform = false;
  std::string user, home, form, session;
  std::string lang = "ENGLISH";
  std::string catalog, mail_program;
};

extern options opts;

// A usage error of the probe itself.
struct usage_error {
  std::string text;
};

// The integer in a (usage_error when it is none).
int number(const std::string& a);
const std::string& arg(const args& a, std::size_t i);
void say(const std::string& line);

void add_fs_commands(std::map<std::string, command>& table);
void add_os_commands(std::map<std::string, command>& table);
void add_admin_commands(std::map<std::string, command>& table);

} // namespace fsprobe
