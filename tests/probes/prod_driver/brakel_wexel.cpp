// brakel in its Wexel mode: the same tool whose body serves the nets of the
// Wexel translator.
#include "TOOLS/QUELL-NETS/PROD/prod_driver.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

int main() {
  vantor_generic_main_parameters p;
  brakel_main_parameters(p);
  p.body = [] { prod_driver::prod_driver(true); };
  return vantor_generic_main(p);
}
