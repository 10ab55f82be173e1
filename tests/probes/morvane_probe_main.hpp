// The main of a probe run as a stand-alone tool of the MORVANE kit: started
// without "-s" first, it starts itself again with it; then the generic main
// runs its body.
#pragma once

#include <unistd.h>

#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "TOOL_API/vantor_generic_main.hpp"

namespace morvane_probe {

inline int main(int argc, char** argv, const std::string& program, const std::string& tool_name,
                std::function<void()> body) {
  if (argc < 2 || std::string(argv[1]) != "-s") {
    std::vector<char*> v;
    v.push_back(argv[0]);
    v.push_back(const_cast<char*>("-s"));
    for (int i = 1; i < argc; ++i) v.push_back(argv[i]);
    v.push_back(nullptr);
    execv("/proc/self/exe", v.data());
    std::cerr << program << ": cannot start itself again" << std::endl;
    return 1;
  }
  vantor_generic_main_parameters p;
  p.trace_file_name = "";
  p.tool_name = tool_name;
  p.tool_version = "1.0";
  p.tool_copyright = "(c) test";
  p.kit_name = "MORVANE";
  p.on_line_help = "no help available";
  p.body = std::move(body);
  return vantor_generic_main(p);
}

} // namespace morvane_probe
