// ravinel, the script invocation tool: a shell script offered as a service.
// It runs only inside the platform and announces the script itself.
#include "PLATE_FORME/scripts/ravinel/ravinel_body.hpp"
#include "PLATE_FORME/scripts/ravinel/ravinel_it_handler.hpp"
#include "TOOL_API/vantor_generic_main.hpp"

int main() {
  vantor_generic_main_parameters p;
  p.trace_file_name = "Ravinel";
  p.is_standalone_supported = false;
  p.tool_name = "ravinel";
  p.tool_version = "1.1";
  p.tool_copyright = "Corvane platform team";
  p.kit_name = "VANTOR";
  p.on_line_help = "no help available, special executable that does not run in standalone mode";
  p.body = ravinel_body::body;
  p.interruption_set_up = ravinel_it_handler::set_handler;
  p.interruption_handler = ravinel_it_handler::interrupt_handler;
  return vantor_generic_main(p);
}
