#pragma once
// The VEXA command decoder: one command line, split by the shape its
// two-letter code implies into the shared parameter array, then handed to
// the handler registered for the command's index.

// A handler receives the argument count and the parameter array (slot 0 the
// code, slots 1.. the arguments, null for a missing one).
using TraiteC = void (*)(int count, char** params);

constexpr int kVt_DecodeHandlers = 45;  // indexes 0 to 44 (WN is 44)

extern char* g_vtParamVEXA[10];
extern int g_vtParamc;

void VtClInitDecodeVexa();
// Handlers of indexes 0 to 42.
void VtClInitialiseFonctions(TraiteC handlers[43]);
void VtClChangerFonction(int index, TraiteC handler);

// The command's index (1 to 42, 44 for WN); -2 for a null, short or unknown
// line; -4 for CP, AP and CB. params receives the array, count the argument
// count (-3 for a CM of an unknown kind; the previous count for -4).
int VtClDecodeVexa(const char* line, int* count, char*** params);

// The decoder's error texts by code: -2 a line that cannot be decoded, -3 a
// CM of an unknown kind (its count), -4 a command that is not decoded; the
// first entries (-1000) stand for any other code; the entry of code 0 ends
// the list.
struct ErreurVexa {
  int code;
  char texte[80];
};
extern const ErreurVexa erreurVEXA[6];

// The text of a decoder error code, "Unknown Error" for a code the table
// does not hold.
const char* VtClTexteErreurVexa(int code);
