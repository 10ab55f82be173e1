// harvost: the ZORVAL checker kit on the session's model.
#include "TOOLS/QUELL-NETS/ZORVAL_DRIVER/zorval_driver.hpp"

int main() {
  return zorval_driver::run_main({"Harvost", "ZORVAL", "ZORVAL/DrimbleGreatSPN.pl", " 2> zorval_mc_stderr", "zorval_formulae", "VT_MNGR/zorval_result.vexa",
                                  "GSPN provided no results at all, is that normal?"});
}
