/*
 * Turns a std::bad_alloc that escapes the run into Fatal's error line and status 1.
 */
#include <new>

#include "LIGHT_TOOLS/COMPONENTS/gmp_memory/gmp_memory.hpp"
#include "nettools/fendrel/checker.hpp"

int main(int argc, char** argv) {
  gmp_memory::InstallThrowingAllocator();
  try {
    return fendrel::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    fendrel::Fatal("Not enough memory");
  }
}
