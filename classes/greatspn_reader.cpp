// Reader of the GreatSPN definition and net files into a coloured net.

#include "classes/greatspn_reader.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/coloured_parsers.hpp"
#include "classes/line_parser.hpp"
#include "classes/pn_net.hpp"

namespace {

const char* const kAskForIt =
    " If you need this feature, please ask the maintainers of this tool for it.";

// Callers rely on this not returning: std::exit follows VtExit so that the [[noreturn]] promise
// holds whatever VtExit does. The message is flushed first, so it is visible before the process
// ends.
[[noreturn]] void refuse(const std::string& text) {
  std::cerr << text << std::flush;
  VtExit(kVt_EndOnError);
  std::exit(kVt_EndOnError);
}

// The fields of one line, read in order as sscanf reads "%s", "%c", "%d",
// "%f" and " ", with every number range-checked: an integer must fit an
// int, a real must be finite (a position's hundredfold must fit an int, as
// the layout keeps it so). A field that does not read, or does not fit,
// makes the read fail.
class Fields {
 public:
  // Keeps a reference to the string, not a copy, so the string must outlive the reader and stay
  // unchanged while it is used. A start past the end is clamped and then reads as an empty rest.
  explicit Fields(const std::string& s, std::size_t from = 0) : s_(s), pos_(std::min(from, s.size())) {}

  Fields& blanks() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    return *this;
  }
  // Unlike the numeric reads, this one runs even after an earlier failure and overwrites w. An
  // empty word marks the whole chain as failed.
  Fields& word(std::string& w) {
    blanks();
    const std::size_t from = pos_;
    while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    w = s_.substr(from, pos_ - from);
    ok_ = ok_ && !w.empty();
    return *this;
  }
  // Takes the very next character, blank or not, so callers chain blanks() before it when blanks
  // may precede the letter.
  Fields& letter(char& c) {
    if (ok_ && pos_ < s_.size()) c = s_[pos_++];
    else ok_ = false;
    return *this;
  }
  // On failure v keeps its former value and the position does not move. A nonzero used on a failed
  // read means digits were found but out of range, which sets unfit_.
  Fields& integer(int& v) {
    if (!ok_) return *this;
    std::size_t used = 0;
    if (!leadingInteger(s_.c_str() + pos_, v, &used)) {
      unfit_ = unfit_ || used > 0;
      ok_ = false;
      return *this;
    }
    pos_ += used;
    return *this;
  }
  template <class Real>
  Fields& real(Real& v, bool position = false) {
    if (!ok_) return *this;
    const char* start = s_.c_str() + pos_;
    char* end = nullptr;
    // A float is parsed with strtof so that a number too large for a float, such as 1e39, becomes
    // infinite and fails the isfinite test below; strtod would accept it and the narrowing cast
    // would then go wrong.
    const double d = std::is_same_v<Real, float> ? std::strtof(start, &end) : std::strtod(start, &end);
    // For a position the limit applies to the hundredfold: 21474836 passes, 21474837 gives
    // 2147483700 and is refused. This is what keeps the int casts of setPosition in range.
    if (end == start || !std::isfinite(d) || (position && std::fabs(d * 100) >= 2147483647.0)) {
      unfit_ = unfit_ || end != start;
      ok_ = false;
      return *this;
    }
    v = static_cast<Real>(d);
    pos_ += static_cast<std::size_t>(end - start);
    return *this;
  }
  Fields& position(float& v) { return real(v, true); }

  bool ok() const { return ok_; }
  // A number was there but did not fit.
  bool unfit() const { return unfit_; }
  // The index just after the last field read, for callers that go on with the rest of the line by
  // themselves.
  std::size_t used() const { return pos_; }

 private:
  const std::string& s_;
  std::size_t pos_;
  bool ok_ = true;
  bool unfit_ = false;
};

// The casts truncate toward zero: 12.5 is kept as 1250, and -0.759 as -75. x and y must have come
// through Fields::position or be small constants, since the casts are not checked here.
void setPosition(LayoutRecord& r, double x, double y) {
  r.x = static_cast<int>(x * 100);
  r.y = static_cast<int>(y * 100);
  r.gspnX = x;
  r.gspnY = y;
}

// Reads the net file line by line, keeping the line number for refusals.
struct NetFile {
  std::ifstream in;
  std::string path;
  int number = 0;
  std::string line;

  // The carriage return of a CRLF file is removed here, so that comparisons such as line == "|"
  // hold for both kinds of line end.
  bool next() {
    if (!std::getline(in, line)) return false;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  // For lines the format requires: the end of the file is a refusal here, whereas next() just
  // reports it.
  void need() {
    if (!next()) refuse(path + ": unexpected end of file after line " + std::to_string(number) + "\n");
  }
  [[noreturn]] void bad(const std::string& what) const {
    refuse(path + ":" + std::to_string(number) + ": cannot read " + what + " in line: " + line + "\n");
  }
};

// Integers up to and including the first 0 (the layers); false when one
// does not read.
bool skipLayers(const std::string& s, std::size_t& pos) {
  // With "2 1 0 4.5" and pos at 0, the loop reads 2, 1 and 0 and leaves pos just after the 0,
  // where the optional part of the line begins. A list without a closing 0 fails at the first
  // thing that is not an integer.
  for (;;) {
    int value = 0;
    if (pos > s.size()) return false;
    Fields f(s, pos);
    if (!f.integer(value).ok()) return false;
    pos = f.used();
    if (value == 0) return true;
  }
}

// Only looks ahead: pos is a copy, so the caller's position stays. '\n' stands for the end of the
// line, which cannot clash with a real character because getline has removed the line end.
char nextChar(const std::string& s, std::size_t pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
  return pos < s.size() ? s[pos] : '\n';
}

// The definition table readArcs resolves function names in. It is borrowed, and set only while
// readGreatSpnNetFile runs.
const GreatSpnDefinitions* gTable = nullptr;

// A reference that names no definition is returned unchanged, so an expression written directly in
// the net file passes through as its own text.
std::string resolve(const GreatSpnDefinitions& table, const std::string& ref) {
  const GreatSpnDefinition* d = table.findByName(ref);
  return d ? d->text : ref;
}

// Reads one group of arcs: each arc is one line followed by as many lines as it has bends. All of
// them must be consumed, since the next group or transition starts right after. arcKind 0, 1 and 2
// follow the order of the three groups under a transition.
void readArcs(int count, Transition* transition, NetFile& file, int arcKind, PNet* net) {
  for (int n = 0; n < count; ++n) {
    file.need();
    // An alias of file.line: reading the bend points overwrites it, so everything needed from the
    // arc line is taken before that loop.
    const std::string& s = file.line;
    int w = 0, placeNumber = 0, bends = 0;
    Fields f(s);
    // INT_MIN is refused because the sign change below has no int result for it.
    if (!f.integer(w).integer(placeNumber).integer(bends).blanks().ok() || w == INT_MIN) file.bad("an arc");
    Place* place = net->places.findById(placeNumber);
    if (!place)
      refuse("ERROR : Incorrect place index encountered while parsing arc\n" + s +
             "\nFatal Error, could not recover, sorry.\n");
    if (w < 0) {
      std::cerr << "WARNING : broken arc feature is not preserved by this tool.\n";
      w = -w;
    }
    std::size_t pos = f.used();
    if (!skipLayers(s, pos)) file.bad("the layers of an arc");
    std::string text;
    const char c = nextChar(s, pos);
    if (c == '\n') {
      // With nothing after the layers the weight itself is the valuation, so 3 becomes "3". This
      // stands only when the place has the "null" domain or none.
      text = std::to_string(w);
      if (place->domain && place->domain->name != "null") {
        // The projection built below carries no multiplicity, so only a weight of 1 can be
        // replaced by it.
        if (w != 1) {
          std::cerr << "PARSE ERROR: No color function on arc between transition \n";
          printTransition(std::cerr, *transition) << "\n and place\n ";
          printPlace(std::cerr, *place) << "\nbut place domain is not uncolored.\nFATAL, sorry.\n";
          refuse("");
        }
        // One default variable per class of the domain, in domain order: classes C and D give
        // "<C_defvar,D_defvar>".
        text = "<";
        bool first = true;
        for (PNClass* k : place->domain->classes) {
          if (!first) text += ",";
          first = false;
          text += k->name + "_defvar";
        }
        text += ">";
        std::cerr << "WARNING : using implicit projection on default variable(s) as color function of arc linking \n"
                  << transition->name << "\n and place\n " << place->name << ". Assuming function :" << text
                  << "\n\n";
      }
    } else if (c != '@') {
      // The function is preceded by an integer and two reals, which are read only to get past
      // them; what remains is a definition name or the expression itself. An '@' takes neither
      // branch and leaves text empty.
      int ignored = 0;
      float a = 0, b = 0;
      Fields g(s, pos);
      if (!g.integer(ignored).real(a).real(b).blanks().ok()) file.bad("an arc function");
      text = resolve(*gTable, s.substr(g.used()));
    }
    // Each arc gets its own identifier, so that an input and an output arc
    // between the same place and transition stay two arcs.
    const int identifier = static_cast<int>(net->arcs.arcs.size());
    // The fourth argument is 0 for kind 1 and 1 for the two others; kind 2 differs from kind 0
    // only by the flag after the -1.
    Arc* stored = net->arcs.add(
        Arc(identifier, place, transition, arcKind == 1 ? 0 : 1, text, -1, arcKind == 2, true));
    // Text that yields no terms means the function did not parse. An empty text is exempt, as no
    // function was given.
    if (!text.empty() && stored->valuation.terms.empty())
      refuse("ERROR : the colour function of an arc of transition " + transition->name +
             " could not be read; the net is not read.\n");
    // Both ends get the pointer to the arc held by the net, not to the temporary, so the bend
    // points added to it below are seen from either side.
    place->addArc(stored);
    transition->addArc(stored);
    for (int b = 0; b < bends; ++b) {
      file.need();
      float x = 0, y = 0;
      if (!Fields(file.line).position(x).position(y).ok()) file.bad("a bend point");
      LayoutRecord r;
      setPosition(r, x, y);
      stored->points.push_back(r);
    }
  }
}

}  // namespace

// Skips the preamble, then takes each definition as three lines: a header starting with '(', its
// text, and a closing line. Colour definitions are parsed at once, in file order; markings and
// functions are only stored, for the net file to refer to.
GreatSpnDefinitions::GreatSpnDefinitions(const std::string& path, PNet* net) {
  std::ifstream in(path);
  if (!in)
    refuse("\nCould not open file " + path +
           ". Please check if the file exists and permissions are set to readable\n\n");
  setCurrentNet(net);
  bool inBlock = false, passed = false;
  int ordinal = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The preamble ends at the first "|" that follows a "|256" line; a "|" met earlier does not
    // count.
    if (!passed) {
      if (!inBlock && line == "|256")
        inBlock = true;
      else if (inBlock && line == "|")
        passed = true;
      continue;
    }
    if (line.empty() || line[0] != '(') continue;
    // "%s %c %f %f": what does not read stays empty or 0; a position that
    // reads but does not fit is refused.
    std::string name;
    char kind = '\0';
    float x = 0, y = 0;
    // Starts at index 1 to step over the '('. A header "(C c 1.5 2" gives name C, kind 'c' and the
    // position 1.5, 2.
    Fields f(line, 1);
    f.word(name).blanks().letter(kind);
    if (f.ok()) f.position(x).position(y);
    if (f.unfit()) refuse(path + ": cannot read the position of a definition in line: " + line + "\n");
    GreatSpnDefinition d;
    d.name = name;
    // The line end is put back after the carriage return is removed, so the stored text ends in a
    // plain "\n" whatever the file uses. It stays empty only when the file stops after the header.
    if (std::getline(in, d.text)) {
      if (!d.text.empty() && d.text.back() == '\r') d.text.pop_back();
      d.text += "\n";
    }
    // Counts headers of unknown kinds too, though these are not stored. It can therefore run ahead
    // of the index in definitions, and that index, not the ordinal, is what place markings refer
    // to.
    d.ordinal = ++ordinal;
    d.x = static_cast<int>(x * 100);
    d.y = static_cast<int>(y * 100);
    d.gspnX = x;
    d.gspnY = y;
    if (kind == 'c') {
      d.kind = 2;
      definitions.push_back(d);
      parseColourDefinition(d.text, d.name, net);
    } else if (kind == 'f') {
      d.kind = 1;
      definitions.push_back(d);
    } else if (kind == 'm') {
      // A marking text that opens with '(' is taken as a dynamic subclass definition and ends the
      // run.
      if (!d.text.empty() && d.text[0] == '(')
        refuse(std::string(" Dynamic subclass definitions are not yet supported by this tool.") + kAskForIt +
               "\n");
      d.kind = 0;
      definitions.push_back(d);
    }
    // Done for unknown kinds as well, to keep the three-line rhythm.
    std::getline(in, line);  // the closing line
  }
  // Done once, after the last colour definition has been parsed.
  net->classes.renumber();
}

// The pointer leads into the definitions vector, so it is good only until that vector changes.
const GreatSpnDefinition* GreatSpnDefinitions::findByName(const std::string& name) const {
  for (const GreatSpnDefinition& d : definitions)
    if (d.name == name) return &d;
  return nullptr;
}

// kind indexes the array, so it must be 0, 1 or 2 and the order of the names must match that
// numbering.
std::ostream& printGreatSpnDefinition(std::ostream& os, const GreatSpnDefinition& d) {
  static const char* const kinds[] = {"marking", "function", "color"};
  return os << "Type :" << kinds[d.kind] << "\nname : " << d.name << "\ndecl :" << d.text << "\n";
}

std::ostream& printGreatSpnDefinitions(std::ostream& os, const GreatSpnDefinitions& t) {
  for (std::size_t i = 0; i < t.definitions.size(); ++i) {
    os << "line " << i << ": ";
    printGreatSpnDefinition(os, t.definitions[i]);
  }
  return os;
}

// The order of the sections matters: places refer to the marking parameters, and arcs look up
// places already in the net. The classes of the definition file must be in net beforehand, because
// place domains are resolved against them.
void readGreatSpnNetFile(const std::string& path, const GreatSpnDefinitions& table, PNet* net) {
  NetFile file;
  file.path = path;
  file.in.open(path);
  if (!file.in)
    refuse("\nERROR : Could not open file " + path +
           ". Please check if the file exists and permissions are set to readable\n\n");
  gTable = &table;
  bool found = false;
  while (file.next())
    if (file.line == "|") {
      found = true;
      break;
    }
  if (!found) refuse(path + ": no line \"|\" opens the net description\n");
  file.need();
  char letter = '\0';
  int M = 0, P = 0, R = 0, T = 0, G = 0, sixth = 0;
  // Marking parameters, places, rate parameters, transitions and priority groups, in that order;
  // the sixth count is read but not used. "f 1 3 0 2 0 0" announces one parameter, three places
  // and two transitions.
  if (!Fields(file.line).letter(letter).integer(M).integer(P).integer(R).integer(T).integer(G).integer(sixth).ok())
    file.bad("the counts");
  std::vector<int> parameters;
  for (int n = 0; n < M; ++n) {
    file.need();
    std::string name;
    int value = 0;
    float x = 0, y = 0;
    if (!Fields(file.line).word(name).integer(value).real(x).real(y).ok()) file.bad("a marking parameter");
    // Only the value is kept, in file order, because places refer to a parameter by its rank and
    // not by its name.
    parameters.push_back(value);
  }
  LayoutRecord lastDomainTag;
  // A place without a domain of its own takes the tag position of the last place that had one;
  // this is the value before any was met.
  setPosition(lastDomainTag, 1.0, 1.0);
  for (int i = 1; i <= P; ++i) {
    file.need();
    const std::string& s = file.line;
    std::string placeName;
    int m = 0;
    float x = 0, y = 0, nx = 0, ny = 0;
    Fields f(s);
    if (!f.word(placeName).integer(m).position(x).position(y).position(nx).position(ny).blanks().ok())
      file.bad("a place");
    std::size_t pos = f.used();
    if (!skipLayers(s, pos)) file.bad("the layers of a place");
    // "null" is the uncoloured domain, kept when no class list follows. readArcs tests for this
    // very name.
    Domain* domain = net->domains.findByName("null");
    const char c = nextChar(s, pos);
    if (c != '\n' && c != '@') {
      float dx = 0, dy = 0;
      Fields g(s, pos);
      if (!g.position(dx).position(dy).blanks().ok()) file.bad("the domain of a place");
      setPosition(lastDomainTag, dx, dy);
      const std::string rest = s.substr(g.used());
      std::list<std::string> names;
      std::size_t from = 0;
      // Splits at commas and drops leading blanks: "C, D" gives C and D.
      for (;;) {
        const std::size_t comma = rest.find(',', from);
        std::string one = rest.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const std::size_t start = one.find_first_not_of(" \t");
        names.push_back(start == std::string::npos ? std::string() : one.substr(start));
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
      // Places with the same class list share one Domain; a new one is built only for a list not
      // met before.
      domain = net->domains.findByClassNames(names);
      if (!domain) {
        Domain d("");
        for (const std::string& n : names) {
          PNClass* k = net->classes.findByName(n);
          if (!k)
            refuse("ERROR : Unknown class " + n + " encountered in definition of domain of place " + placeName +
                   "\n");
          d.addClass(k);
        }
        // A copy, so that makeName cannot change the loop index.
        int counter = i;
        d.makeName(counter);
        domain = net->domains.add(d);
      }
    }
    // Numbered from 1 in file order, which is the number arc lines use to find the place.
    Place place(i, -1, placeName, domain);
    setPosition(place.objectLayout, x, y);
    setPosition(place.nameLayout, nx, ny);
    place.domainLayout = lastDomainTag;
    net->places.add(place);
    // The marking must go to the net's own place, since the local one has already been added and
    // is then discarded.
    Place* stored = net->places.findById(i);
    // m encodes the marking: 0 is none, a positive value a token count, -1 to -9800 a parameter,
    // and anything lower a definition. So -2 takes the count from parameters[1].
    if (m >= 1 || (m <= -1 && m >= -9800)) {
      int count = m;
      if (m < 0) {
        if (-m > static_cast<int>(parameters.size()))
          refuse("There seems to be a problem in your input file. Marking for place " + placeName +
                 " references a marking parameter that is undefined. \n Exiting, sorry. ");
        count = parameters[static_cast<std::size_t>(-m - 1)];
      }
      auto marking = std::make_shared<Marking>();
      marking->addMark(Mark(domain, count));
      stored->marking = marking;
    } else if (m < -9800) {
      // -10001 is index 0 of the definitions and -10004 index 3. Values from -9801 to -10000 give
      // a negative index and are refused.
      const long position = -static_cast<long>(m) - 10001;
      if (position < 0 || position >= static_cast<long>(table.definitions.size()) ||
          table.definitions[static_cast<std::size_t>(position)].kind != 0)
        refuse("ERROR :  marking for place " + placeName +
               " references a line in .def file that is not a marking definition \n");
      // A marking that gives no result (an error in its text, a number past
      // an int) would leave the place empty: the net is refused.
      if (!stored->setMarking(table.definitions[static_cast<std::size_t>(position)].text, true))
        refuse("ERROR : the marking of place " + placeName + " could not be read; the net is not read.\n");
    }
  }
  if (R > 0)
    refuse(std::string("ERROR : Rate parameters are not yet supported by this tool.") + kAskForIt + "\n\n");
  if (G > 0) {
    std::cerr << "WARNING : SKIPPING : Priority Groups are not yet supported by this tool." << kAskForIt << "\n\n";
    // The group lines are skipped but must be consumed, or the first of them would be read as a
    // transition.
    for (int n = 0; n < G; ++n) file.need();
  }
  for (int j = 1; j <= T; ++j) {
    file.need();
    const std::string s = file.line;
    std::string transitionName;
    double rate = 0;
    int a = 0, p = 0, k = 0, ignored = 0;
    float x = 0, y = 0, nx = 0, ny = 0, rx = 0, ry = 0;
    Fields f(s);
    // k is the number of arcs in the first group and stands on this line; the other two groups
    // have their count on a line of their own.
    if (!f.word(transitionName).real(rate).integer(a).integer(p).integer(k).integer(ignored).position(x).position(y)
             .position(nx).position(ny).real(rx).real(ry).blanks().ok())
      file.bad("a transition");
    if (rate != 1 && rate != 0)
      std::cerr << "WARNING : SKIPPING : sorry transition rate are not yet supported by this tool." << kAskForIt
                << "\nIgnoring rate parameter for transition " << transitionName << "\n";
    Transition transition(j, -1, transitionName, p);
    if (a != 1) transition.serverCount = a;
    setPosition(transition.objectLayout, x, y);
    setPosition(transition.nameLayout, nx, ny);
    std::size_t pos = f.used();
    if (!skipLayers(s, pos)) file.bad("the layers of a transition");
    std::string guard;
    const char c = nextChar(s, pos);
    if (c != '\n' && c != '@') {
      // Steps over the numbers in front of the guard: "0.5 1.2 [x = y]" leaves "[x = y]". A letter
      // also stops it, for a guard given by name.
      while (pos < s.size() && s[pos] != '[' && s[pos] != '#' &&
             !std::isalpha(static_cast<unsigned char>(s[pos])))
        ++pos;
      guard = resolve(table, s.substr(pos));
    }
    // Added before its arcs are read, because they keep a pointer to the stored transition.
    Transition* stored = net->transitions.add(transition);
    readArcs(k, stored, file, 0, net);
    for (int kind = 1; kind <= 2; ++kind) {
      file.need();
      int n = 0;
      if (!Fields(file.line).integer(n).ok()) file.bad("a number of arcs");
      readArcs(n, stored, file, kind, net);
    }
    if (!guard.empty()) {
      // A guard that gives no tree (an error, a guard nested too deep) would
      // leave the transition always enabled: the net is refused instead.
      const GuardPtr before = stored->guard;
      // The guard comes after all the arcs: resolveGuardVariable only looks variables up and fails
      // on an unknown one. Failure shows as an unchanged pointer.
      stored->setGuard(guard, true);
      if (stored->guard == before)
        refuse("ERROR : the guard of transition " + stored->name + " could not be read; the net is not read.\n");
    }
  }
  net->numberObjects();
  // The table belongs to the caller and may go away after the return, so no pointer to it is left
  // behind.
  gTable = nullptr;
}

// The definition file is read first, as the net file needs its classes and texts. When net is null
// the caller becomes the owner of the returned net.
PNet* readGreatSpnNet(const std::string& base, PNet* net) {
  // A net made here is released when the reading ends early.
  std::unique_ptr<PNet> made;
  if (!net) {
    made = std::make_unique<PNet>();
    net = made.get();
  }
  auto table = std::make_unique<GreatSpnDefinitions>(base + ".def", net);
  readGreatSpnNetFile(base + ".net", *table, net);
  // Hands the new net over to the caller; when a net was passed in, made is empty and this does
  // nothing.
  made.release();
  return net;
}
