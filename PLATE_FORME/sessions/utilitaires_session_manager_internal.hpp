// Helpers shared by the session manager's sources.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PARSERS/vexa_parser.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"

namespace utilitaires_session_manager::internal {

// Under u_utilitaires_session_manager.
void trace(std::string_view text);
// Under internal_error.
void trace_error(std::string_view text);
// trace_error, then utilitaires_session_manager_error.
[[noreturn]] void fail(std::string_view text);
// Numbered message num with no, one or two parameters.
std::string msg(std::int32_t num);
std::string msg(std::int32_t num, std::string_view p1);
std::string msg(std::int32_t num, std::string_view p1, std::string_view p2);
// The instruction's wire code ("DT", "END_TOOL").
std::string code(const glst_vexa_instructions::vexa_instruction& i);
// The program's instructions, first to last.
std::vector<glst_vexa_instructions::vexa_instruction> instructions(const glst_vexa_instructions::programme& p);

// The connection ended (the front-end's FC, or a front-end side that has
// gone) during a tool run: the tool has been ended, and the run is
// accounted by what the tool said (a problem unless its END_TOOL said
// otherwise). The end of the connection for every other purpose.
struct connection_ended_during_run : vexa_parser::parvis_end_of_connexion {
  connection_ended_during_run(std::string information, bool problem)
      : vexa_parser::parvis_end_of_connexion(std::move(information)), there_is_a_problem(problem) {}
  bool there_is_a_problem;
};

} // namespace utilitaires_session_manager::internal
