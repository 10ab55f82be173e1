#include "LIGHT_TOOLS/COMPONENTS/oxvellis/oxv_graph.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_numbers.hpp"

namespace oxvellis {

namespace {

struct Component {
  std::string place;
  std::string value;
  bool tuple = false;
};

struct Mark {
  long long number = 0;
  std::vector<Component> comps;
  std::string cards;  // cardinality text (symbolic graphs)
};

struct ArcRec {
  std::string transition;
  long long source = 0, dest = 0;
};

std::vector<std::string> g_tokens;
std::vector<Mark> g_marks;
std::unordered_set<long long> g_markNumbers;  // the numbers of g_marks, for lookups
std::vector<ArcRec> g_arcs;
int NbOfMarks = 0, NbOfArcs = 0;
long long NbSourceMark = 0, NbDestMark = 0;
bool Existe = false, FirstMark = false, FirstTuple = false;
size_t g_current = 0;  // the state the places are read for

// The largest state number met, and the name that gave it.
long long g_topState = 1;
std::string g_topName;

// A state number from an id such as M12: the digits that follow its first
// character, read as a decimal number (0 without digits); -1 when it is
// larger than a node number (state + 1) can be.
long long NumberOf(const std::string& id) {
  long long v = 0;
  if (id.empty()) return 0;
  // an id holds neither blanks nor signs: only its digits are read
  return VtReadDecimal(id.c_str() + 1, 0, INT_MAX - 1, &v) == VtNumber::kOutOfRange ? -1 : v;
}

// The digits after "(", without leading zeros.
std::string Digits(const std::string& t) {
  size_t b = 1;
  while (b + 1 < t.size() && t[b] == '0' && t[b + 1] >= '0' && t[b + 1] <= '9') ++b;
  size_t e = b;
  while (e < t.size() && t[e] >= '0' && t[e] <= '9') ++e;
  return t.substr(b, e - b);
}

// A number of at least 2 (written before its tuple).
bool Multiple(const std::string& digits) { return digits.size() > 1 || digits[0] >= '2'; }

bool ExisteMark(long long n) { return g_markNumbers.count(n) != 0; }

Component* Current() {
  if (Existe) return nullptr;
  Mark& m = g_marks[g_current];
  return m.comps.empty() ? nullptr : &m.comps.back();
}

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void CannotOpen(const std::string& name) {
  std::printf("\n->Cannot open file '%s' in line 0\n", name.c_str());
  VtExit(kVt_EndOnError);
}

void Line(std::FILE* f, const std::string& head, const std::string& text) {
  std::fprintf(f, "%s%zu:%s)\n", head.c_str(), text.size(), text.c_str());
}

void AddMarkings(std::FILE* f, Kind kind) {
  bool first = true;
  for (const Mark& m : g_marks) {
    long long node = m.number + 1;
    if (first) std::fprintf(f, "CN(13:initial_state,%lld)\n", node);
    else std::fprintf(f, "CN(5:state,%lld)\n", node);
    first = false;
    int k = 1;
    for (const Component& c : m.comps) {
      std::string value = c.value;
      if (kind == Kind::kSymbolic && c.tuple) value += m.cards;
      Line(f, "CM(5:value," + std::to_string(node) + "," + std::to_string(k++) + ",1,",
           "  " + c.place + ": " + value);
    }
  }
}

// Arcs are numbered above every node: the graph (1) and the states
// (state + 1), so that no arc shares a state's number.
long long FirstArcNumber() { return std::max<long long>(NbOfMarks + 2, g_topState + 2); }

void AddArcs(std::FILE* f) {
  long long n = FirstArcNumber();
  for (const ArcRec& a : g_arcs) {
    std::fprintf(f, "CA(5:event,%lld,%lld,%lld)\n", n, a.source + 1, a.dest + 1);
    Line(f, "CT(5:label," + std::to_string(n) + ",", a.transition);
    ++n;
  }
}

}  // namespace

int KeepToken(const char* text) {
  g_tokens.emplace_back(text);
  return static_cast<int>(g_tokens.size() - 1);
}

const std::string& Token(int index) { return g_tokens[static_cast<size_t>(index)]; }

void StartGraph() {
  NbOfMarks = 1;
  NbOfArcs = 0;
  g_arcs.clear();
  g_marks.assign(1, Mark{});
  g_marks[0].number = 1;
  g_markNumbers = {1};
  NbSourceMark = 1;
  g_topState = 1;
  g_topName.clear();
  g_current = 0;
  Existe = false;
  FirstMark = true;
}

void StartPlace(int name) {
  if (Existe) return;
  Mark& m = g_marks[g_current];
  m.comps.push_back(Component{Token(name), "", false});
  FirstMark = false;
}

void PlaceNumber(int pnum) {
  if (Component* c = Current()) {
    c->value = Digits(Token(pnum)) + "<>";
    c->tuple = false;
  }
}

void PlaceTuplesBegin(int lpnum) {
  FirstTuple = true;
  if (Component* c = Current()) {
    std::string d = Digits(Token(lpnum));
    c->value = Multiple(d) ? d : "";
  }
}

void Tuple(int num, const std::vector<int>& ids) {
  Component* c = Current();
  if (c) {
    if (!FirstTuple) {
      c->value += "+";
      if (num >= 0) {
        std::string d = Token(num);
        size_t b = 0;
        while (b + 1 < d.size() && d[b] == '0') ++b;
        d.erase(0, b);
        if (Multiple(d)) c->value += d;
      }
    }
    c->value += "<";
    for (size_t i = 0; i < ids.size(); ++i) {
      if (i > 0) c->value += ",";
      c->value += Token(ids[i]);
    }
    c->value += ">";
    c->tuple = true;
  }
  FirstTuple = false;
}

void EndPlace() { FirstMark = false; }

void Card(int id, int num) {
  if (Existe) return;
  g_marks[g_current].cards += " |" + Token(id) + "|=" + Token(num);
}

namespace {

// The largest state number: its node (state + 1) and the arcs numbered
// after it must be numbers of an int, as the readers of graph models take.
const char* const kStateLimit =
    "Error:marking number past 2147483646 (the node of a marking is its number + 1, and node and arc numbers are "
    "ints)";
const char* const kArcLimit = "Error:arc numbers past 2147483647 (arcs are numbered after the largest marking's node)";

// The input refused at text, with the message and the line read.
[[noreturn]] void Refuse(const char* message, const char* text) {
  std::printf("\n->%s '%s' in line %d\n", message, text, CurrentLine());
  VtExit(kVt_EndOnError);
}

// A marking named in a step: the state its number names. A name whose
// number is below 1 (M0, or Mx with no digits) would give a node number
// that the graph node or no state holds, one past an int a node number that
// does not fit: the input is refused at that name.
long long StateOf(int id) {
  const long long n = NumberOf(Token(id));
  if (n < 0) Refuse(kStateLimit, Token(id).c_str());
  if (n < 1) Refuse("syntax error", Token(id).c_str());
  if (n > g_topState) {
    g_topState = n;
    g_topName = Token(id);
  }
  return n;
}

}  // namespace

// A step starts from a state already reached: an arc from any other would
// point at a node the graph does not hold.
void Source(int id) {
  NbSourceMark = StateOf(id);
  if (!ExisteMark(NbSourceMark)) Refuse("Error:arc from a marking never reached", Token(id).c_str());
}

void Arc(int transition) {
  g_arcs.push_back(ArcRec{Token(transition), 0, 0});
  ++NbOfArcs;
}

void Destination(int id) {
  NbDestMark = StateOf(id);
  g_arcs.back().source = NbSourceMark;
  g_arcs.back().dest = NbDestMark;
  Existe = ExisteMark(NbDestMark);
  if (!Existe) {
    Mark m;
    m.number = NbDestMark;
    g_marks.push_back(std::move(m));
    g_markNumbers.insert(NbDestMark);
    g_current = g_marks.size() - 1;
    FirstMark = true;
    ++NbOfMarks;
  }
}

void Error(const char* message) { Refuse(message, CurrentText()); }

std::string OutputName(const std::string& input, const char* ext) {
  size_t slash = input.rfind('/');
  size_t base = slash == std::string::npos ? 0 : slash + 1;
  size_t start = base;
  while (start < input.size() && input[start] == '.') ++start;
  size_t dot = input.find('.', start);
  return input.substr(0, dot) + ext;
}

int BuildFile(int argc, char** argv, Kind kind, int (*parse)()) {
  std::string input = argc >= 2 ? argv[1] : "";
  std::unique_ptr<std::FILE, Closer> in(argc >= 2 ? std::fopen(argv[1], "r") : nullptr);
  // A directory opens but cannot be read: it counts as not opened.
  struct stat st;
  if (!in || (fstat(fileno(in.get()), &st) == 0 && S_ISDIR(st.st_mode))) CannotOpen(input);
  g_tokens.clear();
  SetInput(in.get());
  if (parse() != 0) Error("syntax error");
  // The arcs' numbers come after the largest state's node: they must fit.
  if (FirstArcNumber() - 1 + NbOfArcs > INT_MAX) Refuse(kArcLimit, g_topName.c_str());
  bool symbolic = kind == Kind::kSymbolic;
  std::string out = OutputName(input, symbolic ? ".gms" : ".gma");
  std::FILE* f = std::fopen(out.c_str(), "w");
  if (!f) CannotOpen(out);
  std::fprintf(f, "DB()\nCN(5:graph,1)\nCT(4:type,1,10:GSPN_graph)\n");
  if (symbolic) std::fprintf(f, "CT(9:author(s),1,32:Symbolic Graph generated by GSPN)\n");
  else std::fprintf(f, "CT(9:author(s),1,23:Graph generated by GSPN)\n");
  std::string nodes = " " + std::to_string(NbOfMarks + 1) + (symbolic ? " symbolic nodes" : " nodes");
  std::string arcs = " " + std::to_string(NbOfArcs) + (symbolic ? " symbolic arcs" : " arcs");
  Line(f, "CM(11:information,1,1,1,", nodes);
  Line(f, "CM(11:information,1,2,1,", arcs);
  AddMarkings(f, kind);
  AddArcs(f);
  std::fprintf(f, "FB()\n");
  bool bad = std::ferror(f) != 0;
  if (std::fclose(f) != 0 || bad) CannotOpen(out);
  if (symbolic)
    std::printf("\nSymbolic Reachability Graph:\nThe Number Of Symbolic Markings  = %d\n"
                "The Number Of Symbolic Arcs      = %d\n",
                NbOfMarks, NbOfArcs);
  else
    std::printf("\nReachability Graph:\nThe Number Of Markings \t= %d\nThe Number Of Arcs\t= %d\n",
                NbOfMarks, NbOfArcs);
  return 0;
}

}  // namespace oxvellis
