// Run-time context of an administration tool: holds the platform's
// administration lock while the tool works, and its verbose flag.
#pragma once

#include "TOOL_API/vantor_failure.hpp"

namespace admin_tool_context {

VANTOR_FAILURE(admin_tool_context_not_initialized, "ADMIN_TOOL_CONTEXT.ADMIN_TOOL_CONTEXT_NOT_INITIALIZED");
VANTOR_FAILURE(admin_tool_context_error, "ADMIN_TOOL_CONTEXT.ADMIN_TOOL_CONTEXT_ERROR");
VANTOR_FAILURE(admin_currently_running, "ADMIN_TOOL_CONTEXT.ADMIN_CURRENTLY_RUNNING");

// Lock already held: message 59 (emphasised, not fatal) and
// admin_currently_running; the lock is left as it is.
void init_admin_tool_context(bool verbose);
// Removes the lock when it is still there.
void term_admin_tool_context();
bool is_verbose_mode_enabled();
bool is_verbose_mode_disabled();

} // namespace admin_tool_context
