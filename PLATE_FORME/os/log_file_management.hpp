// Messages left for users: each user's log "VT_usr_log_msg" in the user's
// home directory holds the lines of every message sent to them, in sending
// order, until the user reads (and so deletes) it.
//
// Writers and the reader hold an exclusive advisory lock on
// "<log path>.lock" for the time they touch the log, so a message sent while
// the log is read and deleted is never lost; the lock ends with its process.
#pragma once

#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace log_file_management {

VANTOR_FAILURE(read_usr_log_msg_error, "LOG_FILE_MANAGEMENT.READ_USR_LOG_MSG_ERROR");

// Appends the lines to the user's log. Any failure (unknown user, a home
// that cannot hold the log) is traced and shown as a warning; the call
// still returns normally.
void send_message_to_user(const vt_strings::vstring& user_name,
                          const glst_chaine_variables::internal_glst_chv::liste& the_message);
// One member at a time; an unknown group: gestion_groupes::group_not_registered.
void send_message_to_group(const vt_strings::vstring& group_id,
                           const glst_chaine_variables::internal_glst_chv::liste& the_message);
// Every user of the user table, one at a time.
void send_message_to_all(const glst_chaine_variables::internal_glst_chv::liste& the_message);
// Whether the connected user's log exists.
bool is_there_a_message_to_display();
// The lines of the connected user's log, which is then deleted. No log:
// traced, read_usr_log_msg_error.
glst_chaine_variables::internal_glst_chv::liste get_message_to_display();

} // namespace log_file_management
