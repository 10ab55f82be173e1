#pragma once
// TCP sockets of the channel layer. Failures are traced through VTimpression
// ("VTimpression: <text> (errno = <n>)") and returned as -1.

#include <cstdint>

void VTimpression(const char* text);

int VTcreeSocket(uint16_t* port);
int VTinitConnexion(const char* host, uint16_t port);
int VTaccept(int socket);
int VTinitConnexionService(const char* host, const char* service);
int VTcreeService(const char* service);
int VTcreeServiceMultiple(const char* service);
