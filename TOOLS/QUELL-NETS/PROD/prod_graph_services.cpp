// The graph arms of the PROD service dispatcher: generation, strongly
// connected components, clean-up, graph export and its post action, and
// the scenario built from a path listing.
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_service_call.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace prod_drivers_utilities {

namespace prod_service_internal {

void service_continue_gma_generation(service_call&) {
  throw types_predefinis::not_implemented("CONTINUE_GMA_GENERATION");
}

void service_do_strong(service_call&) { throw types_predefinis::not_implemented("DO_STRONG"); }

void service_query_clean(service_call&) { throw types_predefinis::not_implemented("QUERY_CLEAN"); }

void service_send_gma(service_call&) { throw types_predefinis::not_implemented("SEND_GMA"); }

void post_action_send_gma(service_call&) { throw types_predefinis::not_implemented("SEND_GMA post action"); }

} // namespace prod_service_internal

void build_scenario_from_output(const services_fichiers::file_link&, const services_fichiers::file_link&) {
  throw types_predefinis::not_implemented("BUILD_SCENARIO_FROM_OUTPUT");
}

} // namespace prod_drivers_utilities
