// The tool's identity texts: the tool's own definitions, else the library's
// weak defaults (vt_identity_defaults.cpp).

#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"

const char* VtEnvKitName() { return kVt_KitName; }
const char* VtEnvToolName() { return kVt_ToolName; }
const char* VtEnvToolVersion() { return kVt_ToolVersion; }
const char* VtEnvToolCopyright() { return kVt_ToolCopyright; }
