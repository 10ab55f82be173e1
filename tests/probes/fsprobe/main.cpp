// fsprobe [--server] [--platform] [--user NAME] [--home DIR] [--form NAME]
//         [--session NAME] [--lang L] [--catalog FILE] [--mail-program P]
//         CMD [+ CMD]...
// Sets up a stand-alone tool's context (inside the platform with
// --platform, the session server with --server), the user table and the
// connected user, the console, the display and the message catalogue
// (with --catalog), traces on standard output; then runs each command. A
// failure prints "failure <name>" and ends the run with status 1.
#include <iostream>
#include <map>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "UTILITAIRES/gest_es_standard.hpp"
#include "probe.hpp"
#include "tests/unit/support/platform_setup.hpp"

namespace fsprobe {

// Reads the options into opts, sets up the context from them, then runs the commands one after
// another in the same process, so state left by one is there for the next. The command files share
// opts and the helpers number, arg and say. Handlers report trouble by throwing, and main turns
// usage_error into status 2 and vantor_failure into status 1, which also stops the commands that
// remain.
options opts;

// stoi stops at the first character it cannot use, so the count must cover the whole word: "12x"
// uses 2 of 3 characters and is refused. What stoi throws for text or overflow is swallowed, and
// the same usage_error follows.
int number(const std::string& a) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(a, &used);
    if (used == a.size()) return v;
  } catch (const std::exception&) {
  }
  throw usage_error{"not a number: " + a};
}

// Returns a reference into a, valid while that vector lives unchanged.
const std::string& arg(const args& a, std::size_t i) {
  if (i >= a.size()) throw usage_error{"missing argument"};
  return a[i];
}

// Flushes each line so that it is already out if a later command ends the process abruptly.
void say(const std::string& line) { std::cout << line << '\n' << std::flush; }

} // namespace fsprobe

namespace {

using namespace fsprobe;

types_predefinis::languages language(const std::string& l) {
  for (auto v : {types_predefinis::languages::french, types_predefinis::languages::spanish,
                 types_predefinis::languages::english, types_predefinis::languages::german})
    if (types_predefinis::image(v) == l) return v;
  throw usage_error{"unknown language " + l};
}

void set_up() {
  utilitaires_traces::init_trace("");
  contexte_global::init_global_context();
  // No option gives true, true; --platform gives false, true; --server gives false, false, with or
  // without --platform.
  contexte_global::set_execution_mode(!(opts.server || opts.platform), !opts.server);
  contexte_global::set_ui_language(language(opts.lang));
  contexte_global::set_env_language(language(opts.lang));
  platform_setup::connect_user(opts.user, opts.home);
  contexte_global::set_session_name(opts.session);
  gest_es_standard::init_gest_es_standard();
  current_display::init_current_display();
  if (!opts.catalog.empty()) framework_err_msg::internal_msg_erreur::init_gest_message_generique(opts.catalog);
  if (!opts.mail_program.empty()) interface_os::set_mail_program(opts.mail_program);
}

} // namespace

int main(int argc, char** argv) {
  std::map<std::string, command> table;
  add_fs_commands(table);
  add_os_commands(table);
  add_admin_commands(table);
  std::vector<std::string> words(argv + 1, argv + argc);
  std::size_t i = 0;
  try {
    const std::map<std::string, std::string*> valued{{"--user", &opts.user},       {"--home", &opts.home},
                                                     {"--form", &opts.form},       {"--session", &opts.session},
                                                     {"--lang", &opts.lang},
                                                     {"--catalog", &opts.catalog},
                                                     {"--mail-program", &opts.mail_program}};
    // Options end at the first word that does not begin with "--"; from there on words belong to
    // commands.
    for (; i < words.size() && words[i].rfind("--", 0) == 0; ++i) {
      if (words[i] == "--server") {
        opts.server = true;
      } else if (words[i] == "--platform") {
        // A valued option that is the last word fails the next test and is reported as unknown.
        opts.platform = true;
      } else if (auto it = valued.find(words[i]); it != valued.end() && i + 1 < words.size()) {
        *it->second = words[++i];
      } else {
        throw usage_error{"unknown option " + words[i]};
      }
    }
    set_up();
    while (i < words.size()) {
      args cmd;
      for (; i < words.size() && words[i] != "+"; ++i) cmd.push_back(words[i]);
      // Steps over the "+". After the last command i may pass the size, which ends the loop, so a
      // trailing "+" is accepted while a leading or doubled one gives an empty command.
      ++i;
      if (cmd.empty()) throw usage_error{"empty command"};
      const auto it = table.find(cmd[0]);
      // Names are looked up as each command is reached, so earlier commands have already run and
      // printed.
      if (it == table.end()) throw usage_error{"unknown command " + cmd[0]};
      it->second(args(cmd.begin() + 1, cmd.end()));
    }
  } catch (const usage_error& e) {
    std::cerr << "fsprobe: " << e.text << '\n';
    return 2;
  } catch (const vantor_failure& e) {
    say("failure " + e.name());
    return 1;
  }
  return 0;
}
