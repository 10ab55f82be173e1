/*
 * Decides how an output name is to be written, by querying the file system without opening or
 * creating anything. Descriptor names are settled first, then special files and dangling links,
 * then files without write access; what remains gets a replacement path and a mode. Each early
 * return leaves mode at 0, since no private file is made in place.
 */
#include "LIGHT_TOOLS/COMPONENTS/output_file/output_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace output_file {

namespace {

// The descriptor N when `name`, or a link on its way, is an entry of this
// process's descriptor directory (/dev/stdout, /dev/fd/N, /proc/self/fd/N);
// -1 otherwise.
int names_descriptor(const std::string& name) {
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd";
  std::string cur = name;
  for (int depth = 0; depth < 40; ++depth) {
    // The directory is checked before the link is followed, because a descriptor entry is itself a
    // link and following it would lose its number. /dev/stdout leads to /proc/self/fd/1, whose
    // directory resolves to the own one, giving 1.
    const std::size_t slash = cur.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : cur.substr(0, slash);
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
      const std::string r = real;
      std::free(real);
      const std::string entry = cur.substr(slash == std::string::npos ? 0 : slash + 1);
      // At most nine digits, so atoi cannot overflow.
      if (r == own && !entry.empty() && entry.size() < 10 &&
          entry.find_first_not_of("0123456789") == std::string::npos)
        return std::atoi(entry.c_str());
    }
    char target[PATH_MAX];
    const ssize_t n = ::readlink(cur.c_str(), target, sizeof target - 1);
    // A name that is no link ends the chain here; a loop of links ends at the depth limit.
    if (n <= 0) return -1;
    target[n] = '\0';
    cur = target[0] == '/' ? std::string(target) : dir + "/" + target;
  }
  return -1;
}

}  // namespace

Plan PlanFor(const std::string& name) {
  Plan plan;
  plan.path = name;
  plan.descriptor = names_descriptor(name);
  if (plan.descriptor >= 0) {
    plan.in_place = true;
    return plan;
  }
  struct stat st {};
  struct stat lst {};
  const bool exists = ::stat(name.c_str(), &st) == 0;
  const bool link = ::lstat(name.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
  // stat follows links and lstat does not, so a link whose stat fails is one that leads nowhere.
  if ((exists && !S_ISREG(st.st_mode)) || (link && !exists)) {
    plan.in_place = true;
    return plan;
  }
  if (link) {
    char* real = ::realpath(name.c_str(), nullptr);
    if (real == nullptr) {
      plan.in_place = true;
      return plan;
    }
    plan.path = real;
    std::free(real);
  }
  if (exists && ::access(plan.path.c_str(), W_OK) != 0) {
    plan.in_place = true;
    return plan;
  }
  if (exists) {
    plan.mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, hence the immediate restore; a mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    plan.mode = 0666 & ~mask;
  }
  return plan;
}

}  // namespace output_file
