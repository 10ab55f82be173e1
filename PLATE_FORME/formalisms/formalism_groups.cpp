/*
 * Builds the name of a formalism's group by appending the suffix of the group class to the
 * formalism's name; a class that is neither user nor administrator takes base_dvlgrp.
 */
#include "PLATE_FORME/formalisms/formalism_management.hpp"

namespace formalism_management {

vt_strings::vstring get_fgroup_name(const vt_strings::vstring& form_id, group_class grp_class) {
  const std::string_view ending = grp_class == group_class::f_usr_grp   ? base_usrgrp
                                  : grp_class == group_class::f_adm_grp ? base_admgrp
                                                                        : base_dvlgrp;
  return vt_strings::to_vstring(vt_strings::to_string(form_id) + std::string(ending));
}

} // namespace formalism_management
