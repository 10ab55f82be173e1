// The start of a platform process (units in order, the session formalism,
// the platform part of the command line) and its orderly end.

#include <cctype>
#include <sstream>
#include <vector>

#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PARSERS/regular_input.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "PLATE_FORME/os/version_number_management.hpp"
#include "PLATE_FORME/sessions/gestion_groupes.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement_internal.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"

namespace interface_environnement {

namespace {

using internal::st;
using utilitaires_traces::categorie_de_traces;
namespace de = donnees_environnement;

// Writes under the internal_error category, whereas internal::trace uses the unit's own category.
// It does not throw, so it suits warnings after which the start goes on; a failure that must stop
// the start goes through internal::refuse, which traces and then throws.
void internal_trace(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, text);
}

// The next unconsumed argument is this option.
bool next_is(std::string_view option) { return env_arg_value(1) == option; }

// The next unconsumed argument is this option and a value follows it; an
// option without its value is left to the tool.
bool next_is_with_value(std::string_view option) { return next_is(option) && env_arg_count() > 2; }

// Moves the window that env_arg_value and env_arg_count look through. After consume(2) the word
// that was argument 3 becomes argument 1, so option values must be copied out before the call.
// Argument 0 is not shifted.
void consume(std::int32_t n) { st().base_arg_count += n; }

// Used for trace text; it adds the two quote characters and escapes nothing, so it is no
// substitute for shell quoting.
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A language literal, letter case ignored.
bool language_of(std::string_view word, types_predefinis::languages& l) {
  std::string up(word);
  // The cast to unsigned char is required: toupper has undefined behaviour for a negative char,
  // which an accented letter can be.
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (auto cand : {types_predefinis::languages::french, types_predefinis::languages::spanish,
                    types_predefinis::languages::english, types_predefinis::languages::german}) {
    // The word has been put in upper case, so a language can match only if its image is in upper
    // case too. On failure l keeps the value the caller gave it.
    if (types_predefinis::image(cand) == up) {
      l = cand;
      return true;
    }
  }
  return false;
}

// A decimal integer word (sign allowed), within the 32-bit range.
bool integer_word(const std::string& w, std::int64_t& v) {
  if (w.empty()) return false;
  // Skips one leading sign, so "-12" has its digits from index 1, while a lone "-" leaves no digit
  // and is refused on the next line.
  std::size_t p = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  // Ten digits are enough for every 32-bit value and keep stoll far from its own overflow.
  // 9999999999 gets through here and is refused by the range test below; a value padded with zeros
  // to eleven digits is refused here.
  if (p == w.size() || w.size() - p > 10) return false;
  for (std::size_t k = p; k < w.size(); ++k)
    if (!std::isdigit(static_cast<unsigned char>(w[k]))) return false;
  // v is written before the range test, so a caller must not use it when the result is false.
  v = std::stoll(w);
  return v >= INT32_MIN && v <= INT32_MAX;
}

// Step 8: the session formalism of a tool.
void read_session_formalism(bool stand_alone_asked) {
  // Needs the file services and the formalism unit to be started already. It runs before the unit
  // is operational, so it cannot ask env_arg_value about standalone mode and gets the answer as a
  // parameter.
  const services_fichiers::file_link f = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::model_data, de::base_formalism, "", "", "", "", 0, false);
  if (!interface_os::existe(f)) {
    if (stand_alone_asked) {
      internal_trace("INIT_ENVIRONNEMENT : current formalism is not set, this is accepted while we are in "
                     "standalone mode");
      // Leaves the session formalism unset, which is tolerated for a standalone tool alone.
      return;
    }
    internal::refuse("INIT_ENVIRONNEMENT : formalism file not found");
  }
  // Only the first line is a formalism name (at most a bounded string):
  // no more of the file is read, and it must be a regular file.
  const std::string path = services_fichiers::get_path(f);
  // The read limit is the longest bounded string plus two characters, which leaves room for a line
  // end after a name of full length.
  parsers_input::regular_stream in(path, static_cast<std::size_t>(vt_strings::vstring_size) + 2, true);
  if (!in.is_open()) internal::refuse("INIT_ENVIRONNEMENT : formalism file " + path + " " + in.reason());
  std::string name;
  // The result of the read is not tested: an empty file gives an empty name, which goes through
  // the lookup like any other name.
  std::getline(in, name);
  try {
    contexte_global::set_session_formalism(formalism_management::get_formalism(name));
    internal::trace("Le formalisme courant de la session est positionne");
  } catch (const formalism_management::formalism_not_registered&) {
    internal_trace("INIT_ENVIRONNEMENT : Unknown formalism!");
    // An unregistered name stops the start unless it is the text of bad_formalism_answer. With
    // that text the trace above is the sole effect, and the tool starts without a session
    // formalism.
    if (name != formalism_management::get_formalism_id_str(formalism_management::bad_formalism_answer))
      throw catastrophe_avec_environnement("INIT_ENVIRONNEMENT : Unknown formalism!");
  } catch (const formalism_management::no_formalism_file&) {
    // A missing formalism file is not fatal: the exception ends here and the start continues with
    // no session formalism set.
    internal_trace("INIT_ENVIRONNEMENT : No formalism file!");
  }
}

// Step 17: "supp_info" of the working directory, every object it names
// added to the global context once the whole file has been read.
void read_designated_objects() {
  // The qualified call below reaches the parser in internal, not this function. A malformed file
  // makes that parser throw before the loop begins, so none of its objects gets into the context.
  const services_fichiers::file_link f = services_fichiers::recup_nom(
      services_fichiers::categorie_de_fichiers::default_, de::supp_info_file_name, "", "", "", "", 0, false);
  internal::trace("fichier designant les objets supplementaires : " + services_fichiers::get_path(f));
  for (const auto& id : internal::read_designated_objects(services_fichiers::get_path(f)))
    contexte_global::add_a_designated_object(id);
}

// The low-level descriptor of a pipe is a slot number of the unit's tube table, from 1 to
// nb_max_tubes, and not a system descriptor. The slot stays taken until free_one_tube is called
// with that number.
canal_descriptor pipe_descriptor(const std::string& path) {
  return create_canal_descriptor(internal::get_one_tube(), comm_behaviour_type::COMM_NAMMED_PIPE,
                                 services_fichiers::create_file_link(path));
}

// A retired registration number as a descriptor (refused by the channel
// operations).
canal_descriptor nms_descriptor(const std::string& number) {
  // stoi throws on a word that does not start with a number or is out of range; the callers run
  // this inside channel_or_refuse, which turns that into a refusal. A word such as "12ab" is read
  // as 12.
  return create_canal_descriptor(std::stoi(number), comm_behaviour_type::COMM_NMS, services_fichiers::empty_file_link);
}

// These two reasons serve the registration numbers and the named pipes alike, so the text alone
// does not tell which kind of channel was refused.
const char* const bad_input = "INIT_ENVIRONNEMENT : bad registration id for input client channel";
const char* const bad_output = "INIT_ENVIRONNEMENT : bad registration id for output client channel";

// Runs the callable at once, so lambdas that capture locals by reference are fine. Building the
// descriptor must stay inside the callable: a failed number conversion or an exhausted tube table
// then gives the same refusal as a failed set. The first exception is dropped and the caller sees
// catastrophe_avec_environnement with this reason.
template <class F>
void channel_or_refuse(const char* reason, F&& make_and_set) {
  try {
    make_and_set();
  } catch (...) {
    internal::refuse(reason);
  }
}

// Step 13.
void communication_option(classe_executable type_executable, bool standalone_supported) {
  // The proxy returns before any option is looked at, so nothing is consumed for it here and no
  // client channel is set. In the calls of this function the first flag is true only for
  // standalone mode and the second only for a tool.
  if (type_executable == classe_executable::UI_PROXY) {
    contexte_global::set_execution_mode(false, false);
    return;
  }
  const bool tool = type_executable == classe_executable::TOOL;
  // Both refusals come before the mode is set, so a framework process or a tool without standalone
  // support leaves the context as it was.
  if (next_is(de::standalone_parameter)) {
    if (!tool) internal::refuse("INIT_ENVIRONNEMENT : the standalone mode for a framework process is impossible");
    if (!standalone_supported) internal::refuse("INIT_ENVIRONNEMENT : mode standalone not supported by this tool");
    contexte_global::set_execution_mode(true, true);
    consume(1);
  } else if (next_is(de::nms_parameter)) {
    // Both numbers are copied before consume(3), which counts the option and its two values; after
    // it, positions 2 and 3 would name other words.
    const std::string in = env_arg_value(2), out = env_arg_value(3);
    channel_or_refuse(bad_input, [&] { set_client_input_c(nms_descriptor(in)); });
    channel_or_refuse(bad_output, [&] { set_client_output_c(nms_descriptor(out)); });
    consume(3);
  } else if (next_is(de::tube_parameter)) {
    const std::string in = env_arg_value(2), out = env_arg_value(3);
    contexte_global::set_execution_mode(false, tool);
    // A tool sets its output first and a framework process its input first. The tube table hands
    // out its lowest free slot, so with slots 1 and 2 free a tool gets output 1 and input 2, and a
    // framework process gets input 1 and output 2.
    if (tool) {
      channel_or_refuse(bad_output, [&] { set_client_output_c(pipe_descriptor(out)); });
      channel_or_refuse(bad_input, [&] { set_client_input_c(pipe_descriptor(in)); });
    } else {
      channel_or_refuse(bad_input, [&] { set_client_input_c(pipe_descriptor(in)); });
      channel_or_refuse(bad_output, [&] { set_client_output_c(pipe_descriptor(out)); });
    }
    consume(3);
  } else if (next_is(de::std_out_parameter)) {
    // Tolerated for a framework process, but the option is merely consumed: no output channel is
    // set and no end lock is named, so the process goes on without a client channel.
    if (!tool) {
      internal_trace("INIT_ENVIRONNEMENT : Warning, STDOUT strange communication mechanism for a framework process");
      contexte_global::set_execution_mode(false, false);
      consume(1);
      return;
    }
    contexte_global::set_execution_mode(false, true);
    consume(1);
    // Standard output needs no tube slot, hence descriptor 0. slot_index refuses 0, so this
    // descriptor must not be passed to tube_of or file_of. No client input is set in this mode.
    channel_or_refuse(bad_output, [&] {
      set_client_output_c(
          create_canal_descriptor(0, comm_behaviour_type::COMM_STD_OUT, services_fichiers::create_file_link("")));
    });
    // Only the name is worked out here. The lock itself is set by term_environnement when the tool
    // ends, which is how the end of the output becomes visible from outside.
    st().lock_end_comm_stout = services_fichiers::get_lock_name(de::i_am_finished_lock_name, false, true);
  } else if (tool) {
    // A tool cannot work without a client unless it is standalone, so the lack of an option is
    // fatal for it. A framework process gets a warning and starts with no client channel.
    internal::refuse("INIT_ENVIRONNEMENT : no communication specified. There must be a problem");
  } else {
    internal_trace("INIT_ENVIRONNEMENT : Warning, no communication mechanism specified");
    contexte_global::set_execution_mode(false, false);
  }
}

// Sends the text prepared at the start, so nothing has to be built while the process is ending.
// start_operational must have filled the string first.
void send_end_connection(side to) { send_vexa_message(to, vt_strings::to_string(st().end_connection_string)); }

void release_server_registrations() {
  reset_canal_server_side();
  // Each end is tested by itself, because an end equal to no_connexion has no registration to give
  // back.
  if (st().remind_server_input_c != no_connexion) release_registration(st().remind_server_input_c);
  if (st().remind_server_output_c != no_connexion) release_registration(st().remind_server_output_c);
}

// Swallows whatever the send throws: a server that is already gone must not stop the rest of the
// termination. The outcome is visible in the trace alone.
void warn_server(const char* attempt) {
  internal::trace(attempt);
  try {
    send_end_connection(side::SERVER);
    internal::trace("Serveur prevenu");
  } catch (...) {
    internal::trace("Probleme : le serveur n'est pas prevenu");
  }
}

} // namespace

// The file holds a count on its first line, then that many lines with a page and an object number.
// "2", "3 17" and "-1 4" give object 17 of page 3 and object 4 with page -1. Lines after the
// announced count are not read.
std::vector<low_level_model_management::extended_vexa_id> internal::read_designated_objects(const std::string& path) {
  parsers_input::regular_stream in(path);
  if (!in.is_open()) {
    internal_trace("INIT_ENVIRONNEMENT : " + path + " " + in.reason());
    // A file that cannot be opened gives name_error, while a malformed one gives
    // catastrophe_avec_environnement, so a caller can tell the two apart.
    throw io_exceptions::name_error("INIT_ENVIRONNEMENT : " + path + " " + in.reason());
  }
  const std::string bad_header =
      "INIT_ENVIRONNEMENT : en tete malforme dans le fichier contenant la liste des objets designes n'est pas "
      "conforme";
  const char* const bad_line = "INIT_ENVIRONNEMENT : Le fichier contenant la liste des objets designes n'est pas conforme";
  std::string line;
  std::int64_t n = 0;
  if (!std::getline(in, line)) internal::refuse(bad_header);
  {
    std::istringstream words(line);
    std::string w, rest;
    // The header must be exactly one word: a second word, a blank line, a non-integer or a
    // negative count is refused. "3 4" fails because rest receives "4".
    if (!(words >> w) || (words >> rest) || !integer_word(w, n) || n < 0) internal::refuse(bad_header);
  }
  // Zero is a valid count: the warning is traced and an empty list is returned.
  if (n == 0) internal_trace("INIT_ENVIRONNEMENT : Warning, pas d'objets designes (Merci Parvis)");
  std::vector<low_level_model_management::extended_vexa_id> objects;
  // Nothing is reserved from the announced count. The list grows with the lines really read, so a
  // count larger than the file is refused at the first missing line.
  for (std::int64_t k = 0; k < n; ++k) {
    std::string w1, w2;
    std::int64_t page = 0, obj = 0;
    if (!std::getline(in, line)) internal::refuse(bad_line);
    std::istringstream words(line);
    // -1 is the lowest number accepted for either word. Unlike the header, an object line may
    // carry further words, which are ignored.
    if (!(words >> w1 >> w2) || !integer_word(w1, page) || !integer_word(w2, obj) || page < -1 || obj < -1)
      internal::refuse(bad_line);
    // The file gives the page first, but the constructor takes the object first. The casts lose
    // nothing, because integer_word has already held both values to 32 bits.
    objects.push_back(low_level_model_management::create_extended_vexa_id(static_cast<std::int32_t>(obj),
                                                                          static_cast<std::int32_t>(page)));
  }
  return objects;
}

void init_environnement(std::string_view qui_suis_je, classe_executable type_executable, bool standalone_supported,
                        bool nms_connexion) {
  // 1 to 5.
  {
    // The instruction belongs to this block: it is turned into text, kept as a string in the unit
    // state, then destroyed.
    glst_vexa_instructions::vexa_instruction fc = vexa_constructor::make_end_connection();
    st().end_connection_string = glst_vexa_instructions::vexa_instruction_to_string(fc);
    glst_vexa_instructions::destroy_vexa_instruction(fc);
  }
  contexte_global::init_global_context();
  utilitaires_traces::init_trace(qui_suis_je);
  internal::trace("--> INIT_ENVIRONNEMENT (" + std::string(qui_suis_je) + ", " + image(type_executable) + ", " +
                  images::boolean(standalone_supported) + ", " + images::boolean(nms_connexion) + ")");
  // Comes after init_trace because refuse writes its reason to the trace before it throws.
  if (st().operationnel) internal::refuse("INIT_ENVIRONNEMENT : this unit is already initialized");

  // 6: the first raw argument.
  current_vantor_version::init_current_vantor_version();
  gest_es_standard::init_gest_es_standard();
  // Read from the raw command line because env_arg_value throws until start_operational has run.
  // Without arguments the word is empty.
  const std::string first = interface_os::arg_count() > 1 ? interface_os::arg_value(1) : std::string();
  const bool env_process =
      type_executable == classe_executable::UI_PROXY || type_executable == classe_executable::PROCESS_ATELIER;
  bool stand_alone_asked = false;
  // The two questions below end the start by an exception although nothing has failed, so the
  // caller must treat these types as a normal end. A tool throws as well but prints nothing.
  if (first == de::ask_for_kit_name_only_parameter) {
    if (env_process) gest_es_standard::affiche(kit_catalog_management::vt_kit_name);
    throw provide_kit_name();
  }
  if (first == de::ask_for_version_only_parameter) {
    if (type_executable == classe_executable::UI_PROXY) current_vantor_version::display_parvis_proxy_header();
    if (type_executable == classe_executable::PROCESS_ATELIER) current_vantor_version::display_session_server_header();
    if (env_process) gest_es_standard::affiche("DataMngr 3.0 EnvCom 3.0 UsrInterf 3.0");
    throw de::it_was_for_version_only();
  }
  // Only the first raw argument is examined, and it is not consumed: communication_option meets
  // the same word later and checks whether this process may run standalone. The file services need
  // the answer now, before that check.
  if (first == de::standalone_parameter) {
    services_fichiers::init_services_fichiers(true);
    stand_alone_asked = true;
  } else {
    services_fichiers::init_services_fichiers(false);
  }

  // 7, 8.
  current_display::init_current_display();
  gestion_utilisateurs::init_users_management();
  gestion_groupes::init_groups_management();
  formalism_management::init_formalism_management();
  low_level_model_management::init_model_management();
  // Must follow the file services and the formalism unit, both of which it calls. Framework
  // processes have no session formalism to read.
  if (type_executable == classe_executable::TOOL) read_session_formalism(stand_alone_asked);

  // 9, 10, 11.
  st().remind_qui_suis_je = vt_strings::to_vstring(qui_suis_je);
  // From here on env_arg_value and env_arg_count answer instead of throwing. The flag stays set if
  // a later step refuses, so calling init_environnement again would itself be refused.
  internal::start_operational(type_executable);
  // The whole command line is traced before anything is consumed, so the numbers in the trace are
  // the positions as the process received them.
  internal::trace("commande\t->\t" + env_arg_value(0));
  for (std::int32_t i = 1; i < env_arg_count(); ++i)
    internal::trace("argument" + images::integer(i) + "\t->\t" + env_arg_value(i));
  internal::trace(std::string("NMS demande    -> ") + images::boolean(next_is(de::framwrk_comm_nms)));
  internal::trace(std::string("Tubes demandes -> ") + images::boolean(next_is(de::framwrk_comm_tub)));

  // 12, 13.
  if (next_is(de::framwrk_comm_tub)) {
    contexte_global::set_frmwrk_comm(false);
    consume(1);
  } else if (type_executable == classe_executable::TOOL && stand_alone_asked) {
    internal_trace("INIT_ENVIRONNEMENT : Warning, no information about communication in the framework");
  } else {
    internal::refuse("INIT_ENVIRONNEMENT : No information about communication in the framework");
  }
  communication_option(type_executable, standalone_supported);

  // 14 to 18.
  if (next_is_with_value(de::u_name_parameter)) {
    // Copied before consume(2), which would move position 2 onto a later word.
    const std::string name = env_arg_value(2);
    internal::trace("le nom de l'usager qu'on nous a transmis est : " + quoted(name));
    contexte_global::set_connected_user(gestion_utilisateurs::get_user_by_name(name));
    consume(2);
  } else if (type_executable != classe_executable::UI_PROXY) {
    internal_trace("INIT_ENVIRONNEMENT : Warning, no user name transmitted");
  }
  if (next_is_with_value(de::language_parameter)) {
    const std::string value = env_arg_value(2);
    internal::trace("On doit causer l'idiome : " + quoted(value));
    types_predefinis::languages l{};
    // The default language applies when the option is absent. A word that names no known language
    // is refused rather than replaced by English.
    if (!language_of(value, l)) internal::refuse("INIT_ENVIRONNEMENT : " + value + " does not seems to be a language name");
    contexte_global::set_ui_language(l);
    contexte_global::set_env_language(l);
    consume(2);
  } else {
    internal_trace("INIT_ENVIRONNEMENT : Warning, no language, I set to default");
    contexte_global::set_ui_language(types_predefinis::languages::english);
    contexte_global::set_env_language(types_predefinis::languages::english);
  }
  if (next_is_with_value(de::designated_text))
    internal::refuse("INIT_ENVIRONNEMENT : la recuperation de texte depuis l'IU n'est pas supportee");
  if (next_is_with_value(de::designated_objects)) {
    // The option and its value are consumed in two steps around the reading. The value is skipped
    // without being looked at: the file name comes from supp_info_file_name.
    consume(1);
    read_designated_objects();
    consume(1);
  }
  // Once the mark is consumed, env_arg_value(1) is the first argument of the tool itself. The mark
  // may be left out in standalone mode and by the proxy; elsewhere its absence also catches an
  // option that was misplaced or unknown.
  if (next_is(de::end_env_par)) {
    consume(1);
  } else if (!contexte_global::est_autonome() && type_executable != classe_executable::UI_PROXY) {
    internal::refuse("INIT_ENVIRONNEMENT : -end_env_p must end the platform parameters");
  }
  internal::trace("<-- INIT_ENVIRONNEMENT");
}

// The count includes the program name. With 6 raw words and 3 consumed the result is 3, so the
// valid positions are 0 to 2.
std::int32_t env_arg_count() {
  internal::check_operational();
  return interface_os::arg_count() - st().base_arg_count;
}

std::string env_arg_value(std::int32_t i) {
  internal::check_operational();
  if (i < 0) throw range_failure("ENV_ARG_VALUE");
  // The program name is exempt from the shift. With 3 words consumed, position 0 is still raw word
  // 0 while position 1 is raw word 4.
  if (i == 0) return interface_os::arg_value(0);
  return interface_os::arg_value(i + st().base_arg_count);
}

// Throws if the unit was never started. The other units are closed at the very end, after the
// channels and the end lock, since those steps still use the file services.
void term_environnement(bool prevenir_serveur_actif) {
  internal::trace("--> TERM_ENVIRONNEMENT ()");
  internal::check_operational();
  bool std_out_client = false;
  // A standalone process skips the channel work, so std_out_client stays false and no end lock is
  // set for it.
  if (!contexte_global::est_autonome()) {
    if (prevenir_serveur_actif && is_server_side_set()) {
      warn_server("On essaye de prevenir le cote serveur qui est actif");
      release_server_registrations();
    }
    // Parked sessions are visited whatever the flag says; prevenir_serveur_actif concerns the
    // active server alone.
    for (std::int32_t slot = 1; slot <= max_suspended_lines; ++slot) {
      // A copy is needed: resume_communication_side frees the slot and resets its contents, and
      // the side is still read afterwards.
      const desc_suspended_communication d = st().suspended_communication_desc[static_cast<std::size_t>(slot - 1)];
      if (d.is_free) continue;
      internal::trace("Decripteur No" + images::integer(slot) + "\t-> session suspendue " + vt_strings::to_string(d.id));
      // Puts the parked channels back in the active place, where the send looks for them. It
      // refuses a side that is still set, so one server must be released before the next is
      // resumed.
      resume_communication_side(d.side, vt_strings::to_string(d.id));
      warn_server("On essaye de prevenir le serveur suspendu");
      if (d.side == side::SERVER) release_server_registrations();
    }
    std_out_client = st().remind_client_output_c.type_comm == comm_behaviour_type::COMM_STD_OUT;
  }
  if (st().remind_type_executable == classe_executable::UI_PROXY) {
    // A failure to close the socket is traced and dropped, so the units below are still
    // terminated.
    try {
      if (st().remind_client_input_c.type_comm == comm_behaviour_type::SOCKET)
        interface_os::close_socket(st().remind_client_input_c.low_level_descriptor, true);
    } catch (...) {
      internal::trace("Probleme : fermeture des socket");
    }
  }
  if (st().remind_type_executable == classe_executable::TOOL && std_out_client) {
    internal::trace("ON verrouille pour dire qu'on a termine");
    // A tool sets the end lock as it ends, and its launcher removes it
    // before the next run: one already there was left by a run that has
    // ended (by hand, or without a launcher to remove it). It is taken over.
    if (interface_os::existe(st().lock_end_comm_stout)) {
      internal::trace("Le verrou de fin d'une execution precedente est repris");
      interface_os::delete_file(st().lock_end_comm_stout);
    }
    // Has to stay before term_services_fichiers, because the lock is set through the file
    // services.
    services_fichiers::set_lock_by_name(st().lock_end_comm_stout);
  }
  current_display::term_current_display();
  gestion_groupes::term_groups_management();
  gestion_utilisateurs::term_user_management();
  formalism_management::term_formalism_management();
  services_fichiers::term_services_fichiers();
  internal::trace("<-- TERM_ENVIRONNEMENT");
}

// Warns the client first, then runs the ordinary termination. A client that cannot be reached is
// traced and does not prevent that termination.
void term_env_on_error(bool prevenir_client_actif) {
  utilitaires_traces::affiche_trace_vide(categorie_de_traces::u_interface_environnement, 3);
  internal::trace("--> TERM_ENV_ON_ERROR");
  internal::trace(std::string(42, '-'));
  if (prevenir_client_actif) {
    internal::trace("On essaye de prevenir le cote client");
    try {
      // The proxy tells its client that the session ends and closes the connection itself; other
      // processes send the prepared end-of-connection text.
      if (st().remind_type_executable == classe_executable::UI_PROXY) {
        glst_vexa_instructions::vexa_instruction fs = vexa_constructor::make_end_session(0);
        send_vexa_instruction(side::CLIENT, fs);
        glst_vexa_instructions::destroy_vexa_instruction(fs);
        close_connexion(true);
      } else {
        send_end_connection(side::CLIENT);
      }
      internal::trace("Client prevenu");
    } catch (...) {
      internal::trace("Probleme : le client n'est pas prevenu");
    }
  }
  // The same flag decides both warnings: with false, neither the client nor the active server is
  // told.
  term_environnement(prevenir_client_actif);
  internal::trace("<-- TERM_ENV_ON_ERROR");
}

} // namespace interface_environnement
