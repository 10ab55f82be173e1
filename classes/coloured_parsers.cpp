// Entry points of the expression parsers: each text goes through an
// anonymous temporary file into its scanner (protocol in parse_context.hpp).

#include "classes/coloured_parsers.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "classes/parse_context.hpp"

// Scanner inputs, echo streams, restarts and parsers of the eight languages.
#define CORVANE_GRAMMAR(p)                  \
  extern std::FILE* p##in;                  \
  extern std::FILE* p##out;                 \
  void p##restart(std::FILE* input_file);   \
  int p##parse();
CORVANE_GRAMMAR(func)
CORVANE_GRAMMAR(gfunc)
CORVANE_GRAMMAR(mark)
CORVANE_GRAMMAR(gmark)
CORVANE_GRAMMAR(guard)
CORVANE_GRAMMAR(gguard)
CORVANE_GRAMMAR(gcol)
CORVANE_GRAMMAR(tobs)
#undef CORVANE_GRAMMAR

namespace {

// Used until a net is given, so that lookups always have a net.
PNet& emptyNet() {
  static PNet* net = new PNet;
  return *net;
}

void takeNet(PNet* net) {
  ParseContext& c = parseContext();
  if (net) c.net = net;
  if (!c.net) c.net = &emptyNet();
}

// The texts of the streams being read, by stream: a stream reads its text
// from memory, not through a file.
std::map<std::FILE*, std::unique_ptr<char[]>>& streamTexts() {
  static std::map<std::FILE*, std::unique_ptr<char[]>> texts;
  return texts;
}

// The text and a line end as a stream, at its start. Expression parses do
// not nest: a stream still open here belongs to a parse whose report ended
// the run (where something survives that, as a test harness does).
std::FILE* textFile(const std::string& text) {
  for (auto& [stream, buffer] : streamTexts()) std::fclose(stream);
  streamTexts().clear();
  auto copy = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(copy.get(), text.data(), text.size());
  copy[text.size()] = '\n';
  std::FILE* f = fmemopen(copy.get(), text.size() + 1, "r");
  if (!f) {
    std::fprintf(stderr, "Cannot open an expression as a stream: %s\n", std::strerror(errno));
    endParseRun();
  }
  streamTexts().emplace(f, std::move(copy));
  return f;
}

// Runs one parse of a scanner/parser pair over the stream, then closes it.
template <typename Parse, typename Restart>
void runParse(std::FILE*& in, std::FILE*& out, std::FILE* f, Restart restart, Parse parse, bool closeAfter = true) {
  in = f;
  out = echoStream();
  restart(f);
  parse();
  if (closeAfter) {
    // the text goes once its stream is closed
    auto text = streamTexts().extract(f);
    std::fclose(f);
  }
  in = nullptr;
}

}  // namespace

PNet* setCurrentNet(PNet* net) {
  parseContext().net = net;
  return net;
}

std::unique_ptr<Marking> parseMarking(const std::string& text, Domain* domain, bool secondGrammar, PNet* net) {
  std::FILE* f = textFile(text);
  takeNet(net);
  ParseContext& c = parseContext();
  c.domain = domain;
  c.marking.reset();
  if (secondGrammar)
    runParse(gmarkin, gmarkout, f, gmarkrestart, gmarkparse);
  else
    runParse(markin, markout, f, markrestart, markparse);
  return std::move(c.marking);
}

GuardPtr parseGuard(const std::string& text, const std::string& transitionName, bool secondGrammar, PNet* net) {
  std::FILE* f = textFile(text);
  takeNet(net);
  ParseContext& c = parseContext();
  if (secondGrammar) c.transitionName = transitionName;
  c.guard.reset();
  if (secondGrammar)
    runParse(gguardin, gguardout, f, gguardrestart, gguardparse);
  else
    runParse(guardin, guardout, f, guardrestart, guardparse);
  GuardPtr result = std::move(c.guard);
  c.guard.reset();
  return result;
}

std::unique_ptr<CFunc> parseColourFunction(const std::string& text, Domain* domain, bool secondGrammar, Arc* arc,
                                           PNet* net) {
  std::FILE* f = textFile(text);
  takeNet(net);
  ParseContext& c = parseContext();
  c.domain = domain;
  if (secondGrammar) c.transitionName = arc && arc->transition ? arc->transition->name : std::string();
  c.function.reset();
  if (secondGrammar)
    runParse(gfuncin, gfuncout, f, gfuncrestart, gfuncparse);
  else
    runParse(funcin, funcout, f, funcrestart, funcparse);
  return std::move(c.function);
}

PNClass* parseColourDefinition(const std::string& text, const std::string& className, PNet* net) {
  std::FILE* f = textFile(text);
  takeNet(net);
  ParseContext& c = parseContext();
  c.className = className;
  PNClass* k = c.net->classes.findByName(className);
  if (!k) {
    k = c.net->classes.add(PNClass(-1, INTEGER, ""));
    k->name = className;
  }
  c.currentClass = k;
  c.colourClass = nullptr;
  runParse(gcolin, gcolout, f, gcolrestart, gcolparse);
  PNClass* result = c.colourClass;
  c.colourClass = nullptr;
  return result;
}

bool readObservedTransitions(const std::string& path, PNet* net) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    std::fprintf(stderr, "Cannot open observed-transition file %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  takeNet(net);
  runParse(tobsin, tobsout, f, tobsrestart, tobsparse);
  return true;
}

void setObservedTransitions(const std::set<std::string>& names) {
  ParseContext& c = parseContext();
  if (&names != &c.observed) c.observed = names;
}
