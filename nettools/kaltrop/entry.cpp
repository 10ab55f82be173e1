/*
 * Prints a menu until a choice from 0 to 3 is read, then runs at most one mode and returns its
 * status. Each mode checks its arguments, reads its nets, and only then starts the BDD work as a
 * lambda handed to RunOnStack, with a stack sized from the nets' variable counts. Inside the
 * lambda, an inner block holds the objects that own BDDs, and Finish closes the package after that
 * block has ended. Argument and read errors leave through std::exit(1), so later code can rely on
 * complete arguments and loaded nets.
 */
#include "nettools/kaltrop/entry.hpp"

#include <climits>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

#include "nettools/kaltrop/deep_stack.hpp"
#include "nettools/kaltrop/kaltrop.hpp"
#include "nettools/kaltrop/modular_graph.hpp"
#include "nettools/kaltrop/obs_graph.hpp"

namespace kaltrop {
namespace {

[[noreturn]] void Usage(const char* text) {
  std::cout << text << std::endl;
  std::exit(1);
}

// Reads the net; an unopenable or unparsable file ends the run.
std::unique_ptr<net> ReadNet(const char* file, const char* formula, const char* interface) {
  // The constructor also reads the transition-set files, and a missing one ends the process there.
  // A net returned from here has status Ok, so callers don't test it again.
  auto n = std::make_unique<net>(file, formula, interface);
  if (n->readStatus() == net::ReadStatus::Missing) {
    std::cout << "file " << file << " doesn't exist" << std::endl;
    std::exit(1);
  }
  if (n->readStatus() == net::ReadStatus::Failed) {
    std::cout.flush();
    std::exit(1);
  }
  return n;
}

// TabMeta is process-wide and holds BDDs, so it is emptied while the package still runs; after
// bdd_done its handles would refer to freed nodes. Callers must have destroyed their own BDDs by
// then.
void Finish() {
  TabMeta().clear();
  bdd_done();
}

int Mode1(int argc, const char* const* argv) {
  if (argc < 2) Usage("Usage (mode 1): kaltrop <net file> [<bound>]");
  // Without a bound argument the limit is 32; otherwise the last argument gives it.
  const int bound = argc == 2 ? 32 : ReadBound(argv[argc - 1]);
  auto n = ReadNet(argv[1], "", "");
  return RunOnStack(StackFor(VariablesOf(*n, bound)), [&] {
    {
      // k and R live in this inner block so that their BDDs are released before Finish calls
      // bdd_done.
      Kaltrop k(*n, bound);
      std::cout << "parser...done" << std::endl;
      // With no handler set, garbage collections print nothing into the results.
      bdd_gbc_hook(nullptr);
      // The clock starts after the encoding and stops before the states are counted, so the time
      // covers the reachability loop alone.
      const double t0 = getTime();
      bdd R = k.ReachableBDD1();
      const double d = getTime() - t0;
      const double states = StateCount(k, R);
      std::cout << argv[1] << " \n Nb of states " << states << " \nNb of bdd nodes :"
                << bdd_nodecount(R) << std::endl;
      std::cout << " Execution time : " << d << std::endl;
    }
    Finish();
    return 0;
  });
}

int Mode2(int argc, const char* const* argv) {
  if (argc < 3) Usage("Usage (mode 2): kaltrop <net file> [<formula file> [<interface file>]] <bound>");
  // The bound is last, so the count decides what the middle arguments are: with argc 4, argv[2] is
  // the formula and argv[3] the bound; with argc 5, argv[3] is the interface.
  const char* formula = argc >= 4 ? argv[2] : "";
  const char* interface = argc >= 5 ? argv[3] : "";
  const int bound = ReadBound(argv[argc - 1]);
  auto n = ReadNet(argv[1], formula, interface);
  return RunOnStack(StackFor(VariablesOf(*n, bound)), [&] {
    {
      Kaltrop k(*n, bound);
      MDGraph g;
      bdd_gbc_hook(nullptr);
      const double t0 = getTime();
      k.compute_canonical_deterministic_graph_Opt(g);
      const double d = getTime() - t0;
      std::cout << "Observation graph construction time: " << d << std::endl;
      g.printCompleteInformation();
    }
    Finish();
    return 0;
  });
}

// The modules' nets are all read before the first is encoded: the stack of
// the BDD work is sized from all of them.
int Mode3(int argc, const char* const* argv) {
  if (argc < 4) Usage("Usage (mode 3): kaltrop <net file> <interface file> [...] <formula file>");
  // The program name and the formula file are taken off and the rest is read in pairs: argc 6
  // gives m = 2, with nets in argv[1] and argv[3], interfaces in argv[2] and argv[4], and the
  // formula in argv[5].
  const int m = (argc - 2) / 2;
  const char* formula = argv[argc - 1];
  std::vector<std::unique_ptr<net>> nets;
  std::size_t variables = 0;
  for (int i = 0; i < m; ++i) {
    nets.push_back(ReadNet(argv[2 * i + 1], formula, argv[2 * i + 2]));
    variables += VariablesOf(*nets.back(), 1);
  }
  return RunOnStack(StackFor(variables), [&] {
    // One package serves all modules: it is started once here, and each Kaltrop is built with
    // initialised set to true.
    StartPackage();
    {
      std::vector<std::unique_ptr<Kaltrop>> modules;
      std::vector<Kaltrop*> array;
      for (int i = 0; i < m; ++i) {
        modules.push_back(std::make_unique<Kaltrop>(*nets[static_cast<size_t>(i)], 1, true));
        // modules owns the objects; array lends plain pointers in the same order, which stay valid
        // when modules grows.
        array.push_back(modules.back().get());
      }
      Modular_Obs_Graph g;
      bdd_gbc_hook(nullptr);
      const double t0 = getTime();
      array[0]->GeneralizedSynchProduct1(g, m, array.data(), 0);
      const double d = getTime() - t0;
      std::cout << "Synchronisation time:    " << d << std::endl;
      std::cout << "Graph for the formula \n";
      g.printCompleteInformation(m);
    }
    Finish();
    return 0;
  });
}

}  // namespace

int ReadBound(const char* text) {
  long long v = 0;
  for (const char* c = text; *c >= '0' && *c <= '9'; ++c) {
    v = v * 10 + (*c - '0');
    // v is at most INT_MAX before each step, so v * 10 + 9 fits in long long. "12ab" gives 12, and
    // a sign stops the loop at once, giving 0.
    if (v > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(v);
}

int Menu() {
  std::cout << "\t\t_____________________________________________" << std::endl;
  std::cout << "\t\t|                                           |" << std::endl;
  std::cout << "\t\t|        OBSERVATION GRAPH TOOL             |" << std::endl;
  std::cout << "\t\t_____________________________________________\n\n" << std::endl;
  std::cout << "\tConstruction of the Bdd representation of the reachable state space     : 1\n"
            << std::endl;
  std::cout << "\tConstruction of the observation graph with canonic dichotomy            : 2\n"
            << std::endl;
  std::cout << "\tOn-the-fly synchronous product of observation graphs                    : 3\n"
            << std::endl;
  std::cout << "\tQuit tool : 0" << std::endl;
  int choice = 0;
  if (std::cin >> choice) return choice;
  if (std::cin.eof()) {
    std::cout << "No menu choice read" << std::endl;
    std::exit(1);
  }
  // The failed state must be cleared first, since ignore extracts nothing while it is set. The
  // rest of the bad line is then dropped, or the next call would fail on the same text.
  std::cin.clear();
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  if (std::cin.eof()) {
    std::cout << "No menu choice read" << std::endl;
    std::exit(1);
  }
  return -1;
}

int Run(int argc, const char* const* argv) {
  for (;;) {
    switch (Menu()) {
      case 0:
        return 0;
      case 1:
        return Mode1(argc, argv);
      case 2:
        return Mode2(argc, argv);
      case 3:
        return Mode3(argc, argv);
      // Reached for -1 and for numbers without a mode, such as 7; the menu is shown again. Menu
      // exits at the end of input, so this loop can't spin on it.
      default:
        break;
    }
  }
}

}  // namespace kaltrop
