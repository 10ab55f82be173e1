/*
 * Answers the message server calls locally, with fixed values and no transport behind them.
 * Registrations and messages are bare integers: creating or reading one gives 0, freeing one
 * writes -1 into the caller's variable, and no table records either. Since nothing is remembered
 * between calls, no order of calls is required and identifiers are not checked. Most operations
 * leave an entry and an exit line in the trace under this unit's own category.
 */
#include "PLATE_FORME/env/communication_with_network_message_server.hpp"

#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/images.hpp"

namespace communication_with_network_message_server {

namespace {

void trace(const std::string& text) {
  utilitaires_traces::affiche_trace(
      utilitaires_traces::categorie_de_traces::u_communication_with_network_message_server, text);
}

std::string n(std::int32_t v) { return images::integer(v); }

} // namespace

void init_connexion(std::string_view famille) {
  trace("--> INIT_CONNEXION (" + std::string(famille) + ")");
  trace("<-- INIT_CONNEXION");
}

void termine_connexion() {}

// Parameters are unnamed because the reply does not depend on them. A caller that sends only when
// someone listens will therefore skip its sending.
bool is_somebody_listening(integer_c, integer_c, std::string_view) { return false; }

// The type, subtype and context reach only the trace. Two registrations with different filters
// both get 0 and cannot be told apart by number.
desc_abonnement nouvel_abonnement(integer_c type_a, integer_c sous_type_a, std::string_view contexte) {
  trace("--> NOUVEL_ABONNEMENT (" + n(type_a) + ", " + n(sous_type_a) + ", " + std::string(contexte) + ")");
  trace("<-- NOUVEL_ABONNEMENT");
  return 0;
}

void activer_reception_abonnement(desc_abonnement) {
  trace("--> ACTIVER_RECEPTION_ABONNEMENT ()");
  trace("<-- ACTIVER_RECEPTION_ABONNEMENT");
}

void desactiver_reception_abonnement(desc_abonnement) {
  trace("--> DESACTIVER_RECEPTION_ABONNEMENT ()");
  trace("<-- DESACTIVER_RECEPTION_ABONNEMENT");
}

void free_registration(desc_abonnement& desc_a) {
  trace("--> FREE_REGISTRATION (" + n(desc_a) + ")");
  // Overwritten after the trace, so the log shows the number being released. A second call is
  // accepted and traces -1.
  desc_a = -1;
  trace("<-- FREE_REGISTRATION");
}

desc_message new_message(integer_c type_m, integer_c sous_type, std::string_view contexte, std::string_view data) {
  trace("--> NEW_MESSAGE (" + n(type_m) + ", " + n(sous_type) + ", " + std::string(contexte) + ", " +
        std::string(data) + ")");
  trace("<-- NEW_MESSAGE");
  return 0;
}

void envoi_message(desc_message) {}

void free_message(desc_message& m) {
  trace("--> FREE_MESSAGE (" + n(m) + ")");
  m = -1;
  trace("<-- FREE_MESSAGE");
}

desc_message read_message(desc_abonnement desc_a) {
  trace("--> READ_MESSAGE (" + n(desc_a) + " )");
  trace("<-- READ_MESSAGE");
  return 0;
}

// Returns at once despite being the counterpart of read_message: a loop that relies on it to wait
// would spin.
desc_message read_message_bl(desc_abonnement desc_a) {
  trace("--> READ_MESSAGE_BL (" + n(desc_a) + " )");
  trace("<-- READ_MESSAGE_BL");
  return 0;
}

void read_any_message(desc_abonnement& desc_a, desc_message& desc_m) {
  trace("--> READ_ANY_MESSAGE (DESC_A, DESC_M)");
  desc_a = 0;
  desc_m = 0;
  trace("<-- READ_ANY_MESSAGE");
}

// Writes both identifiers whatever they held before, so a freed -1 becomes 0 again.
void read_any_message_bl(desc_abonnement& desc_a, desc_message& desc_m) {
  trace("--> READ_ANY_MESSAGE_BL (DESC_A, DESC_M)");
  desc_a = 0;
  desc_m = 0;
  trace("on a recut : " + get_message_data(desc_m));
  trace("<-- READ_ANY_MESSAGE_BL");
}

integer_c get_message_type(desc_message) { return 0; }
integer_c get_sous_type_message(desc_message) { return 0; }
std::string get_message_data(desc_message) { return {}; }
std::string get_message_context(desc_message) { return {}; }
integer_c desc_abonnement_to_integer(desc_abonnement d) { return d; }
desc_abonnement integer_to_desc_abonnement(integer_c i) { return i; }

} // namespace communication_with_network_message_server
