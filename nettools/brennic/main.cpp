#include "nettools/brennic/invariants.hpp"

int main(int argc, char** argv) { return brennic::Run(argc, argv); }
