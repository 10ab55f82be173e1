#include "LIGHT_TOOLS/COMPONENTS/names_file/names_file.hpp"

namespace names_file {

namespace {

void skip_space(std::FILE* f) { (void)std::fscanf(f, " "); }

bool read_int(std::FILE* f, int& v) { return std::fscanf(f, "%d", &v) == 1; }

// A name of length n after the white space that follows the length; false
// when the file ends first.
bool read_name(std::FILE* f, int n, std::string& name) {
  skip_space(f);
  name.clear();
  for (int i = 0; i < n; ++i) {
    int c = std::getc(f);
    if (c == EOF) return false;
    name.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace

Failure read_names(std::FILE* f, int nb_places, int nb_trans, Names& out) {
  out.NumObj.clear();
  out.NameObj.clear();
  for (int i = 0; i < nb_places + nb_trans; ++i) {
    int v = 0;
    if (!read_int(f, v)) return i < nb_places ? Failure::kPlaceNumber : Failure::kTransNumber;
    out.NumObj.push_back(v);
  }
  skip_space(f);
  for (int i = 0; i < nb_places + nb_trans; ++i) {
    bool place = i < nb_places;
    int n = 0;
    if (!read_int(f, n) || n < 0) return place ? Failure::kPlaceNameLength : Failure::kTransNameLength;
    std::string name;
    if (n == 0)
      name = (place ? "P#" : "T#") + std::to_string(out.NumObj[static_cast<size_t>(i)]);
    else if (!read_name(f, n, name))
      return place ? Failure::kPlaceName : Failure::kTransName;
    out.NameObj.push_back(std::move(name));
    skip_space(f);
  }
  return Failure::kNone;
}

}  // namespace names_file
