#pragma once
// Shared inside the channel layer: error meanings, traces, gate files.

#include <cstdio>
#include <string>

enum class FifoCall { Create, Open, Gate };

// What a system error means for a pipe call or a gate-file check, in the
// texts the tools trace; null for an error the table does not list.
const char* fifo_error_meaning(FifoCall call, int err);

// A trace of the channel layer, written when failures are traced.
void channel_trace(const std::string& text);

// "<where>:error on path = '<path>' -> " and the error's meaning (or
// "unknown errno = <n>", VtErrno -4).
void channel_trace_failure(const char* where, const char* path, int err, FifoCall call);

std::string channel_host_name();

// The first line of a gate file (the provider's host name), read whole and
// without its line feed, so that the lines after it are read from their
// start whatever the name's length. False at end of file.
bool channel_read_gate_host(FILE* gate, std::string& host);

// Writes a gate file under a temporary name (exclusive, mode 0600) and
// renames it into place; false (errno set) when that fails.
bool channel_write_gate_file(const char* gate, const std::string& content);
