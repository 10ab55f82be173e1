// Builds a PTNet from an APNN file while the parser runs: parseAPNN sets up the shared state,
// calls apnn_parse and hands the finished net to the caller. For each element a begin action
// clears a record, the middle actions fill it, and the end action checks it and adds the new
// object to ptNetToPopulate. Names and identifiers are looked up in the net built so far, so
// places and transitions have to come before the arcs that use them. A failed check ends in
// readerError, which does not return, so the actions carry no error state.
#define ZV_SRC "net/apnnparser"
// Semantic actions and entry point of the APNN reader.
#include <cstdarg>
#include <cstdio>
#include <deque>

#include "modelchecker/core/auxi/exc.hpp"
#include "modelchecker/core/auxi/messages.hpp"
#include "modelchecker/core/net/apnn.hpp"
#include "modelchecker/core/net/apnn_actions.hpp"
#include "modelchecker/core/net/apnn_state.hpp"

namespace zevrin::ptnet::apnn {

PTNet* ptNetToPopulate = nullptr;
int lineNr = 1;
std::string lastText;

namespace {
PlaceParams plParams;
TransParams trParams;
ArcParams arcParams;
// A deque, because appending leaves references to its elements valid; a growing vector could move
// short strings and leave pointers from keepText dangling.
std::deque<std::string> texts;

// Numbers of \init and \weight: 0 to 2147483647, judged on the literal.
std::uint32_t checkedNumber(const char* text) {
  const char* s = text;
  bool negative = *s == '-';
  if (*s == '+' || *s == '-') ++s;
  unsigned long long v = 0;
  bool tooBig = false;
  for (; *s; ++s) {
    v = v * 10 + static_cast<unsigned>(*s - '0');
    // Past the limit v is pinned at 2147483648, so a long literal cannot wrap round to a small
    // value. 2147483647 passes, 2147483648 sets tooBig.
    if (v > 2147483647ull) tooBig = true, v = 2147483648ull;
  }
  // A minus sign is accepted on zero only: "-0" gives 0, "-5" is an error.
  if (tooBig || (negative && v != 0)) readerError("number out of range: %s\n", text);
  return static_cast<std::uint32_t>(v);
}

// An identifier must be new among places and transitions together.
void checkNewId(const std::string& id) {
  if (const Place* p = ptNetToPopulate->findPlaceById(id))
    readerError("id %s was previosly defined for the place on the line %d\n", p->getId().c_str(),
                p->getLineNr());
  if (const Trans* t = ptNetToPopulate->findTransById(id))
    readerError("id %s was previosly defined for the transition on the line %d\n",
                t->getId().c_str(), t->getLineNr());
}

void checkNewPlaceName(const std::string& name) {
  if (const Place* p = ptNetToPopulate->findPlaceByName(name))
    readerError("name %s was previosly defined for the place on the line %d\n",
                p->getName().c_str(), p->getLineNr());
}

void checkNewTransName(const std::string& name) {
  if (const Trans* t = ptNetToPopulate->findTransByName(name))
    readerError("name %s was previosly defined for the transition on the line %d\n",
                t->getName().c_str(), t->getLineNr());
}
}  // namespace

const char* keepText(const char* s) { return texts.emplace_back(s).c_str(); }

void readerError(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VWARNING(fmt, ap);
  va_end(ap);
  ERROR("ERROR on the line %d, near `%s'\n", lineNr, lastText.c_str());
}

void lexError(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  VWARNING(fmt, ap);
  va_end(ap);
  ERROR("APNN: Lexical error on the line %d\n", lineNr);
}

// Every element starts from fresh records: a missing name defaults to the
// identifier, a missing type to ordinary, a missing end stays empty.
void beginPlace() { plParams = PlaceParams{}; }

void placeName(const char* name) {
  plParams.name = name;
  checkNewPlaceName(plParams.name);
}

void placeInit(const char* number) { plParams.tokens = checkedNumber(number); }

void endPlace(const char* id) {
  plParams.id = id;
  checkNewId(plParams.id);
  if (plParams.name.empty()) {
    // The identifier may already serve as another place's name: once a place named p1 exists, an
    // unnamed place with identifier p1 ends in an error here.
    plParams.name = plParams.id;
    checkNewPlaceName(plParams.name);
  }
  ptNetToPopulate->add(new Place(plParams.id, plParams.name, plParams.tokens, lineNr));
}

void beginTrans() { trParams = TransParams{}; }

void transName(const char* name) {
  trParams.name = name;
  checkNewTransName(trParams.name);
}

void endTrans(const char* id) {
  trParams.id = id;
  checkNewId(trParams.id);
  if (trParams.name.empty()) {
    trParams.name = trParams.id;
    checkNewTransName(trParams.name);
  }
  ptNetToPopulate->add(new Trans(trParams.id, trParams.name, lineNr));
}

void beginArc() { arcParams = ArcParams{}; }
void arcFrom(const char* id) { arcParams.from = id; }
void arcTo(const char* id) { arcParams.to = id; }
void arcWeight(const char* number) { arcParams.weight = checkedNumber(number); }

void arcType(const char* type) {
  // The position becomes the type number. endArc casts 0 to 3 to PTArc::ArcType, so this order has
  // to match that enum; 4 is split there before the cast.
  static const char* const names[] = {"ordinary", "inhibitor", "readarc", "resetarc", "equalarc"};
  for (int i = 0; i < 5; ++i) {
    if (std::string(type) == names[i]) {
      arcParams.type = i;
      return;
    }
  }
  readerError("false arc type: \"%s\"\n", type);
}

void endArc(const char* id) {
  arcParams.id = id;
  PTNet& net = *ptNetToPopulate;
  const ArcParams& a = arcParams;
  // The source decides the direction. checkNewId keeps identifiers unique across places and
  // transitions, so at most one of the two lookups succeeds.
  if (net.findPlaceById(a.from)) {
    if (!net.findTransById(a.to)) readerError("false transition id: %s\n", a.to.c_str());
    if (a.type == 4) {
      MESSAGE("equal arc found, will be simulated by an read and an inhibitor arc!!");
      net.add(new PTArc(a.id + "_1", a.from, a.to, PTArc::readarc, a.weight, lineNr));
      // Weight 3 becomes a read arc of 3 and an inhibitor arc of 4: at least 3 tokens, but fewer
      // than 4. The largest accepted weight plus 1 is 2147483648, which still fits in 32 unsigned
      // bits.
      net.add(new PTArc(a.id + "_2", a.from, a.to, PTArc::inhibitor, a.weight + 1, lineNr));
    } else {
      net.add(new PTArc(a.id, a.from, a.to, static_cast<PTArc::ArcType>(a.type), a.weight, lineNr));
    }
  } else if (net.findTransById(a.from)) {
    if (!net.findPlaceById(a.to)) readerError("false place id: %s\n", a.to.c_str());
    net.add(new TPArc(a.id, a.from, a.to, a.weight, lineNr));
  } else {
    readerError("false id: %s\n", a.from.c_str());
  }
}

}  // namespace zevrin::ptnet::apnn

namespace zevrin::ptnet {

PTNet* parseAPNN(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) throw exc::Exc(ZV_POS, "Could not open file " + path);
  apnn_restart(f);
  apnn::lineNr = 1;
  apnn::lastText.clear();
  // The net has to exist before apnn_parse, whose actions search it and add to it.
  apnn::ptNetToPopulate = new PTNet;
  apnn_parse();
  std::fclose(f);
  apnn_in = nullptr;
  PTNet* net = apnn::ptNetToPopulate;
  apnn::ptNetToPopulate = nullptr;
  return net;
}

}  // namespace zevrin::ptnet
