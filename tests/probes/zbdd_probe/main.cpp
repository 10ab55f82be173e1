// zbdd_probe: exposes the ZBDD store and the engine's algorithms on ZBDDs
// to shell-level tests. An Exc is written on standard error followed by a
// line feed (exit 1); bad usage exits 2.
#include <iostream>
#include <map>

#include "modelchecker/core/auxi/exc.hpp"
#include "tests/probes/zbdd_probe/zprobe.hpp"

namespace {

const char* const usageText =
    "usage: zbdd_probe COMMAND ARGS...\n"
    "  approx N,U,F,B,UN,S\n"
    "  store VARS [-m N,U,F,B,UN,S]   (commands on stdin)\n"
    "  sets [-m SIZES] N TOKEN...\n"
    "  al NET [-p P] [-t T] [-m SIZES] | dead NET [-p P] [-t T] [-m SIZES] [--early]\n"
    "  reach NET 1|2|3 [--single] [--noown] [-s PERIOD] [--stats] [-p P] [-t T] [-m SIZES]\n"
    "  scc NET [-a ALGO] [--all] | witness NET [-a ALGO]   (-p, -t, -m as above)\n";

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, int (*)(const probe::Args&)> commands = {
      {"approx", probe::zApprox}, {"store", probe::zStore}, {"sets", probe::zSets},
      {"al", probe::zAL},         {"dead", probe::zDead},   {"reach", probe::zReach},
      {"scc", probe::zScc},       {"witness", probe::zWitness},
  };
  if (argc < 2 || !commands.count(argv[1])) {
    std::cerr << usageText;
    return 2;
  }
  probe::Args args(argv + 2, argv + argc);
  try {
    return commands.at(argv[1])(args);
  } catch (const probe::Usage& u) {
    std::cerr << u.why << "\n" << usageText;
    return 2;
  } catch (const zevrin::exc::Exc& e) {
    std::cout.flush();
    std::cerr << e << "\n";
    return 1;
  } catch (...) {
    std::cerr << "An unexpected error occured\n\n";
    return 1;
  }
}
