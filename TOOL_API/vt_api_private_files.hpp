// The files a tool body makes in a shared directory (the temporary-data
// directory), for this user alone and never through a link: the
// services_fichiers private-file helpers, with a refusal ending the run.
#pragma once

#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"

namespace vt_api_data_management {

// services_fichiers::free_private_name, create_private_file and
// write_private_file; a refusal (a link, something other than a file,
// another user's file at the name, a failed write) is shown to the user as
// an error with its text and ends the run with
// vt_api_environment_communication::vt_processed_with_problem (END_TOOL
// status 2).
void vt_free_private_name(const services_fichiers::file_link& f);
int vt_create_private_file(const services_fichiers::file_link& f, int mode);
void vt_write_private_file(const services_fichiers::file_link& f, std::string_view content, int mode);

} // namespace vt_api_data_management
