// prod_probe: the PROD driver's support operations, one command per run
// (stand-alone, inside a platform installation):
//   prod_probe path BASE EXTRA   prints build_path_for_prod(BASE, EXTRA)
//   prod_probe limit nodes|time  asks the limit; prints it or "cancelled"
//   prod_probe init NET          prod_initialization(NET, NET_DIR), "done"
//   prod_probe handler N DIR [PROGRAM ARG...]
//                                the interruption handler in phase N (its
//                                position) with DIR/PID_PROD_CMD; with a
//                                PROGRAM, the probe first starts it in DIR
//                                as its own child, writes its number into
//                                the file and waits a second, and after the
//                                handler waits for the child to end
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "TOOLS/QUELL-NETS/PROD/interrupt_handler_for_prod.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_driver.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

namespace pdu = prod_drivers_utilities;

namespace {

void body() {
  pdu::prod_for_wexel = false;
  const auto arg = [](int i) { return interface_environnement::env_arg_value(i); };
  const std::string what = arg(1);
  if (what == "path") {
    std::cout << services_fichiers::get_path(
                     pdu::build_path_for_prod(vt_strings::to_vstring(arg(2)), vt_strings::to_vstring(arg(3))))
              << std::endl;
  } else if (what == "limit") {
    try {
      std::cout << pdu::get_limit_value(arg(2) == "nodes", arg(2) == "time") << std::endl;
    } catch (const pdu::prod_service_cancelled&) {
      std::cout << "cancelled" << std::endl;
    }
  } else if (what == "init") {
    const auto net = vt_strings::to_vstring(arg(2));
    pdu::prod_initialization(net, pdu::build_path_for_prod(net, vt_strings::empty_vstring), pdu::prod_options{});
    std::cout << "done" << std::endl;
  } else if (what == "handler") {
    pid_t child = -1;
    if (interface_environnement::env_arg_count() > 4) {
      std::vector<std::string> words;
      for (int i = 4; i < interface_environnement::env_arg_count(); ++i) words.push_back(arg(i));
      const std::string dir = arg(3);
      child = ::fork();
      if (child == 0) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        if (::chdir(dir.c_str()) == 0) ::execv(argv[0], argv.data());
        ::_exit(127);
      }
      std::ofstream(dir + "/PID_PROD_CMD") << child << '\n';
      ::sleep(1);
    }
    interrupt_handler_for_prod::set_handler_treatment(
        static_cast<interrupt_handler_for_prod::handler_operations>(std::stoi(arg(2))));
    interrupt_handler_for_prod::set_handler_parameters(services_fichiers::create_file_link(arg(3)),
                                                       vt_strings::to_vstring("PID_PROD_CMD"));
    interrupt_handler_for_prod::interrupt_handler("brakel");
    if (child > 0) ::waitpid(child, nullptr, 0);
  }
}

} // namespace

int main() {
  vantor_generic_main_parameters p;
  brakel_main_parameters(p);
  p.trace_file_name = "Prod_probe";
  p.body = body;
  return vantor_generic_main(p);
}
