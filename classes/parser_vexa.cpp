// The VEXA model reader and its process-wide reading state.

#include "classes/parser_vexa.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_data/vt_model.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_decode.hpp"
#include "classes/coloured_parsers.hpp"
#include "classes/declaration_reader.hpp"
#include "classes/line_parser.hpp"
#include "classes/pn_net.hpp"

namespace {

PNet* g_net = nullptr;
int g_nextPlace = 0;
int g_nextTransition = 0;
int g_nextArc = 0;  // over the whole process
// Texts that wait for their place's domain, by place and by arc identifier.
std::map<int, std::pair<Place*, std::string>> pendingMarkings;
std::map<int, std::pair<Arc*, std::string>> pendingValuations;
// Multi-line attributes: object number, then attribute name.
std::map<int, std::map<std::string, std::string>> cmAttributes;

std::string arg(char** params, int i) { return params[i] ? params[i] : ""; }

// "(a,b,...)" of every argument the decoder gave.
std::string echo(int count, char** params) {
  std::string out = "(";
  for (int i = 1; i <= count; ++i) {
    if (i > 1) out += ",";
    out += arg(params, i);
  }
  return out + ")";
}

bool present(int count, char** params, int needed) {
  if (count < needed) return false;
  for (int i = 1; i <= needed; ++i)
    if (!params[i]) return false;
  return true;
}

// An object number: the integer the text starts with, -1 when there is
// none. False when the digits are there but the number does not fit an
// int, as no object number of the net does: the command is not taken.
bool number(const char* text, int& n) {
  n = -1;
  std::size_t used = 0;
  return !text || leadingInteger(text, n, &used) || used == 0;
}

// The priority the text starts with; false, the priority unchanged, when
// the number is there but does not fit an int. A text without a number
// leaves the priority as it is.
bool setPriority(Transition* t, const std::string& text) {
  int v = 0;
  std::size_t used = 0;
  if (leadingInteger(text.c_str(), v, &used)) {
    t->priority = v;
    return true;
  }
  return used == 0;
}

Domain* nullDomain() {
  Domain* d = g_net->domains.findByName("null");
  return d ? d : g_net->domains.add(Domain("null"));
}

void setPlaceDomain(Place* p, const std::string& name) {
  Domain* d = g_net->domains.findByName(name);
  if (!d) {
    std::cerr << "Unknown domain " << name << " specification for ";
    printPlace(std::cerr, *p) << std::endl;
    return;
  }
  p->domain = d;
  auto it = pendingMarkings.find(p->identifier);
  if (it != pendingMarkings.end()) {
    const std::string text = it->second.second;
    pendingMarkings.erase(it);
    p->setMarking(text, false);
  }
}

void setPlaceMarking(Place* p, const std::string& text) {
  if (p->domain)
    p->setMarking(text, false);
  else
    pendingMarkings[p->identifier] = {p, text};
}

// A valuation read without its place's domain waits for the end steps.
void setArcValuation(Arc* a, const std::string& text) {
  if (a->place && a->place->domain)
    a->setValuation(text);
  else
    pendingValuations[a->identifier] = {a, text};
}

// A guard that gives no tree (an error, a number out of range, a guard
// nested too deep) would leave the transition always enabled: the model is
// refused instead, as for a marking or a function that cannot be read. A
// text of blanks only leaves the guard as it is.
void setTransitionGuard(Transition* t, const std::string& text) {
  const GuardPtr before = t->guard;
  t->setGuard(text, false);
  if (t->guard != before || text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  std::cerr << "ERROR : the guard of transition "
            << (t->name.empty() ? "with id=" + std::to_string(t->ParvisNum) : t->name)
            << " could not be read; the net is not read." << std::endl;
  VtExit(kVt_EndOnError);
}

// Lines read whole; the line end, when there is one, is kept as read.
bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!in.eof()) line.push_back('\n');
  return true;
}

}  // namespace

ParserVEXA::ParserVEXA(PNet* net, const std::string& path) {
  // What an earlier read left (a read ended midway keeps pointers into its
  // net) is dropped before this one starts.
  pendingMarkings.clear();
  pendingValuations.clear();
  cmAttributes.clear();
  g_nextPlace = 0;
  g_nextTransition = 0;
  g_net = net;
  const std::string file = path.empty() ? std::string(VtGetModelFileName()) : path;
  {
    std::ifstream in(file);
    if (!in) {
      std::cerr << "\nCould not open file " << file
                << " in VEXA parser function!Please check if the file exists and permissions are set to readable\n"
                << std::endl;
      VtExit(kVt_EndOnError);
    }
    readDeclarations(in, *net);
  }
  std::ifstream in(file);
  if (!in) {
    const int e = errno;
    std::cerr << "Error attempting to access model file.  \n Skipping load old attribute names  phase.: "
              << std::strerror(e) << std::endl;
    return;
  }
  VtClInitDecodeVexa();
  setCurrentNet(net);
  VtClChangerFonction(2, &ParserVEXA::onCN);
  VtClChangerFonction(3, &ParserVEXA::onCT);
  VtClChangerFonction(5, &ParserVEXA::onCA);
  VtClChangerFonction(4, &ParserVEXA::onCM);
  std::string line;
  while (readLine(in, line)) {
    if (line.size() > 4) line.pop_back();
    int count = 0;
    char** params = nullptr;
    if (VtClDecodeVexa(line.c_str(), &count, &params) == 6) break;
  }
  applyCMAttributes();
  applyPendingMarkings();
}

void ParserVEXA::onCN(int count, char** params) {
  const auto unknown = [&] { std::cerr << "Unknown CN command: CN" << echo(count, params) << std::endl; };
  if (!present(count, params, 2)) {
    unknown();
    return;
  }
  const std::string type = params[1];
  int n = -1;
  if (!number(params[2], n)) {
    unknown();
  } else if (type == "transition" || type == "immediate transition") {
    g_net->transitions.add(Transition(g_nextTransition++, n, "", type == "transition" ? 0 : 1));
  } else if (type == "place") {
    g_net->places.add(Place(g_nextPlace++, n, "", nullptr));
  } else if (type != "net") {
    unknown();
  }
}

void ParserVEXA::onCA(int count, char** params) {
  const std::string type = count >= 1 ? arg(params, 1) : "";
  Place* p = nullptr;
  Transition* t = nullptr;
  int direction = 1;
  int arcNumber = -1, first = -1, second = -1;
  if (present(count, params, 4) && (type == "arc" || type == "inhibitor arc") && number(params[2], arcNumber) &&
      number(params[3], first) && number(params[4], second)) {
    t = g_net->transitions.findByParvisNum(first);
    if (t) {
      direction = 0;
      p = g_net->places.findByParvisNum(second);
    } else {
      p = g_net->places.findByParvisNum(first);
      t = g_net->transitions.findByParvisNum(second);
    }
  }
  if (!p || !t) {
    std::cerr << "Unknown CA command: CA" << echo(count, params) << std::endl;
    return;
  }
  // Without a domain yet, the unit valuation is read over "null".
  const bool bare = p->domain == nullptr;
  if (bare) p->domain = nullDomain();
  Arc a(g_nextArc++, p, t, direction, "1", -1, type == "inhibitor arc", false);
  if (bare) p->domain = nullptr;
  a.ParvisNum = arcNumber;
  Arc* stored = g_net->arcs.add(a);
  p->addArc(stored);
  t->addArc(stored);
}

void ParserVEXA::onCT(int count, char** params) {
  const auto unknown = [&] {
    std::cerr << "Unknown CT command or problem with objects referenced : CT" << echo(count, params) << std::endl;
  };
  if (!present(count, params, 3)) {
    unknown();
    return;
  }
  const std::string name = params[1];
  const std::string value = params[3];
  int n = -1;
  if (!number(params[2], n)) {
    unknown();
    return;
  }
  Place* p = g_net->places.findByParvisNum(n);
  Transition* t = p ? nullptr : g_net->transitions.findByParvisNum(n);
  Arc* a = p || t ? nullptr : g_net->arcs.findByParvisNum(n);
  if (name == "name") {
    if (p)
      p->name = value;
    else if (t)
      t->name = value;
  } else if (name == "domain" && p) {
    setPlaceDomain(p, value);
  } else if (name == "guard" && t) {
    setTransitionGuard(t, value);
  } else if (name == "priority" && t) {
    if (!setPriority(t, value)) unknown();
  } else if (name == "marking" && p) {
    setPlaceMarking(p, value);
  } else if (name == "valuation" && a) {
    setArcValuation(a, value);
  } else if (n == 1) {
    if (name == "author(s)")
      g_net->author = value;
    else if (name == "version")
      g_net->version = value;
  } else if (name != "comment") {
    unknown();
  }
}

void ParserVEXA::onCM(int count, char** params) {
  if (!present(count, params, 2) || count < 5 || !params[5]) {
    std::cerr << "Unknown CM command: CM(" << (count >= 1 ? arg(params, 1) : "") << ",...)" << std::endl;
    return;
  }
  int n = -1;
  if (!number(params[2], n)) {
    std::cerr << "Unknown CM command: CM(" << arg(params, 1) << ",...)" << std::endl;
    return;
  }
  std::string& text = cmAttributes[n][params[1]];
  text += " ";
  text += params[5];
}

void ParserVEXA::applyCMAttributes() {
  for (const auto& [num, attributes] : cmAttributes) {
    for (const auto& [name, text] : attributes) {
      if (name == "marking") {
        if (Place* p = g_net->places.findByParvisNum(num))
          setPlaceMarking(p, text);
        else
          std::cerr << "Unknown place with id=" << num << std::endl;
      } else if (name == "guard") {
        if (Transition* t = g_net->transitions.findByParvisNum(num))
          setTransitionGuard(t, text);
        else
          std::cerr << "Unknown transition with id=" << num << std::endl;
      } else if (name == "valuation") {
        if (Arc* a = g_net->arcs.findByParvisNum(num))
          setArcValuation(a, text);
        else
          std::cerr << "Unknown arc with id=" << num << std::endl;
      } else if (name == "name") {
        if (Place* p = g_net->places.findByParvisNum(num))
          p->name = text;
        else if (Transition* t = g_net->transitions.findByParvisNum(num))
          t->name = text;
        else
          std::cerr << "Unknown place or transition with id=" << num << std::endl;
      } else if (name == "domain") {
        if (Place* p = g_net->places.findByParvisNum(num))
          setPlaceDomain(p, text);
        else
          std::cerr << "Unknown place with id=" << num << std::endl;
      } else if (name == "priority") {
        if (Transition* t = g_net->transitions.findByParvisNum(num)) {
          if (!setPriority(t, text)) std::cerr << "Unknown CM command: CM(" << name << ",...)" << std::endl;
        } else
          std::cerr << "Unknown transition with id=" << num << std::endl;
      } else if (name == "version") {
        g_net->version = text;
      } else if (name == "author(s)") {
        g_net->author = text;
      } else if (name != "declaration" && name != "comment") {
        std::cerr << "Unknown CM command: CM(" << name << ",...)" << std::endl;
      }
    }
  }
}

void ParserVEXA::applyPendingMarkings() {
  Domain* null = nullDomain();
  const auto markings = std::move(pendingMarkings);
  pendingMarkings.clear();
  for (const auto& [id, entry] : markings) {
    Place* p = entry.first;
    if (!p->domain) p->domain = null;
    p->setMarking(entry.second, false);
  }
  const auto valuations = std::move(pendingValuations);
  pendingValuations.clear();
  for (const auto& [id, entry] : valuations) {
    Arc* a = entry.first;
    Domain* d = a->place && a->place->domain ? a->place->domain : null;
    std::unique_ptr<CFunc> f = parseColourFunction(entry.second, d, false, a, nullptr);
    if (f) a->valuation.terms = f->terms;
  }
}
