// Menu caches: per user, menu and machine architecture, the question tree of
// a menu (kind MENU) and the VEXA sequence that draws it (kind VEXA), two
// files in the user's global user space:
//   {home}/GUS_VANTOR/Vantor/{ARCH}/<key>_menu_cache and <key>_VEXA_cache
// The administration menu (key: the text of numbered message 58) uses the
// key "Admin" whatever that text is. Whatever changes what a user may see
// erases the caches concerned.
#pragma once

#include <string>

#include "PLATE_FORME/env/donnees_environnement.hpp"
#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/question_trees/gest_arbre_question.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace menu_cache {

enum class type_cache { MENU, VEXA };

// A cache that does not fit the menu.
VANTOR_FAILURE(no_cache_for_this_menu, "MENU_CACHE.NO_CACHE_FOR_THIS_MENU");

// The cache file of key for for_user (empty: the connected user) and for_arch
// (NO_ARCHITECTURE_RELATED: the host's). Needs the message catalogue; an
// unknown user: gestion_utilisateurs::user_not_registered. The directory is
// made when missing; the file is not.
services_fichiers::file_link compute_cache_file_link(const vt_strings::vstring& key, type_cache category,
                                                     const vt_strings::vstring& for_user,
                                                     donnees_environnement::vt_available_architectures for_arch);

// Writes the tree into the MENU file of key for the connected user and the
// host's architecture. The VEXA file is written by whoever sends the menu.
void save_to_cache(const vt_strings::vstring& cache_key, const gest_arbre_question::question_tree& the_menu_desc);
// The connected user's cached menu of key: the tree and its session context
// are read first, then the cached VEXA sequence goes to the front-end (a
// session server asks the proxy with SEND_VEXA_FILE, delete flag 0; else
// the file is relayed here), the file kept. No MENU file: the front-end's
// log window gets numbered message 320, no_cache_for_this_menu. No VEXA
// file, or any failure reading or sending: no_cache_for_this_menu;
// the_menu_desc is then unchanged.
void load_from_cache(const vt_strings::vstring& cache_key, gest_arbre_question::question_tree& the_menu_desc,
                     bool multi_session_enabled);

// Deletes both files of that user and key for every architecture. A failure
// for one architecture is reported (an input/output failure as numbered
// message 346 to the user; a user not in the table or a file that cannot be
// named as a trace "Warning, a problem occured for <user>-<key>") and the
// next architecture follows.
void erase_menu_cache_for_user(const vt_strings::vstring& for_user, const vt_strings::vstring& cache_key);
// The administration menu's caches and those of every formalism, for one user.
void erase_all_menu_cache_for(const vt_strings::vstring& for_user);
// The caches of key for every user of the user table.
void erase_menu_cache_for_all(const vt_strings::vstring& cache_key);
// Every user's caches of the administration menu and of every formalism.
void erase_all_menu_cache();

} // namespace menu_cache
