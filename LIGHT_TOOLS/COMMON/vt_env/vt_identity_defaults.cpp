// The library's identity texts, for a tool that defines none of its own.
// Weak, and alone in their file: the accessors (vt_identity.cpp) must not
// see these values, or the compiler would build them in.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"

__attribute__((weak)) extern const char* const kVt_KitName = "DEFAULT";
__attribute__((weak)) extern const char* const kVt_ToolName = "default tool name";
__attribute__((weak)) extern const char* const kVt_ToolVersion = "Alpha 0.0";
__attribute__((weak)) extern const char* const kVt_ToolCopyright = "Put you copyright here";
