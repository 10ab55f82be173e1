// The PROD driver's four outputs: the default trace, the internal-error
// trace, the tool's state line and the history.
#pragma once

#include <string>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"

namespace prod_output {

inline void trace(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, s);
}
inline void trace_internal(const std::string& s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error, s);
}
inline void state(const std::string& s) { current_display::put_msg(s, false, false, false, ""); }
inline void history(const std::string& s) { current_display::put_msg(s, false, false, true, ""); }

} // namespace prod_output
