// Loader of the coloured matrix file into a coloured net. Texts are read
// with the plain grammars, the writer's cell forms turned into theirs first;
// syntax errors end the run through raiseError.

#include "classes/matrix_loader.hpp"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "classes/coloured_parsers.hpp"
#include "classes/line_parser.hpp"
#include "classes/pn_net.hpp"

namespace {

// The class a file names by its number, counted from 1: the identifier one
// below; none for a number that has no such identifier.
PNClass* classNumbered(PNet* net, int number) {
  return number == INT_MIN ? nullptr : net->classes.findById(number - 1);
}

// A whitespace-delimited integer of the header part; a word that is not
// an integer ends the run through the tokenizer's report.
bool readNumber(std::istream& in, int& value) {
  std::string word;
  if (!(in >> word)) return false;
  std::size_t used = 0;
  return leadingInteger(word.c_str(), value, &used) && used == word.size();
}

int needNumber(std::istream& in) {
  std::streampos at = in.tellg();
  int value = 0;
  if (!readNumber(in, value)) {
    in.clear();
    if (at != std::streampos(-1)) in.seekg(at);
    std::string rest;
    std::getline(in, rest);
    LineParser(rest).raiseError("integer");
  }
  return value;
}

std::string readName(std::istream& in) {
  const int n = needNumber(in);
  if (n == 0) return "";
  std::string word;
  in >> word;
  return word;
}

int readInt(LineParser& lp, const char* what) {
  int v = 0;
  if (!lp.readInteger(v)) lp.raiseError(what);
  return v;
}

// The cells the matrix writer makes hold sums of terms "<coefficient><c1
// c2 ...>&<condition>&", joined by "+" or "-", the components separated by
// blanks: ALL.C for the broadcast of class C, C#a for the element a named
// with its class. They are turned into the texts the plain grammars read:
// "2*<x,C.all> - <y>" for a function, "<a>,2*<b>" for a marking, the bare
// count of an ordinary place's one term. A text of any other shape is
// returned as it is.
std::string plainText(const std::string& cell, bool marking, bool coloured) {
  struct Term {
    char sign;
    std::string coefficient;
    std::vector<std::string> components;
  };
  std::vector<Term> terms;
  std::size_t i = 0;
  char sign = '+';
  while (i < cell.size()) {
    Term t{sign, "", {}};
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') t.coefficient += cell[i++];
    if (t.coefficient.empty() || i >= cell.size() || cell[i] != '<') return cell;
    const std::size_t close = cell.find('>', i);
    if (close == std::string::npos) return cell;
    std::string body = cell.substr(i + 1, close - i - 1);
    i = close + 1;
    // an empty condition: "&&"
    if (cell.compare(i, 2, "&&") != 0) return cell;
    i += 2;
    std::size_t start = 0;
    while (start <= body.size()) {
      std::size_t blank = body.find(' ', start);
      if (blank == std::string::npos) blank = body.size();
      std::string c = body.substr(start, blank - start);
      if (c.empty()) return cell;
      if (c.compare(0, 4, "ALL.") == 0 && c.size() > 4) {
        c = c.substr(4) + ".all";
      } else if (const std::size_t hash = c.find('#'); hash != std::string::npos) {
        c = c.substr(hash + 1);
      }
      t.components.push_back(c);
      start = blank + 1;
    }
    terms.push_back(t);
    if (i == cell.size()) break;
    if (cell[i] != '+' && (marking || cell[i] != '-')) return cell;
    sign = cell[i++];
    if (i == cell.size()) return cell;
  }
  if (terms.empty()) return cell;
  if (!coloured) {
    // one term of one number: the count
    if (terms.size() != 1 || terms[0].components.size() != 1 || terms[0].coefficient != "1") return cell;
    for (char ch : terms[0].components[0])
      if (ch < '0' || ch > '9') return cell;
    return terms[0].components[0];
  }
  std::string out;
  for (std::size_t k = 0; k < terms.size(); ++k) {
    if (k > 0) out += marking ? "," : (terms[k].sign == '-' ? " - " : " + ");
    if (terms[k].coefficient != "1") out += terms[k].coefficient + "*";
    out += "<";
    for (std::size_t c = 0; c < terms[k].components.size(); ++c)
      out += (c > 0 ? "," : "") + terms[k].components[c];
    out += ">";
  }
  return out;
}

void readClasses(LineParser& lp, PNet* net, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int id = static_cast<int>(i);
    const char digit = lp.expect('\0');
    lp.expect(':');
    lp.expect('(');
    lp.setSeparators(" \t)");
    std::string w;
    switch (digit) {
      case '1':
      case '2':
        lp.expect(')');
        net->classes.add(PNClass(id, digit == '1' ? INTEGER : CHAR, names[i]));
        break;
      case '3': {
        lp.expect('|');
        lp.setSeparators("| \t");
        lp.readWord(w, 0);
        if (w != names[i])
          lp.raiseError("expected same name as class name " + names[i] + " in PARAMETRE class description");
        lp.expect('|');
        lp.expect(')');
        net->classes.add(PNClass(id, PARAMETRE, names[i]));
        break;
      }
      case '4': {
        std::vector<std::string> words;
        while (lp.readWord(w, 0) > 0) words.push_back(w);
        if (words.size() < 2) lp.raiseError("string token");
        const std::string prefix = words.size() >= 3 ? words[0] : "";
        const std::size_t b = words.size() >= 3 ? 1 : 0;
        int low = 0, high = 0;
        if (!convertInteger(words[b], low) || !convertInteger(words[b + 1], high)) lp.raiseError("integer");
        if (const char* refusal = intervalRefusal(net->classes, low, high)) lp.raiseError(refusal);
        lp.expect(')');
        net->classes.add(PNClass(id, names[i], low, high, prefix));
        break;
      }
      case '5': {
        PNClass c(id, ENUMERE, names[i]);
        int j = 0;
        while (lp.readWord(w, 0) > 0) c.addElement(Element(j++, w));
        lp.expect(')');
        net->classes.add(c);
        break;
      }
      case '6': {
        lp.readWord(w, 0);
        const int parentNumber = toInteger(w);
        PNClass* parent = parentNumber >= 1 && parentNumber <= id ? net->classes.findById(parentNumber - 1) : nullptr;
        if (!parent) {
          std::cerr << "Incorrect parent class id for static subclass " << names[i] << "!\n";
          lp.raiseError("a valid class number");
        }
        PNClass* stored = net->classes.add(PNClass(id, names[i], parent, false));
        parent = net->classes.findById(parentNumber - 1);
        parent->addSubclass(stored);
        while (lp.readWord(w, 0) > 0)
          if (stored->addElementFromParent(w) < 0) lp.raiseError("element of parent class");
        lp.expect(')');
        break;
      }
      default:
        lp.raiseError("a valid class type (1 to 6) identifier");
    }
  }
}

}  // namespace

PNet* parseMatrix(const std::string& path, PNet* net) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "\nCould not open file " << path
              << "in parseMatrix function!Please check if the file exists and permissions are set to readable\n"
              << std::endl;
    return net;
  }
  return parseMatrixStream(in, net);
}

PNet* parseMatrixStream(std::istream& in, PNet* net) {
  // A net made here is released when the reading ends early.
  std::unique_ptr<PNet> made;
  if (!net) {
    made = std::make_unique<PNet>();
    net = made.get();
  }
  setCurrentNet(net);
  const int P = needNumber(in), T = needNumber(in), C = needNumber(in), V = needNumber(in);
  if (P < 0 || T < 0 || C < 0 || V < 0) LineParser("").raiseError("integer");
  // The tables grow with what the file holds, never from the counts alone:
  // the object numbers that do not read stay 0.
  std::vector<int> placeNumbers, transitionNumbers;
  auto readNumbers = [&](int count, std::vector<int>& numbers) {
    int n = 0;
    while (static_cast<int>(numbers.size()) < count && readNumber(in, n)) numbers.push_back(n);
    in.clear();
  };
  readNumbers(P, placeNumbers);
  readNumbers(T, transitionNumbers);
  std::vector<std::string> placeNames, transitionNames, classNames, variableNames;
  for (int k = 0; k < P; ++k) placeNames.push_back(readName(in));
  for (int k = 0; k < T; ++k) transitionNames.push_back(readName(in));
  for (int k = 0; k < C; ++k) classNames.push_back(readName(in));
  for (int k = 0; k < V; ++k) variableNames.push_back(readName(in));
  auto numberOf = [](const std::vector<int>& numbers, int k) {
    return static_cast<std::size_t>(k) < numbers.size() ? numbers[static_cast<std::size_t>(k)] : 0;
  };
  for (int k = 0; k < P; ++k)
    net->places.add(Place(k, numberOf(placeNumbers, k), placeNames[static_cast<std::size_t>(k)], nullptr));
  for (int k = 0; k < T; ++k)
    net->transitions.add(Transition(k, numberOf(transitionNumbers, k), transitionNames[static_cast<std::size_t>(k)], 0));
  std::string rest;
  std::getline(in, rest);
  {
    LineParser lp(in);
    readClasses(lp, net, classNames);
  }
  {
    LineParser lp(in);
    lp.setSeparators(" \t");
    for (int k = 0; k < V; ++k) {
      const int n = readInt(lp, "a valid class number");
      PNClass* c = classNumbered(net, n);
      if (!c) lp.raiseError("a valid class number");
      net->variables.add(Variable(k, variableNames[static_cast<std::size_t>(k)], c));
    }
  }
  int S = 0, U = 0;
  for (int direction = 1; direction >= 0; --direction) {
    for (int k = 0; k < P && in.peek() != EOF; ++k) {
      LineParser lp(in);
      lp.setSeparators(" \t]");
      lp.expect('[');
      const int n = readInt(lp, "integer");
      Domain d("");
      for (int c = 0; c < n; ++c) {
        // the count is the file's word: the line ends the run of numbers
        if (lp.atEnd() || lp.current() == ']') break;
        int number = 0;
        if (!lp.readInteger(number)) continue;
        // identifiers count from 1: the lowest int names no class
        PNClass* cl = classNumbered(net, number);
        if (!cl) lp.raiseError("Id of a class as element of domain");
        d.addClass(cl);
      }
      lp.expect(']');
      net->places.findById(k)->domain = net->domains.add(d);
      for (int t = 0; t < T; ++t) {
        lp.expect('[');
        std::string text;
        lp.readWord(text, ']');
        lp.expect(']');
        if (!text.empty() && text != "<>")
          net->addArc(k, t, direction, S++, plainText(text, false, !d.classes.empty()));
      }
    }
    for (int k = 0; k < P; ++k) {
      LineParser lp(in);
      lp.setSeparators(" \t!");
      lp.expect('!');
      for (int t = 0; t < T; ++t) {
        int value = 0;
        if (!lp.readInteger(value)) lp.raiseError("Int value for parvis number of arc");
        if (value == 0) continue;
        Arc* a = net->arcs.findById(U++);
        if (!a) lp.raiseError("number of an existing arc");
        a->ParvisNum = value;
      }
      lp.expect('!');
    }
  }
  for (int m = 0; m < T; ++m) {
    LineParser lp(in);
    lp.setSeparators(" \t}");
    lp.expect('{');
    std::string word;
    if (lp.readWord(word, 0) > 0) {
      int count = 0;
      // no message: the word may be the guard itself
      if (leadingInteger(word.c_str(), count) && count != -1) {
        for (int c = 0; c < count; ++c) readInt(lp, "integer");
        word.clear();
        lp.readWord(word, 0);
      }
      if (!word.empty()) {
        // a guard that gives no tree would leave the transition always
        // enabled: the file is refused
        Transition* t = net->transitions.findById(m);
        const GuardPtr before = t->guard;
        t->setGuard(word, false);
        if (t->guard == before) lp.raiseError("a guard that can be read");
      }
    }
    lp.expect('}');
  }
  LineParser lp(in);
  for (int k = 0; k < P; ++k) {
    lp.expect('[');
    std::string text;
    lp.readWord(text, ']');
    lp.expect(']');
    if (text != "<>") {
      Place* p = net->places.findById(k);
      p->setMarking(plainText(text, true, p->domain && !p->domain->classes.empty()), false);
    }
  }
  made.release();
  return net;
}
