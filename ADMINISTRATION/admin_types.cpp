/*
 * Builds and reads the pair of rights and dialog kind that describes an administration node, and
 * names the values of both enumerations.
 */
#include "ADMINISTRATION/admin_types.hpp"

namespace admin_types {

std::string_view image(adm_right r) {
  // Indexed by the enumerator's value, so the names must stay in the order of adm_right.
  static constexpr std::string_view names[nb_rights] = {"DETAIL", "APPEND",  "DELETE",  "UPDATE",
                                                        "SHOW",   "EXTRA_1", "EXTRA_2", "EXTRA_3"};
  return names[static_cast<int>(r)];
}

std::string_view image(dialog_type d) {
  static constexpr std::string_view names[] = {"TEXT", "PASS", "LIST_1", "LIST_N"};
  return names[static_cast<int>(d)];
}

admin_type build_admin_type(dialog_type dialog, const adm_rights& rights) { return {rights, dialog}; }
adm_rights rights(const admin_type& adm_type) { return adm_type.rights; }
dialog_type dialog(const admin_type& adm_type) { return adm_type.dialog; }

admin_type make_admin_type(dialog_type dialog, const lst_rights& rights) {
  // Starts with every right refused; {DETAIL, APPEND} sets slots 0 and 1. List order and
  // duplicates make no difference.
  adm_rights r{};
  for (adm_right one : rights) r[static_cast<int>(one)] = true;
  return {r, dialog};
}

admin_type make_admin_type(dialog_type dialog, adm_right right) {
  return make_admin_type(dialog, lst_rights{right});
}

} // namespace admin_types
