#pragma once
// Entry and end of a lightweight tool's run.
//
// The end path, the same for every way a run ends (return of VtServiceMain,
// VtExit, VtAbort, a library abort, a command line refused after the
// platform options):
//   1. the default channels become the current ones again (none in
//      standard-output mode, so the end is printed there);
//   2. when started by the platform, END_TOOL(<0|1|2>) goes out;
//   3. in standard-output mode, standard output is flushed and the empty
//      marker "VT_MNGR/VT_exec_finished.lock" is made in the model
//      workspace (the working directory before it is known);
//   4. the exit code is returned (or the process exits or aborts).
// It runs once: a second end (an abort during the first) skips steps 1-3.

enum VtEndStatus { kVt_EndNoProblem = 1, kVt_EndOnWarning = 2, kVt_EndOnError = 3 };

// The tool's service; its arguments start at the blanked ending option
// (argv[0] empty), or are the whole vector of a stand-alone start.
VtEndStatus VtServiceMain(int argc, char** argv);

// The process entry (the program's main calls it).
int VtMainEntry(int argc, char** argv);

// Ends the run with status: END_TOOL, the marker, the exit code (0, or 1 for
// kVt_EndOnError).
int VTMainEndTool(int status);

// Ends the run from any depth as if VtServiceMain had returned status; 0 is
// refused: trace "VtExit(0) not allowed !" and abort.
[[noreturn]] void VtExit(int status);

// Ends the run as an error, then aborts.
[[noreturn]] void VtAbort();
