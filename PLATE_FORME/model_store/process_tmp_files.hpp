// Files a process writes in the shared temporary-data directory for one
// use (a dialog description, a mail body, a change file): each gets its own
// name, so a later file never replaces one a peer has not read yet.
#pragma once

#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "UTILITAIRES/presentation.hpp"

namespace services_fichiers {

struct process_tmp_file {
  file_link path;           // absolute
  presentation::fic_txt fic; // open for writing
};

// The k-th file of this process under the root name: "<root>.<pid>" for
// k = 1, "<root>.<pid>.<k>" after, in the temporary-data directory, as an
// absolute path. Whatever is already at that path is unlinked (never
// followed); the file is then made exclusively with mode 0600. Made by
// another process in between: interface_os::panique_os.
process_tmp_file create_process_tmp_file(std::string_view root);

} // namespace services_fichiers
