/*
 * Runs the private-file helpers through one adapter that shows a cannot_create_file failure to the
 * user, then replaces it with the exception that ends the run.
 */
#include "TOOL_API/vt_api_private_files.hpp"

#include "PLATE_FORME/display/current_display.hpp"
#include "TOOL_API/vt_api_environment_communication.hpp"

namespace vt_api_data_management {

namespace {

namespace sf = services_fichiers;

template <class F>
auto or_problem(F&& make) {
  try {
    // Returning the call directly serves void and int helpers alike; an exception of an unrelated
    // type passes through without being shown.
    return make();
  } catch (const sf::cannot_create_file& e) {
    current_display::put_error(e.what(), false, false);
    throw vt_api_environment_communication::vt_processed_with_problem(e.what());
  }
}

} // namespace

void vt_free_private_name(const sf::file_link& f) {
  or_problem([&] { sf::free_private_name(f); });
}

int vt_create_private_file(const sf::file_link& f, int mode) {
  return or_problem([&] { return sf::create_private_file(f, mode); });
}

void vt_write_private_file(const sf::file_link& f, std::string_view content, int mode) {
  or_problem([&] { sf::write_private_file(f, content, mode); });
}

} // namespace vt_api_data_management
