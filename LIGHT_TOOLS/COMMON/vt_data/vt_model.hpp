#pragma once
// Model builder of a lightweight tool.

// Model trace bits.
enum : int { kVt_Model_TraceError = 1, kVt_Model_TraceRoutineCalls = 2, kVt_Model_TraceVEXA = 4 };

extern int g_vtModelTrace;

void VtSetModelTrace(int level);
