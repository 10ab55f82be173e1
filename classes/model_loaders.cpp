// The model loaders and the reader of the position file "VT_MNGR/.aestetic".

#include "classes/model_loaders.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_data/vt_model.hpp"
#include "classes/line_parser.hpp"
#include "classes/parser_vexa.hpp"
#include "classes/pn_net.hpp"

namespace {

// Takes the error number as a parameter, so that writing the message cannot change errno before
// strerror uses it.
void positionFileMissing(int e) {
  std::cerr << "Error attempting to access aestetic model info file. \n Skipping load old aestetic values phase.: "
            << std::strerror(e) << std::endl;
}

LayoutRecord layout(int x, int y) {
  LayoutRecord r;
  r.x = x;
  r.y = y;
  // The division is done on ints, before the cast, so the fraction is dropped towards zero: x =
  // 250 gives 2.0, y = 80 gives 0.0.
  r.gspnX = static_cast<double>(x / 100);
  r.gspnY = static_cast<double>(y / 100);
  return r;
}

void skipping(const std::string& message, const std::string& line) {
  std::cerr << message << std::endl << line << std::endl;
}

}  // namespace

std::unique_ptr<PNet> loadNetFromModelFile(const std::string& path) {
  auto net = std::make_unique<PNet>();
  // The constructor does the whole reading; the object has no further use here. Naming comes after
  // it, because names may arrive with the model's own attributes.
  ParserVEXA reader(net.get(), path);
  net->places.nameUnnamed();
  net->transitions.nameUnnamed();
  return net;
}

PNet* loadModelIntoNet(PNet* net) {
  if (!net) net = new PNet;
  ParserVEXA reader(net, "");
  // Must follow the model reading: positions are matched to objects already in the net by their
  // ParvisNum.
  net->readPositions();
  net->places.nameUnnamed();
  net->transitions.nameUnnamed();
  return net;
}

void PNet::readPositions() {
  std::ifstream in(VtQuellNetGetAesteticFileName());
  if (!in) {
    // A missing position file is not fatal; the layouts stay as they were.
    positionFileMissing(errno);
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    LineParser lp(line);
    // Blanks are not separators here. In "PT(12,5:guard,250,80)" the command word stops at "(",
    // which stays in the text for expect to take.
    lp.setSeparators("(,)");
    std::string command;
    lp.readWord(command, '\0');
    // Stays -1 when the line gives no number.
    int n = -1;
    std::string tag;
    if (command == "PO") {
      lp.expect('(');
      lp.readInteger(n);
    } else if (command == "PT") {
      lp.expect('(');
      lp.readInteger(n);
      lp.expect(',');
      // The counted form "5:guard" yields "guard"; the separators are restored for the coordinates
      // that follow.
      lp.readCounted(tag);
    } else {
      std::cerr << "Unknown vexa position command '" << command << "' while parsing aestetic description file"
                << std::endl
                << "Skipping line " << std::endl
                << line << std::endl;
      continue;
    }
    int x = 0, y = 0;
    lp.expect(',');
    lp.readInteger(x);
    lp.expect(',');
    lp.readInteger(y);
    lp.expect(')');
    const std::string num = std::to_string(n);
    // The first match wins in the order place, transition, arc, so at most one of the three
    // pointers is set.
    Place* p = places.findByParvisNum(n);
    Transition* t = p ? nullptr : transitions.findByParvisNum(n);
    Arc* a = p || t ? nullptr : arcs.findByParvisNum(n);
    if (!p && !t && !a) {
      skipping(" Error while parsing position information, unknown node " + num + " ; skipping line ", line);
      continue;
    }
    if (n == 1) {
      std::cerr << " Skipping declaration position for node 1 ..." << line << std::endl;
      continue;
    }
    const LayoutRecord r = layout(x, y);
    // An arc has no position of its own here: PO or a "name" tag on one stores nothing and prints
    // nothing.
    if (command == "PO") {
      if (p)
        p->objectLayout = r;
      else if (t)
        t->objectLayout = r;
    } else if (tag == "name") {
      if (p)
        p->nameLayout = r;
      else if (t)
        t->nameLayout = r;
    } else if (tag == "guard") {
      if (t)
        t->guardLayout = r;
      else
        skipping(" Error while parsing guard tag position, object " + num + " is not a transition ; skipping line ",
                 line);
    } else if (tag == "domain" || tag == "marking") {
      if (p)
        (tag == "domain" ? p->domainLayout : p->markingLayout) = r;
      else
        skipping(" Error while parsing domain tag position, object " + num + " is not a place ; skipping line ", line);
    } else if (tag == "valuation") {
      if (a)
        a->valuationLayout = r;
      else
        skipping(" Error while parsing valuation tag position, object " + num + " is not an arc ; skipping line ",
                 line);
    } else {
      skipping(" Error while parsing tag position, unknown tag " + tag + "  ; skipping line ", line);
    }
  }
}

void copyPositionFile(std::ostream& os) {
  std::ifstream in(VtQuellNetGetAesteticFileName(), std::ios::binary);
  if (!in) {
    positionFileMissing(errno);
    return;
  }
  // The last, shorter block makes read fail but still has a gcount: 300 bytes are written as 255,
  // then 45, and the next read gets 0 and ends the loop.
  char buffer[256];
  while (in.read(buffer, sizeof buffer - 1) || in.gcount() > 0) os.write(buffer, in.gcount());
}
