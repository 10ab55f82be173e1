// The PROD driver: reads brakel's arguments, starts the session when the
// service needs it, runs one PROD service and delivers its answer.
#pragma once

#include "TOOL_API/vantor_failure.hpp"

namespace prod_driver {

VANTOR_FAILURE(problem, "PROD_DRIVER.PROBLEM");

// for_wexel: the session's model is a Wexel model (several PROD nets).
void prod_driver(bool for_wexel);

} // namespace prod_driver

// brakel's body: the driver for an ordinary net.
void quellnet_prod_driver();

// The generic main's parameters of brakel, with the given body.
struct vantor_generic_main_parameters;
void brakel_main_parameters(vantor_generic_main_parameters& p);
