// State of one run: the mode bits, the net kind and the parse work file.

#include "LIGHT_TOOLS/QUELL-NETS/velmora/sources/velmora.hpp"

namespace {

int g_mode = 0;
int g_netKind = 2;

}  // namespace

FILE* g_travail = nullptr;
std::string g_cheminTravail;

int GetMode() { return g_mode; }
void SetMode(int bits) { g_mode |= bits; }
void SetNetKind(int kind) { g_netKind = kind; }
int GetNetKind() { return g_netKind; }
void InitQualification() { g_netKind = 2; }
FILE* FichierTravail() { return g_travail; }
std::string CheminTravail() { return g_cheminTravail; }
void AllouerEchec() { VtExit(3); }
