/*
 * Builds, reads and joins bounded path texts by handing the work to the vt_strings operations on
 * the link's content, so the length limits are applied there and the file system is not touched.
 */
#include "PLATE_FORME/model_store/file_link.hpp"

namespace services_fichiers {

using namespace vt_strings;

file_link create_file_link(std::string_view s) { return {to_vstring(s)}; }
std::string get_path(const file_link& fl) { return to_string(fl.content); }
std::int32_t fl_length(const file_link& fl) { return length(fl.content); }

file_link concat(const file_link& fl1, const file_link& fl2) { return {fl1.content & fl2.content}; }
file_link concat(std::string_view s, const file_link& fl) { return {s & fl.content}; }
file_link concat(const file_link& fl, std::string_view s) { return {fl.content & s}; }

} // namespace services_fichiers
