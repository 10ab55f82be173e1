// The main of a probe run as a stand-alone tool of the MORVANE kit, and its
// arguments: started without "-s" first, it starts itself again with it;
// then the generic main runs its body.
#pragma once

#include <unistd.h>

#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

namespace morvane_probe {

// The probe's arguments into args, and where its own begin: after a first
// "-t", which turns the default traces on.
inline std::size_t arguments(std::vector<std::string>& args) {
  for (std::int32_t i = 1; i < interface_environnement::env_arg_count(); ++i)
    args.push_back(interface_environnement::env_arg_value(i));
  if (args.empty() || args[0] != "-t") return 0;
  utilitaires_traces::enable_trace(utilitaires_traces::categorie_de_traces::u_default);
  return 1;
}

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
