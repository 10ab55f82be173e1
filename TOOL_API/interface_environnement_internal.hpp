// State of the tool environment shared by its source files, and the
// internal operations the start-up uses (its entry, the pipe slots).
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "PLATE_FORME/model_store/low_level_model_management.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "TOOL_API/interface_environnement.hpp"

namespace interface_environnement::internal {

struct unit_state {
  bool operationnel = false;
  classe_executable remind_type_executable = classe_executable::TOOL;
  vt_strings::vstring end_connection_string;
  // Platform arguments consumed by the start-up; only grows.
  std::int32_t base_arg_count = 0;
  vt_strings::vstring remind_qui_suis_je;
  // The end lock of standard-output mode, set by the termination.
  services_fichiers::file_link lock_end_comm_stout;

  std::array<interface_os::desc_tube, nb_max_tubes> les_tubes{};
  std::array<bool, nb_max_tubes> free_file_or_tube = [] {
    std::array<bool, nb_max_tubes> a{};
    a.fill(true);
    return a;
  }();
  std::array<std::unique_ptr<std::ifstream>, nb_max_tubes> fich_libres{};
  std::int32_t global_tube_key = 0;

  canal_descriptor remind_client_input_c;
  canal_descriptor remind_client_output_c;
  canal_descriptor remind_server_input_c;
  canal_descriptor remind_server_output_c;
  bool remind_client_side_set = false;
  bool remind_server_side_set = false;

  std::array<desc_suspended_communication, max_suspended_lines> suspended_communication_desc{};
};

unit_state& st();

// The start-up's entry: records the class, computes the end-of-connection
// text "FC()" and makes the unit operational (for good).
void start_operational(classe_executable type_executable);

// The lowest free pipe slot (1 to 60), marked used; none free: refused.
std::int32_t get_one_tube();
void free_one_tube(std::int32_t i);
// The lowest free suspended-connection slot (1 to 5); none free:
// too_many_suspended_communications.
std::int32_t get_one_desc_susp_cnx();
void free_one_desc_susp_cnx(std::int32_t i);
void create_desc_communication(std::int32_t slot, communication_side s, const canal_descriptor& ch_in,
                               const canal_descriptor& ch_out, const vt_strings::vstring& id);

// The pipe handle or text file of a channel's slot; a slot outside 1 to 60
// (a standard-output client channel has 0) is a range_failure.
interface_os::desc_tube& tube_of(const canal_descriptor& c);
std::unique_ptr<std::ifstream>& file_of(const canal_descriptor& c);

// Socket frame write (4-byte length, then the text, in one write).
void send_to_parvis(std::int32_t to, std::string_view command);

// The objects a designated-objects file ("supp_info") names, in file
// order: a header line holding the count alone, then one line a object,
// its page and object numbers (each -1 or more). A file that cannot be
// opened: io_exceptions::name_error; a malformed header or line: refused.
std::vector<low_level_model_management::extended_vexa_id> read_designated_objects(const std::string& path);

void check_operational();
void trace(std::string_view text);
[[noreturn]] void refuse(std::string_view reason);

} // namespace interface_environnement::internal
