// vendrix: the SKELDAR trap-based reachability checker on a typed property.
#include "TOOLS/QUELL-NETS/KETTEREL/prop_checker_driver.hpp"

namespace {

const prop_checker_driver::kit_texts texts{"Reachability using traps", "vendrix", "SKELDAR", "SKELDAR",
                                           "SKELDAR/Grevlin", "Trap-based reachability", "Displaying results"};

void body() { prop_checker_driver::run(texts, ""); }

} // namespace

int main() { return prop_checker_driver::run_main(texts, body); }
