// Tessel regular expressions on PCRE2.
#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_regex.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <new>

namespace tessel_types {

struct regex_program {
  explicit regex_program(pcre2_code* c) : code(c) {}
  regex_program(const regex_program&) = delete;
  regex_program& operator=(const regex_program&) = delete;
  ~regex_program() { pcre2_code_free(code); }
  pcre2_code* code;
};

} // namespace tessel_types

namespace tessel_regex {

std::shared_ptr<tessel_types::regex_program> compile(const std::string& pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &error,
                                   &offset, nullptr);
  if (!code) {
    if (error == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    PCRE2_UCHAR text[256];
    pcre2_get_error_message(error, text, sizeof text);
    throw expression_error(std::string(reinterpret_cast<const char*>(text)) + " at offset " +
                           std::to_string(offset) + " of " + pattern);
  }
  // The program owns code from here on, so the size refusal below frees it by unwinding.
  auto program = std::make_shared<tessel_types::regex_program>(code);
  std::size_t size = 0;
  // The bound is inclusive: 4096 bytes pass, 4097 are refused.
  if (pcre2_pattern_info(code, PCRE2_INFO_SIZE, &size) != 0 ||
      size > static_cast<std::size_t>(tessel_types::match_size))
    throw expression_error("compiled program of " + std::to_string(size) + " bytes for " + pattern);
  return program;
}

bool matches(const tessel_types::regex_program& program, const std::string& text) {
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(program.code, nullptr);
  if (!data) throw std::bad_alloc();
  const int rc =
      pcre2_match(program.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
  // Freed before rc is examined, so none of the throws below can leak it.
  pcre2_match_data_free(data);
  if (rc == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  // A match limit reached: the pattern cannot be used on this text.
  if (rc < 0) throw expression_error("match failed with code " + std::to_string(rc));
  return true;
}

} // namespace tessel_regex
