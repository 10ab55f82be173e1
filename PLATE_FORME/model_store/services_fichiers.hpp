// The file services: naming of every platform file by category, lock
// files, the basic-info file with the start and stop of the unit, file
// dates and a few file-name operations. File links are in file_link.hpp.
//
// Sources: services_fichiers_noms.cpp (recup_nom, directory creation),
// services_fichiers_locks.cpp, services_fichiers_start.cpp (basic-info
// file, start, stop), services_fichiers_dates.cpp (dates, file names); the
// shared state is in services_fichiers_state.hpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace services_fichiers {

VANTOR_FAILURE(services_fichiers_not_initialized, "SERVICES_FICHIERS.SERVICES_FICHIERS_NOT_INITIALIZED");
VANTOR_FAILURE(panique_nom_de_fichiers, "SERVICES_FICHIERS.PANIQUE_NOM_DE_FICHIERS");
VANTOR_FAILURE(cannot_create_file, "SERVICES_FICHIERS.CANNOT_CREATE_FILE");
VANTOR_FAILURE(no_date_error, "SERVICES_FICHIERS.NO_DATE_ERROR");

// ---- File naming ------------------------------------------------------

// "default" is a C++ keyword: default_.
enum class categorie_de_fichiers : std::int32_t {
  default_,
  tub_comm,
  traces,
  gest_messages,
  tmp_data,
  framework_global_admin,
  global_user_space,
  global_framework_space,
  framework_programs,
  tool_programs,
  root_formalism,
  model_data,
  non_hierarchical_model_description,
  hierarchical_model_description,
  model_data_exec_dir,
  user_log_file,
  localized_file,
};

// "DEFAULT", "TUB_COMM", ...
std::string image(categorie_de_fichiers c);

// Named values of recup_nom's indicateur.
inline constexpr std::int32_t architecture_dependent = 1;
inline constexpr std::int32_t admin_data_language_dependent = 2;

// The name of a session's model directory.
inline constexpr std::string_view model_directory = "VT_MNGR";

// The one rule for names that become path parts (session, user, formalism
// and kit names): a name that is empty, "." or "..", or holds "/" or NUL
// cannot be one. Needs no started services.
bool is_bad_name_part(std::string_view name);
// The same rule for the names a table file also keeps one a line (users,
// formalisms): a line feed is refused as well.
bool is_bad_listed_name(std::string_view name);
// The same rule again for the names the users' and groups' files keep (user
// and group names), whose readers take a line for a keyword by its first
// blank-separated word and show names without their end blanks: refused as
// well are a name with a blank (space or tab) at either end and one whose
// first word, in any letter case, is a keyword of those files: "NB_USERS",
// "DEF_USER", "NB_GROUP", "DEF_GROUP" or "END_DEF_GROUP"; and a name holding
// a tab (the accounting lines that name users and tools are tab-separated)
// or a carriage return anywhere.
bool is_bad_admin_name(std::string_view name);

// The path of a platform file of the category from its root name, inserts
// (empty means none; insert_4 is only traced) and indicateur, creating the
// directories the category needs. framework_global_admin,
// global_framework_space, framework_programs, tool_programs, root_formalism
// and user_log_file need the started services (else
// services_fichiers_not_initialized), and so do tub_comm, gest_messages and
// tmp_data. Names that become path parts (formalism, session, and the
// session and formalism inserts of model_data_exec_dir) are refused by
// is_bad_name_part: panique_nom_de_fichiers.
file_link recup_nom(categorie_de_fichiers type_fichier, std::string_view racine, std::string_view insert_1,
                    std::string_view insert_2, std::string_view insert_3, std::string_view insert_4,
                    std::int32_t indicateur, bool creer_si_absent);

// Creates every missing directory along path, path included (mode 0777
// under the creation mask); a refusal: traced, cannot_create_file, the
// directories made before it stay.
void create_directory_path(const file_link& path);

// ---- Lock files ---------------------------------------------------------

// {tmp}/N.lock, {tmp}/N.<euid>.lock (user_related), or the session's
// VT_MNGR/N.lock (session_related; under {home}/{form}/{session}/ outside a
// tool). Both flags: traced, panique_nom_de_fichiers. Needs no start.
file_link get_lock_name(const vt_strings::vstring& lock_name, bool user_related, bool session_related);
bool is_lock_set(const vt_strings::vstring& lock_name, bool user_related, bool session_related);
// Creates the lock file exclusively (one line feed); already there: traced,
// panique_nom_de_fichiers. No directory is created.
void set_lock(const vt_strings::vstring& lock_name, bool user_related, bool session_related);
// Deletes the lock file; not there: traced, panique_nom_de_fichiers.
void unset_lock(const vt_strings::vstring& lock_name, bool user_related, bool session_related);
// As set_lock, for a path computed earlier by get_lock_name.
void set_lock_by_name(const file_link& lock_name);

// ---- Basic-info file, start and stop --------------------------------------

// Reads "vt_basic_info" of the working directory: six lines, the
// architecture and the five directories. soft: a missing file gives "."
// everywhere. Every refusal (already started, no file unless soft, a file
// that cannot be read or holds fewer than six lines or an empty directory
// line) writes the "problem occured" text on standard output and as a
// trace, then panique_nom_de_fichiers.
void init_services_fichiers(bool soft);
// Deletes the channel files named during the run that still exist, newest
// first, and stops the services (the list and directories are kept).
void term_services_fichiers();
// Writes this process's basic-info file into the directory in_path.
void set_services_fichiers_data(const file_link& in_path);

// ---- Dates and file names ---------------------------------------------------

struct date_fichier {
  std::int32_t year = 0;
  std::int32_t month = 0;  // 1 to 12; 0 the placeholder month
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t seconds = 0;
  bool operator==(const date_fichier&) const = default;
};
inline constexpr date_fichier empty_date{};

enum class mois { bidon, jan, feb, mar, apr, may, jun, jul, aug, sep, oct, nov, dec };

enum class type_unite { ada_spec, ada_body, c_spec, c_body, vt_ref_file, vt_serv_file };

// The date given, each component given as 0 taken from the clock (local
// date; hour, minute and seconds from the seconds of the day). Needs the
// started services.
date_fichier create_date(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t seconds);
// 2009-MAR-07-14-5-9, or with month_to_digit 2009/03/07/14/5/9. A month
// above 12 in the first form: range_failure.
std::string date_to_string(const date_fichier& dt, bool month_to_digit);
// Reads the month-name form; a bad or missing word: range_failure.
date_fichier string_to_date(std::string_view s);
// Writes "<name>.date": six lines, year to seconds. Needs the start.
void set_date_file(const file_link& name, const date_fichier& dt);
// Reads "<name>.date" into dt; any failure: no_date_error (dt may then hold
// the fields read so far).
void get_date_file(const file_link& name, date_fichier& dt);
// Year, then month, day, hour, minute, seconds. Need the start.
bool operator>(const date_fichier& a, const date_fichier& b);
bool operator<(const date_fichier& a, const date_fichier& b);

// clef followed by the kind's suffix, lower-cased when minuscules.
std::string donne_nom_fichier(std::string_view clef, type_unite categorie, bool minuscules);
// The part of the path after its last "/".
file_link base_name(const file_link& path);
// The global administration directory without its last 18 characters.
std::string get_vantor_path_str();
vt_strings::vstring get_vantor_path();

} // namespace services_fichiers
