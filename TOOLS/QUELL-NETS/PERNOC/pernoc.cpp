// pernoc: the BRISANT checker kit on the session's model.
#include "TOOLS/QUELL-NETS/ZORVAL_DRIVER/zorval_driver.hpp"

int main() {
  return zorval_driver::run_main({"Pernoc", "BRISANT", "BRISANT/brisant.pl", " 2> Brisant_stderr", "brisant_formulae", "brisant_result.vexa",
                                  "BRISANT provided no results at all, is that normal?"});
}
