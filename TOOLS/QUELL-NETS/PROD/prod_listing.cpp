// Line and word reading of PROD's listings.
#include "TOOLS/QUELL-NETS/PROD/prod_listing.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/utilitaires_traces.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace prod_drivers_utilities::prod_listing {

namespace {
// Longest piece handed out at once; a longer line reaches the callers as several lines, each
// classified on its own.
constexpr std::size_t piece = 350;
}

reader::reader(const services_fichiers::file_link& listing) : in_(services_fichiers::get_path(listing)) {
  if (!in_) throw io_exceptions::name_error("cannot open " + services_fichiers::get_path(listing));
}

// While pending_ is set, rest_ holds what is left of the current line, and the file is read again
// only once that is used up. A line of 800 characters gives 350, 350 and 100; one of 350 gives 350
// and then an empty piece.
bool reader::next(std::string& line) {
  if (!pending_) {
    if (!std::getline(in_, rest_)) return false;
    pending_ = true;
  }
  line = rest_.substr(0, piece);
  rest_.erase(0, line.size());
  // A line of exactly a multiple of the piece size is followed by an
  // empty piece, as the platform's text reader gives it.
  if (rest_.empty() && line.size() < piece) pending_ = false;
  if (line.empty()) pending_ = false;
  return true;
}

// For reading inside a block, where the end of the file can only mean a cut listing.
std::string reader::must_next() {
  std::string line;
  if (!next(line)) unexpected_end();
  return line;
}

// Words count from 1 and only blanks separate them, so a tab stays inside a word. Too few words
// give an empty string.
std::string word(std::string_view line, int n) {
  std::size_t i = 0;
  for (int k = 1;; ++k) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) return {};
    const std::size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (k == n) return std::string(line.substr(b, i - b));
  }
}

bool is_dashes(std::string_view line) { return line.substr(0, 10) == "----------" && line.size() >= 10; }

// Always ends in the throw; callers use their line afterwards without another check.
void unexpected_end() {
  utilitaires_traces::affiche_trace(utilitaires_traces::categorie_de_traces::internal_error,
                                    "Unexpected end of PROD output");
  current_display::put_error("Unexpected end of PROD output", false, false);
  throw vt_api_environment_communication::vt_processed_with_problem("Unexpected end of PROD output");
}

} // namespace prod_drivers_utilities::prod_listing
