// The accounting of service runs: one line per run appended to
// "VT_accounting" in the global administration directory, and a small text
// report that counts the runs by user, service, day or month.
//
// Line layout, four fields separated by one TAB:
//   <date, month-name form> <user> <service> <END_OK|END_PB|UNKKNOWN_END>
// Session servers append to the file without a lock: each line is written
// by one write on a file opened for appending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PLATE_FORME/model_store/file_link.hpp"
#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "TOOL_API/vantor_failure.hpp"
#include "TOOL_API/vt_strings.hpp"

namespace accounting_management {

enum class tool_status { UNKKNOWN_END, END_OK, END_PB };
// "UNKKNOWN_END", "END_OK", "END_PB".
std::string image(tool_status s);

struct accounting_data {
  services_fichiers::date_fichier la_date;
  vt_strings::vstring l_outil;
  vt_strings::vstring l_usager;
  tool_status end_tool = tool_status::UNKKNOWN_END;
  bool saved = false;
  bool operator==(const accounting_data&) const = default;
};

inline const accounting_data empty_accounting{};

// A count of the report.
struct accouting_class {
  vt_strings::vstring identifier;
  std::int32_t count = 0;
};

// Wrong report arguments.
VANTOR_FAILURE(accounting_management, "ACCOUNTING_MANAGEMENT.ACCOUNTING_MANAGEMENT");

// A new record dated now (needs the started file services), not saved.
accounting_data create_new_accounting_data();
void put_user_name(accounting_data& ac_data, const vt_strings::vstring& u_name);
void put_user_name(accounting_data& ac_data, std::string_view u_name);
void put_tool_name(accounting_data& ac_data, const vt_strings::vstring& t_name);
void put_tool_name(accounting_data& ac_data, std::string_view t_name);
void put_exec_status(accounting_data& ac_data, tool_status e_status);
vt_strings::vstring get_user_name(const accounting_data& ac_data);
vt_strings::vstring get_tool_name(const accounting_data& ac_data);
tool_status get_exec_status(const accounting_data& ac_data);

// Appends the record's line once (the file made when missing) and marks it
// saved; the empty record writes no line. Write failures: io_exceptions
// (use_error for a "VT_accounting" that is no regular file, a FIFO
// included, refused without waiting). A record whose line the report
// would not read as written is refused, traced, accounting_management,
// nothing written: an empty user's name, a TAB or a line end in the
// user's or the service's name, a date that does not read back.
void put_new_accounting_data(accounting_data& ac_data);

// Writes into_file: a title line, then per key in ascending order a TAB, the
// key, a TAB and the count, then the total line. Exactly one of the four
// flags, and at most one selection: else traced, accounting_management,
// nothing opened. A missing "VT_accounting" fails as the text-file reader
// does (io_exceptions::name_error), anything else that is no regular file
// or cannot be read with io_exceptions::use_error, before into_file is
// made. Titles and the total's label are numbered messages 347 to 352.
//
// "VT_accounting" is read whole, its lines of any length, each cut at
// every TAB into date, user, service and status. A field that cannot be
// converted keeps the fields before it and the line counts; a missing
// field is an empty text. A line that cannot be read is counted in no
// figure, traced, and named in left_out when given ("<path>, line <n>
// cannot be read (<why>): left out"): one whose date cannot be read, one
// with an empty user before further fields (a double TAB), one with a
// field longer than a bounded string.
void produce_ascii_from_accounting(const services_fichiers::file_link& into_file, bool by_user, bool by_tool,
                                   bool by_day, bool by_month, const vt_strings::vstring& select_user,
                                   const vt_strings::vstring& select_tool);
void produce_ascii_from_accounting(const services_fichiers::file_link& into_file, bool by_user, bool by_tool,
                                   bool by_day, bool by_month, const vt_strings::vstring& select_user,
                                   const vt_strings::vstring& select_tool, std::vector<std::string>* left_out);

} // namespace accounting_management
