// sorbane: the KETTEREL decision-diagram checker on a typed property.
//   sorbane -a | -1   (the last option decides)
#include <string>

#include "TOOLS/QUELL-NETS/KETTEREL/prop_checker_driver.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace {

const prop_checker_driver::kit_texts texts{"Ketterel",  "sorbane", "KETTEREL", "ketterel", "KETTEREL/ketterel",
                                           "Ketterel", "Displaying Ketterel results"};

void body() {
  std::string options;
  for (std::int32_t i = 1; i < interface_environnement::env_arg_count(); ++i) {
    const std::string a = interface_environnement::env_arg_value(i);
    if (a == "-a")
      options = "-c -a";
    else if (a == "-1")
      options = "-c -1";
    else
      throw interface_environnement::catastrophe_avec_environnement("sorbane: unknown option " + a);
  }
  // Without an option there is no operation to run.
  if (options.empty()) throw interface_environnement::catastrophe_avec_environnement("sorbane: no operation");
  prop_checker_driver::run(texts, options);
}

} // namespace

int main() { return prop_checker_driver::run_main(texts, body); }
