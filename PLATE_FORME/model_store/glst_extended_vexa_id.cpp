/*
 * Holds the explicit instantiation of the object reference list that the header declares extern.
 */
#include "PLATE_FORME/model_store/glst_extended_vexa_id.hpp"

template class glistes<low_level_model_management::extended_vexa_id,
                       glst_extended_vexa_id::internal_glst_ecid_tag>;
