// The slot and margin tables of the text output unit.

#include "UTILITAIRES/presentation.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "PLATE_FORME/model_store/private_files.hpp"

namespace presentation {

namespace {

struct slot {
  bool libre = true;
  int fd = -1;               // open file, or -1
  bool append = false;       // append mode
  std::string nom;           // path (both modes)
  bool est_ouvert = false;   // append mode: a line is in progress
  bool wrote_any = false;    // rewrite mode: something was written
  bool at_line_start = true; // nothing written since the last line end
  // Rewrite mode: the private file written whole, renamed over nom when
  // the slot is closed; a failed write abandons it.
  std::shared_ptr<services_fichiers::private_file_writer> whole;
  bool failed = false;
};

struct margin {
  bool libre = true;
  std::int32_t nb_decalage = 0;
  std::int32_t taille_marge = 0;
};

std::array<slot, nb_max_fichiers + 1> tableau_desc;  // index 0 unused

constexpr std::array<margin, nb_max_marges + 1> make_margins() {
  std::array<margin, nb_max_marges + 1> m{};
  m[0].libre = false;  // the null margin: width 0, 0 steps
  return m;
}
constinit std::array<margin, nb_max_marges + 1> marges = make_margins();

[[noreturn]] void io_failure(const std::string& what, const std::string& path) {
  const int e = errno;
  const std::string info = what + " (" + path + ") : " + std::strerror(e);
  if (e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG) throw io_exceptions::name_error(info);
  if (e == ENOSPC || e == EIO || e == EDQUOT) throw io_exceptions::device_error(info);
  throw io_exceptions::use_error(info);
}

slot& used_slot(fic_txt fic, const char* op) {
  if (fic.n < 1 || fic.n > nb_max_fichiers) throw range_failure(std::string(op) + " : slot number");
  slot& s = tableau_desc[static_cast<std::size_t>(fic.n)];
  if (s.libre) throw io_exceptions::status_error(std::string(op) + " : slot not in use");
  return s;
}

margin& used_margin(identificateur_marge m, const char* op) {
  if (m.n < 0 || m.n > nb_max_marges) throw range_failure(std::string(op) + " : margin number");
  margin& g = marges[static_cast<std::size_t>(m.n)];
  if (g.libre) throw marge_error(std::string(op) + " : free margin");
  return g;
}

fic_txt free_slot() {
  for (std::int32_t i = 1; i <= nb_max_fichiers; ++i)
    if (tableau_desc[static_cast<std::size_t>(i)].libre) return {i};
  throw too_many_files();
}

void write_all(slot& s, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = ::write(s.fd, text.data() + done, text.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      s.failed = true;
      io_failure("WRITE", s.nom);
    }
    done += static_cast<std::size_t>(w);
  }
  if (!text.empty()) {
    s.wrote_any = true;
    s.at_line_start = text.back() == '\n';
  }
}

// The private-file service's refusal as the text output's use failure.
template <class F>
auto privately(F&& f) {
  try {
    return f();
  } catch (const services_fichiers::cannot_create_file& e) {
    throw io_exceptions::use_error(e.what());
  }
}

void close_fd(slot& s) {
  const int fd = s.fd;
  s.fd = -1;
  if (s.whole) {
    const std::shared_ptr<services_fichiers::private_file_writer> whole = std::move(s.whole);
    if (s.failed) {
      whole->abandon();
      throw io_exceptions::use_error("CLOSE (" + s.nom + ") : an earlier write failed, the file is left as it was");
    }
    privately([&] { whole->commit(); });
    return;
  }
  if (::close(fd) != 0) io_failure("CLOSE", s.nom);
}

// The private file that replaces path once complete; refusals as the text
// output's name failure (no directory) or use failure.
std::shared_ptr<services_fichiers::private_file_writer> writer_for(const std::string& path,
                                                                  int mode = services_fichiers::private_data_mode) {
  try {
    return std::make_shared<services_fichiers::private_file_writer>(path, mode);
  } catch (const services_fichiers::cannot_create_file& e) {
    struct stat st{};
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw io_exceptions::name_error(e.what());
    throw io_exceptions::use_error(e.what());
  }
}

// A rewrite slot on a private file that replaces path when closed.
fic_txt rewrite_slot(const std::string& path, int mode = services_fichiers::private_data_mode) {
  const fic_txt fic = free_slot();
  std::shared_ptr<services_fichiers::private_file_writer> whole = writer_for(path, mode);
  slot& s = tableau_desc[static_cast<std::size_t>(fic.n)];
  s = slot{false, whole->fd(), false, path, false, false, true, {}, false};
  s.whole = std::move(whole);
  return fic;
}

// The inner step of every write: opens an append slot's file for a new
// line, then writes the text.
void inner_write(slot& s, std::string_view text) {
  if (s.append && !s.est_ouvert) {
    // The file must be there; it is opened for appending only when it is a
    // regular file, never through a link nor blocking on a named pipe.
    struct stat st{};
    if (::lstat(s.nom.c_str(), &st) != 0) io_failure("APPEND", s.nom);
    const int fd = privately([&] { return services_fichiers::open_private_append(s.nom); });
    s.fd = fd;
    s.est_ouvert = true;
    s.at_line_start = true;
  }
  write_all(s, text);
}

// Closes an append slot's file after its line end.
void end_append_line(slot& s) {
  if (s.append && s.est_ouvert) {
    s.est_ouvert = false;
    close_fd(s);
  }
}

std::string spaces(const margin& g) {
  return std::string(static_cast<std::size_t>(g.nb_decalage) * static_cast<std::size_t>(g.taille_marge), ' ');
}

void free_it(slot& s) { s = slot{}; }

} // namespace

fic_txt create(const services_fichiers::file_link& name, int mode) {
  return rewrite_slot(services_fichiers::get_path(name), mode);
}

void check_creatable(const services_fichiers::file_link& name) {
  // A private file is made beside the name and removed again: the name
  // itself is never opened.
  writer_for(services_fichiers::get_path(name))->abandon();
}

std::optional<fic_txt> create_exclusive(const services_fichiers::file_link& name, int mode) {
  const fic_txt fic = free_slot();
  const std::string path = services_fichiers::get_path(name);
  const int fd = services_fichiers::open_private_exclusive(path, mode);
  if (fd == -1) return std::nullopt;
  if (fd < 0) io_failure("CREATE", path);
  slot& s = tableau_desc[static_cast<std::size_t>(fic.n)];
  s = slot{false, fd, false, path, false, false, true, {}, false};
  return fic;
}

fic_txt open(const services_fichiers::file_link& name, bool append) {
  const fic_txt fic = free_slot();
  const std::string path = services_fichiers::get_path(name);
  slot& s = tableau_desc[static_cast<std::size_t>(fic.n)];
  if (append) {
    if (path.size() > static_cast<std::size_t>(long_max_nom_append))
      throw range_failure("OPEN : append path longer than 200 characters");
    s = slot{false, -1, true, path, false, false, true, {}, false};
    return fic;
  }
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) io_failure("OPEN", path);
  s = slot{};
  return rewrite_slot(path);
}

void ecrire_texte(fic_txt fic, identificateur_marge marge, std::string_view texte,
                  bool retour_ligne) {
  slot& s = used_slot(fic, "ECRIRE");
  const margin& g = used_margin(marge, "ECRIRE");
  inner_write(s, spaces(g));
  write_all(s, texte);
  if (retour_ligne) {
    write_all(s, "\n");
    end_append_line(s);
  }
}

void new_line(fic_txt fic, std::int32_t nb) {
  slot& s = used_slot(fic, "NEW_LINE");
  if (nb < 1) throw range_failure("NEW_LINE : count below 1");
  inner_write(s, std::string(static_cast<std::size_t>(nb), '\n'));
  end_append_line(s);
}

void close(fic_txt fic) {
  slot& s = used_slot(fic, "CLOSE");
  slot closing = s;
  free_it(s);  // the slot is free whatever happens below
  if (closing.fd < 0) return;
  // An unfinished line is ended; a rewrite file closed unwritten holds one
  // line end.
  if (!closing.at_line_start || (!closing.append && !closing.wrote_any)) {
    try {
      write_all(closing, "\n");
    } catch (...) {
      ::close(closing.fd);
      throw;
    }
  }
  close_fd(closing);
}

void abandon(fic_txt fic) {
  slot& s = used_slot(fic, "ABANDON");
  slot closing = s;
  free_it(s);
  if (closing.whole) closing.whole->abandon();
  else if (closing.fd >= 0) ::close(closing.fd);
}

void delete_(fic_txt fic) {
  slot& s = used_slot(fic, "DELETE");
  const std::string path = s.nom;
  if (s.whole) s.whole->abandon();
  else if (s.fd >= 0) ::close(s.fd);
  free_it(s);
  if (::unlink(path.c_str()) != 0) io_failure("DELETE", path);
}

identificateur_marge creer_marge(std::int32_t nb_espaces) {
  if (nb_espaces < 0) throw range_failure("CREER_MARGE : negative width");
  for (std::int32_t i = 1; i <= nb_max_marges; ++i) {
    margin& g = marges[static_cast<std::size_t>(i)];
    if (g.libre) {
      g = margin{false, 0, nb_espaces};
      return {i};
    }
  }
  throw marge_error("CREER_MARGE : no free margin");
}

void decalage_a_droite(identificateur_marge marge, std::int32_t nb) {
  margin& g = used_margin(marge, "DECALAGE_A_DROITE");
  if (nb < 1) throw range_failure("DECALAGE_A_DROITE : count below 1");
  if (nb > INT32_MAX - g.nb_decalage) throw range_failure("DECALAGE_A_DROITE : too many steps");
  g.nb_decalage += nb;
}

void decalage_a_gauche(identificateur_marge marge, std::int32_t nb) {
  margin& g = used_margin(marge, "DECALAGE_A_GAUCHE");
  if (nb < 1) throw range_failure("DECALAGE_A_GAUCHE : count below 1");
  if (nb > g.nb_decalage) throw marge_error("DECALAGE_A_GAUCHE : beyond 0");
  g.nb_decalage -= nb;
}

void supprime_marge(identificateur_marge marge) {
  margin& g = used_margin(marge, "SUPPRIME_MARGE");
  g = margin{};
}

std::int32_t nb_decalages(identificateur_marge marge) {
  return used_margin(marge, "NB_DECALAGES").taille_marge;
}

void ecrire_marge(fic_txt fic, identificateur_marge marge) {
  slot& s = used_slot(fic, "ECRIRE_MARGE");
  inner_write(s, spaces(used_margin(marge, "ECRIRE_MARGE")));
}

} // namespace presentation
