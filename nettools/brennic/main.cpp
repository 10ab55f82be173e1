/*
 * Passes the command line to Run, whose result becomes the exit status.
 */
#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "nettools/brennic/invariants.hpp"

int main(int argc, char** argv) {
  // Comes before Run creates any GMP number, since live ones must not see their allocator change.
  gmp_memory::InstallThrowingAllocator();
  return brennic::Run(argc, argv);
}
