// The net: numbering, refinement and writers.

#include "classes/pn_net.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <list>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"
#include "classes/counted.hpp"
#include "classes/pn_sets.hpp"

namespace {

// Models and attribute lists handed to the interface stay reachable until
// the process ends (never destroyed).
std::vector<VtModel*>& g_models = *new std::vector<VtModel*>;
std::vector<VtAttributeList>& g_attributeLists = *new std::vector<VtAttributeList>;

void openModel(const char* formalism) {
  VtClInitDecodeVexa();
  VtSetModelTrace(5);
  g_models.push_back(VtNewModel(formalism));
  g_attributeLists.push_back(VtNewAttributeList());
}

void trace(const std::string& text) { VtTrace(text.c_str()); }

// Runs program with its arguments in directory; true when it ends with
// status 0. Failures are traced.
bool runIn(const std::string& directory, const std::vector<std::string>& argv) {
  int errorPipe[2];
  if (::pipe(errorPipe) != 0) {
    trace("could not start " + argv[0] + ": " + std::strerror(errno));
    return false;
  }
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(errorPipe[0]);
    ::close(errorPipe[1]);
    trace("could not start " + argv[0] + ": " + std::strerror(errno));
    return false;
  }
  if (pid == 0) {
    ::close(errorPipe[0]);
    int err = 0;
    if (::chdir(directory.c_str()) != 0) {
      err = errno;
    } else {
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      ::fcntl(errorPipe[1], F_SETFD, FD_CLOEXEC);
      ::execvp(args[0], args.data());
      err = errno;
    }
    if (::write(errorPipe[1], &err, sizeof err) < 0) {
    }
    ::_exit(127);
  }
  ::close(errorPipe[1]);
  int childErr = 0;
  const ssize_t got = ::read(errorPipe[0], &childErr, sizeof childErr);
  ::close(errorPipe[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof childErr)) {
    trace("could not start " + argv[0] + " in " + directory + ": " + std::strerror(childErr));
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    trace(argv[0] + (WIFEXITED(status) ? " ended with status " + std::to_string(WEXITSTATUS(status))
                                       : std::string(" was killed by a signal")));
    return false;
  }
  return true;
}

bool opened(std::ofstream& f, const std::string& path) {
  if (f) return true;
  trace("could not write " + path + ": " + std::strerror(errno));
  return false;
}

bool closed(std::ofstream& f, const std::string& path) {
  f.close();
  if (f) return true;
  trace("could not write " + path);
  return false;
}

}  // namespace

Arc* PNet::addArc(int placeIdentifier, int transitionIdentifier, int direction, int arcIdentifier,
                  const std::string& valuation) {
  Place* p = places.findById(placeIdentifier);
  Transition* t = transitions.findById(transitionIdentifier);
  Arc* stored = arcs.add(Arc(arcIdentifier, p, t, direction, valuation, -1, false, false));
  if (p) p->addArc(stored);
  if (t) t->addArc(stored);
  return stored;
}

int PNet::numberObjects() {
  // Objects without a number get numbers above every number in use, so that
  // no place, transition or arc takes the number of another object. Where
  // those would pass the largest int, they take the free numbers from 3 up.
  long long inUse = 2, unnumbered = 0;
  std::vector<int*> numbers;
  for (const auto& p : places.places) numbers.push_back(&p->ParvisNum);
  for (const auto& t : transitions.transitions) numbers.push_back(&t->ParvisNum);
  for (const auto& a : arcs.arcs) numbers.push_back(&a->ParvisNum);
  for (int* n : numbers) {
    inUse = std::max<long long>(inUse, *n);
    if (*n == -1) ++unnumbered;
  }
  if (inUse + unnumbered >= std::numeric_limits<int>::max()) {
    std::vector<int> used;
    for (int* n : numbers)
      if (*n != -1) used.push_back(*n);
    std::sort(used.begin(), used.end());
    int next = 3;
    auto u = used.begin();
    for (int* n : numbers) {
      if (*n != -1) continue;
      for (;;) {
        while (u != used.end() && *u < next) ++u;
        if (u == used.end() || *u != next) break;
        ++next;
      }
      *n = next++;
    }
  }
  int running = places.number(static_cast<int>(inUse));
  running = transitions.numberObjects(running);
  return arcs.number(running);
}

void PNet::markOrderedClasses() {
  arcs.markSuccessorClasses();
  transitions.markSuccessorClasses();
}

namespace {

bool holdsAll(const ElementSet& whole, const ElementSet& part) {
  for (const Element& e : part)
    if (std::find(whole.begin(), whole.end(), e) == whole.end()) return false;
  return true;
}

// The sets cut to the elements of class c (a membership may hold an element
// of another class, or of none); sets left empty go, as an empty set would
// empty the whole partition.
ElementSets withinClass(const ElementSets& sets, const PNClass& c) {
  ElementSets out;
  for (const ElementSet& s : sets) {
    ElementSet kept;
    for (const Element& e : s)
      if (std::find(c.elements.begin(), c.elements.end(), e) != c.elements.end()) kept.push_back(e);
    if (!kept.empty()) out.push_back(kept);
  }
  return out;
}

// The blocks of P with those inside one of the declared subclasses merged
// into it: the declared subclass stays whole, as the variables and places
// declared over it still name it.
ElementSets keepingDeclared(const ElementSets& P, const std::vector<PNClass*>& declared) {
  ElementSets out;
  std::vector<bool> done(declared.size(), false);
  for (const ElementSet& b : P) {
    std::size_t k = 0;
    while (k < declared.size() && !holdsAll(declared[k]->elements, b)) ++k;
    if (k == declared.size()) {
      out.push_back(b);
    } else if (!done[k]) {
      out.push_back(declared[k]->elements);
      done[k] = true;
    }
  }
  return out;
}

// Two static subclasses of one class that share an element, as the text
// of the refusal; empty when the subclasses of every class are disjoint.
std::string overlappingSubclasses(const PNClasses& classes) {
  for (const auto& c : classes.classes) {
    if (c->kind == STATIC || c->kind == DYNAMIC) continue;
    std::unordered_map<int, const PNClass*> owner;
    for (const PNClass* s : c->subclasses)
      for (const Element& e : s->elements) {
        const auto [at, fresh] = owner.emplace(e.index, s);
        if (!fresh && at->second != s)
          return "Class " + c->name + " is not refined: its static subclasses " + at->second->name + " and " +
                 s->name + " share the element " + e.name + "\n";
      }
  }
  return "";
}

}  // namespace

bool PNet::refineClasses() {
  // A class is split into disjoint subclasses, each declared one whole:
  // declared subclasses that overlap cannot all stay, and the variables and
  // places declared over them would lose their class.
  if (const std::string refusal = overlappingSubclasses(classes); !refusal.empty()) {
    std::cerr << refusal << std::flush;
    return false;
  }
  markOrderedClasses();
  std::vector<PNClass*> first;
  for (auto& c : classes.classes) first.push_back(c.get());
  for (PNClass* c : first) {
    // A class removed on the way (an overlapping subclass) is gone.
    bool present = false;
    for (auto& s : classes.classes) present = present || s.get() == c;
    if (!present || c->kind == STATIC || c->kind == DYNAMIC) continue;
    // The static subclasses the net declares are kept: the variables and
    // places of a declared subclass speak of the class's elements, so they
    // refine the class too, and the declared subclass is one set of P.
    const std::vector<PNClass*> declared(c->subclasses.begin(), c->subclasses.end());
    std::list<Variable*> vars = variables.ofClass(c);
    for (PNClass* s : declared) vars.splice(vars.end(), variables.ofClass(s));
    ElementSets P;
    for (PNClass* s : declared) P.push_back(s->elements);
    P = partitionSets(P);
    for (Variable* v : vars) {
      P.splice(P.end(), withinClass(transitions.elementSetsOf(*v), *c));
      P = partitionSets(P);
      if (P.size() == c->elements.size()) break;
    }
    P.splice(P.end(), withinClass(arcs.elementSetsOf(*c), *c));
    for (PNClass* s : declared) P.splice(P.end(), withinClass(arcs.elementSetsOf(*s), *c));
    P = partitionSets(P);
    ElementSets copy = declared.empty() ? P : keepingDeclared(P, declared);
    classes.partitionClass(copy, *c);
    P.splice(P.end(), withinClass(places.elementSetsOf(*c), *c));
    for (PNClass* s : declared) P.splice(P.end(), withinClass(places.elementSetsOf(*s), *c));
    P = partitionSets(P);
    // A declared subclass stays whole, one block of the class; where the
    // guards, valuations or markings tell its elements apart, its blocks
    // become subclasses of it, so that they can be named.
    ElementSets finer;
    for (const ElementSet& b : P) {
      bool wholeDeclared = false;
      for (PNClass* s : declared) wholeDeclared = wholeDeclared || sameElements(s->elements, b);
      if (!wholeDeclared) finer.push_back(b);
    }
    classes.partitionSubclasses(finer, *c);
  }
  places.splitMarkings();
  transitions.rewriteGuards();
  arcs.splitConstantSets();
  return true;
}

std::ostream& printPNet(std::ostream& os, const PNet& net) {
  printPlaces(os, net.places);
  printTransitions(os, net.transitions);
  printPNClasses(os, net.classes);
  printVariables(os, net.variables);
  printDomains(os, net.domains);
  printArcs(os, net.arcs);
  return os << "\n";
}

int PNet::writeVexa(std::ostream& os) {
  os << "DB()\n" << "CN(3:net,1)\n";
  if (!author.empty()) os << "CT(9:author(s),1," << countedText(author) << ")\n";
  if (!version.empty()) os << "CT(7:version,1," << countedText(version) << ")\n";
  int line = 1;
  numberObjects();
  // A DYNAMIC class is declared when a guard, marking or valuation written
  // below names it, so that the model reads back.
  std::set<const PNClass*> named;
  for (const auto& t : transitions.transitions)
    if (t->guard) t->guard->subclassesNamed(named);
  for (const auto& p : places.places)
    if (p->marking)
      for (const Mark& m : p->marking->marks) m.subclassesNamed(named);
  for (const auto& a : arcs.arcs) a->valuation.subclassesNamed(named);
  classes.writeVexa(os, line, named);
  domains.writeVexa(os, line);
  variables.writeVexa(os, line);
  places.writeVexa(os);
  transitions.writeVexa(os);
  arcs.writeVexa(os);
  os << "FB()\n";
  os.flush();
  return 0;
}

int PNet::writeVexaFile(const std::string& path) {
  std::ofstream f(path, std::ios::out | std::ios::trunc);
  if (!opened(f, path)) return 1;
  writeVexa(f);
  return closed(f, path) ? 0 : 1;
}

int PNet::sendVexaModel() {
  openModel("Quell-Net");
  const char* path = "./VT_MNGR/.dec_model2";
  if (writeVexaFile(path) != 0) return 1;
  VtClSendFile(path, kVt_DoNotDeleteIt);
  VtSendModel(g_models.back());
  return 0;
}

int PNet::writeGreatSpn(const std::string& directory) {
  const std::string netPath = directory + "model.net", defPath = directory + "model.def";
  std::ofstream net(netPath, std::ios::out | std::ios::trunc);
  if (!opened(net, netPath)) return 1;
  std::ofstream def(defPath, std::ios::out | std::ios::trunc);
  if (!opened(def, defPath)) return 1;
  net.precision(4);
  def.precision(4);
  def << "|256\n%\n|\n";
  net << "|0|\n|\nf   0   " << places.size() << "   " << "0   " << transitions.size() << "   " << "0   "
      << "0   " << "0" << "\n";
  classes.writeGreatSpn(def);
  int count = static_cast<int>(classes.size());
  places.writeGreatSpn(def, net, count);
  transitions.nameUnnamed();
  transitions.writeGreatSpn(net);
  const bool netOk = closed(net, netPath);
  const bool defOk = closed(def, defPath);
  return netOk && defOk ? 0 : 1;
}

int PNet::writeSmart(const std::string& path) {
  std::ofstream f(path, std::ios::out | std::ios::trunc);
  if (!opened(f, path)) return 1;
  f << "//  quirren\n\n";
  f << "spn model := {\n";
  places.writeSmart(f);
  transitions.nameUnnamed();
  transitions.writeSmart(f);
  f << "    bigint m1 := num_states(false);\n" << "};\n";
  f << "# GarbageCollection LAZY \n" << "# StateStorage MDD_SATURATION \n" << "# Report true \n"
    << "# Verbose true \n" << "\n\nmodel.m1; \n\n";
  return closed(f, path) ? 0 : 1;
}

int PNet::runGreatSpnReachability() {
  openModel("ReachabilityGraph");
  const std::string dir = "./VT_MNGR";
  if (!runIn(dir, {"WNSRG", "model", "-o"})) return 1;
  if (!runIn(dir, {"srg2gms", "model.srgC3"})) return 1;
  const std::string gms = dir + "/model.gms";
  if (::access(gms.c_str(), R_OK) != 0) {
    trace("could not read " + gms + ": " + std::strerror(errno));
    return 1;
  }
  VtClSendFile(gms.c_str(), kVt_DoNotDeleteIt);
  VtSendModel(g_models.back());
  return 0;
}
