// TCP sockets of the channel layer.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_socket.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

namespace {

int fail(const char* text) {
  VTimpression(text);
  return -1;
}

bool host_address(const char* host, in_addr* addr) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* res = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &res) != 0 || res == nullptr) return false;
  *addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
  freeaddrinfo(res);
  return true;
}

bool this_host(in_addr* addr) {
  char host[256] = {0};
  if (gethostname(host, sizeof host - 1) != 0) return false;
  return host_address(host, addr);
}

int listen_on(in_addr addr, uint16_t port_net, int bind_failure, const char* bind_text) {
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return fail("creation socket impossible");
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr = addr;
  sa.sin_port = port_net;
  if (::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    VTimpression(bind_text);
    ::close(s);
    return bind_failure;
  }
  ::listen(s, 1);
  return s;
}

int connect_to(in_addr addr, uint16_t port_net, const char* failure) {
  int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return fail("creation socket impossible");
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr = addr;
  sa.sin_port = port_net;
  int r;
  do r = ::connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    VTimpression(failure);
    ::close(s);
    return -1;
  }
  return s;
}

}  // namespace

void VTimpression(const char* text) {
  char line[512];
  std::snprintf(line, sizeof line, "VTimpression: %s (errno = %d)", text, errno);
  VtTrace(line);
}

int VTcreeSocket(uint16_t* port) {
  in_addr addr{};
  if (!this_host(&addr)) return fail("probleme ds num internet");
  int s = listen_on(addr, 0, -1, "bind du socket impossible");
  if (s < 0) return s;
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
    ::close(s);
    return fail("probleme ds getsockname");
  }
  *port = ntohs(sa.sin_port);
  return s;
}

int VTinitConnexion(const char* host, uint16_t port) {
  in_addr addr{};
  if (!host_address(host, &addr)) return fail("probleme ds num internet");
  return connect_to(addr, htons(port), "connection impossible");
}

int VTaccept(int socket) {
  int c;
  do c = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
  while (c < 0 && errno == EINTR);
  return c;
}

int VTinitConnexionService(const char* host, const char* service) {
  servent* sv = getservbyname(service, "tcp");
  if (sv == nullptr) return fail("Service tcp inconnu :getservbyname");
  in_addr addr{};
  if (!host_address(host, &addr)) return fail("probleme ds num internet");
  return connect_to(addr, static_cast<uint16_t>(sv->s_port), "connexion serveur impossible");
}

int VTcreeService(const char* service) {
  servent* sv = getservbyname(service, "tcp");
  if (sv == nullptr) return fail("Service tcp inconnu :getservbyname");
  in_addr addr{};
  if (!this_host(&addr)) return fail("probleme ds num internet");
  return listen_on(addr, static_cast<uint16_t>(sv->s_port), -2, "bind socket impossible");
}

int VTcreeServiceMultiple(const char* service) {
  servent* sv = getservbyname(service, "tcp");
  if (sv == nullptr) return fail("Service tcp inconnu :getservbyname");
  in_addr any{};
  any.s_addr = htonl(INADDR_ANY);
  return listen_on(any, static_cast<uint16_t>(sv->s_port), -2, "bind socket impossible");
}
