// kaltrop: the program entry. Everything runs on the main thread's stack:
// the walks whose depth grows with the net (canonical representatives,
// graph listings) keep their pending work on explicit stacks.
#include "nettools/kaltrop/entry.hpp"

int main(int argc, char** argv) { return kaltrop::Run(argc, argv); }
