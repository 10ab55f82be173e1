// Probe of the constraint solver: one dictionary and one system; reads one
// command a line on standard input and answers each.
//   add T      read T and add it          = true | = false | = syntax
//   print T    read T and print its chain : <text>... then = N | = syntax
//   elim NAME  eliminate a named variable  = true | = false | = unknown
//   get        the projection              : <text>... then = N
//   stage | undo | new                     = ok
#include "LIGHT_TOOLS/COMPONENTS/solver/solverq.hpp"

#include <cstdio>
#include <iostream>
#include <string>

int main() {
  DESC_DICO* dico = dict_new();
  SYSTEM sys = system_new();
  std::string line, text;
  auto answer = [](const char* s) {
    std::printf("= %s\n", s);
    std::fflush(stdout);
  };
  auto list = [&](contrainte* chain) {
    int n = 0;
    for (contrainte* c = chain; c; c = c->next, ++n) {
      constraint_to_string(c, text, dico);
      std::printf(": %s\n", text.c_str());
    }
    std::printf("= %d\n", n);
    std::fflush(stdout);
  };
  while (std::getline(std::cin, line)) {
    std::string cmd = line.substr(0, line.find(' '));
    std::string arg = line.size() > cmd.size() ? line.substr(cmd.size() + 1) : "";
    if (cmd == "add") {
      contrainte* c = constraint_init(arg.c_str(), dico);
      std::fflush(stdout);
      if (!c) answer("syntax");
      else answer(system_add(sys, c) ? "true" : "false");
    } else if (cmd == "print") {
      contrainte* c = constraint_init(arg.c_str(), dico);
      std::fflush(stdout);
      if (!c) {
        answer("syntax");
      } else {
        list(c);
        constraint_list_free(c);
      }
    } else if (cmd == "elim") {
      int64_t id = dict_getid(arg.c_str(), dico, FALSE);
      if (id == 0) answer("unknown");
      else answer(system_eliminate(sys, id) ? "true" : "false");
    } else if (cmd == "get") {
      contrainte* chain = system_get(sys, dico);
      list(chain);
      constraint_list_free(chain);
    } else if (cmd == "stage") {
      system_next_stage(sys);
      answer("ok");
    } else if (cmd == "undo") {
      system_previous_stage(sys);
      answer("ok");
    } else if (cmd == "new") {
      system_free(sys);
      supprimer_dico(dico);
      dico = dict_new();
      sys = system_new();
      answer("ok");
    } else if (!cmd.empty()) {
      answer("unknown command");
    }
  }
  system_free(sys);
  supprimer_dico(dico);
  return 0;
}
