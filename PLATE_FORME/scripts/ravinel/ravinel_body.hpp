// The body of the script invocation tool ravinel: runs a shell script as a
// service and relays what it says.
//
//   ravinel <base directory> <version> <copyright>
//           [-script <name>] [-it_script <name>] [-p <argument>...]
//
// 1. the arguments (at least the three texts and "-script"): a refused
//    argument is message 363, a missing one 364, both status 2;
// 2. START_TOOL under the script's name, version and copyright;
// 3. a bash wrapper in the temporary-data directory starts the script in
//    the background, its standard output into a standard-output channel
//    file, and records the script's pid and, once it ends, an end marker;
// 4. the end marker is polled for every 0.2 s, with the user's
//    interruption (ravinel_it_handler then kills the script);
// 5. every line of the channel file is relayed to the session server;
// 6. the wrapper, pid file, marker and channel are removed; the first line
//    of "vt_end_status_file" gives the end: "Warning" status 1, "Error"
//    status 2, anything else 0.
#pragma once

namespace ravinel_body {

void body();

} // namespace ravinel_body
