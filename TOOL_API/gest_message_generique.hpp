// The numbered-message catalogue: texts numbered 1 to Traits::nb_messages,
// loaded from a file of lines "<id><separator><text>", rendered with their
// insertion marks replaced by parameters.
//
// Traits gives: name (failure prefix), nb_messages, separator (the
// character that ends the id, searched in columns 1 to 10), insert_pattern
// (the mark), and panic_when_pb_at_init() (called when the file cannot be
// read).
//
// States: not initialised; loaded; degraded (initialised without a
// readable file: messages render as "Message # <n>" and their parameters).
//
// Rendering: each parameter in turn replaces the first mark of the text as
// changed so far (the search restarts at the start, so a mark brought in by
// a parameter is taken by the next); parameters left when no mark remains
// are appended, the first after " - ", the others after ", ". A number
// without text renders "message file probably outdated (id # <n>...)".
// Results over 350 characters: vstring_too_long.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "PARSERS/regular_input.hpp"
#include "TOOL_API/glst_chaine_variables.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vt_strings.hpp"
#include "UTILITAIRES/text_lines.hpp"

template <class Traits>
class gest_message_generique {
public:
  using id_message = std::int32_t;
  using insertions_list = glst_chaine_variables::internal_glst_chv;
  static constexpr id_message nb_messages = Traits::nb_messages;
  static constexpr std::size_t line_buffer = 300;
  static constexpr std::size_t id_columns = 10;

  struct gest_message_generique_not_initialized : vantor_failure {
    explicit gest_message_generique_not_initialized(std::string information = {})
        : vantor_failure(std::string(Traits::name) + ".GEST_MESSAGE_GENERIQUE_NOT_INITIALIZED",
                         std::move(information)) {}
  };

  // Loads the catalogue at path. Already initialised: a line on standard
  // output and types_predefinis::panique_a_bord. A file that cannot be read
  // leaves the unit degraded; loading itself never fails otherwise.
  static void init_gest_message_generique(std::string_view path) {
    if (operationnel) {
      std::cout << "INIT_GEST_MESSAGE_GENERIQUE : unit already initialized\n" << std::flush;
      throw types_predefinis::panique_a_bord("INIT_GEST_MESSAGE_GENERIQUE");
    }
    // A FIFO or a device is refused (the unit is then degraded), never
    // waited on or read without end.
    parsers_input::regular_stream in{std::string(path)};
    bool ok = in.is_open();
    if (ok) {
      using traits = std::istream::traits_type;
      while (!traits::eq_int_type(in.peek(), traits::eof())) {
        char buf[line_buffer];
        const std::size_t n = text_lines::read_line(in, buf, line_buffer);
        load_line(std::string_view(buf, n));
      }
      ok = !in.bad();
    }
    operationnel = true;
    msg_table_ok = ok;
    if (!ok) {
      std::cout << "problem while reading " << path << '\n' << std::flush;
      Traits::panic_when_pb_at_init();
    }
  }

  // Whether the last initialisation read its file (false while degraded or
  // not initialised).
  static bool is_loaded() { return operationnel && msg_table_ok; }

  // Back to not initialised; the texts are kept.
  static void term_gest_message_generique() {
    require_initialised("TERM_GEST_MESSAGE_GENERIQUE");
    operationnel = false;
    msg_table_ok = false;
  }

  static std::string get_message(id_message num, const insertions_list::liste& insertions) {
    require_initialised("GET_MESSAGE");
    if (num < 1 || num > nb_messages) throw range_failure("GET_MESSAGE : message number");
    using namespace vt_strings;
    const auto* param = insertions.premier.get();
    vstring text;
    if (!msg_table_ok) {
      text = to_vstring("Message #" + images::integer(num));
      append_rest(text, param);
    } else if (table[static_cast<std::size_t>(num - 1)].l == 0) {
      text = to_vstring("message file probably outdated (id #" + images::integer(num));
      append_rest(text, param);
      text = text & ')';
    } else {
      text = table[static_cast<std::size_t>(num - 1)];
      const vstring mark = to_vstring(Traits::insert_pattern);
      for (; param; param = param->suivant.get()) {
        const std::int32_t at = index(text, mark);
        if (at == 0) break;
        const std::string_view whole(text.s, static_cast<std::size_t>(text.l));
        const auto before = whole.substr(0, static_cast<std::size_t>(at - 1));
        const auto after = whole.substr(static_cast<std::size_t>(at - 1 + mark.l));
        text = (before & param->obj) & after;
      }
      append_rest(text, param);
    }
    return to_string(text);
  }

  template <class... Texts>
    requires(sizeof...(Texts) <= 4 && (std::is_convertible_v<const Texts&, std::string_view> && ...))
  static std::string get_message(id_message num, const Texts&... s) {
    insertions_list::liste l;
    (void)std::initializer_list<int>{
        (l = insertions_list::ajouter_queue(vt_strings::to_vstring(std::string_view(s)), l), 0)...};
    return get_message(num, l);
  }

private:
  static inline std::array<vt_strings::vstring, static_cast<std::size_t>(nb_messages)> table{};
  static inline bool operationnel = false;
  static inline bool msg_table_ok = false;

  static void require_initialised(const char* op) {
    if (!operationnel) throw gest_message_generique_not_initialized(op);
  }

  static void load_line(std::string_view line) {
    const std::size_t tab = line.substr(0, id_columns).find(Traits::separator);
    const std::string_view id_text =
        tab == std::string_view::npos ? line.substr(0, id_columns) : line.substr(0, tab);
    const auto id = tab == std::string_view::npos ? std::nullopt : text_lines::read_natural(id_text);
    if (!id || *id < 1 || *id > nb_messages) {
      std::cout << "INIT_GEST_MESSAGE_GENERIQUE : Warning, value <" << id_text
                << "> does not seems to be correct\n"
                << std::flush;
      return;
    }
    table[static_cast<std::size_t>(*id - 1)] = vt_strings::to_vstring(line.substr(tab + 1));
  }

  template <class Node>
  static void append_rest(vt_strings::vstring& text, const Node* param) {
    for (bool first = true; param; param = param->suivant.get(), first = false)
      text = (text & (first ? " - " : ", ")) & param->obj;
  }
};
