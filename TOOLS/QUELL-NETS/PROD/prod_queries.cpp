// The interactive query arms of the PROD service dispatcher: the user's
// probe queries on the generated graph, and the verification on the fly.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_drivers_utilities.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_service_call.hpp"
#include "TOOLS/QUELL-NETS/PROD/prod_output.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"
#include "TOOL_API/vt_api_outside_programs.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOL_API/vt_api_user_interface.hpp"

namespace prod_drivers_utilities::prod_service_internal {

namespace {

namespace sf = services_fichiers;
using cat = services_fichiers::categorie_de_fichiers;
using H = interrupt_handler_for_prod::handler_operations;

using prod_output::state;
using prod_output::history;

std::string q(std::string_view s) { return interface_os::quote_for_shell(s); }
vt_strings::vstring vs(const std::string& s) { return vt_strings::to_vstring(s); }

[[noreturn]] void problem(const std::string& text) {
  current_display::put_error(text, false, false);
  throw vt_api_environment_communication::vt_processed_with_problem(text);
}

std::vector<std::string> to_vector(const current_display::lines& l) {
  std::vector<std::string> r;
  for (const auto* n = l.premier.get(); n; n = n->suivant.get()) r.push_back(vt_strings::to_string(n->obj));
  return r;
}

// The query file in the temporary-data directory, made anew for this user
// alone (never through a link), readable by this user only.
void write_query_file(const sf::file_link& f, const std::vector<std::string>& query) {
  std::string text;
  for (const auto& l : query) text += l + "\n";
  vt_api_data_management::vt_write_private_file(f, text, sf::private_data_mode);
}

} // namespace

namespace {

sf::file_link in_wd(const service_call& c, const std::string& name) { return build_path_for_prod(c.file_name, vs(name)); }
void remove(const sf::file_link& f) {
  if (interface_os::existe(f)) interface_os::delete_file(f);
}

// The status of the PROD program that the run's own script ended with: 0
// returns; anything else (a crash, an exit status) removes the answers
// given and fails with the program's error output.
void check_status(int code, const std::string& program, const std::vector<sf::file_link>& error_files,
                  const std::vector<sf::file_link>& answers) {
  if (code == 0) return;
  vt_api_outside_programs::outside_program p{program, {}};
  for (const sf::file_link& e : error_files) p.error_files.push_back(sf::get_path(e));
  for (const sf::file_link& a : answers) remove(a);
  try {
    vt_api_outside_programs::check_exit_code(p, code);
  } catch (...) {
    for (const sf::file_link& e : error_files) remove(e);
    throw;
  }
}

} // namespace

current_display::lines get_previous_query(const sf::file_link& from_file) {
  current_display::lines r;
  std::ifstream in(sf::get_path(from_file));
  if (!interface_os::existe(from_file) || !in)
    return glst_chaine_variables::internal_glst_chv::ajouter_queue(vs("no_previous query"), std::move(r));
  for (std::string l; std::getline(in, l);)
    r = glst_chaine_variables::internal_glst_chv::ajouter_queue(vs(l), std::move(r));
  return r;
}

void service_custom_query(service_call& c) {
  const sf::file_link query_file = sf::recup_nom(cat::tmp_data, "custom_prod_query", "", "", "", "", 0, false);
  const std::string query = q(sf::get_path(query_file));
  for (;;) {
    const current_display::lines previous = get_previous_query(build_path_for_prod(c.file_name, vs("LAST_CUST_QRY")));
    current_display::lines typed;
    if (!current_display::get_a_text("Please enter the PROD query to submit (CANCEL to exit)", typed, previous,
                                     "PROD Query"))
      throw prod_service_cancelled("query dialog cancelled");
    const std::vector<std::string> lines = to_vector(typed);
    history("The query is");
    for (const auto& l : lines) history("      " + l);
    history(std::string(80, '-'));
    write_query_file(query_file, lines);
    state("Your query is being computed by PROD");
    const sf::one_use_files one_use({query_file});
    c.script.line("cp " + query + " LAST_CUST_QRY");
    c.script.line("echo \"Result from PROD query:\" > custom.res");
    // probe's error output is part of the answer, and is kept apart too
    // for a probe that fails.
    c.script.line(c.probe() + " -G -lctl.prb " + c.net() + " < " + query + " >> custom.res 2> custom.err &");
    c.script.wait_background();
    c.script.line("probe_status=$?");
    c.script.line("cat custom.err >> custom.res");
    c.script.line("echo '1,$s/0#//' > custom.sed");
    c.script.line("echo '1,$p' >> custom.sed");
    c.script.line("sed -n -f custom.sed custom.res > VT__CUSTOM_QUERY");
    c.script.line("rm -f custom.res custom.sed " + query);
    c.script.line("echo $probe_status > PROD_QRY_DONE");
    c.script.line("exit $probe_status");
    c.close_script();
    c.execute_prod_service();
    // A probe that failed gave no answer: its error is shown instead.
    check_status(c.background_status, "PROD's probe", {in_wd(c, "custom.err")}, {c.result_file});
    remove(in_wd(c, "custom.err"));
    vt_api_user_interface::vt_send_text_file_to_historic(c.result_file);
    c.delete_script();
    c.prepare_prod_services_invocation();
  }
}

void service_query_on_the_fly(service_call& c) {
  const std::string net = c.net_text();
  const current_display::lines previous = get_previous_query(build_path_for_prod(c.file_name, vs("LAST_POF_QRY")));
  current_display::lines typed;
  if (!current_display::get_a_text("Please enter the PROD query \"on the fly\" you want to submit", typed, previous,
                                   "PROD Query on the fly"))
    throw prod_service_cancelled("query dialog cancelled");
  const std::vector<std::string> lines = to_vector(typed);
  const sf::file_link source = prod_for_wexel
                                   ? sf::recup_nom(cat::default_, net, "", "", "", "", 0, false)
                                   : sf::recup_nom(cat::model_data, ".rdp_prod", "", "", "", "", 0, false);
  const sf::file_link pof_net = build_path_for_prod(c.file_name, vs(net + "_pof.net"));
  if (!interface_os::existe(source)) problem("The net in PROD's format is missing: " + sf::get_path(source));
  {
    // The net and the query, written whole through the private-file service.
    std::ifstream in(sf::get_path(source), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) problem("Cannot read " + sf::get_path(source));
    text += "#verify\n";
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 == lines.size() ? ";\n" : "\n");
    try {
      sf::replace_private_file(sf::get_path(pof_net), text);
    } catch (const sf::cannot_create_file& e) {
      problem(e.what());
    }
  }
  c.script.line("if [ -f LAST_POF_QRY ] ; then");
  c.script.line("   rm LAST_POF_QRY");
  c.script.line("fi");
  for (const auto& l : lines) c.script.line("printf '%s\\n' " + q(l) + " >> LAST_POF_QRY");
  state("Initializing PROD for your query");
  c.script.line(c.prod() + " " + q(net + "_pof.init") + " > on_the_fly.res 2>> on_the_fly.res &");
  c.script.wait_background();
  c.script.line("build_status=$?");
  c.script.line("echo $build_status > PROD_QRY_DONE");
  c.script.line("exit $build_status");
  c.close_script();
  // The verifier of an earlier query must not pass for this one's when
  // PROD fails to build it; nor an answer of an earlier run for this one's.
  const sf::file_link verifier = build_path_for_prod(c.file_name, vs(net + "_pof"));
  remove(verifier);
  remove(c.result_file);
  c.background_run(H::PROD_ON_THE_FLY,
                   c.options[prod_option_index::LTL_USE_STUBBORN_SETS] ? "-s 2> prod_stderr" : " 2> prod_stderr");
  if (!interface_os::existe(verifier) || c.background_status != 0) {
    utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                      "SERVICE_START_SESSION: A problem occured with prod...");
    current_display::put_error("At initialization, PROD says (it might be an error):", false, false);
    vt_api_user_interface::vt_send_text_file_to_historic(build_path_for_prod(c.file_name, vs("on_the_fly.res")));
    throw vt_api_environment_communication::vt_processed_with_problem("on the fly");
  }
  state("Invoking PROD for your query");
  const std::string gph = q(net + "_pof.gph");
  c.delete_script();
  c.restart_script(true, true);
  c.script.line("if [ -f " + gph + " ]; then");
  c.script.line("\trm " + gph);
  c.script.line("fi");
  // The verifier is run from the working directory, not looked up on PATH.
  c.script.line(q("./" + net + "_pof") + " > on_the_fly.res 2>> on_the_fly.res &");
  c.script.wait_background();
  // Only a verifier that ended well has a verdict: a crash is no proof.
  c.script.line("verifier_status=$?");
  c.script.line("set `wc -c on_the_fly.res`");
  c.script.line("if [ $verifier_status -eq 0 ] && [ $1 -lt 2 ]; then");
  c.script.line("\techo Your property is verified > on_the_fly.res");
  c.script.line("fi");
  c.script.line("echo $verifier_status > PROD_QRY_DONE");
  c.script.line("exit $verifier_status");
  c.close_script();
  c.background_run(H::PROD_ON_THE_FLY, " 2> prod_stderr2");
  c.delete_script();
  check_status(c.background_status, "PROD's verifier " + net + "_pof", {in_wd(c, "on_the_fly.res")}, {});
  c.restart_script(false, false);
  c.script.line("cp on_the_fly.res VT__QUERY_ON_THE_FLY");
}

} // namespace prod_drivers_utilities::prod_service_internal
