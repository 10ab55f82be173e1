// Writing positions and inflexion points as "pO" / "pI" command files, and
// handing the default file to the front-end inside the platform.
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/model_store/private_files.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/vexa/vexa_constructor.hpp"
#include "TOOL_API/interface_environnement.hpp"
#include "TOOL_API/types_predefinis.hpp"
#include "TOOL_API/vt_api_private_files.hpp"
#include "TOOLS/COMMON/TESSAR/placement_utilities.hpp"

namespace placement_utilities {

namespace llmm = low_level_model_management;
namespace sf = services_fichiers;

namespace {

// Serves both senders, which differ only in the default file name and the code put before each
// bracket. The whole text is built before any file is touched, then takes one of two paths: a
// fresh private file that is sent, or a plain replacement that is not. With code pO, element 12 at
// (40, 75) becomes the line pO(12,40,75).
void send_list(const lst_position& list, const sf::file_link& into_file, const std::string& default_name,
               const std::string& code) {
  const bool default_file = into_file == sf::empty_file_link;
  const bool framed = default_file && contexte_global::est_dans_env_gl();
  std::string lines;
  if (framed) lines += "DE()\n";
  // An empty list adds nothing here, so a framed file still holds its DE() and FE() lines and is
  // still sent.
  for (const auto* n = list.content.premier.get(); n; n = n->suivant.get())
    lines += code + "(" + llmm::vexa_obj_id_to_string(n->obj.vexa_id) + "," +
             types_predefinis::int_to_string(n->obj.pos_x) + "," + types_predefinis::int_to_string(n->obj.pos_y) +
             ")\n";
  if (framed) lines += "FE()\n";

  sf::file_link file = into_file;
  int fd = -1;
  if (framed) {
    // The temporary-data directory is shared: a fresh file for this user
    // alone, never written through a link.
    file = sf::recup_nom(sf::categorie_de_fichiers::tmp_data, default_name, "", "", "", "", 0, false);
    fd = vt_api_data_management::vt_create_private_file(file, sf::private_data_mode);
  } else {
    if (default_file) file = sf::recup_nom(sf::categorie_de_fichiers::default_, default_name, "", "", "", "", 0, false);
    // Written whole through the private-file service, never through a link.
    try {
      sf::replace_private_file(sf::get_path(file), lines);
    } catch (const sf::cannot_create_file& e) {
      // Callers get name_error for a creation failure on either path, so the file service's own
      // exception is converted here.
      throw io_exceptions::name_error(e.what());
    }
    return;
  }
  if (fd < 0) throw io_exceptions::name_error("cannot create " + sf::get_path(file));
  std::size_t done = 0;
  while (done < lines.size()) {
    // write may take fewer bytes than asked, and done marks how far it got: if 60 of 100 bytes are
    // taken, the next call starts at offset 60 with 40 left.
    const ssize_t w = ::write(fd, lines.data() + done, lines.size() - done);
    if (w < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      ::close(fd);
      throw io_exceptions::device_error("cannot write " + sf::get_path(file));
    }
    done += static_cast<std::size_t>(w);
  }
  // Some write errors surface only at close. Checking it before the send keeps the front-end from
  // being pointed at a file whose writing failed.
  if (::close(fd) != 0) throw io_exceptions::device_error("cannot write " + sf::get_path(file));
  if (framed)
    interface_environnement::send_vexa_instruction(interface_environnement::side::CLIENT,
                                                   vexa_constructor::make_send_vexa_file(sf::get_path(file), true));
}

} // namespace

void send_computed_positions(const lst_position& returned_positions, const sf::file_link& into_file) {
  send_list(returned_positions, into_file, "vexa_pos_cmd", "pO");
}

void send_computed_inflexion(const lst_position& returned_arc_inflexion, const sf::file_link& into_file) {
  send_list(returned_arc_inflexion, into_file, "vexa_ifp_cmd", "pI");
}

} // namespace placement_utilities
