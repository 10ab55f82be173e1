// One builder per VEXA instruction the platform writes. Each returns a
// finished instruction (make_creer_texte_multi a program) with its
// arguments in wire order; texts over 350 characters fail with
// string_too_long; natural / positive parameters below range with
// range_failure; the refused values listed below trace under
// internal_error and raise vexa_constructor_error.
#pragma once

#include <cstdint>
#include <string_view>

#include "PLATE_FORME/vexa/glst_vexa_instructions.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"

namespace vexa_constructor {

using glst_vexa_instructions::programme;
using glst_vexa_instructions::vexa_instruction;
using text = std::string_view;

enum class yes_no_none { yn_yes, yn_no, yn_not_set };

constexpr std::int32_t ensemble_normal = 1, ensemble_warning = 2, ensemble_erreur = 3;
constexpr std::int32_t question_en_cours = 2, question_termine_ok = 3, question_termine_pb = 6;
constexpr std::int32_t enable_question = 7, disable_question = 8;
constexpr std::int32_t end_no_problem = 0, end_on_warning = 1, end_on_error = 2, end_on_signal = 3;
constexpr std::int32_t cestandard = 1, cewarning = 2, ceerror = 3, ceinteractive = 4;
constexpr std::int32_t cenobutton = 1, ceok = 2, ceokcancel = 3;
constexpr std::int32_t yes = 1, no = 2, multi_lignes = 5;
constexpr std::int32_t from_application = 3;
constexpr std::int32_t abort_no_more_connection = 1, abort_possible_connection = 2;
constexpr std::int32_t question_type_terminal = 1, question_type_terminal_text_is_sent = 2,
                       question_type_sub_menu = 3, question_type_terminal_objects_are_sent = 4,
                       question_type_terminal_object_is_sent = 5;
constexpr std::int32_t question_sb_behaviour_none = 0, question_sb_behaviour_at_least_one = 2,
                       question_sb_behaviour_only_one = 3;
constexpr std::int32_t syntaxic_information = 1, aestetic_information = 2,
                       syntaxic_and_aestetic_information = 3;
constexpr std::int32_t do_not_delete_it = 0, delete_it = 1;
constexpr std::int32_t page_never_opened = -1;
constexpr std::int32_t hard_type = 1, soft_type = 2;

VANTOR_FAILURE(vexa_constructor_error, "VEXA_CONSTRUCTOR.VEXA_CONSTRUCTOR_ERROR");

// ---- no parameter --------------------------------------------------------
vexa_instruction make_begin_model();                 // DB
vexa_instruction make_end_model();                   // FB
vexa_instruction make_debut_reponse();               // DR
vexa_instruction make_debut_ensemble();              // DE
vexa_instruction make_fin_ensemble();                // FE
vexa_instruction make_ask_for_description();         // DF
vexa_instruction make_begin_transmission_question(); // DT
vexa_instruction make_end_transmission_question();   // FT
vexa_instruction make_begin_qtree();                 // DQ
vexa_instruction make_end_qtree();                   // FQ
vexa_instruction make_debut_dialogue();              // DC
vexa_instruction make_fin_dialogue();                // FF
vexa_instruction make_end_connection();              // FC
vexa_instruction make_domain_table();                // TD
vexa_instruction make_end_domain_table();            // FA
vexa_instruction make_interlocutor_table();          // TL
vexa_instruction make_end_interlocutor_table();      // FL
vexa_instruction make_lock_model();                  // LOCK_MODEL
vexa_instruction make_unlock_model();                // UNLOCK_MODEL
vexa_instruction make_change_model();                // CHANGE_MODEL

// ---- one text, unchanged -------------------------------------------------
vexa_instruction make_begin_session(text session_name);           // OS
vexa_instruction make_start_connexion(text identifier);           // SC
vexa_instruction make_modification_date(text val);                // MS
vexa_instruction make_reponse_texte(text texte);                  // RT
vexa_instruction make_reponse_trace(text texte);                  // TR
vexa_instruction make_question_text(text le_texte);               // QT
vexa_instruction make_enable_main_question(text name_main_question);   // VQ
vexa_instruction make_disable_main_question(text name_main_question);  // EQ
vexa_instruction make_suppress_main_question(text name_main_question); // SQ
vexa_instruction make_vantor_state_message(text state_msg);       // STT_MSG
vexa_instruction make_vantor_fatal_pb(text err_msg);              // FATAL_PB
vexa_instruction make_vantor_ack_session(text sid);               // ACK_SESS

// ---- one integer ---------------------------------------------------------
vexa_instruction make_fin_reponse(std::int32_t val);                       // FR
vexa_instruction make_reponse_objet(std::int32_t num_vexa);                // RO
vexa_instruction make_obj_en_evidence(std::int32_t num_vexa);              // ME
vexa_instruction make_question_object(std::int32_t num_obj);               // QO
vexa_instruction make_delete_objet(std::int32_t obj_ref);                  // SU
vexa_instruction make_get_into_page(std::int32_t box_number);              // CD, natural
vexa_instruction make_afficher_dialogue(std::int32_t dialog_number);       // AD
vexa_instruction make_cacher_dialogue(std::int32_t dialog_number);         // HD
vexa_instruction make_detruire_dialogue(std::int32_t dialog_number);       // DG
vexa_instruction make_vantor_release_registration(std::int32_t id);        // RELREG

// ---- MO of kind 1 to 4; an empty text becomes one blank ------------------
vexa_instruction make_send_log_msg_line(text texte); // MO(1, ...)
vexa_instruction make_send_warning(text texte);      // MO(2, ...)
vexa_instruction make_copyright(text texte);         // MO(3, ...)
vexa_instruction make_send_exec_stat(text texte);    // MO(4, ...)

// ---- the others ----------------------------------------------------------
vexa_instruction make_creer_noeud(text obj_type, std::int32_t num_obj); // CN
// CB: related_page -1 stays -1, any other value is negated.
vexa_instruction make_creer_boite(text obj_type, std::int32_t num_obj, std::int32_t related_page);
vexa_instruction make_creer_connecteur(text cnc_type, std::int32_t cnc_num, std::int32_t num_obj_deb,
                                       std::int32_t num_obj_fin); // CA
vexa_instruction make_creer_texte(text nom_attr, std::int32_t num_obj, text le_texte); // CT
// One CM(nom_attr, num_obj, k, 1, line k) per line, from the first; the
// caller's list and cursor are left alone.
programme make_creer_texte_multi(text nom_attr, std::int32_t num_obj,
                                 const glst_chaine_variables::internal_glst_chv::liste& le_texte);
vexa_instruction make_object_position(std::int32_t node_ref, std::int32_t pos_h, std::int32_t pos_v); // PO
vexa_instruction make_intermediary_point(std::int32_t arc_ref, std::int32_t pos_h, std::int32_t pos_v); // PI
vexa_instruction make_remove_int_points(std::int32_t pag_id, std::int32_t obj_id);    // SI
vexa_instruction make_proximite(std::int32_t obj_ref, std::int32_t obj_a_positionner); // PX
// DF(-2, page_id, query); page_id natural, query positive.
vexa_instruction make_ask_for_description(std::int32_t page_id, std::int32_t query);
vexa_instruction make_debut_ensemble(text nom_ens, std::int32_t type_ens); // DE
// MT: begin_i 0 and end_i 0 become empty texts; a negative end_i is refused.
vexa_instruction make_txt_en_evidence(std::int32_t num_vexa, text typ_txt, std::int32_t begin_i,
                                      std::int32_t end_i);
// KO(1, message, level); level 1 to 3.
vexa_instruction make_knock_out(text message, std::int32_t level);
// CE; the three titles become one blank when empty, the default stays.
vexa_instruction make_creer_dialogue(std::int32_t number, std::int32_t typ, std::int32_t nb_of_button,
                                     text wintitle, text helptext, text title, std::int32_t input,
                                     std::int32_t multi_line, text default_text);
vexa_instruction make_dialogue_suite(std::int32_t dialog_number, text text_line); // DS
vexa_instruction make_msg_inter(std::int32_t dialog_number, std::int32_t tp_msg, text msg); // MI
vexa_instruction make_etat_question(text nom_s, text nomq, std::int32_t etat, text mess); // TQ
vexa_instruction make_ask_for_service(text libelle_racine, text libelle_question);       // PQ
vexa_instruction make_help_question(text question_name, text help_message);              // HQ
vexa_instruction make_reponse_question(text nom_s, text nomq);                           // RQ(.., .., 1)
vexa_instruction make_create_main_question(text name_main_question);                     // CQ(.., 3, 3)
// AQ; question_type 1 to 5, question_sb_behaviour 0, 2 or 3.
vexa_instruction make_add_question(text attached_question_name, text question_name,
                                   std::int32_t question_type, std::int32_t question_sb_behaviour,
                                   yes_no_none set_item, bool historic, bool stop_authorized,
                                   text formalisme_resultat, bool active);
vexa_instruction make_end_menu_transmission(bool after_connection); // QQ(3) / QQ(2)
vexa_instruction make_end_session(std::int32_t tp_fs);              // FS() when 0, else FS(tp_fs)
vexa_instruction make_one_interlocutor(text service_name, text about_service, bool is_it_a_new_model); // VI
vexa_instruction make_start_comunication(std::int32_t version_dg_1, std::int32_t version_dg_2); // OC
// START_TOOL(language, six numbers, tool_name, tool_version,
// toll_copyrght); the last three become one blank when empty.
vexa_instruction make_vantor_start_tool(std::int32_t maj_data_api, std::int32_t min_data_api,
                                        std::int32_t maj_evcm_api, std::int32_t min_evcm_api,
                                        std::int32_t maj_usri_api, std::int32_t min_usri_api,
                                        text tool_name, text tool_version, text toll_copyrght,
                                        text language);
// END_TOOL; typ_end natural, at most 2.
vexa_instruction make_vantor_end_tool_exec(std::int32_t typ_end);
vexa_instruction make_vantor_session_variable(text svar_name, text var_value, bool is_persistent);
vexa_instruction make_send_vexa_file(text f_name, bool delete_it_when_finished);
// ASKREG(process id, nb_abonnements); nb_abonnements positive.
vexa_instruction make_vantor_ask_for_registration(std::int32_t nb_abonnements);
// AASKREG(pid, abo_1[, abo_2 when positive]).
vexa_instruction make_vantor_answer_ask_for_reg(std::int32_t pid_demandeur, std::int32_t abo_1,
                                                std::int32_t abo_2);

} // namespace vexa_constructor
