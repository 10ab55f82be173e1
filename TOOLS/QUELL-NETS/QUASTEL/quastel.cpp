// quastel: the Pellow checker kit on the session's model.
#include "TOOLS/QUELL-NETS/ZORVAL_DRIVER/zorval_driver.hpp"

int main() {
  return zorval_driver::run_main({"Quastel", "Pellow", "Pellow/pellow.pl", " 2> Pellow_stderr", "Pellow_formulae", "Pellow_result.vexa",
                                  "Pellow provided no results at all, is that normal?"});
}
