// Interactive entry of catalogue elements, architectures and kit kinds.
#include "INSTALL_DESINSTALL/kit_catalog_management.hpp"
#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/framework_err_msg.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace kit_catalog_management {

namespace {

using vt_strings::vstring;
namespace fem = framework_err_msg;
namespace cd = current_display;
using chv = glst_chaine_variables::internal_glst_chv;
using arch_t = donnees_environnement::vt_available_architectures;

std::string msg(fem::frmwrk_err_id n) { return fem::internal_msg_erreur::get_message(n); }
std::string msg(fem::frmwrk_err_id n, std::string_view p) { return fem::internal_msg_erreur::get_message(n, p); }

void trace(std::string_view s) {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::u_kit_catalog_management, s);
}

[[noreturn]] void cancelled(std::string_view where) { throw kit_get_catalog_element_cancelled(std::string(where)); }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return s;
}

// A choice among up to seven texts; 0 when cancelled.
std::int32_t choose(std::string_view question, std::initializer_list<std::string> choices, std::string_view b1,
                    std::string_view b2, std::string_view title) {
  std::string c[25];
  std::size_t k = 0;
  for (const std::string& s : choices) c[k++] = s;
  return cd::select_one_in_many(question, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                                c[12], c[13], c[14], c[15], c[16], c[17], c[18], c[19], c[20], c[21], c[22], c[23],
                                c[24], b1, b2, title);
}

// A line, the cancel raised.
std::string ask_line(std::string_view question, std::string_view default_value, std::string_view title) {
  vstring answer = vt_strings::to_vstring(default_value);
  if (!cd::get_a_line(question, answer, default_value, title)) cancelled("GET_CATALOG_ELEMENT");
  return vt_strings::to_string(answer);
}

} // namespace

void get_catalog_element(catalog_element& ce, kit_elem_class in_class, const vstring& arch_name,
                         const vstring& rel_form, const vstring& for_name,
                         const version_number_management::version_descriptor& version,
                         override_behaviour repl_behav, std::string_view windows_title, bool enable_all_arch) {
  static_cast<void>(get_ce_class(ce)); // refuses the unit not initialised
  kit_elem_class cls = in_class;
  if (cls == kit_elem_class::NONE) {
    const std::int32_t n =
        choose(msg(fem::vt_kestrum_select_kel_class),
               {msg(fem::vt_kestrum_exec_file_or_equiv), msg(fem::vt_kestrum_global_data),
                msg(fem::vt_kestrum_serv_ref_file), msg(fem::vt_kestrum_serv_dsc_file),
                msg(fem::vt_kestrum_special_vt_msg), msg(fem::vt_kestrum_dir_with_exec),
                msg(fem::vt_kestrum_form_dsc_file)},
               msg(fem::vt_select_button), msg(fem::vt_cancel_button), windows_title);
    if (n == 0) cancelled("GET_CATALOG_ELEMENT");
    cls = static_cast<kit_elem_class>(n);
  }
  set_ce_class(ce, cls);

  if (cls == kit_elem_class::FORMALISM_DESCRIPTION) {
    formalism_management::formalism f;
    if (formalism_management::get_a_formalism(f, version)) cancelled("GET_CATALOG_ELEMENT");
    formalism_management::store_one_form_dsc_on_disk(
        f, services_fichiers::recup_nom(services_fichiers::categorie_de_fichiers::default_,
                                        donnees_environnement::vt_install_form_dsc_on_disk_ext, "", "", "", "", 0,
                                        false));
    set_ce_kit_name(ce, f.form_name);
    set_ce_rel_formalism(ce, f.form_name);
    set_ce_arch_name(ce, vt_strings::to_vstring(kw_all_arch));
    set_ce_name(ce, vt_strings::to_vstring(donnees_environnement::vt_install_form_dsc_on_disk_ext));
    set_ce_version(ce, f.version);
    set_ce_behavior(ce, override_behaviour::B_REPLACE);
    return;
  }

  if (for_name.l > 0) {
    set_ce_kit_name(ce, for_name);
  } else {
    // A kit name also names directories: the names that cannot be path
    // parts are refused like the platform's own name.
    for (;;) {
      const std::string answer = ask_line(msg(fem::vt_kestrum_get_kit_name), "", windows_title);
      if (answer.empty()) {
        cd::put_error(msg(fem::vt_kestrum_pb_empty_kit_name), true, false);
      } else if (upper(answer) == vt_kit_name || services_fichiers::is_bad_name_part(answer)) {
        cd::put_error(msg(fem::vt_kestrum_reserved_vt_kit_name, answer), true, false);
      } else {
        set_ce_kit_name(ce, vt_strings::to_vstring(answer));
        break;
      }
    }
  }

  if (cls == kit_elem_class::SERV_REF_FILE || cls == kit_elem_class::SERV_SERV_FILE) {
    const std::string answer = ask_line(msg(fem::vt_kestrum_file_name_minus_lang_ext), "", windows_title);
    const std::int32_t n = choose("Please select a language", {"French", "Spanish", "English", "German"}, "SELECT",
                                  "CANCEL", msg(fem::vt_kestrum_menu_dsc_lang));
    if (n == 0) cancelled("GET_CATALOG_ELEMENT");
    set_ce_name(ce, vt_strings::to_vstring(answer + "." +
                                           types_predefinis::image(static_cast<types_predefinis::languages>(n - 1))));
  } else {
    set_ce_name(ce, vt_strings::to_vstring(ask_line(msg(fem::vt_kestrum_get_full_path_file), "", windows_title)));
  }

  if (rel_form.l > 0) set_ce_rel_formalism(ce, rel_form);
  else
    set_ce_rel_formalism(ce, vt_strings::to_vstring(ask_line(msg(fem::vt_kestrum_get_rel_kel_form), kw_all_formalism,
                                                             windows_title)));

  if (arch_name.l > 0) {
    set_ce_arch_name(ce, arch_name);
  } else {
    arch_t arch = arch_t::NO_ARCHITECTURE_RELATED;
    select_architecture(msg(fem::vt_kestrum_get_rel_kel_arch), enable_all_arch, arch);
    set_ce_arch_name(ce, vt_strings::to_vstring(donnees_environnement::image(arch)));
  }

  if (version == version_number_management::empty_version) {
    version_number_management::version_descriptor v = get_ce_version(ce);
    if (interface_environnement::get_a_version(msg(fem::vt_kestrum_get_rel_kel_version), v))
      cancelled("GET_CATALOG_ELEMENT");
    set_ce_version(ce, v);
  } else {
    set_ce_version(ce, version);
  }

  if (repl_behav != override_behaviour::B_NONE) {
    set_ce_behavior(ce, repl_behav);
  } else {
    const std::int32_t n = choose(msg(fem::vt_kestrum_select_kel_replace_behav),
                                  {msg(fem::vt_kestrum_replace_kel), msg(fem::vt_kestrum_preserve_kel),
                                   msg(fem::vt_kestrum_preserve_last), msg(fem::vt_kestrum_ask_repl_kel)},
                                  msg(fem::vt_select_button), msg(fem::vt_cancel_button), windows_title);
    if (n == 0) cancelled("GET_CATALOG_ELEMENT");
    set_ce_behavior(ce, static_cast<override_behaviour>(n));
  }
}

void select_architecture(std::string_view msg_text, bool enable_any_arch_possibility, arch_t& arch) {
  trace("--> SELECT_ARCHITECTURE (" + std::string(msg_text) + ", " + (enable_any_arch_possibility ? "TRUE" : "FALSE") +
        ", ARCH)");
  chv::liste entries;
  for (int v = 1; v <= 4; ++v) {
    const std::string literal = donnees_environnement::image(static_cast<arch_t>(v));
    trace("Construction de " + literal);
    std::string shown = literal;
    const std::size_t u = shown.find('_');
    if (u != std::string::npos && u != 0 && u != shown.size() - 1) shown[u] = '/';
    entries = chv::ajouter_queue(vt_strings::to_vstring(shown), entries);
  }
  if (enable_any_arch_possibility) {
    const std::string any = msg(fem::vt_arch_not_dependent);
    entries = chv::ajouter_tete(vt_strings::to_vstring(any), entries);
    trace("ajout du choix " + any);
  }
  const std::int32_t n = cd::select_item_in_list(msg_text, entries, msg(fem::vt_ok_button),
                                                 msg(fem::vt_cancel_button), msg(fem::vt_kestrum_target_arch_win_ttle),
                                                 true);
  trace("valeur choisie par l'usager" + images::integer(n));
  if (n == 0) cancelled("SELECT_ARCHITECTURE");
  arch = static_cast<arch_t>(enable_any_arch_possibility ? n - 1 : n);
  trace("<-- SELECT_ARCHITECTURE");
}

kit_types get_a_kit_type(bool& cancel_selected) {
  const std::int32_t n =
      choose(msg(fem::vt_kestrum_select_kit_type),
             {msg(fem::vt_kestrum_a_platform_kit), msg(fem::vt_kestrum_a_form_kit), msg(fem::vt_kestrum_a_tool_kit),
              msg(fem::vt_kestrum_a_reg_tool_kit), msg(fem::vt_kestrum_a_custom_kit),
              msg(fem::vt_kestrum_install_upgrade_kit), msg(fem::vt_kestrum_install_kit)},
             msg(fem::vt_select_button), msg(fem::vt_cancel_button), msg(fem::vt_kestrum_ktype_sel_win_ttle));
  cancel_selected = n == 0;
  return static_cast<kit_types>(n);
}

} // namespace kit_catalog_management
