// Model builder of a lightweight tool.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_model.hpp"

int g_vtModelTrace = 0;

void VtSetModelTrace(int level) { g_vtModelTrace = level; }
