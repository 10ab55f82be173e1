// The basic-info file, and the start and stop of the file services.

#include <array>
#include <iostream>
#include <optional>
#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/model_store/services_fichiers_state.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace services_fichiers {

namespace {

using namespace state;
namespace rd = utilitaires_pour_fichiers_texte;
using glst = glst_chaine_variables::internal_glst_chv;

// Used three times at a failed start: on standard output, in the trace and in the exception.
constexpr const char* problem_text =
    "INIT_SERVICES_FICHIERS : problem occured while reading vt_basic_info. Please check its content.";

// A refusal of the start; it ends in the common "problem occured" exit.
struct start_refused {};

// The six lines of the file. Fewer than six, or an empty directory line,
// would put every file of that directory right after "/": refused.
std::array<vt_strings::vstring, 6> read_basic_info(const file_link& file) {
  std::array<vt_strings::vstring, 6> lines;
  // Optional so that the slot can be opened inside the try yet still be in scope for the reading
  // loop.
  std::optional<rd::slot_guard> slot;
  try {
    slot.emplace(file, false, static_cast<std::int32_t>(lines.size()));  // lines after the sixth are not read
  } catch (const io_exceptions::name_error& e) {
    internal(std::string("INIT_SERVICES_FICHIERS : ") + e.what());  // what the file is: a FIFO, a directory...
    throw start_refused{};
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Tested before each read, so a file of five lines is refused when i is 5.
    if (rd::fin_de_fichier(slot->id())) throw start_refused{};
    lines[i] = rd::recuperer_ligne(slot->id(), 1, false);
    // Only the directory lines must hold text; an empty architecture line is accepted.
    if (i > 0 && lines[i].l == 0) throw start_refused{};
  }
  return lines;
}

// Aligns the values in the trace: "Architecture" gets 12 blanks before "= ". resize would cut a
// label longer than 24 characters; the longest used has 23.
std::string padded(std::string label) {
  label.resize(24, ' ');
  return label + "= ";
}

} // namespace

// Every refusal inside the try, whichever kind, ends in the same message and
// panique_nom_de_fichiers. A second start without a stop is refused too, and leaves the running
// services as they were.
void init_services_fichiers(bool soft) {
  try {
    if (operationnel) throw start_refused{};
    const file_link file = create_file_link(donnees_environnement::data_service_fichiers);
    std::array<vt_strings::vstring, 6> lines;
    if (interface_os::existe(file)) {
      lines = read_basic_info(file);
    } else if (soft) {
      internal("INIT_SERVICES_FICHIERS: Warning,  File vt_basic_info not found. Assume defaults while we are in SOFT "
               "mode.");
      // The architecture becomes "." as well, so a framework program "x" is then named "././x",
      // relative to the working directory.
      lines.fill(vt_strings::to_vstring("."));
    } else {
      internal("INIT_SERVICES_FICHIERS: File vt_basic_info not found. Cannot start the environment.");
      throw start_refused{};
    }
    contexte_global::set_architecture(lines[0]);
    dirs = {lines[1], lines[2], lines[3], lines[4], lines[5]};
    // Set after dirs, since from here on check_started lets the users of dirs through.
    operationnel = true;
    trace(padded("Architecture") + vt_strings::to_string(contexte_global::get_architecture()));
    trace(padded("REPERTOIRE_GLOBAL_ADM") + vt_strings::to_string(dirs.repertoire_global_adm));
    trace(padded("REPERTOIRE_GLOBAL_SPACE") + vt_strings::to_string(dirs.repertoire_global_space));
    trace(padded("REPERTOIRE_PROGRAMS") + vt_strings::to_string(dirs.repertoire_programs));
    trace(padded("REPERTOIRE_TMP_FILE") + vt_strings::to_string(dirs.repertoire_tmp_file));
    trace(padded("REPERTOIRE_ROOT_TOOLS") + vt_strings::to_string(dirs.repertoire_root_tools));
    return;
  } catch (const start_refused&) {
  } catch (const vantor_failure&) {
  }
  // Reached only through the two empty handlers above, as a successful start has returned.
  std::cout << problem_text << '\n';
  std::cout.flush();
  internal(problem_text);
  throw panique_nom_de_fichiers(problem_text);
}

// Deletes the tub_comm files still present, then closes the services: later calls that check the
// start fail until a new one.
void term_services_fichiers() {
  check_started();
  for (glst::liste l = glst::premier_element(created_comm); !glst::el_courant_est_vide(l); l = glst::suivant(l)) {
    const file_link path{glst::contenu(l)};
    // A pipe already removed by its user is normal at this point; delete_file would throw on it
    // and end the loop early.
    if (interface_os::existe(path)) interface_os::delete_file(path);
  }
  operationnel = false;
}

// Writes the current settings as a basic-info file in the directory in_path, for another process
// to start from.
void set_services_fichiers_data(const file_link& in_path) {
  check_started();
  const presentation::fic_txt f =
      presentation::create(in_path & "/" & create_file_link(donnees_environnement::data_service_fichiers));
  // Must keep the order read_basic_info expects: the architecture, then the fields of dirs as
  // declared.
  const vt_strings::vstring lines[] = {contexte_global::get_architecture(), dirs.repertoire_global_adm,
                                       dirs.repertoire_global_space, dirs.repertoire_programs,
                                       dirs.repertoire_tmp_file, dirs.repertoire_root_tools};
  presentation::write_and_close(f, [&] {
    for (const vt_strings::vstring& line : lines) presentation::ecrire(f, line, true);
  });
}

} // namespace services_fichiers
