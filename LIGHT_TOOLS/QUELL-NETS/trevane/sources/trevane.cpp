// trevane: reads an occurrence net in EVunfold's binary MCI format from
// standard input and writes it as a VEXA model on standard output. Nothing
// is written before the whole input has been read; a short or inconsistent
// input ends the run as an error with empty output.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"

extern const char* const kVt_KitName = "VURUZE";
extern const char* const kVt_ToolName = "trevane";
extern const char* const kVt_ToolVersion = "1.1";
extern const char* const kVt_ToolCopyright = "Corvane MCI unfolding importer";

namespace {

constexpr uint32_t kNoCutoff = 0xFFFFFFFFu;

struct condition {
  uint32_t label = 0;
  uint32_t preset = 0;
  int sizepostset = 0;
  std::vector<uint32_t> postset;
};

struct event {
  uint32_t label = 0;
  uint32_t cutoff = kNoCutoff;
};

uint32_t nbc = 0, nbe = 0, nbp = 0, nbt = 0;
std::vector<condition> tabcond;
std::vector<event> tabevent;
std::vector<std::string> nameplace, nametrans;

[[noreturn]] void BadInput() { VtExit(kVt_EndOnError); }

unsigned char ReadChar() {
  int c = std::getchar();
  if (c == EOF) BadInput();
  return static_cast<unsigned char>(c);
}

uint32_t ReadNum() {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(ReadChar()) << (8 * i);
  return v;
}

// A number that must lie in lo..hi.
uint32_t ReadIn(uint32_t lo, uint32_t hi) {
  uint32_t v = ReadNum();
  if (v < lo || v > hi) BadInput();
  return v;
}

// A name ended by a zero byte, at most max bytes with the zero.
std::string ReadName(uint32_t max) {
  std::string s;
  for (;;) {
    unsigned char c = ReadChar();
    if (c == 0) break;
    s.push_back(static_cast<char>(c));
    if (s.size() + 1 > max) BadInput();
  }
  return s;
}

void Initialisation() {
  tabcond.clear();
  tabevent.clear();
  nameplace.clear();
  nametrans.clear();
  nbc = ReadNum();
  nbe = ReadNum();
  // Every event and condition takes at least one word of the input, so the
  // tables grow as the input proves them; no count is trusted for memory.
  for (uint32_t e = 0; e < nbe; ++e) {
    event ev;
    ev.label = ReadNum();
    tabevent.push_back(ev);
  }
  for (uint32_t c = 0; c < nbc; ++c) {
    condition co;
    co.label = ReadNum();
    co.preset = ReadIn(0, nbe);
    for (uint32_t q; (q = ReadIn(0, nbe)) != 0;) co.postset.push_back(q);
    co.sizepostset = static_cast<int>(co.postset.size());
    tabcond.push_back(std::move(co));
  }
  for (uint32_t e; (e = ReadIn(0, nbe)) != 0;) tabevent[e - 1].cutoff = ReadIn(0, nbe);
  if (ReadNum() != 0) {
    uint32_t prev = 1;
    for (;;) {
      uint32_t w = ReadNum();
      if (w == 0 && prev == 0) break;
      prev = w;
    }
  }
  nbp = ReadNum();
  nbt = ReadNum();
  uint32_t max = ReadNum();
  for (const event& ev : tabevent)
    if (ev.label < 1 || ev.label > nbt) BadInput();
  for (const condition& co : tabcond)
    if (co.label < 1 || co.label > nbp) BadInput();
  for (uint32_t p = 0; p < nbp; ++p) nameplace.push_back(ReadName(max));
  ReadChar();
  for (uint32_t t = 0; t < nbt; ++t) nametrans.push_back(ReadName(max));
  ReadChar();
}

void Attribute(const char* name, unsigned long node, const std::string& value) {
  std::printf("CT(%zu:%s,%lu,%zu:%s)\n", std::string(name).size(), name, node, value.size(),
              value.c_str());
}

void Node(const char* kind, unsigned long node) {
  std::printf("CN(%zu:%s,%lu)\n", std::string(kind).size(), kind, node);
}

// The unfolder that wrote the input, as the net's "tool" attribute.
const std::string kToolText = "Unfolding made by EVunfold version 4.0.6 of 16.08.1996";

void Sauvegarde(int argc, char** argv) {
  std::printf("DB()\n");
  Node("net", 1);
  Attribute("tool", 1, kToolText);
  if (argc == 2) Attribute("origin", 1, argv[1]);
  for (uint32_t e = 1; e <= nbe; ++e) {
    const event& ev = tabevent[e - 1];
    unsigned long n = e + 1ul;
    if (ev.cutoff == kNoCutoff) {
      Node("event", n);
    } else {
      Node("cutoff", n);
      if (ev.cutoff == 0) {
        Attribute("image", n, "start marking");
        Attribute("num_image", n, "-1");
      } else {
        Attribute("image", n, "E" + std::to_string(ev.cutoff));
        Attribute("num_image", n, std::to_string(ev.cutoff + 1ul));
      }
    }
    Attribute("name", n, "E" + std::to_string(e));
    Attribute("label", n, nametrans[ev.label - 1]);
  }
  for (uint32_t c = 1; c <= nbc; ++c) {
    const condition& co = tabcond[c - 1];
    unsigned long m = nbe + c + 1ul;
    Node("condition", m);
    Attribute("name", m, "B" + std::to_string(c));
    Attribute("label", m, nameplace[co.label - 1]);
    if (co.preset == 0) std::printf("CT(%d:%s,%lu,1:1)\n", 7, "marking", m);
  }
  unsigned long arc = static_cast<unsigned long>(nbe) + nbc + 2ul;
  for (uint32_t c = 1; c <= nbc; ++c) {
    const condition& co = tabcond[c - 1];
    unsigned long m = nbe + c + 1ul;
    if (co.preset != 0) std::printf("CA(%d:%s,%lu,%lu,%lu)\n", 3, "arc", arc++, co.preset + 1ul, m);
    for (uint32_t q : co.postset) std::printf("CA(%d:%s,%lu,%lu,%lu)\n", 3, "arc", arc++, m, q + 1ul);
  }
  std::printf("FB()\n");
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  static_assert(sizeof(uint32_t) == 4);
  Initialisation();
  Sauvegarde(argc, argv);
  return kVt_EndNoProblem;
}
