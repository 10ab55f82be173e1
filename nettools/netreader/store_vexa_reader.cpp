// Reading the place/transition subset of a VEXA model file into the store.
//
// Each command line is "XX(" followed by counted fields: numbers in decimal,
// texts as "<len>:<len characters>", one separator character between fields,
// then ")" and one more character (the line end). Texts are read into
// growable strings, character by character, so a length never reserves
// memory and a text running past the end of the file is refused.
#include <climits>
#include <fstream>
#include <iostream>
#include <string>

#include "nettools/netreader/error.hpp"
#include "nettools/netreader/store_net.hpp"

namespace netreader {
namespace {

[[noreturn]] void BadInput() { Error("Error in input file"); }

class VexaLine {
 public:
  explicit VexaLine(std::istream& in) : in_(in) {}

  // A decimal number, after optional white space.
  unsigned Number() {
    int c = in_.peek();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      in_.get();
      c = in_.peek();
    }
    if (c < '0' || c > '9') BadInput();
    unsigned long long v = 0;
    while (c >= '0' && c <= '9') {
      v = v * 10 + static_cast<unsigned>(c - '0');
      if (v > UINT_MAX) BadInput();
      in_.get();
      c = in_.peek();
    }
    return static_cast<unsigned>(v);
  }

  // Exactly `len` characters.
  std::string Text(unsigned len) {
    std::string s;
    for (unsigned i = 0; i < len; ++i) {
      int c = in_.get();
      if (c == std::char_traits<char>::eof()) BadInput();
      s.push_back(static_cast<char>(c));
    }
    return s;
  }

  // "<len>:<text>".
  std::string Counted() {
    unsigned len = Number();
    Separator();
    return Text(len);
  }

  // One separator character, whatever it is.
  void Separator() {
    if (in_.get() == std::char_traits<char>::eof()) BadInput();
  }

  // The closing ")" and the line end after it (absent at the end of file).
  void End() {
    Separator();
    in_.get();
    if (in_.eof()) in_.clear(std::ios::eofbit);
  }

 private:
  std::istream& in_;
};

// A marking or a weight: decimal digits only, within an int.
int DecimalValue(const std::string& text) {
  if (text.empty()) BadInput();
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') BadInput();
    v = v * 10 + (c - '0');
    if (v > INT_MAX) BadInput();
  }
  return static_cast<int>(v);
}

void FlushLine(std::istream& in) {
  for (;;) {
    int c = in.get();
    if (c == std::char_traits<char>::eof() || c == '\n' || c == '\r') return;
  }
}

}  // namespace

void StoreNet::VEXAInit(const char* fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) Error("Cannot open input file");
  while (in.good()) {
    char head[3];
    if (!in.read(head, 3)) break;
    const std::string cmd(head, 2);
    VexaLine line(in);
    if (cmd == "CN") {
      const std::string type = line.Counted();
      line.Separator();
      const unsigned number = line.Number();
      line.End();
      if (type == "net") {
      } else if (type == "place") {
        AddPlace(number);
      } else if (type == "transition") {
        AddTransition(number);
      } else {
        Error("Unknown type definition in a CN command");
      }
    } else if (cmd == "CT") {
      const std::string attribute = line.Counted();
      line.Separator();
      const unsigned number = line.Number();
      line.Separator();
      const std::string value = line.Counted();
      line.End();
      if (attribute == "name") {
        SetName(number, value);
      } else if (attribute == "marking") {
        if (Places.count(number) == 0) Error("Unknown Place Id");
        ModifyInitialMarking(number, DecimalValue(value));
      } else if (attribute == "valuation") {
        if (Arcs.count(number) == 0) Error("Unknown arc Id in a CT command");
        ModifyArc(number, DecimalValue(value));
      } else if (attribute == "guard") {
        if (value != "true") Error("Non true guards are not treated");
      } else if (attribute == "priority") {
        if (value != "0") Error("Non 0 priorities are not treated");
      } else if (attribute == "domain") {
        if (value != "null") Error("Non null domains are not treated");
      } else if (attribute == "version" || attribute == "declaration" ||
                 attribute == "author(s)" || attribute == "project" || attribute == "title" ||
                 attribute == "date" || attribute == "code") {
      } else {
        std::cout << attribute << std::endl;
        Error("unrecognized field in CT command");
      }
    } else if (cmd == "CA") {
      const std::string type = line.Counted();
      line.Separator();
      const unsigned number = line.Number();
      line.Separator();
      const unsigned source = line.Number();
      line.Separator();
      const unsigned target = line.Number();
      line.End();
      if (type != "arc") {
        std::cout << type << std::endl;
        Error("Unkown arc type in a CA command");
      }
      auto s = Nodes.find(source);
      auto d = Nodes.find(target);
      if (s == Nodes.end() || d == Nodes.end()) Error("Unknown node Id in a CA command");
      if (s->second->IsPlace() == d->second->IsPlace()) {
        Error("Arc between nodes of the same kind in a CA command");
      }
      AddArc(source, target, number);
    } else if (cmd == "PO" || cmd == "PT" || cmd == "PI" || cmd == "DB" || cmd == "FB") {
      FlushLine(in);
    } else {
      Error("Unknown VEXA command");
    }
  }
  // A read failure (not the end of the file) leaves the net incomplete.
  if (in.bad()) BadInput();
}

}  // namespace netreader
