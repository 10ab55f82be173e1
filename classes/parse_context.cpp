// The shared parse context and the common parts of the error reports.

#include "classes/parse_context.hpp"

#include <cstring>
#include <iterator>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"

ParseContext& parseContext() {
  static ParseContext context;
  return context;
}

PNClass* domainClassAt(const Domain* domain, std::size_t i) {
  if (!domain || i >= domain->classes.size()) return nullptr;
  return *std::next(domain->classes.begin(), static_cast<long>(i));
}

std::size_t domainSize(const Domain* domain) { return domain ? domain->classes.size() : 0; }

void writeFirstInputLine(std::FILE* in) {
  if (!in) return;
  const long pos = std::ftell(in);
  std::rewind(in);
  char line[1024];
  if (std::fgets(line, sizeof line, in)) std::fputs(line, stderr);
  std::clearerr(in);
  if (pos >= 0) std::fseek(in, pos, SEEK_SET);
}

long inputPosition(std::FILE* in) { return in ? std::ftell(in) : -1; }

const char* parserMessage(const char* text) {
  return std::strcmp(text, "memory exhausted") == 0 ? "parser stack overflow" : text;
}

// Standard output is the platform's channel only when it started the tool.
std::FILE* echoStream() { return g_vtStdOut && !g_vtStandalone ? stderr : stdout; }

void endParseRun() {
  std::fflush(stderr);
  VtExit(kVt_EndOnError);
}
