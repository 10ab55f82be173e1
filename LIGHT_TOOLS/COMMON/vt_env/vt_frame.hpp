#pragma once
// One message on a descriptor: a 4-byte length, most significant byte first,
// then the text without a terminating zero. A length of 0 is the end marker:
// the writer closes the link. A reader takes texts of at most
// kVt_MaxMessageLength bytes; a longer length is refused before its text is
// read.

#include <cstddef>
#include <sys/types.h>

constexpr std::size_t kVt_MaxMessageLength = 1023;

// Writes text framed; an empty text is not written (0). The result of the
// write of the text bytes, -1 on failure.
ssize_t VT_Write_Sync(int fd, const char* text);

// Reads one framed message into buffer (kVt_MaxMessageLength + 1 bytes, not
// zero-terminated). The length; 0 when non-blocking and no byte was there;
// -1 on failure, at end of file or for a refused length; -2 for the end
// marker.
int VT_Read_Sync(int fd, char* buffer);
// The same, telling a refused length apart (then *refused is set).
int VT_Read_Sync_Checked(int fd, char* buffer, bool* refused);

// VT_Read_Sync on a descriptor made non-blocking for the call.
int VT_Read_Async(int fd, char* buffer);

// Exactly n bytes: n; 0 when a non-blocking descriptor had no byte at all
// (once a byte came, waits for the rest); -1 on failure or end of file.
ssize_t VTlectDesc(int fd, char* buffer, std::size_t n);
ssize_t VTecritDesc(int fd, std::size_t n, const char* buffer);

void VTlectBloq(int fd);
void VTlectNonBloq(int fd);

// End marker out, pending messages read off, descriptor closed.
void VTcloseLiaison(int fd);
void VTacceptCloseLiaison(int fd);
