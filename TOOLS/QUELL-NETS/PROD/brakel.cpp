// brakel: answers questions about the reachability graph of the session's
// net with PROD.
#include "TOOLS/QUELL-NETS/PROD/prod_driver.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

int main() {
  vantor_generic_main_parameters p;
  brakel_main_parameters(p);
  return vantor_generic_main(p);
}
