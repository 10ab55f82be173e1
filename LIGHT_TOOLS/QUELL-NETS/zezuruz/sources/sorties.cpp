// The output files of a run under private names (protocol in zezuruz.hpp,
// class Sortie).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMPONENTS/output_file/output_file.hpp"
#include "LIGHT_TOOLS/QUELL-NETS/zezuruz/sources/zezuruz.hpp"

namespace {

// The private files not yet renamed, for the signal handler: fixed slots,
// written before a file is made and cleared once it has its name.
constexpr int kPlaces = 8;
char g_prives[kPlaces][4096];

int g_ouvertes = 0;  // files open for writing
bool g_signalTaille = false;  // SIGXFSZ ignored by this run
struct sigaction g_signalTailleAvant {};

extern "C" void signal_sorties(int sig) {
  for (auto& p : g_prives)
    if (p[0] != '\0') unlink(p);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void installer() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  std::atexit(Sortie::abandonnerToutes);
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    struct sigaction avant {};
    if (sigaction(sig, nullptr, &avant) == 0 && avant.sa_handler == SIG_DFL) std::signal(sig, signal_sorties);
  }
}

// While a file is open, a write past the file size limit fails (EFBIG)
// instead of ending the process, so that it is reported and its private
// file removed.
void ouverte() {
  if (g_ouvertes++ > 0) return;
  struct sigaction avant {};
  if (sigaction(SIGXFSZ, nullptr, &avant) != 0 || avant.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (sigaction(SIGXFSZ, &ignore, &g_signalTailleAvant) == 0) g_signalTaille = true;
}

void fermee() {
  if (g_ouvertes == 0 || --g_ouvertes > 0 || !g_signalTaille) return;
  sigaction(SIGXFSZ, &g_signalTailleAvant, nullptr);
  g_signalTaille = false;
}

Sortie* g_sorties[kPlaces];

}  // namespace

Sortie::~Sortie() { abandonner(); }

bool Sortie::ouvrir(const std::string& nom) {
  abandonner();
  nom_ = nom;
  const output_file::Plan plan = output_file::PlanFor(nom);
  if (plan.in_place) return en_place(plan.descriptor);
  nom_ = plan.path;
  std::string modele = nom_ + ".XXXXXX";
  const int fd = mkstemp(modele.data());
  // a directory that takes no new file: the file itself, as before
  if (fd < 0) return en_place();
  fchmod(fd, plan.mode);
  prive_ = modele;
  int place = -1;
  for (int k = 0; k < kPlaces && place < 0; ++k)
    if (g_sorties[k] == nullptr) place = k;
  if (place >= 0) {
    g_sorties[place] = this;
    if (prive_.size() < sizeof g_prives[place]) std::memcpy(g_prives[place], prive_.c_str(), prive_.size() + 1);
  }
  place_ = place;
  installer();
  f_ = fdopen(fd, "w");
  if (f_ == nullptr) {
    close(fd);
    abandonner();
    return false;
  }
  ouverte();
  return true;
}

bool Sortie::en_place(int descripteur) {
  // A descriptor not open for writing (/dev/stdin) is opened by its name.
  if (descripteur >= 0) {
    const int fd = dup(descripteur);
    f_ = fd < 0 ? nullptr : fdopen(fd, "w");
    if (f_ == nullptr && fd >= 0) close(fd);
  }
  if (f_ == nullptr) f_ = std::fopen(nom_.c_str(), "w");
  if (f_ == nullptr) return false;
  installer();
  ouverte();
  return true;
}

bool Sortie::fermer() {
  if (f_ == nullptr) return false;
  bool bon = std::ferror(f_) == 0;
  if (std::fclose(f_) != 0) bon = false;
  f_ = nullptr;
  fermee();
  return bon;
}

bool Sortie::promouvoir() {
  if (f_ != nullptr && !fermer()) {
    abandonner();
    return false;
  }
  if (prive_.empty()) return true;
  const bool bon = std::rename(prive_.c_str(), nom_.c_str()) == 0;
  if (!bon) unlink(prive_.c_str());
  oublier();
  return bon;
}

void Sortie::abandonner() {
  if (f_ != nullptr) {
    std::fclose(f_);
    f_ = nullptr;
    fermee();
  }
  if (!prive_.empty()) unlink(prive_.c_str());
  oublier();
}

void Sortie::oublier() {
  prive_.clear();
  if (place_ >= 0) {
    g_prives[place_][0] = '\0';
    g_sorties[place_] = nullptr;
    place_ = -1;
  }
}

void Sortie::abandonnerToutes() {
  for (Sortie* s : g_sorties)
    if (s != nullptr) s->abandonner();
}
