// The client of the retired network message server. The transport is no
// longer used: every operation only traces and returns a neutral value
// (registration and message 0, or -1 once freed; no data); none raises.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TOOL_API/vantor_failure.hpp"

namespace communication_with_network_message_server {

using desc_abonnement = std::int32_t;
using desc_message = std::int32_t;
using integer_c = std::int32_t;
using long_integer_c = std::int32_t;

// Declared for completeness; nothing raises them.
VANTOR_FAILURE(low_level_communication_error, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.LOW_LEVEL_COMMUNICATION_ERROR");
VANTOR_FAILURE(reception_error, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.RECEPTION_ERROR");
VANTOR_FAILURE(not_activated, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.NOT_ACTIVATED");
VANTOR_FAILURE(bad_registration, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.BAD_REGISTRATION");
VANTOR_FAILURE(no_message, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.NO_MESSAGE");
VANTOR_FAILURE(active_registration, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.ACTIVE_REGISTRATION");
VANTOR_FAILURE(bad_message_id, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.BAD_MESSAGE_ID");
VANTOR_FAILURE(unread_message, "COMMUNICATION_WITH_NETWORK_MESSAGE_SERVER.UNREAD_MESSAGE");

// The four message types run from 1 to 4, while get_message_type returns 0, so a dispatch on these
// constants matches none of them.
inline constexpr integer_c request = 1;
inline constexpr integer_c notification = 2;
inline constexpr integer_c error = 3;
// In new_message the parameter of the same name hides this constant. With using-directives for
// both this namespace and std, a bare data is also ambiguous with std::data.
inline constexpr integer_c data = 4;
// Same value as a freed registration or message and as pb_registration; only the place where it is
// used tells them apart.
inline constexpr integer_c filtre_integer = -1;
inline constexpr std::string_view filtre_string = "*";
inline constexpr integer_c compteur = 0;
// new_message does not compare its text with this limit.
inline constexpr integer_c max_data = 512;
inline constexpr integer_c oui = 1;
inline constexpr integer_c non = 0;
// Result codes: 0 for success, negative for a problem. The values are not contiguous, -8 is not
// assigned, so they cannot serve as table indexes by sign change alone.
inline constexpr integer_c pas_de_probleme = 0;
inline constexpr integer_c pb_registration = -1;
inline constexpr integer_c pb_double_abonnement = -2;
inline constexpr integer_c pas_active = -3;
inline constexpr integer_c pb_message_id = -4;
inline constexpr integer_c pas_msg = -5;
inline constexpr integer_c pb_message_pas_lu = -6;
inline constexpr integer_c autres_pb = -7;
inline constexpr integer_c pb_memoire = -9;
inline constexpr integer_c pb_mutex = -10;

// Keeps no state: it may be repeated or left out without changing what the other calls return.
void init_connexion(std::string_view famille);
void termine_connexion();
// False.
bool is_somebody_listening(integer_c type_a, integer_c sous_type_a, std::string_view contexte);
// Registration 0.
desc_abonnement nouvel_abonnement(integer_c type_a, integer_c sous_type_a, std::string_view contexte);
// Activation does not alter later reads, which return message 0 with or without it.
void activer_reception_abonnement(desc_abonnement desc_a);
void desactiver_reception_abonnement(desc_abonnement desc_a);
// desc_a becomes -1.
void free_registration(desc_abonnement& desc_a);
// Message 0.
desc_message new_message(integer_c type_m, integer_c sous_type, std::string_view contexte, std::string_view data);
// Takes the identifier by value, so the caller's variable is unchanged and free_message is still
// what sets it to -1.
void envoi_message(desc_message msg);
// m becomes -1.
void free_message(desc_message& m);
// Message 0.
desc_message read_message(desc_abonnement desc_a);
// Does not wait, so it gives the caller no pause between two reads.
desc_message read_message_bl(desc_abonnement desc_a);
// Registration 0 and message 0.
void read_any_message(desc_abonnement& desc_a, desc_message& desc_m);
// Both arguments are outputs only; their previous values are lost.
void read_any_message_bl(desc_abonnement& desc_a, desc_message& desc_m);
// 0.
integer_c get_message_type(desc_message m);
// Takes any identifier, a freed -1 included.
integer_c get_sous_type_message(desc_message m);
// The empty text.
std::string get_message_data(desc_message m);
std::string get_message_context(desc_message m);
// The same number.
integer_c desc_abonnement_to_integer(desc_abonnement d);
// No range check: -1 goes through unchanged, and converting there and back gives the starting
// number.
desc_abonnement integer_to_desc_abonnement(integer_c i);

} // namespace communication_with_network_message_server
