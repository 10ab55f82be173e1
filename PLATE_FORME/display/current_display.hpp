// Messages, warnings and errors shown to the user, and the questions asked
// to the user. Every output form fixes a kind and a few flags and calls the
// central emitter internal_put_message. Inside the platform a result goes
// to the front-end as trace answers (TR) or, with designated objects, as a
// set (DE, RT lines, RO objects, FE); an emphasised text as a one-button
// dialog; anything else as state lines (STT_MSG). Stand-alone, everything
// is written on the console. Questions are dialogs (utilitaires_dialogue),
// answered on the console in stand-alone mode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/glst_extended_vexa_id.hpp"
#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/glst_integer.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace current_display {

enum class msg_type { T_NORMAL, T_WARNING, T_ERROR };

VANTOR_FAILURE(display_not_initialized, "CURRENT_DISPLAY.DISPLAY_NOT_INITIALIZED");
VANTOR_FAILURE(display_error, "CURRENT_DISPLAY.DISPLAY_ERROR");

using lines = glst_chaine_variables::internal_glst_chv::liste;
using object_list = glst_extended_vexa_id::internal_glst_ecid::liste;
using integer_list = glst_integer::internal_glst_integer::liste;
using low_level_model_management::extended_vexa_id;
using low_level_model_management::vexa_obj_id;
using low_level_model_management::vexa_page_id;

inline const lines no_text{};

// A second initialisation: traced, display_error.
void init_current_display();
// Not initialised: display_not_initialized.
void term_current_display();

// Every output form fails with display_not_initialized before the
// initialisation. The forms with an integer list designate the objects in
// the reverse order of the list; an empty integer or object list is traced
// and refused with display_error, nothing shown. attr_name is not used.
// A line_number other than 0 with objects inside the platform:
// types_predefinis::not_implemented, nothing sent.

// historic without emphasis: one history line (MO of kind 1) or one
// console line, result ignored.
void put_msg(std::string_view message, bool emphasis, bool result, bool historic, std::string_view set_res_tittle);
void put_msg(std::string_view message, const extended_vexa_id& num_obj, bool emphasis,
             std::string_view set_res_tittle);
void put_msg(std::string_view message, vexa_obj_id num_obj, vexa_page_id page_id_of_object, bool emphasis,
             std::string_view set_res_tittle);
void put_msg(std::string_view message, const integer_list& num_obj, vexa_page_id page_id_of_objects, bool emphasis,
             std::string_view set_res_tittle);
void put_msg(std::string_view message, const object_list& lst_eid, bool emphasis, std::string_view set_res_tittle);
void put_msg(const lines& message, const object_list& lst_eid, bool emphasis, std::string_view set_res_tittle);
void put_msg(std::string_view message, const extended_vexa_id& enum_obj, std::string_view attr_name,
             std::int32_t line_number, bool emphasis, std::string_view set_res_tittle);
void put_msg(std::string_view message, vexa_obj_id num_obj, std::string_view attr_name,
             vexa_page_id page_id_of_object, std::int32_t line_number, bool emphasis,
             std::string_view set_res_tittle);

// Shown as a result unless emphasised.
void put_warning(std::string_view message, bool emphasis);
void put_warning(std::string_view message, const extended_vexa_id& num_obj, bool emphasis);
void put_warning(std::string_view message, const integer_list& num_obj, vexa_page_id page_id_of_objects,
                 bool emphasis);
void put_warning(std::string_view message, const object_list& lst_eid, bool emphasis);
void put_warning(std::string_view message, const extended_vexa_id& e_num_obj, std::string_view attr_name,
                 std::int32_t line_number, bool emphasis);
void put_warning(std::string_view message, vexa_obj_id num_obj, std::string_view attr_name,
                 vexa_page_id page_id_of_object, std::int32_t line_number, bool emphasis);

// As put_warning; with fatal, types_predefinis::panique_a_bord once the
// text has been shown.
void put_error(std::string_view message, bool emphasis, bool fatal);
// The lines as one error: one framed block stand-alone, one trace answer a
// line inside the platform (emphasised, a one-line text only: several lines
// are refused with display_error).
void put_error(const lines& message, bool emphasis, bool fatal);
void put_error(std::string_view message, const extended_vexa_id& num_obj, bool emphasis, bool fatal);
void put_error(std::string_view message, const integer_list& num_obj, vexa_page_id page_id_of_objects,
               bool emphasis, bool fatal);
void put_error(std::string_view message, const object_list& lst_eid, bool emphasis, bool fatal);
void put_error(std::string_view message, const extended_vexa_id& enum_obj, std::string_view attr_name,
               std::int32_t line_number, bool emphasis, bool fatal);
void put_error(std::string_view message, vexa_obj_id num_obj, std::string_view attr_name,
               vexa_page_id page_id_of_object, std::int32_t line_number, bool emphasis, bool fatal);

// The emitter: the result phase (result), then the emphasis phase (a
// one-button dialog named "Message"; more than one line: display_error),
// or, with neither flag, the state phase. The title is the kind's word
// ("Message", "Warning", "Error") unless set_res_tittle is given.
void internal_put_message(const lines& lmsg, msg_type tp_msg, const object_list& l_eobj, bool emphasis, bool result,
                          std::int32_t line_number, std::string_view set_res_tittle);
void internal_put_message(std::string_view msg, msg_type tp_msg, const object_list& l_eobj, bool emphasis,
                          bool result, std::int32_t line_number, std::string_view set_res_tittle);

// ---- Questions (no initialisation needed) ---------------------------------------
// Button names are accepted and not used. A title names the dialog only
// when it is not empty.

// True unless the user cancelled.
bool choice_one_out_of_two(std::string_view msg, std::string_view b_name1, std::string_view b_name2,
                           std::string_view title);
// The positions of the chosen lines, in reverse order of the choices;
// empty when cancelled. An empty line is offered as " ", a repeated one
// with blanks added, so positions are those in list.
void select_items_in_list(std::string_view msg, const lines& list, std::string_view button1,
                          std::string_view button2, std::string_view title, integer_list& result);
// Position of the chosen line, 0 when cancelled; a one-line list is
// answered at once when automatic_default.
std::int32_t select_item_in_list(std::string_view msg, const lines& list, std::string_view button1,
                                 std::string_view button2, std::string_view title, bool automatic_default);
// Position among the non-empty choices, 0 when cancelled; two equal
// choices: display_error.
std::int32_t select_one_in_many(std::string_view msg, std::string_view choice_1, std::string_view choice_2,
                                std::string_view choice_3, std::string_view choice_4, std::string_view choice_5,
                                std::string_view choice_6, std::string_view choice_7, std::string_view choice_8,
                                std::string_view choice_9, std::string_view choice_10, std::string_view choice_11,
                                std::string_view choice_12, std::string_view choice_13, std::string_view choice_14,
                                std::string_view choice_15, std::string_view choice_16, std::string_view choice_17,
                                std::string_view choice_18, std::string_view choice_19, std::string_view choice_20,
                                std::string_view choice_21, std::string_view choice_22, std::string_view choice_23,
                                std::string_view choice_24, std::string_view choice_25, std::string_view b_name1,
                                std::string_view b_name2, std::string_view title);
// False when cancelled (result unchanged); else true, and result is the
// answer when there is one.
bool get_a_line(std::string_view msg, vt_strings::vstring& result, std::string_view default_value,
                std::string_view title);
// False and an empty result when cancelled; else true and every answer line.
bool get_a_text(std::string_view msg, lines& result, const lines& default_value, std::string_view title);

} // namespace current_display
