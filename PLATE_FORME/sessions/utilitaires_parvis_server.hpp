// The front-end proxy's server unit: the connection's opening (log-in,
// protocol version, workspace), the administrator's pending messages, and
// the multi-session loop that starts one session server per session and
// relays messages between the front-end (side CLIENT, the socket) and the
// active session's server (side SERVER, a pipe pair).
//
// Traces go to u_utilitaires_parvis_server, refusals to internal_error. A
// log-in and a dialog reply are traced masked.
#pragma once

#include <string_view>

#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace utilitaires_parvis_server {

enum class proxy_mode { UNDEF, MONO_SESSION, MULTI_SESSION };

VANTOR_FAILURE(utilitaires_parvis_server_error, "UTILITAIRES_PARVIS_SERVER.UTILITAIRES_PARVIS_SERVER_ERROR");
VANTOR_FAILURE(parvis_too_old, "UTILITAIRES_PARVIS_SERVER.PARVIS_TOO_OLD");
VANTOR_FAILURE(cannot_create_workspace, "UTILITAIRES_PARVIS_SERVER.CANNOT_CREATE_WORKSPACE");
VANTOR_FAILURE(end_of_connection, "UTILITAIRES_PARVIS_SERVER.END_OF_CONNECTION");

// Starts the environment as "Parvis_proxy" (UI_PROXY, no stand-alone mode,
// nms_connexion).
void init_parvis_server();

// Records the mode.
void set_parvis_proxy_mode(proxy_mode mode);
// The recorded mode; never set (UNDEF): traced, utilitaires_parvis_server_error.
proxy_mode get_parvis_proxy_mode();

// Whether the front-end's protocol version text is at least "3.0": major,
// then minor compared as numbers. A text that is not digits, optionally
// followed by "." and digits, is too old.
bool is_version_acceptable(std::string_view version);

// Opens the connection: log-in (SC: user and password checked), SC with
// the connection identifier, protocol version (OC) checked, OC(2, 2); the
// user becomes the connected user, returned in usr, and gets his home
// directory. A first sequence neither alone nor beginning with SC:
// utilitaires_parvis_server_error; an unknown user or a wrong password:
// gestion_utilisateurs' failure; a front-end too old: MO(2) and MO(1) with
// message 45, utilitaires_parvis_server_error; no home:
// cannot_create_workspace.
void open_parvis_session(gestion_utilisateurs::users& usr);

// Sends the connected user's pending administrator messages, as one
// sequence between a header and a closing warning, and removes them.
void manage_log_message();

// The multi-session loop. Returns false (send_fc_to_active_client false)
// when the active session server ends the connection; the front-end's FC
// raises end_of_connection; every other end is a failure.
bool manage_multi_session_connexion(bool& send_fc_to_active_client);

// Traces msg_trace under internal_error, sends MO(2, msg_out_parvis) and
// MO(1, msg_out_parvis) to the client side; raises
// utilitaires_parvis_server_error when raise_exception.
void big_problem(std::string_view msg_trace, std::string_view msg_out_parvis, bool raise_exception);

// Traces a received program, one instruction a line (masked).
void aff_vexa(const glst_vexa_instructions::programme& c);

} // namespace utilitaires_parvis_server
