/*
 * Guards an administration run with a lock and two file-level variables, operational and
 * verbose_mode. init_admin_tool_context must succeed first; until then, and again after
 * term_admin_tool_context, the other public functions trace an error and throw through
 * require_operational.
 */
#include "ADMINISTRATION/admin_tool_context.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace admin_tool_context {

namespace {
bool operational = false;
bool verbose_mode = false;

void require_operational(const char* op) {
  if (!operational) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      std::string(op) + " : Unit ADMIN_TOOL_CONTEXT not initialized");
    throw admin_tool_context_not_initialized();
  }
}
} // namespace

void init_admin_tool_context(bool verbose) {
  // Tested before anything is written, so a second call leaves the verbose flag and the lock of
  // the running context as they were.
  if (operational) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "INIT_ADMIN_TOOL_CONTEXT : Unit ADMIN_TOOL_CONTEXT is already initialized");
    throw admin_tool_context_error();
  }
  verbose_mode = verbose;
  if (services_fichiers::is_lock_set(donnees_environnement::adm_lock_name, false, false)) {
    current_display::put_error(framework_err_msg::internal_msg_erreur::get_message(59), true, false);
    throw admin_currently_running();
  }
  services_fichiers::set_lock(donnees_environnement::adm_lock_name, false, false);
  // Set last: when the lock is already held, the throw above leaves the context closed, and the
  // caller must not call term_admin_tool_context, which would throw in its turn.
  operational = true;
}

void term_admin_tool_context() {
  require_operational("TERM_ADMIN_TOOL_CONTEXT");
  if (services_fichiers::is_lock_set(donnees_environnement::adm_lock_name, false, false))
    services_fichiers::unset_lock(donnees_environnement::adm_lock_name, false, false);
  operational = false;
}

bool is_verbose_mode_enabled() {
  require_operational("IS_VERBOSE_MODE_ENABLED");
  return verbose_mode;
}

bool is_verbose_mode_disabled() {
  require_operational("IS_VERBOSE_MODE_DISABLED");
  return !verbose_mode;
}

} // namespace admin_tool_context
