// The program entry of every lightweight tool.

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

int main(int argc, char** argv) { return VtMainEntry(argc, argv); }
