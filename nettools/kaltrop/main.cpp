// kaltrop: the program entry. The BDD work runs on a thread whose stack is
// sized from the net (deep_stack.hpp); the walks whose depth grows with the
// net (canonical representatives, graph listings) keep their pending work on
// explicit stacks.
#include <iostream>
#include <new>

#include "nettools/kaltrop/entry.hpp"

int main(int argc, char** argv) {
  try {
    return kaltrop::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "not enough memory" << std::endl;
    return 1;
  }
}
