// Model store: start and stop, models and pages, accessors, identifiers.
#include <array>
#include <charconv>
#include <limits>

#include "PLATE_FORME/model_store/llmm_internal.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace low_level_model_management {

namespace {

bool started = false;

using utilitaires_traces::categorie_de_traces;

constexpr std::array<std::string_view, glst_vexa_instructions::nb_types> type_names = {
    "BEGIN_MODEL", "END_TRANSMISSION_QUESTION", "END_MODEL", "BEGIN_SESSION", "SUSPEND_SESSION",
    "RESTART_SESSION", "END_SESSION", "MODIFICATION_DATE", "END_CONNECTION", "CREATE_NODE",
    "CREATE_ARC", "CREATE_TEXT", "CREATE_MULTI_TEXT", "CREATE_BOX", "OPEN_CONNECTION",
    "OPEN_COMMUNICATION", "BEGIN_SET", "END_SET", "BEGIN_ANSWER", "END_ANSWER", "PROXIMITE",
    "SUPPRESS", "REPONSE_TEXTE", "REPONSE_TRACE", "SPECIFIC_INFORMATION", "REPONSE_OBJET",
    "ETAT_QUESTION", "AFFICHER_DIALOGUE", "CACHER_DIALOGUE", "DETRUIRE_DIALOGUE", "CREER_DIALOGUE",
    "DEBUT_DIALOGUE", "DIALOGUE_SUITE", "END_DIALOG", "MAKE_INTERACTIVE_MSG", "DOMAIN_TABLE",
    "END_DOMAIN_TABLE", "INTERLOCUTOR_TABLE", "ONE_INTERLOCUTOR", "END_INTERLOCUTOR_TABLE",
    "INTERLOCUTOR_CHOICE", "HERE_IS_THE_INTERLOCUTOR", "END_INTERLOCUTOR_CHOICE", "KNOCK_OUT",
    "END_MENU_TRANSMISSION", "REPONSE_QUESTION", "OBJ_EN_EVIDENCE", "TXT_EN_EVIDENCE", "END_QTREE",
    "BEGIN_QTREE", "CREATE_MAIN_QUESTION", "ADD_QUESTION", "HELP_QUESTION", "ENABLE_MAIN_QUESTION",
    "DISABLE_MAIN_QUESTION", "SUPPRESS_MAIN_QUESTION", "BEGIN_TRANSMISSION_QUESTION", "ASK_FOR_SERVICE",
    "QUESTION_TEXT", "QUESTION_OBJECT", "GET_INTO_PAGE", "ASK_FOR_DESCRIPTION",
    "VANTOR_ASK_FOR_REGISTRATION", "VANTOR_ANSWER_ASK_FOR_REG", "VANTOR_RELEASE_REGISTRATION",
    "VANTOR_ACK_SESSION", "VANTOR_END_TOOL_EXEC", "VANTOR_STATE_MESSAGE", "VANTOR_FATAL_PB",
    "VANTOR_SESSION_VARIABLE", "IT", "VANTOR_SEND_VEXA_FILE", "VANTOR_START_TOOL", "VANTOR_LOCK_MODEL",
    "VANTOR_UNLOCK_MODEL", "VANTOR_CHANGE_MODEL", "OBJECT_POSITION", "TEXT_POSITION", "REMOVE_INT_POINTS",
    "INTERMEDIARY_POINT",
};

vexa_page_id checked_id(std::int64_t i) {
  if (i < -1 || i > std::numeric_limits<std::int32_t>::max()) throw range_failure("VEXA_ID : value out of range");
  return static_cast<std::int32_t>(i);
}

std::int64_t parse_integer(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
    throw range_failure("VEXA_ID : not an integer");
  return v;
}

} // namespace

namespace internal {

void check_started() {
  if (!started) throw model_management_not_initialized();
}

void trace(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::u_low_level_model_management, text);
}
void trace_error(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_error, text);
}
void trace_warning(std::string_view text) {
  utilitaires_traces::affiche_trace(categorie_de_traces::internal_warning, text);
}
void fail(std::string_view text) {
  trace_error(text);
  throw model_management_error(std::string(text));
}

std::string type_name(T t) {
  const auto i = static_cast<std::size_t>(t);
  return i < type_names.size() ? std::string(type_names[i]) : std::string("UNKNOWN");
}

std::string trace_text(const vexa_instruction& i) {
  try {
    return glst_vexa_instructions::vexa_instruction_to_string_str(i);
  } catch (const vt_strings::vstring_too_long&) {
    return glst_vexa_instructions::type_vexa_instruction_to_string(i.instruction) + "(...)";
  }
}

void dispose_page(page_description& the_page) {
  trace("--> DISPOSE_PAGE (THE_PAGE)");
  for (tab_obj* table : {&the_page.nodes, &the_page.connectors, &the_page.boxes}) {
    for (el_tab_obj& e : *table) {
      if (e.size_here != 0 && e.sub_tab) {
        for (programme& p : *e.sub_tab) glst_vexa_instructions::destroy_vexa_program(p);
      }
      if (e.sub_tab) e.sub_tab->clear();
      if (e.slot_of) e.slot_of->clear();
    }
  }
  the_page = empty_page;
  trace("<-- DISPOSE_PAGE");
}

std::int32_t get_new_place_for_page(const a_tab_page& t_pag) {
  trace("--> GET_NEW_PLACE_FOR_PAGE (T_OBJ)");
  std::int32_t found = 0;
  if (t_pag) {
    for (std::size_t i = 0; i < t_pag->size(); ++i) {
      if (is_page_empty((*t_pag)[i])) {
        found = static_cast<std::int32_t>(i) + 1;
        break;
      }
    }
  }
  trace("<-- GET_NEW_PLACE_FOR_PAGE");
  return found;
}

a_tab_page new_page_table() {
  return std::make_shared<std::vector<page_description>>(static_cast<std::size_t>(increment_pages), empty_page);
}

void grow_page_table(const a_tab_page& t_pag) {
  t_pag->resize(t_pag->size() + static_cast<std::size_t>(increment_pages), empty_page);
}

page_description& entry(const model_description& m, std::int32_t i) {
  if (!m.other_pages || i < 1 || static_cast<std::size_t>(i) > m.other_pages->size())
    throw range_failure("PAGE TABLE : index");
  return (*m.other_pages)[static_cast<std::size_t>(i) - 1];
}

bool is_placeholder(const page_description& p) { return p == empty_page; }

} // namespace internal

using namespace internal;

const page_description empty_page{};

void init_model_management() {
  if (started) fail("INIT_MODEL_MANAGEMENT : The unit is already initialized");
  started = true;
}

void term_model_management() { check_started(); }

void create_empty_model(model_description& model, bool hierarchical) {
  check_started();
  trace("--> CREATE_EMPTY_MODEL (MODEL, " + images::boolean(hierarchical) + ")");
  model = model_description{};
  model.is_hierarchical = hierarchical;
  trace("<-- CREATE_EMPTY_MODEL");
}

void dispose_model(model_description& model) {
  check_started();
  trace("--> DISPOSE_MODEL (MODEL)");
  dispose_page(model.root_page);
  if (model.other_pages) {
    for (page_description& p : *model.other_pages) dispose_page(p);
  }
  dispose_page(model.structure);
  create_empty_model(model, false);
  trace("<-- DISPOSE_MODEL");
}

void create_page(const vt_strings::vstring& vpage_formalism, vexa_page_id page_identifier,
                 page_description& the_page) {
  check_started();
  the_page = empty_page;
  the_page.page_id = page_identifier;
  the_page.formalism = vpage_formalism;
}

void create_page(std::string_view spage_formalism, vexa_page_id page_identifier, page_description& the_page) {
  check_started();
  create_page(vt_strings::to_vstring(spage_formalism), page_identifier, the_page);
}

vexa_page_id get_new_vexa_page_id(model_description& model) {
  check_started();
  if (model.current_page_id == std::numeric_limits<vexa_page_id>::max())
    throw range_failure("GET_NEW_VEXA_PAGE_ID : no page identifier left");
  return model.current_page_id++;
}

vexa_page_id get_page_id(const page_description& page) {
  check_started();
  return page.page_id;
}

type_page get_page_type(const page_description& page) {
  check_started();
  return page.tp_page;
}

vt_strings::vstring get_page_formalism(const page_description& page) {
  check_started();
  if (page.page_id != root_page_id) {
    trace_error("GET_PAGE_FORMALISM : Only possible for the root page (deal with parvis not yet completed");
    throw types_predefinis::not_implemented("GET_PAGE_FORMALISM");
  }
  return page.formalism;
}

std::string get_page_formalism_str(const page_description& page) {
  return vt_strings::to_string(get_page_formalism(page));
}

vt_strings::vstring get_root_formalism(const model_description& model) {
  check_started();
  if (model.root_page == empty_page) trace_warning("GET_ROOT_FORMALISM : Warning, Root page seems to be empty");
  return model.root_page.formalism;
}

std::string get_root_formalism_str(const model_description& model) {
  return vt_strings::to_string(get_root_formalism(model));
}

std::int32_t get_nb_node(const page_description& page) {
  check_started();
  return page.nb_nodes;
}
std::int32_t get_nb_connectors(const page_description& page) {
  check_started();
  return page.nb_connectors;
}
std::int32_t get_nb_box(const page_description& page) {
  check_started();
  return page.nb_boxes;
}

bool is_page_empty(const page_description& page) {
  check_started();
  return page.nb_nodes + page.nb_connectors + page.nb_boxes == 0;
}

void get_root_page(const model_description& model, page_description& page) {
  check_started();
  page = model.root_page;
}

bool is_it_hierarchical(const model_description& model) {
  check_started();
  return model.is_hierarchical;
}

std::int32_t get_number_of_extra_page(const model_description& model) {
  check_started();
  return model.number_of_pages;
}

void get_page_link(const model_description&, vexa_page_id page_id, vt_strings::vstring& result) {
  check_started();
  result = vt_strings::vstring{};
  result.l = vt_strings::vstring_size;
  if (page_id == root_page_id) fail("GET_PAGE_LINK : There is no link for the root page");
  trace_error("GET_PAGE_LINK : Sorry, not yet implemented");
  throw types_predefinis::not_implemented("GET_PAGE_LINK");
}

extended_vexa_id create_extended_vexa_id(vexa_obj_id obj_id, vexa_page_id pag_id) {
  check_started();
  return extended_vexa_id{checked_id(pag_id), checked_id(obj_id)};
}

vexa_page_id get_pag_id(const extended_vexa_id& id) {
  check_started();
  return id.pag_id;
}

vexa_obj_id get_obj_id(const extended_vexa_id& id) {
  check_started();
  return id.obj_id;
}

std::string extended_vexa_id_to_string(const extended_vexa_id& id) {
  return "(P => " + vexa_page_id_to_string(id.pag_id) + ", N => " + vexa_obj_id_to_string(id.obj_id) + ")";
}

extended_vexa_id string_to_extended_vexa_id(std::string_view) {
  throw types_predefinis::not_implemented("STRING_TO_EXTENDED_VEXA_ID");
}

std::int32_t vexa_page_id_to_integer(vexa_page_id id) {
  check_started();
  return id;
}
std::int32_t vexa_obj_id_to_integer(vexa_obj_id id) {
  check_started();
  return id;
}

vexa_page_id integer_to_vexa_page_id(std::int64_t i) {
  check_started();
  return checked_id(i);
}
vexa_obj_id integer_to_vexa_obj_id(std::int64_t i) {
  check_started();
  return checked_id(i);
}

vexa_page_id string_to_vexa_page_id(std::string_view s) { return integer_to_vexa_page_id(parse_integer(s)); }
vexa_obj_id string_to_vexa_obj_id(std::string_view s) { return integer_to_vexa_obj_id(parse_integer(s)); }

std::string vexa_page_id_to_string(vexa_page_id id) {
  check_started();
  return types_predefinis::int_to_string(id);
}
std::string vexa_obj_id_to_string(vexa_obj_id id) {
  check_started();
  return types_predefinis::int_to_string(id);
}

} // namespace low_level_model_management
