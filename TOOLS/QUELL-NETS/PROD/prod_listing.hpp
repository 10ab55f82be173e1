// Reading PROD's text listings (graph listing, path listing) line by line:
// lines longer than a bounded string come in pieces of 350 characters, and
// words are the blank-separated words of a line, counted from 1 (a missing
// word is the empty text). A read past the end of the listing is reported
// as "Unexpected end of PROD output" and ends the run with status 2.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"

namespace prod_drivers_utilities::prod_listing {

class reader {
public:
  // A listing that cannot be opened: io_exceptions::name_error.
  explicit reader(const services_fichiers::file_link& listing);
  // False at the end of the listing.
  bool next(std::string& line);
  // The next line; past the end: the error above.
  std::string must_next();

private:
  std::ifstream in_;
  std::string rest_;
  bool pending_ = false;
};

// Word n (from 1) of line, or the empty text.
std::string word(std::string_view line, int n);
// "----------" as the first ten characters.
bool is_dashes(std::string_view line);
// Reports "Unexpected end of PROD output" and ends with status 2.
[[noreturn]] void unexpected_end();

} // namespace prod_drivers_utilities::prod_listing
