/*
 * Runs a tool's procedures inside one try block and turns whatever leaves it into traces, user
 * messages and an exit code. run() holds the ordinary sequence; the handlers of
 * vantor_generic_main hand their report to report_or_fail or report_quietly, which decide whether
 * a failure of the report itself can change the exit code. contexte_global tells whether the run
 * is inside the platform, and that answer chooses between VEXA messages and stand-alone output.
 * The descriptor is only read, and nothing is kept here between calls.
 */
#include "TOOL_API/vantor_generic_main.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace {

namespace ie = interface_environnement;
namespace fem = framework_err_msg;
using msg = fem::internal_msg_erreur;

constexpr const char* implementation_word = "Ada";
constexpr int exit_ok = 0;
constexpr int exit_failed = 1;

void trace(std::string_view text) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_default, text);
}

// The instruction is destroyed as soon as its text is made: the string holds its own characters,
// so only the text has to last until it is sent.
void send_end_tool(std::int32_t status) {
  glst_vexa_instructions::vexa_instruction i = vexa_constructor::make_vantor_end_tool_exec(status);
  const std::string text = glst_vexa_instructions::vexa_instruction_to_string_str(i);
  glst_vexa_instructions::destroy_vexa_instruction(i);
  ie::send_vexa_message(ie::side::CLIENT, text);
}

// The failure's name in capitals as traces print it, and its information.
std::string failure_name(const std::exception& e) {
  if (const auto* f = dynamic_cast<const vantor_failure*>(&e)) return f->name();
  int status = 0;
  // The demangler returns a malloc'ed buffer, hence the free deleter. A std::out_of_range is
  // traced in its C++ spelling, not in capitals; when demangling fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                           std::free);
  return status == 0 && d ? d.get() : typeid(e).name();
}

// Runs the report of a warning, problem or not-implemented end; a failure
// inside it is traced and makes the run a failed one.
template <class F>
int report_or_fail(int code, F&& report) {
  // The given code is returned only when the report ran to its end: a warning asks for 0, but if
  // sending END_TOOL throws, the result is 1.
  try {
    report();
    return code;
  } catch (const std::exception& e) {
    trace("Fin sur exception " + failure_name(e) + " !!!!");
  } catch (...) {
    trace("Fin sur exception UNKNOWN !!!!");
  }
  return exit_failed;
}

// Runs the report of a device error or another failure; a failure inside
// it ends the report silently.
template <class F>
void report_quietly(F&& report) {
  // The callers return a fixed exit code afterwards, so a report cut short changes what is shown
  // or sent, not the result.
  try {
    report();
  } catch (...) {
  }
}

// The framed block of stand-alone mode, with message 366 for a device error.
// A run whose input ended (an answer it waited for never came) says so
// instead of blaming its invocation.
void failure_block(const vantor_generic_main_parameters& p, bool device_error, bool input_ended = false) {
  const std::string rule(70, '-');
  gest_es_standard::affiche(rule);
  if (device_error) gest_es_standard::affiche(msg::get_message(fem::fm_err_pb_device_full));
  gest_es_standard::affiche(msg::get_message(fem::fm_err_unexpected_end_of_appl, p.tool_name));
  if (input_ended) {
    gest_es_standard::affiche("The input of " + p.tool_name + " ended before an answer it waited for");
  } else {
    gest_es_standard::affiche(msg::get_message(fem::fm_msg_bad_invocation, p.tool_name));
    gest_es_standard::affiche(msg::get_message(fem::fm_msg_usage, p.on_line_help));
  }
  gest_es_standard::affiche(rule);
}

// Device error (device_error true) and any other failure.
void report_failure(const vantor_generic_main_parameters& p, bool device_error, bool input_ended = false) {
  if (contexte_global::est_dans_env_gl()) {
    // The report may fail where the run failed (an output that cannot be
    // written); the environment still ends, so that a standard-output
    // tool's end lock is set.
    try {
      if (device_error) current_display::put_error(msg::get_message(fem::fm_err_pb_device_full), true, false);
      // The second argument is true for just the first error put out: message 366 on a device
      // error, message 50 otherwise.
      current_display::put_error(msg::get_message(fem::fm_err_unexpected_end_of_appl, p.tool_name), !device_error,
                                 false);
      send_end_tool(vexa_constructor::end_on_error);
    } catch (...) {
      trace("Probleme : la fin n'est pas annoncee");
    }
    ie::term_environnement(false);
  } else {
    current_display::put_error(msg::get_message(fem::fm_err_unexpected_end_of_appl, p.tool_name), false, false);
    failure_block(p, device_error, input_ended);
  }
}

// The order matters: the environment is initialised before the context is asked for the language,
// and the catalogue is loaded before the later steps that fetch messages from it.
void run(const vantor_generic_main_parameters& p) {
  ie::init_environnement(p.trace_file_name, ie::classe_executable::TOOL, p.is_standalone_supported, false);
  fem::load_catalogue(contexte_global::get_ui_language());
  trace("Initialisation terminee");
  // Arguments are numbered from 1 in the trace but fetched from index 0: with two arguments,
  // numbers 1 and 2 show the values at 0 and 1.
  for (std::int32_t i = 1; i <= ie::env_arg_count(); ++i)
    trace("argument numero" + images::integer(i) + "\t= " + ie::env_arg_value(i - 1));
  p.interruption_set_up();
  if (p.is_standalone_supported) {
    if (contexte_global::est_dans_env_gl()) {
      glst_vexa_instructions::vexa_instruction s = vexa_constructor::make_vantor_start_tool(
          3, 0, 3, 0, 3, 0, p.tool_name, p.tool_version, p.tool_copyright, implementation_word);
      const std::string text = glst_vexa_instructions::vexa_instruction_to_string_str(s);
      glst_vexa_instructions::destroy_vexa_instruction(s);
      ie::send_vexa_message(ie::side::CLIENT, text);
    } else {
      current_display::put_msg(donnees_environnement::make_copyright_message(implementation_word, 3, 0, 3, 0, 3, 0,
                                                                             p.tool_name, p.tool_version,
                                                                             p.tool_copyright),
                               false, false, false, "");
    }
  }
  // The descriptor gives body no default: left unset, this call throws std::bad_function_call,
  // which the std::exception handler turns into exit code 1.
  p.body();
  // Still inside the caller's try block: a failure while sending END_TOOL or ending the
  // environment is reported as a failed run even though the body succeeded.
  if (contexte_global::est_dans_env_gl()) send_end_tool(vexa_constructor::end_no_problem);
  trace("Terminaison normale");
  ie::term_environnement(false);
}

} // namespace

// Handlers are tried from top to bottom, and the named failures of the library derive from
// std::exception through vantor_failure. The specific handlers must therefore stay above the
// general one; placed below it, a warning would end with exit code 1 instead of 0.
int vantor_generic_main(const vantor_generic_main_parameters& p) {
  try {
    run(p);
    return exit_ok;
  } catch (const vt_api_environment_communication::vt_processed_with_warning&) {
    return report_or_fail(exit_ok, [&] {
      if (contexte_global::est_dans_env_gl()) send_end_tool(vexa_constructor::end_on_warning);
      trace("Terminaison avec warning");
      ie::term_environnement(false);
    });
  } catch (const vt_api_environment_communication::vt_processed_with_problem&) {
    return report_or_fail(exit_failed, [&] {
      // The end status goes out before term_environnement, since sending uses the environment
      // which that call ends.
      if (contexte_global::est_dans_env_gl()) send_end_tool(vexa_constructor::end_on_error);
      trace("Terminaison avec erreurs");
      ie::term_environnement(false);
    });
  } catch (const types_predefinis::not_implemented&) {
    return report_or_fail(exit_failed, [&] {
      trace("Fin sur NOT_IMPLEMENTED");
      const std::string text = msg::get_message(fem::fm_err_end_of_appl_not_implemented, p.tool_name);
      if (contexte_global::est_dans_env_gl()) {
        current_display::put_error(text, true, false);
        send_end_tool(vexa_constructor::end_on_error);
        ie::term_env_on_error(true);
      } else {
        current_display::put_error(text, false, false);
      }
    });
  } catch (const donnees_environnement::it_was_for_version_only&) {
    report_quietly([&] {
      gest_es_standard::affiche(p.tool_name + " " + p.tool_version + " [" + p.tool_copyright + "]");
      gest_es_standard::affiche("DataMngr 3.0 EnvCom 3.0 UsrInterf 3.0");
      gest_es_standard::term_gest_es_standard();
    });
    return exit_ok;
  } catch (const ie::provide_kit_name&) {
    report_quietly([&] {
      gest_es_standard::affiche(p.kit_name);
      gest_es_standard::term_gest_es_standard();
    });
    return exit_ok;
  } catch (const ie::interruption_from_iu&) {
    report_quietly([&] {
      // Read before the tool's own handler runs, so nothing the handler does can alter whether
      // END_TOOL is sent.
      const bool inside = contexte_global::est_dans_env_gl();
      // A failure in the tool's handler is dropped here, so that the end status and the end of the
      // environment still follow.
      try {
        p.interruption_handler(p.tool_name);
      } catch (...) {
      }
      if (inside) {
        send_end_tool(vexa_constructor::end_on_warning);
        ie::term_environnement(false);
      }
    });
    return exit_ok;
  } catch (const io_exceptions::device_error&) {
    report_quietly([&] {
      trace("Fin sur DEVICE_ERROR");
      report_failure(p, true);
    });
    return exit_failed;
  } catch (const std::exception& e) {
    report_quietly([&] {
      trace("Fin sur exception " + failure_name(e) + " !!!!");
      trace(std::string("le compilateur dit: ") + e.what());
      trace(p.tool_name + ": " + p.on_line_help);
      // True only for end_error, which has no handler of its own. It affects just the stand-alone
      // block, where it replaces the messages on invocation and usage.
      report_failure(p, false, dynamic_cast<const io_exceptions::end_error*>(&e) != nullptr);
    });
    return exit_failed;
  } catch (...) {
    report_quietly([&] {
      trace("Fin sur exception UNKNOWN !!!!");
      trace("le compilateur dit: ");
      trace(p.tool_name + ": " + p.on_line_help);
      report_failure(p, false);
    });
    return exit_failed;
  }
}
