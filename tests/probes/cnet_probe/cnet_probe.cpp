// cnet_probe: a lightweight tool that runs the expression parsers on a fixed
// coloured net and prints what each text gives, one line per result ("none"
// for no result).
//   cnet_probe -s CMD ARG...
//   func|gfunc DOM TEXT...   colour functions over the domain (arc p1 -> t1)
//   mark|gmark DOM TEXT...   markings over the domain
//   guard|gguard TEXT...     guards of t1
//   gcol CLASS TEXT          a colour definition, then the class
//   class NAME               the current net's class of that name
//   tobs FILE [NAME...]      an observed-transition file added to the
//                            current net, then each transition's name and
//                            guard
//   load FILE                a VEXA model file read into a new net, which
//                            the later commands use
//   positions                the workspace model and position files read
//                            into a new net, which the later commands use
//   places | trans | arcs    the current net's places (printPlace), its
//                            transitions (name and guard), its arcs
//   layout                   the current net's layout records, a line an
//                            object (x y x/100 y/100 per record)
//   greatspn BASE            BASE.def and BASE.net read into a new net
//   matrix FILE              a coloured matrix file read into a new net
//   classes                  the current net's classes, a line each
//   vexa                     the current net written as a VEXA model
//   refine                   the current net's classes refined into static
//                            subclasses (PNet::refineClasses)
//   counted TEXT             the VEXA counted form of the text
//   countednum N             the counted form of the number
// The net: classes C = [a,b,c] (id 0), D = p1..p5 (1), L = STATIC(D)
// [p1,p2] (2); domains null, C, D, CD = <C,D>; variables x, y of C, z of D,
// t1x, t1y of C (0-4); place p1 of C, transition t1, arc p1 -> t1.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/coloured_parsers.hpp"
#include "classes/counted.hpp"
#include "classes/greatspn_reader.hpp"
#include "classes/matrix_loader.hpp"
#include "classes/model_loaders.hpp"
#include "classes/pn_net.hpp"
#include "tests/probes/cnet_probe/cnet_fixture.hpp"

const char* const kVt_KitName = "CNETPROBE";
const char* const kVt_ToolName = "cnet_probe";
const char* const kVt_ToolVersion = "1.0";
const char* const kVt_ToolCopyright = "test probe";

namespace {

const std::set<std::string> kCommands = {"func",  "gfunc",  "mark",  "gmark", "guard", "gguard",    "gcol",    "class",
                                         "tobs",  "load",   "places", "trans", "arcs",  "positions", "counted", "countednum", "layout", "greatspn", "matrix", "classes", "vexa", "refine"};

using cnet_fixture::Fixed;
using cnet_fixture::build;

template <typename T>
void line(const T* value, std::ostream& (*print)(std::ostream&, const T&)) {
  if (value)
    print(std::cout, *value);
  else
    std::cout << "none";
  std::cout << std::endl;
}

int usage(const std::string& word) {
  std::fprintf(stderr, "cnet_probe: bad argument %s\n", word.c_str());
  return kVt_EndOnError;
}

}  // namespace

VtEndStatus VtServiceMain(int argc, char** argv) {
  // Never freed: a run may end from inside a parser.
  static Fixed* fixed = new Fixed;
  static std::vector<PNet*>* kept = new std::vector<PNet*>;  // nets read, kept to the end
  build(*fixed);
  PNet* current = &fixed->net;
  PNet& net = fixed->net;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::size_t i = 0;
  auto texts = [&]() {
    std::vector<std::string> out;
    while (i < args.size() && !kCommands.count(args[i])) out.push_back(args[i++]);
    return out;
  };
  while (i < args.size()) {
    const std::string cmd = args[i++];
    if (!kCommands.count(cmd)) return static_cast<VtEndStatus>(usage(cmd));
    const bool g = cmd == "gfunc" || cmd == "gmark" || cmd == "gguard";
    if (cmd == "func" || cmd == "gfunc" || cmd == "mark" || cmd == "gmark") {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      Domain* d = net.domains.findByName(args[i]);
      if (!d) return static_cast<VtEndStatus>(usage(args[i]));
      ++i;
      for (const std::string& text : texts()) {
        if (cmd == "func" || cmd == "gfunc") {
          std::unique_ptr<CFunc> f = parseColourFunction(text, d, g, fixed->arc, &net);
          line<CFunc>(f.get(), printCFunc);
        } else {
          std::unique_ptr<Marking> m = parseMarking(text, d, g, &net);
          line<Marking>(m.get(), printMarking);
        }
      }
    } else if (cmd == "guard" || cmd == "gguard") {
      for (const std::string& text : texts()) {
        GuardPtr r = parseGuard(text, "t1", g, &net);
        line<Guard>(r.get(), printGuard);
      }
    } else if (cmd == "gcol") {
      if (i + 2 > args.size()) return static_cast<VtEndStatus>(usage(cmd));
      const std::string name = args[i], text = args[i + 1];
      i += 2;
      line<PNClass>(parseColourDefinition(text, name, &net), printPNClass);
    } else if (cmd == "load") {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      current = loadNetFromModelFile(args[i++]).release();  // kept to the end of the run
    } else if (cmd == "greatspn") {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      current = readGreatSpnNet(args[i++], nullptr);
      kept->push_back(current);
    } else if (cmd == "matrix") {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      PNet* read = parseMatrix(args[i++], nullptr);
      if (!read) {
        std::cout << "none" << std::endl;
        continue;
      }
      current = read;
      kept->push_back(current);
    } else if (cmd == "vexa") {
      current->writeVexa(std::cout);
    } else if (cmd == "refine") {
      if (!current->refineClasses()) return kVt_EndOnError;
    } else if (cmd == "classes") {
      for (const auto& c : current->classes.classes) printPNClass(std::cout, *c) << std::endl;
    } else if (cmd == "positions") {
      current = loadModelIntoNet(nullptr);
    } else if (cmd == "places") {
      for (const auto& p : current->places.places) printPlace(std::cout, *p) << std::endl;
    } else if (cmd == "trans") {
      for (const auto& t : current->transitions.transitions) {
        std::cout << t->name << " ";
        printGuard(std::cout, *t->guard) << std::endl;
      }
    } else if (cmd == "arcs") {
      for (const auto& a : current->arcs.arcs) printArc(std::cout, *a) << std::endl;
    } else if (cmd == "layout") {
      auto show = [](const char* what, const LayoutRecord& r) {
        std::cout << " " << what << " " << r.x << " " << r.y << " " << r.gspnX << " " << r.gspnY;
      };
      for (const auto& p : current->places.places) {
        std::cout << "place " << p->name;
        show("node", p->objectLayout);
        show("name", p->nameLayout);
        show("domain", p->domainLayout);
        show("marking", p->markingLayout);
        std::cout << std::endl;
      }
      for (const auto& t : current->transitions.transitions) {
        std::cout << "transition " << t->name;
        show("node", t->objectLayout);
        show("guard", t->guardLayout);
        show("name", t->nameLayout);
        std::cout << std::endl;
      }
      for (const auto& a : current->arcs.arcs) {
        std::cout << "arc " << a->ParvisNum;
        show("valuation", a->valuationLayout);
        std::cout << std::endl;
      }
    } else if (cmd == "counted" || cmd == "countednum") {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      const std::string& text = args[i++];
      std::cout << (cmd == "counted" ? countedText(text) : countedNumber(std::atoi(text.c_str()))) << std::endl;
    } else if (cmd == "class") {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      line<PNClass>(current->classes.findByName(args[i++]), printPNClass);
    } else {
      if (i >= args.size()) return static_cast<VtEndStatus>(usage(cmd));
      const std::string file = args[i++];
      std::vector<std::string> names = texts();
      setObservedTransitions(std::set<std::string>(names.begin(), names.end()));
      if (!readObservedTransitions(file, current)) {
        std::cout << "none" << std::endl;
        continue;
      }
      for (const auto& t : current->transitions.transitions) {
        std::cout << t->name << " ";
        printGuard(std::cout, *t->guard);
        std::cout << std::endl;
      }
    }
  }
  return kVt_EndNoProblem;
}
