// The interruption handler of the script invocation tool ravinel: kills the
// running script by the pid its wrapper recorded, then starts the interrupt
// script when there is one. The tool's body records what the handler needs.
#pragma once

#include <string>
#include <string_view>

namespace ravinel_it_handler {

// The interrupt script's path (empty: none), the arguments it is given
// (its words already quoted for the shell, each after one blank) and the
// pid file the wrapper writes.
void set_interrupt_script(const std::string& path, const std::string& arguments);
void set_pid_file(const std::string& path);
// The end marker the wrapper writes when the script has ended.
void set_end_marker(const std::string& path);

// Does nothing: the body polls for the interruption itself.
void set_handler();

// 1. trace the entry with the tool name; 2. read the first line of the pid
// file (unreadable: no pid) and delete the file; 3. "kill -9 <pid>" in the
// foreground, only for the number of a process this run started; then,
// the wrapper ended, its end marker deleted; 4. the interrupt script in the
// background with the recorded arguments, or the history line
// " Warning: no interrupt scrip produced"; 5. the history line
// "Operation canceled.".
void interrupt_handler(std::string_view tool_name);

} // namespace ravinel_it_handler
