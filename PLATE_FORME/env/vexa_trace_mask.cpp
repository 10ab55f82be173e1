#include "PLATE_FORME/env/vexa_trace_mask.hpp"

#include <cctype>

namespace vexa_trace_mask {

namespace {

// The end of the argument that starts at from: a "<n>:" text spans n
// characters whatever they hold; anything else ends at "," or ")".
std::size_t argument_end(std::string_view m, std::size_t from) {
  std::size_t i = from;
  while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) ++i;
  if (i > from && i < m.size() && m[i] == ':') {
    std::size_t n = 0;
    for (std::size_t k = from; k < i; ++k) n = n * 10 + static_cast<std::size_t>(m[k] - '0');
    return n > m.size() - (i + 1) ? m.size() : i + 1 + n;
  }
  while (i < m.size() && m[i] != ',' && m[i] != ')') ++i;
  return i;
}

// Keeps the code and its first kept arguments, then "****)".
std::string keep_arguments(std::string_view m, std::size_t kept) {
  std::size_t at = 3;
  for (std::size_t a = 0; a < kept; ++a) {
    at = argument_end(m, at);
    if (at >= m.size() || m[at] != ',') return std::string(m.substr(0, 3)) + "****)";
    ++at;
  }
  return std::string(m.substr(0, at)) + "****)";
}

} // namespace

std::string masked(std::string_view message) {
  if (message.starts_with("SC(")) {
    const std::size_t end = argument_end(message, 3);
    // A log-in answer with one argument (the welcome text) holds no secret.
    if (end < message.size() && message[end] == ')' && end + 1 == message.size()) return std::string(message);
    return keep_arguments(message, 1);
  }
  if (message.starts_with("RD(")) return keep_arguments(message, 3);
  return std::string(message);
}

std::string masked_answer(std::string_view message) {
  if (message.starts_with("DS(")) return keep_arguments(message, 1);
  return masked(message);
}

} // namespace vexa_trace_mask
