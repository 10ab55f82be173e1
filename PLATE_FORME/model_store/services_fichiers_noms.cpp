// File naming by category (recup_nom) and the creation of directory paths.

#include <cctype>
#include <sys/stat.h>
#include <string>

#include "PLATE_FORME/env/contexte_global.hpp"
#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/formalisms/formalism_management.hpp"
#include "PLATE_FORME/sessions/gestion_utilisateurs.hpp"
#include "PLATE_FORME/os/interface_os.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/model_store/services_fichiers_state.hpp"
#include "TOOL_API/images.hpp"
#include "TOOL_API/types_predefinis.hpp"

namespace services_fichiers {

namespace state {

// Set by init_services_fichiers once dirs is filled, and cleared by term_services_fichiers.
bool operationnel = false;
// Filled from the second to sixth lines of the basic-info file, or with "." for each directory in
// a soft start without that file.
directories dirs;
// Kept so that term_services_fichiers can delete the pipes still present at the stop.
glst_chaine_variables::internal_glst_chv::liste created_comm;

void check_started() {
  if (!operationnel) throw services_fichiers_not_initialized();
}

// Stops a name such as ".." or "a/b" from moving a path to another directory level. op is the
// operation named in the message.
void check_name_part(const char* op, const std::string& part) {
  if (!is_bad_name_part(part)) return;
  const std::string text = std::string(op) + " : Panic, \"" + part + "\" cannot be a directory name!";
  internal(text);
  throw panique_nom_de_fichiers(text);
}

// Home "/home/u", formalism "F" and session "s" give "/home/u/F/s". Only the last two are checked
// as single names, since the home is itself a path with slashes. Nothing is created here.
std::string session_directory(const char* op) {
  const std::string home = contexte_global::get_connected_user_name_home();
  const std::string form = formalism_management::get_formalism_id_str(contexte_global::get_session_formalism());
  const std::string session = contexte_global::get_session_name();
  check_name_part(op, form);
  check_name_part(op, session);
  return home + "/" + form + "/" + session;
}

} // namespace state

namespace {

using namespace state;
using C = categorie_de_fichiers;

std::string text(const vt_strings::vstring& v) { return vt_strings::to_string(v); }

// A directory joined to the rest as bounded strings: each alone over 350
// characters is string_too_long, the join over 350 the "too long" panic.
std::string joined(const std::string& dir, const std::string& rest) {
  const vt_strings::vstring d = vt_strings::to_vstring(dir);
  const vt_strings::vstring r = vt_strings::to_vstring(rest);
  // The limit applies to the sum: 200 and 150 characters pass, 200 and 151 are refused, although
  // each part alone would fit.
  if (d.l + r.l > vt_strings::vstring_size) {
    internal("RECUP_NOM : Panic, file name is too long!");
    throw panique_nom_de_fichiers("RECUP_NOM : Panic, file name is too long!");
  }
  return dir + rest;
}

// A path made as one plain text: over 350 characters is string_too_long.
std::string whole(const std::string& path) { return text(vt_strings::to_vstring(path)); }

// Walks the path from the top and makes each missing level, because mkdir creates only one
// directory at a time. With "/a" present, "/a/b/c" leads to mkdir of "/a/b", then of "/a/b/c".
void create_dir_if_does_not_exist(const std::string& dir) {
  // The converted value is dropped; the call is made for its length failure, before anything is
  // created.
  vt_strings::to_vstring(dir);  // a directory over 350 characters: string_too_long
  if (interface_os::existe(create_file_link(dir))) return;
  std::string prefix;
  std::size_t pos = 0;
  // Keeps an absolute path absolute; a relative one starts from an empty prefix and so from the
  // working directory.
  if (!dir.empty() && dir[0] == '/') {
    prefix = "/";
    pos = 1;
  }
  while (pos < dir.size()) {
    const std::size_t slash = dir.find('/', pos);
    const std::size_t end = slash == std::string::npos ? dir.size() : slash;
    // Skips the empty piece between doubled slashes: "a//b" makes "a", then "a/b".
    if (end > pos) {
      prefix.append(dir, pos, end - pos);
      if (!interface_os::existe(create_file_link(prefix))) {
        try {
          interface_os::mkdir(create_file_link(prefix), interface_os::mode_tout_permis);
        } catch (const interface_os::panique_os&) {
          // A directory another process made meanwhile (two clients opening
          // the same new session) is what was wanted.
          struct stat st{};
          // lstat does not follow links, so a symbolic link found here counts as a failure even
          // when it leads to a directory.
          if (::lstat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            internal("CREATE_DIR_IF_DOES_NOT_EXIST: pcannot create directory " + prefix);
            throw cannot_create_file(prefix);
          }
        }
      }
      if (slash != std::string::npos) prefix += '/';
    }
    // After the last piece end is dir.size(), so pos goes past it and the loop stops.
    pos = end + 1;
  }
}

// "/" followed by part (appended, not inserted in front: quiet optimised builds).
std::string slash(const std::string& part) {
  std::string r = "/";
  return r.append(part);
}

std::string architecture() { return text(contexte_global::get_architecture()); }

// The name becomes one directory level in the paths built from it, hence the check.
std::string session_formalism() {
  const std::string form = formalism_management::get_formalism_id_str(contexte_global::get_session_formalism());
  check_name_part("RECUP_NOM", form);
  return form;
}

std::string user_home(std::string_view user) {
  return gestion_utilisateurs::get_user_home_dir_str(gestion_utilisateurs::get_user_by_name(user));
}

// The arguments of one recup_nom call as owned strings, plus the process identifier, passed to the
// builder of each category. What i1, i2 and i3 stand for changes with the category. The fourth
// insert is not kept: it appears only in the trace.
struct request {
  C type;
  std::string r, i1, i2, i3;
  std::int32_t indicateur;
  bool creer;
  std::string pid;
  // The number in decimal, for the categories that end a file name with it.
  std::string n() const { return types_predefinis::int_to_string(indicateur); }
};

// i1 is the directory under GUS_VANTOR, i2 the user whose home is taken (empty: the connected
// user) and i3 an architecture replacing the current one. Home "/home/u", i1 "T" and r "f" give
// "/home/u/GUS_VANTOR/T/f", or "/home/u/GUS_VANTOR/T/A/f" when dependent on architecture "A".
std::string global_user_space(const request& q) {
  const std::string uhome = q.i2.empty() ? contexte_global::get_connected_user_name_home() : user_home(q.i2);
  std::string a = architecture();
  if (!q.i3.empty()) {
    // Without the indicator the architecture would not enter the path, so a given one is refused
    // rather than silently ignored.
    if (q.indicateur != architecture_dependent) {
      const std::string t = "RECUP_NOM (GLOBAL_USER_SPACE): problem because INSERT_3 /= \"\" and INDICATEUR /= "
                            "ARCHITECTURE_DEPENDENT";
      internal(t);
      throw panique_nom_de_fichiers(t);
    }
    a = q.i3;
  }
  std::string dir = uhome + "/GUS_VANTOR/" + q.i1;
  if (q.indicateur == architecture_dependent) dir += "/" + a;
  // The full name is checked before the directory is made, so a name that is too long leaves no
  // new directories behind.
  const std::string path = whole(dir + "/" + q.r);
  // Made whatever creer says; this category does not consult it.
  create_dir_if_does_not_exist(dir);
  return path;
}

// Three layouts under the space: /GWS_{i1}/{architecture}/{r}, /GWS_{i1}/{r} and /{r}. Only the
// first obeys creer; the other two create their directory on every call.
std::string global_framework_space(const request& q) {
  const std::string space = text(dirs.repertoire_global_space);
  if (q.indicateur == architecture_dependent) {
    // i2 counts only in this branch, where it replaces the current architecture.
    const std::string a = q.i2.empty() ? architecture() : q.i2;
    const std::string rest = "/GWS_" + q.i1 + "/" + a;
    const std::string path = joined(space, rest + "/" + q.r);
    if (q.creer) create_dir_if_does_not_exist(space + rest);
    return path;
  }
  if (!q.i1.empty()) {
    const std::string path = joined(space, "/GWS_" + q.i1 + "/" + q.r);
    create_dir_if_does_not_exist(space + "/GWS_" + q.i1);
    return path;
  }
  const std::string path = joined(space, "/" + q.r);
  create_dir_if_does_not_exist(space);
  return path;
}

// i1 selects the programs of a named architecture; empty means the current one.
std::string framework_programs(const request& q) {
  const std::string programs = text(dirs.repertoire_programs);
  if (q.i1.empty()) {
    // The directory of the current architecture is never created from here: asking for it is an
    // error, not a request that is ignored.
    if (q.creer) {
      internal("RECUP_NOM : Panic, this is the current architecture!");
      throw types_predefinis::panique_a_bord("RECUP_NOM : Panic, this is the current architecture!");
    }
    return joined(programs, slash(architecture()) + "/" + q.r);
  }
  const std::string path = joined(programs, "/" + q.i1 + "/" + q.r);
  if (q.creer) create_dir_if_does_not_exist(programs + "/" + q.i1);
  return path;
}

// Without inserts the directory is {session formalism}/{current architecture}. i1 and i2 replace
// those two levels together, and i3 may add a third: "F", "A" and "d" give /F/A/d under the root
// of the tools.
std::string tool_programs(const request& q) {
  // The comparison is true when exactly one of the two is empty. A lone i2 would otherwise be
  // ignored, and a lone i1 would leave an empty level.
  if (q.i1.empty() != q.i2.empty()) {
    internal("RECUP_NOM : Panic, INSERT_1 and INSERT_2 must be set together!");
    throw types_predefinis::panique_a_bord("RECUP_NOM : Panic, INSERT_1 and INSERT_2 must be set together!");
  }
  const std::string tools = text(dirs.repertoire_root_tools);
  std::string rest;
  if (q.i1.empty()) {
    rest = slash(session_formalism()) + "/" + architecture();
  } else {
    rest = "/" + q.i1 + "/" + q.i2;
    if (!q.i3.empty()) rest += "/" + q.i3;
  }
  std::string file = rest + "/" + q.r;
  // The suffix is the current architecture, even when i2 chose another directory level.
  if (q.indicateur == architecture_dependent) file.append(".").append(architecture());
  const std::string path = joined(tools, file);
  if (q.creer) create_dir_if_does_not_exist(tools + rest);
  return path;
}

// i1 replaces the session's formalism when given; the file sits directly in the formalism's
// directory, with no architecture level.
std::string root_formalism(const request& q) {
  const std::string tools = text(dirs.repertoire_root_tools);
  const std::string rest = slash(q.i1.empty() ? session_formalism() : q.i1);
  const std::string path = joined(tools, rest + "/" + q.r);
  if (q.creer) create_dir_if_does_not_exist(tools + rest);
  return path;
}

// Shared by the model categories. A tool gets a path relative to its working directory and nothing
// is created; other callers get the path in the session directory, whose missing levels are made.
std::string model_file(const std::string& file) {
  if (contexte_global::am_i_a_tool()) return whole(std::string(model_directory) + "/" + file);
  const std::string dir = session_directory("RECUP_NOM") + "/" + std::string(model_directory);
  const std::string path = whole(dir + "/" + file);
  create_dir_if_does_not_exist(dir);
  return path;
}

// The result is itself a directory, {i2}/{i1}/{r}, so the whole path is created, last level
// included, whatever creer says.
std::string model_data_exec_dir(const request& q) {
  if (contexte_global::am_i_a_tool()) {
    const std::string t = "RECUP_NOM : l'information de type MODEL_DATA_EXEC_DIR n'existe pas pour les outils";
    internal(t);
    throw panique_nom_de_fichiers(t);
  }
  // r and i1 must each be a single level; i2 is the base path and may hold slashes.
  check_name_part("RECUP_NOM", q.r);
  check_name_part("RECUP_NOM", q.i1);
  const std::string path = whole(q.i2 + "/" + q.i1 + "/" + q.r);
  create_dir_if_does_not_exist(path);
  return path;
}

// i1 is a user name here, and the file goes straight into that user's home directory.
std::string user_log_file(const request& q) {
  if (q.i1.empty()) {
    const std::string t = "RECUP_NOM : for type USER_LOG_FILE, a user Id must be provided in INSERT_1";
    internal(t);
    throw panique_nom_de_fichiers(t);
  }
  const std::string uhome = user_home(q.i1);
  const std::string path = joined(uhome, "/" + q.r);
  create_dir_if_does_not_exist(uhome);
  return path;
}

// i1 is a directory given with or without its final slash: "d" and "d/" with r "f" both give
// "d/f".
std::string localized_file(const request& q) {
  // This return also protects the next line, since back() must not be called on an empty string.
  if (q.i1.empty()) return whole(q.r);
  const std::string path = whole(q.i1.back() == '/' ? q.i1 + q.r : q.i1 + "/" + q.r);
  create_dir_if_does_not_exist(q.i1);
  return path;
}

// Picks the path rule of the category, most of them creating the directory on the way. The cases
// that read dirs call check_started first, because dirs is filled only by the start. A new
// category needs its case here and its entry in image().
std::string build(const request& q) {
  switch (q.type) {
  case C::default_: return whole(q.r);
  // Uses neither dirs nor the session, so this name can be built before the services start: "t" in
  // process 1234 gives "t.1234".
  case C::traces: return whole(q.r + "." + q.pid);
  case C::tub_comm: {
    check_started();
    const std::string tmp = text(dirs.repertoire_tmp_file);
    // Process and number make the name distinct: racine "p", process 1234 and number 2 give
    // "{tmp}/p.1234.2".
    const std::string path = joined(tmp, "/" + q.r + "." + q.pid + "." + q.n());
    create_dir_if_does_not_exist(tmp);
    // Recorded when the name is given out, before any pipe exists, so the stop has to test whether
    // each file is there.
    created_comm = glst_chaine_variables::internal_glst_chv::ajouter_tete(vt_strings::to_vstring(path), created_comm);
    return path;
  }
  case C::gest_messages: {
    check_started();
    const std::string adm = text(dirs.repertoire_global_adm);
    const std::string path = joined(adm, "/" + q.r);
    create_dir_if_does_not_exist(adm);
    return path;
  }
  case C::tmp_data: {
    check_started();
    const std::string tmp = text(dirs.repertoire_tmp_file);
    const std::string path = joined(tmp, "/" + q.r + "." + q.pid);
    create_dir_if_does_not_exist(tmp);
    return path;
  }
  case C::framework_global_admin: {
    check_started();
    const std::string adm = text(dirs.repertoire_global_adm);
    std::string file = "/" + q.r;
    // The language image becomes a suffix only for this indicator value; for other values
    // indicateur has no effect here.
    if (q.indicateur == admin_data_language_dependent)
      file += "." + types_predefinis::image(contexte_global::get_ui_language());
    const std::string path = joined(adm, file);
    create_dir_if_does_not_exist(adm);
    return path;
  }
  case C::global_user_space: return global_user_space(q);
  case C::global_framework_space: check_started(); return global_framework_space(q);
  case C::framework_programs: check_started(); return framework_programs(q);
  case C::tool_programs: check_started(); return tool_programs(q);
  case C::root_formalism: check_started(); return root_formalism(q);
  case C::model_data:
  case C::non_hierarchical_model_description: return model_file(q.r);
  // "m" with number 3 gives "m.3", one file for each number.
  case C::hierarchical_model_description: return model_file(q.r + "." + q.n());
  case C::model_data_exec_dir: return model_data_exec_dir(q);
  case C::user_log_file: check_started(); return user_log_file(q);
  case C::localized_file: return localized_file(q);
  }
  // Only a value outside the enumerators gets here; in a recup_nom call image() refuses such a
  // value earlier, while tracing.
  throw range_failure("RECUP_NOM : category");
}

} // namespace

std::string image(categorie_de_fichiers c) {
  // Indexed by the enumerator's value, so the order must follow the enumeration, and the limit of
  // 16 below must move with the table.
  static const char* const names[] = {"DEFAULT",
                                      "TUB_COMM",
                                      "TRACES",
                                      "GEST_MESSAGES",
                                      "TMP_DATA",
                                      "FRAMEWORK_GLOBAL_ADMIN",
                                      "GLOBAL_USER_SPACE",
                                      "GLOBAL_FRAMEWORK_SPACE",
                                      "FRAMEWORK_PROGRAMS",
                                      "TOOL_PROGRAMS",
                                      "ROOT_FORMALISM",
                                      "MODEL_DATA",
                                      "NON_HIERARCHICAL_MODEL_DESCRIPTION",
                                      "HIERARCHICAL_MODEL_DESCRIPTION",
                                      "MODEL_DATA_EXEC_DIR",
                                      "USER_LOG_FILE",
                                      "LOCALIZED_FILE"};
  const auto i = static_cast<std::int32_t>(c);
  if (i < 0 || i > 16) throw range_failure("categorie_de_fichiers");
  return names[i];
}

// An empty name, "." and ".." would all change the directory level. The character set is given its
// length, 2, because a plain string would end at the null character and leave it out of the
// search.
bool is_bad_name_part(std::string_view name) {
  return name.empty() || name == "." || name == ".." ||
         name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos;
}

// A line feed would spread one name over two lines of a list.
bool is_bad_listed_name(std::string_view name) {
  return is_bad_name_part(name) || name.find('\n') != std::string_view::npos;
}

bool is_bad_admin_name(std::string_view name) {
  // Comes first because it also refuses the empty name, on which front() and back() below are
  // undefined.
  if (is_bad_listed_name(name)) return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (blank(name.front()) || blank(name.back())) return true;
  // A tab would split the accounting line that names the user; a carriage
  // return ends a line for some readers and is never seen in a list.
  if (name.find_first_of("\t\r") != std::string_view::npos) return true;
  // The first word only; without a blank, find gives npos and substr keeps the whole name.
  const std::string_view first = name.substr(0, name.find(' '));
  const auto same = [first](std::string_view keyword) {
    if (first.size() != keyword.size()) return false;
    // Only the name's letters are raised to upper case, so the match relies on the keywords being
    // written in capitals.
    for (std::size_t i = 0; i < first.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(first[i])) != keyword[i]) return false;
    return true;
  };
  // A name whose first word is one of these keywords could be taken for a directive of the
  // administration file.
  return same(donnees_environnement::mc_nb_user) || same(donnees_environnement::mc_def_user) ||
         same(donnees_environnement::mc_nb_group) || same(donnees_environnement::mc_def_group) ||
         same(donnees_environnement::mc_end_def_group);
}

// Checks the number, gathers the arguments in a request, and lets build() choose the path.
// Depending on the category the call may also create directories, so it is not a plain query; the
// file itself is never created.
file_link recup_nom(categorie_de_fichiers type_fichier, std::string_view racine, std::string_view insert_1,
                    std::string_view insert_2, std::string_view insert_3, std::string_view insert_4,
                    std::int32_t indicateur, bool creer_si_absent) {
  if (indicateur < 0) throw range_failure("RECUP_NOM : negative indicateur");
  const request q{type_fichier,
                  std::string(racine),
                  std::string(insert_1),
                  std::string(insert_2),
                  std::string(insert_3),
                  indicateur,
                  creer_si_absent,
                  interface_os::sget_pid()};
  // One flag governs both the entry and exit traces, so a request for a traces name writes
  // neither.
  const bool traced = type_fichier != C::traces;
  if (traced) {
    const std::string pad(15, ' ');
    trace("--> RECUP_NOM (" + image(type_fichier) + ",");
    trace(pad + "RACINE =>" + q.r + ",");
    trace(pad + "INSERT_1 =>" + q.i1 + ",");
    trace(pad + "INSERT_2 =>" + q.i2 + ",");
    trace(pad + "INSERT_3 =>" + q.i3 + ",");
    trace(pad + "INSERT_4 =>" + std::string(insert_4) + ",");
    trace(pad + "INDICATEUR =>" + images::integer(indicateur));
    trace(pad + images::boolean(creer_si_absent) + ")");
  }
  const std::string path = build(q);
  if (traced) trace("<-- RECUP_NOM rend " + path);
  return create_file_link(path);
}

// Every component becomes a directory, the last one too, so the path must not end in a file name.
void create_directory_path(const file_link& path) { create_dir_if_does_not_exist(get_path(path)); }

} // namespace services_fichiers
