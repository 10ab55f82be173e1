// Transport of VEXA messages to the front-end (CLIENT) or the session
// server (SERVER). This build holds the stand-alone mode: a message is
// printed on the console as "sending to <SIDE><TAB><text>" and nothing is
// sent. The channel modes (named pipes, standard output, socket) join the
// unit with the tool environment's start.
#pragma once

#include <string_view>

#include "PLATE_FORME/glst_vexa_instructions.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace interface_environnement {

enum class side { client, server };

VANTOR_FAILURE(interface_environnement_not_initialized,
               "INTERFACE_ENVIRONNEMENT.INTERFACE_ENVIRONNEMENT_NOT_INITIALIZED");
VANTOR_FAILURE(catastrophe_avec_environnement, "INTERFACE_ENVIRONNEMENT.CATASTROPHE_AVEC_ENVIRONNEMENT");

// Starts the environment in stand-alone mode (the console must be started).
void init_environnement_stand_alone();
void term_environnement();
bool is_stand_alone();

// "CLIENT" or "SERVER".
const char* image(side s);

// Traces the message (u_interface_environnement); stand-alone: prints it.
// Before the start: interface_environnement_not_initialized; a side with
// no channel: traced under internal_error, catastrophe_avec_environnement.
void send_vexa_message(side to, std::string_view mi);
// The instruction's text form as one message.
void send_vexa_instruction(side to, const glst_vexa_instructions::vexa_instruction& i);

} // namespace interface_environnement
