#include "nettools/fendrel/checker.hpp"

int main(int argc, char** argv) { return fendrel::Run(argc, argv); }
