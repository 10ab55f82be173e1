// The platform library's interface to the operating system: its integer
// type, its failures, the identity of the process and of its user, and the
// basic file operations. The calls themselves are in the C glue
// SYSTEM/unix_ada; this unit adds the checks, the traces and the failures.
// The console's character conversion is in interface_os_charset.hpp.
#pragma once

#include <cstdint>
#include <string>

#include "PLATE_FORME/file_link.hpp"
#include "PLATE_FORME/interface_os_charset.hpp"
#include "TOOL_API/vantor_failure.hpp"

namespace interface_os {

using os_integer = std::int32_t;

// Directory mode callers give mkdir (0777).
inline constexpr os_integer mode_tout_permis = 0777;

// A system call failed.
VANTOR_FAILURE(panique_os, "INTERFACE_OS.PANIQUE_OS");
// A socket operation failed.
VANTOR_FAILURE(os_socket_error, "INTERFACE_OS.OS_SOCKET_ERROR");

// The standard text input/output failures under this unit's names: a
// handler for either name catches them.
using os_name_error = io_exceptions::name_error;
using os_status_error = io_exceptions::status_error;
using os_end_error = io_exceptions::end_error;
using os_device_error = io_exceptions::device_error;
using os_mode_error = io_exceptions::mode_error;
using os_use_error = io_exceptions::use_error;
using os_data_error = io_exceptions::data_error;

// The process identifier.
os_integer get_pid();
// The process identifier in decimal, no sign or blank.
std::string sget_pid();
// The effective user identifier.
os_integer get_id_user();
// The effective user identifier in decimal (a number, not a login name).
std::string get_name_user();

// Whether anything (file, directory, named pipe, link) is at the path, also
// when it may not be read. Opens nothing, so never waits on a named pipe.
bool existe(const services_fichiers::file_link& path);
// Deletes the file (never opens it, so a named pipe without a writer does
// not block). Nothing at the path: os_name_error; cannot be removed (a
// directory, no permission): os_use_error.
void delete_file(const services_fichiers::file_link& name);
// Creates one directory with the mode (the creation mask applies); a
// refusal (exists, no parent, no permission) is traced and panique_os.
void mkdir(const services_fichiers::file_link& path, os_integer mode);

} // namespace interface_os
