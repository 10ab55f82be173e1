// The vocabulary of an administration node: the operations it allows and
// the kind of input that edits its value.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "TOOL_API/vantor_failure.hpp"

namespace admin_types {

// In the order of the operation menu.
enum class adm_right { DETAIL, APPEND, DELETE, UPDATE, SHOW, EXTRA_1, EXTRA_2, EXTRA_3 };
constexpr int nb_rights = 8;
using extra_right = adm_right; // EXTRA_1 .. EXTRA_3

std::string_view image(adm_right r);

using adm_rights = std::array<bool, nb_rights>;
using lst_rights = std::vector<adm_right>;

enum class dialog_type { TEXT, PASS, LIST_1, LIST_N };
std::string_view image(dialog_type d);

struct admin_type {
  adm_rights rights{};
  dialog_type dialog = dialog_type::TEXT;
};

VANTOR_FAILURE(empty_node, "ADMIN_TYPES.EMPTY_NODE");
VANTOR_FAILURE(error_node, "ADMIN_TYPES.ERROR_NODE");

admin_type build_admin_type(dialog_type dialog, const adm_rights& rights);
adm_rights rights(const admin_type& adm_type);
dialog_type dialog(const admin_type& adm_type);
admin_type make_admin_type(dialog_type dialog, const lst_rights& rights);
admin_type make_admin_type(dialog_type dialog, adm_right right);

inline bool allows(const adm_rights& r, adm_right op) { return r[static_cast<int>(op)]; }

} // namespace admin_types
