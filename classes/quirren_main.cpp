// quirren: reads a coloured net from a VEXA model and writes the names of
// its colour classes, one a line, in declaration order, for the unfolding
// driver.
//   quirren -s input_file output_file
//   quirren ... -end_env_p ARG   (the workspace model, into ".pnet_classes")

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/model_loaders.hpp"
#include "classes/pn_net.hpp"

extern const char* const kVt_KitName = "wendrakeDDD";
extern const char* const kVt_ToolName = "quirren";
extern const char* const kVt_ToolVersion = "1.0";
extern const char* const kVt_ToolCopyright = "Corvane colour-class extraction";

namespace {

void printUsage(const char* first) {
  if (g_vtStandalone)
    std::cerr << first << " input_file output_file" << std::endl
              << "Where :" << std::endl
              << "\tinput_file is the name of input VEXA file," << std::endl
              << "\toutput_file is the name of output file," << std::endl;
  else
    std::cerr << first << std::endl;
}

bool failed(const std::string& path, const char* what, int e) {
  std::cerr << "quirren: cannot " << what << " the class list " << path << ": " << std::strerror(e) << std::endl;
  return false;
}

// Writes the list to a temporary file beside the output, then renames it, so
// a failed write leaves an older list whole.
bool writeClassList(const PNet& net, const std::string& path) {
  std::string text;
  for (const auto& c : net.classes.classes) text += c->name + "\n";
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return failed(path, "create", errno);
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      close(fd);
      unlink(temporary.c_str());
      return failed(path, "write", e);
    }
    done += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) {
    const int e = errno;
    unlink(temporary.c_str());
    return failed(path, "write", e);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int e = errno;
    unlink(temporary.c_str());
    return failed(path, "create", e);
  }
  return true;
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  if (argc < (g_vtStandalone ? 3 : 2)) {
    printUsage(argc > 0 ? argv[0] : "");
    return kVt_EndOnError;
  }
  const std::string input = g_vtStandalone ? argv[1] : VtGetModelFileName();
  const std::string output = g_vtStandalone ? argv[2] : ".pnet_classes";
  std::unique_ptr<PNet> net = loadNetFromModelFile(input);
  if (!writeClassList(*net, output)) return kVt_EndOnError;
  return kVt_EndNoProblem;
}
