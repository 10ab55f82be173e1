#pragma once
// Outcome codes of the lightweight tool interface. Every operation that
// reports through VtErrno() sets it to kVt_NoErr on entry and to one of these
// codes when it fails.

#include <cstdint>

enum : int64_t {
  kVt_NoErr = 0,
  kVt_ParamErr = -1,
  kVt_MemFullErr = -2,
  kVt_NotImplementedErr = -3,
  kVt_InternalErr = -4,
  kVt_InUse = -5,
  kVt_ForkError = -6,
  kVt_ExecvError = -7,
  kVt_SelectInterupt = -8,
  kVt_TimeOut = -9,
  kVt_OpenError = -10,
  kVt_AccessError = -11,
  kVt_BrokenCom = -12,
};

// The outcome of the last library call.
extern int64_t g_vtErrno;
int64_t VtErrno();
