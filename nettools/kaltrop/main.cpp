#include "nettools/kaltrop/entry.hpp"

int main(int argc, char** argv) { return kaltrop::Run(argc, argv); }
