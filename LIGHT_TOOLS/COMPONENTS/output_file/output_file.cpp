#include "LIGHT_TOOLS/COMPONENTS/output_file/output_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace output_file {

Plan PlanFor(const std::string& name) {
  Plan plan;
  plan.path = name;
  struct stat st {};
  struct stat lst {};
  const bool exists = ::stat(name.c_str(), &st) == 0;
  const bool link = ::lstat(name.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    plan.mode = 0666 & ~mask;
  }
  return plan;
}

}  // namespace output_file
