// The channel kinds, communication sides and executable classes that the
// whole platform library shares, ahead of the channels themselves.
#pragma once

#include <string>

namespace interface_environnement {

// How a process talks to another. COMM_NMS is the retired message-server
// channel, which every operation refuses.
enum class comm_behaviour_type { NONE = 0, SOCKET = 1, COMM_STD_OUT = 2, COMM_NAMMED_PIPE = 3, COMM_NMS = 4 };

// CLIENT: towards the process that launched this one; SERVER: towards a
// process this one launched. The lower-case spellings name the same two
// sides for the callers that use them.
enum class communication_side { CLIENT = 0, SERVER = 1, client = CLIENT, server = SERVER };

// The front-end proxy, the session server, a tool program.
enum class classe_executable { UI_PROXY = 0, PROCESS_ATELIER = 1, TOOL = 2 };

// Upper-case literal names, as traces and messages print them.
inline std::string image(comm_behaviour_type c) {
  switch (c) {
  case comm_behaviour_type::NONE: return "NONE";
  case comm_behaviour_type::SOCKET: return "SOCKET";
  case comm_behaviour_type::COMM_STD_OUT: return "COMM_STD_OUT";
  case comm_behaviour_type::COMM_NAMMED_PIPE: return "COMM_NAMMED_PIPE";
  case comm_behaviour_type::COMM_NMS: return "COMM_NMS";
  }
  return {};
}
inline std::string image(communication_side s) {
  return s == communication_side::CLIENT ? "CLIENT" : "SERVER";
}
inline std::string image(classe_executable c) {
  switch (c) {
  case classe_executable::UI_PROXY: return "UI_PROXY";
  case classe_executable::PROCESS_ATELIER: return "PROCESS_ATELIER";
  case classe_executable::TOOL: return "TOOL";
  }
  return {};
}

} // namespace interface_environnement
