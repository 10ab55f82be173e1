#include <new>

#include "nettools/fendrel/checker.hpp"

int main(int argc, char** argv) {
  try {
    return fendrel::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    fendrel::Fatal("Not enough memory");
  }
}
