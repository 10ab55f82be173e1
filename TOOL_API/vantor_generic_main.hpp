// The main procedure of every tool program of the platform library. A tool
// fills one descriptor with its texts and procedures and returns
// vantor_generic_main's result from its main:
//
//   1. start the environment (class TOOL; "-version" and "-kit_name" as
//      first argument print and stop here);
//   2. load the catalogue "frmwrk_msg.<user-interface language>";
//   3. trace "Initialisation terminee" and each argument (u_default);
//   4. the interruption set-up;
//   5. when stand-alone mode is supported: START_TOOL inside the platform,
//      the copyright message (63) stand-alone;
//   6. the body;
//   7. END_TOOL(0) inside the platform, "Terminaison normale", the end of
//      the environment.
//
// A failure leaving steps 1 to 7 becomes an end status (first match):
//   warning           END_TOOL(1), nothing shown
//   problem           END_TOOL(2), nothing shown
//   not_implemented   message 51; END_TOOL(2) and FC() inside the platform
//   interruption      the tool's handler, END_TOOL(1)
//   device error      messages 366 and 50, END_TOOL(2)
//   any other         message 50, END_TOOL(2); stand-alone the framed
//                     block of messages 50, 339 and 340
// Exit code: 0 after the end statuses 0 and 1 and after "-version" or
// "-kit_name"; 1 after status 2, a failed start-up or a failure while
// reporting a warning, problem or not-implemented end (traced as
// "Fin sur exception <name> !!!!").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "TOOL_API/vt_api_default_interrupt_handler.hpp"

struct vantor_generic_main_parameters {
  std::string trace_file_name;
  bool is_standalone_supported = true;
  std::string tool_name;
  std::string tool_version;
  std::string tool_copyright;
  // An administration tool passes kit_catalog_management::vt_kit_name.
  std::string kit_name;
  std::string on_line_help;
  std::function<void()> body;
  std::function<void()> interruption_set_up = vt_api_default_interrupt_handler::vt_interruption_from_iu_init_handler_system;
  std::function<void(std::string_view)> interruption_handler =
      vt_api_default_interrupt_handler::vt_interruption_from_iu_handler;
};

// Runs the tool once; returns the process exit code.
int vantor_generic_main(const vantor_generic_main_parameters& p);
