// pnet_probe: a lightweight tool that builds a coloured net in code and runs
// the net's operations on it.
//   pnet_probe -s NET ACTION...
// NET: "small". ACTIONS: print, vexa (to standard output), gspn DIR,
// smart PATH, send, reach ("= reach R"), refine, number ("= N"),
// guard TEXT (T0's guard read from the text).

#include <cstdio>
#include <iostream>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/pn_net.hpp"
#include "classes/coloured_parsers.hpp"

const char* const kVt_KitName = "PNETPROBE";
const char* const kVt_ToolName = "pnet_probe";
const char* const kVt_ToolVersion = "1.0";
const char* const kVt_ToolCopyright = "test probe";

namespace {

// Class C = {a, b, c}; domain D of C; x, y of C; place P0 (5) marked <a>;
// transition T0 (7), priority 2, guard [x = y]; arc 9 from P0 to T0, <x>.
void buildSmall(PNet& net) {
  setCurrentNet(&net);
  PNClass c(0, ENUMERE, "C");
  c.addElement(Element(0, "a"));
  c.addElement(Element(1, "b"));
  c.addElement(Element(2, "c"));
  PNClass* C = net.classes.add(c);
  Domain d("D");
  d.addClass(C);
  Domain* D = net.domains.add(d);
  Variable* x = net.variables.add(Variable(0, "x", C));
  Variable* y = net.variables.add(Variable(1, "y", C));
  net.places.add(Place(0, 5, "P0", D));
  Place* p = net.places.findById(0);
  p->marking = std::make_shared<Marking>();
  Mark m(D, 1);
  m.components.push_back({C->elements[0]});
  p->marking->addMark(m);
  Transition* t = net.transitions.add(Transition(0, 7, "T0", 2));
  t->guard->left = std::make_shared<Guard>(x, "=", y, 0, 0);
  Arc* a = net.arcs.add(Arc(0, p, t, 1, "<x>", 9, false, false));
  p->addArc(a);
  t->addArc(a);
}

int usage(const std::string& word) {
  std::fprintf(stderr, "pnet_probe: bad argument %s\n", word.c_str());
  return kVt_EndOnError;
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != "small") return static_cast<VtEndStatus>(usage(argc < 2 ? "" : argv[1]));
  // Never freed: the run may end through exit().
  static PNet* net = new PNet;
  buildSmall(*net);
  for (int i = 2; i < argc; ++i) {
    const std::string action = argv[i];
    const bool hasArg = i + 1 < argc;
    std::cout.flush();
    if (action == "print") {
      printPNet(std::cout, *net);
    } else if (action == "vexa") {
      net->writeVexa(std::cout);
    } else if (action == "gspn" && hasArg) {
      net->writeGreatSpn(argv[++i]);
    } else if (action == "smart" && hasArg) {
      net->writeSmart(argv[++i]);
    } else if (action == "send") {
      net->sendVexaModel();
    } else if (action == "reach") {
      const int r = net->runGreatSpnReachability();
      std::fflush(stdout);
      std::cout << "= reach " << r << std::endl;
    } else if (action == "refine") {
      if (!net->refineClasses()) return kVt_EndOnError;
    } else if (action == "guard" && hasArg) {
      net->transitions.findById(0)->setGuard(argv[++i], false);
    } else if (action == "number") {
      std::cout << "= " << net->numberObjects() << std::endl;
    } else {
      return static_cast<VtEndStatus>(usage(action));
    }
    std::cout.flush();
    std::fflush(stdout);
  }
  return kVt_EndNoProblem;
}
