// File dates with their text forms and date files; file-name operations.

#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <sys/time.h>
#include <tuple>

#include "PLATE_FORME/model_store/services_fichiers.hpp"
#include "PLATE_FORME/model_store/services_fichiers_state.hpp"
#include "TOOL_API/images.hpp"
#include "UTILITAIRES/presentation.hpp"
#include "UTILITAIRES/text_lines.hpp"
#include "UTILITAIRES/utilitaires_pour_fichiers_texte.hpp"

namespace services_fichiers {

namespace {

using namespace state;
namespace rd = utilitaires_pour_fichiers_texte;

// The index is the month number, with the placeholder at 0: date_to_string indexes the table and
// string_to_date searches it, so a reordered or respelt entry changes how dates already written
// are read back.
constexpr const char* month_images[] = {"BIDON", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL",   "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string two_digits(std::int32_t v) {
  std::string r = v < 10 ? "0" : "";
  return r.append(std::to_string(v));
}

file_link date_file(const file_link& name) { return name & ".date"; }

// Strips spaces only, not tabs, and raises only a to z, so " mar " gives "MAR" whatever the
// locale.
std::string trimmed_upper(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  std::string r(s.substr(b, e - b));
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// The tuple holds references into d, so it must be used while d lives. Its comparison goes field
// by field from the left: 2009/03/01 is after 2009/02/28 because the month settles it before the
// day is looked at.
auto key(const date_fichier& d) { return std::tie(d.year, d.month, d.day, d.hour, d.minute, d.seconds); }

} // namespace

// Fills the fields given as 0 from the clock, largest unit first, since each smaller one is what
// remains once the larger are taken off. With all three time fields 0 and s = 45296: hour 12,
// minute (45296 - 43200) / 60 = 34, seconds 2096 - 2040 = 56.
date_fichier state::complete_date(const date_fichier& given, const date_fichier_parts& clock) {
  // Rounded half away from zero; the last half second of a day stays in it.
  std::int32_t s = static_cast<std::int32_t>(std::lround(clock.seconds_of_day));
  // Without this bound 86399.6 would round to 86400 and give hour 24 instead of 23:59:59.
  if (s > 86399) s = 86399;
  date_fichier d = given;
  if (d.year == 0) d.year = clock.year;
  if (d.month == 0) d.month = clock.month;
  if (d.day == 0) d.day = clock.day;
  if (d.hour == 0) d.hour = s / 3600;
  // Must be taken before the next two lines overwrite the zeros it tests.
  const bool computes = d.minute == 0 || d.seconds == 0;
  if (d.minute == 0) d.minute = (s - d.hour * 3600) / 60;
  if (d.seconds == 0) d.seconds = s - d.hour * 3600 - d.minute * 60;
  if (computes) {
    trace("CREATE_DATE : " + date_to_string(d, true));
    trace("CREATE_DATE : S =" + images::integer(s));
    trace("CREATE_DATE : HOUR * 3600 =" + images::integer(d.hour * 3600));
    trace("CREATE_DATE : MINUTE * 60 =" + images::integer(d.minute * 60));
    trace("CREATE_DATE : SECONDS =" + images::integer(d.seconds));
  }
  // A given hour or minute later than the clock's ends here: at 12:34:56 with hour 14 and minute 0
  // given, the minute comes out as (45296 - 50400) / 60 = -85. The traces above are written first,
  // so they show the refused values.
  if (d.minute < 0 || d.seconds < 0) throw range_failure("CREATE_DATE : negative minute or seconds");
  return d;
}

date_fichier create_date(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                         std::int32_t minute, std::int32_t seconds) {
  check_started();
  timeval now{};
  ::gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t t = now.tv_sec;
  ::localtime_r(&t, &local);
  // Built from the local fields because tv_sec counts in UTC; the microseconds are kept for
  // complete_date to round.
  const double of_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_usec / 1e6;
  // tm_year counts from 1900 and tm_mon from 0.
  return complete_date({year, month, day, hour, minute, seconds},
                       {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, of_day});
}

std::string date_to_string(const date_fichier& dt, bool month_to_digit) {
  const std::string sep = month_to_digit ? "/" : "-";
  std::string month;
  if (month_to_digit) {
    month = two_digits(dt.month);
  } else {
    // Only this form needs the check, as the month indexes the table here; 0 passes and gives
    // BIDON.
    if (dt.month < 0 || dt.month > 12) throw range_failure("DATE_TO_STRING : month");
    month = month_images[dt.month];
  }
  return std::to_string(dt.year) + sep + month + sep + two_digits(dt.day) + sep + std::to_string(dt.hour) + sep +
         std::to_string(dt.minute) + sep + std::to_string(dt.seconds);
}

date_fichier string_to_date(std::string_view s) {
  const rd::slot_guard slot(empty_file_link, true);
  // The same separator as date_to_string puts in its month-name form.
  rd::indique_separateur(slot.id(), '-');
  auto number = [&](std::int32_t n) {
    const auto v = text_lines::read_natural(rd::cherche_nieme_mot_s_str(slot.id(), s, n));
    if (!v) throw range_failure("STRING_TO_DATE : word" + images::integer(n));
    return *v;
  };
  date_fichier d;
  d.year = number(1);
  const std::string m = trimmed_upper(rd::cherche_nieme_mot_s_str(slot.id(), s, 2));
  // The not-found mark is -1 because 0 is a valid result: BIDON reads back as month 0.
  d.month = -1;
  for (std::int32_t i = 0; i <= 12; ++i)
    if (m == month_images[i]) d.month = i;
  if (d.month < 0) throw range_failure("STRING_TO_DATE : month");
  d.day = number(3);
  d.hour = number(4);
  d.minute = number(5);
  d.seconds = number(6);
  return d;
}

void set_date_file(const file_link& name, const date_fichier& dt) {
  check_started();
  const presentation::fic_txt f = presentation::create(date_file(name));
  presentation::write_and_close(f, [&] {
    // This order is the file's format: get_date_file assigns the lines to fields by position
    // alone.
    for (std::int32_t v : {dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.seconds})
      presentation::ecrire(f, std::to_string(v), true);
  });
}

void get_date_file(const file_link& name, date_fichier& dt) {
  try {
    // Inside the try, so that a vantor_failure raised here also reaches the caller as
    // no_date_error.
    check_started();
    const rd::slot_guard slot(date_file(name), false);
    // Each field is stored as soon as its line is read: a bad fourth line leaves year, month and
    // day new and the rest of dt as it was.
    for (std::int32_t* field : {&dt.year, &dt.month, &dt.day, &dt.hour, &dt.minute, &dt.seconds}) {
      const auto v = text_lines::read_natural(rd::recuperer_ligne_str(slot.id(), 1, false));
      if (!v) throw no_date_error(get_path(date_file(name)));
      *field = *v;
    }
  } catch (const no_date_error&) {
    throw;
  } catch (const vantor_failure& e) {
    throw no_date_error(get_path(name) + ".date : " + e.name());
  }
}

bool operator>(const date_fichier& a, const date_fichier& b) {
  check_started();
  return key(a) > key(b);
}

bool operator<(const date_fichier& a, const date_fichier& b) {
  check_started();
  return key(a) < key(b);
}

std::string donne_nom_fichier(std::string_view clef, type_unite categorie, bool minuscules) {
  // Indexed by the value of type_unite, so the order must follow that enumeration.
  static const char* const suffixes[] = {".ads", ".adb", ".h", ".c", ".ref", ".serv"};
  std::string name = vt_strings::to_string(vt_strings::to_vstring(clef) & suffixes[static_cast<int>(categorie)]);
  if (minuscules)
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

file_link base_name(const file_link& path) {
  const std::string p = get_path(path);
  // Without a slash the whole path is the name; a path ending in "/" gives an empty one.
  const std::size_t slash = p.rfind('/');
  return create_file_link(slash == std::string::npos ? p : p.substr(slash + 1));
}

std::string get_vantor_path_str() {
  const std::string adm = vt_strings::to_string(dirs.repertoire_global_adm);
  // The size test comes first because the unsigned subtraction would wrap on a shorter text and
  // substr would then return all of it. A directory of 30 characters gives its first 12.
  return adm.size() <= 18 ? std::string() : adm.substr(0, adm.size() - 18);
}

vt_strings::vstring get_vantor_path() { return vt_strings::to_vstring(get_vantor_path_str()); }

} // namespace services_fichiers
