// engine_probe: exposes the model checker's engine to shell-level tests.
// An Exc is written on standard error followed by a line feed (exit 1);
// bad usage exits 2.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>

#include "modelchecker/core/auxi/exc.hpp"
#include "tests/probes/engine_probe/probe.hpp"

namespace {

const char* const usageText =
    "usage: engine_probe COMMAND ARGS...\n"
    "  net NET | marking NET\n"
    "  order NET P T PFILE TFILE      (P 1-6, T 1-5)\n"
    "  readorder NET places|transitions FILE\n"
    "  check NET [--safety]\n"
    "  longint A +|*|/ B | lists CHUNK LIMIT N | approx N,U,F,B,UN,S,C,L\n"
    "  store VARS [-m N,U,F,B,UN,S,C,L]   (commands on stdin)\n"
    "  dict NET P NAME...\n"
    "  sets [-m SIZES] N TOKEN...\n"
    "  al NET [-p P] [-t T] [-m SIZES] | dead NET [-p P] [-t T] [-m SIZES] [--early]\n"
    "  reach NET 1|2|3 [--single] [--noown] [-s PERIOD] [--stats] [--give-up] [-p P] [-t T] [-m SIZES]\n"
    "  scc NET [-a ALGO] [--all] | witness NET [-a ALGO]   (-p, -t, -m as above)\n";

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, int (*)(const probe::Args&)> commands = {
      {"net", probe::cmdNet},         {"marking", probe::cmdMarking},
      {"order", probe::cmdOrder},     {"readorder", probe::cmdReadOrder},
      {"check", probe::cmdCheck},     {"longint", probe::cmdLongInt},
      {"lists", probe::cmdLists},     {"store", probe::cmdStore},
      {"approx", probe::cmdApprox},   {"dict", probe::cmdDict},
      {"sets", probe::cmdSets},       {"al", probe::cmdAL},
      {"dead", probe::cmdDead},       {"reach", probe::cmdReach},
      {"scc", probe::cmdScc},         {"witness", probe::cmdWitness},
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
    std::cerr << e << "\n";
    return 1;
  } catch (...) {
    std::cerr << "An unexpected error occured\n\n";
    return 1;
  }
}
