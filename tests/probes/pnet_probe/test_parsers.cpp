#include "tests/probes/pnet_probe/test_parsers.hpp"

#include <sstream>

#include "classes/coloured_parsers.hpp"

namespace {

PNet* g_net = nullptr;

std::vector<std::string> tupleItems(const std::string& text) {
  std::vector<std::string> items;
  if (text.size() < 2 || text.front() != '<' || text.back() != '>') return items;
  std::stringstream in(text.substr(1, text.size() - 2));
  std::string item;
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

PNClass* classAt(Domain* d, std::size_t i) {
  if (!d || i >= d->classes.size()) return nullptr;
  return *std::next(d->classes.begin(), static_cast<long>(i));
}

bool isCount(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

void setTestParserNet(PNet* net) { g_net = net; }

std::unique_ptr<Marking> parseMarking(const std::string& text, Domain* domain, bool, PNet* net) {
  if (net) g_net = net;
  auto m = std::make_unique<Marking>();
  if (isCount(text)) {
    m->addMark(Mark(domain, std::stoi(text)));
    return m;
  }
  std::vector<std::string> items = tupleItems(text);
  if (items.empty() || !domain || items.size() != domain->classes.size()) return nullptr;
  Mark mark(domain, 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Element* e = classAt(domain, i)->findElement(items[i]);
    if (!e) return nullptr;
    mark.components.push_back({*e});
  }
  m->addMark(mark);
  return m;
}

std::unique_ptr<CFunc> parseColourFunction(const std::string& text, Domain* domain, bool, Arc*, PNet* net) {
  if (net) g_net = net;
  auto f = std::make_unique<CFunc>();
  if (text == "1") {
    f->terms.emplace_back(nullptr, 1);
    return f;
  }
  std::vector<std::string> items = tupleItems(text);
  if (items.empty() || !domain || items.size() != domain->classes.size()) return nullptr;
  CFuncTerm term(domain, 1);
  for (std::size_t i = 0; i < items.size(); ++i) {
    CFuncElt e;
    if (Variable* v = g_net ? g_net->variables.findByName(items[i]) : nullptr) {
      e.isVar = true;
      e.vars.emplace_back(v, 0);
    } else if (Element* el = classAt(domain, i)->findElement(items[i])) {
      e.elements.push_back(*el);
    } else {
      return nullptr;
    }
    term.tuple.push_back(e);
  }
  f->terms.push_back(term);
  return f;
}

GuardPtr parseGuard(const std::string& text, const std::string&, bool, PNet* net) {
  if (net) g_net = net;
  if (text == "TRUE" || text == "true") return std::make_shared<Guard>("TRUE", nullptr, nullptr);
  std::stringstream in(text);
  std::string a, op, b;
  if (!(in >> a >> op >> b) || op != "=" || !g_net) return nullptr;
  Variable* x = g_net->variables.findByName(a);
  Variable* y = g_net->variables.findByName(b);
  if (!x || !y) return nullptr;
  return std::make_shared<Guard>(x, "=", y, 0, 0);
}
