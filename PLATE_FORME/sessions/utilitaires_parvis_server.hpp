// The front-end proxy's server unit. This build holds its mode: one
// session per connection, or several.
#pragma once

#include "TOOL_API/vantor_failure.hpp"

namespace utilitaires_parvis_server {

enum class proxy_mode { UNDEF, MONO_SESSION, MULTI_SESSION };

VANTOR_FAILURE(utilitaires_parvis_server_error, "UTILITAIRES_PARVIS_SERVER.UTILITAIRES_PARVIS_SERVER_ERROR");

// Records the mode.
void set_parvis_proxy_mode(proxy_mode mode);
// The recorded mode; never set (UNDEF): traced, utilitaires_parvis_server_error.
proxy_mode get_parvis_proxy_mode();

} // namespace utilitaires_parvis_server
