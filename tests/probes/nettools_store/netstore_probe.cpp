// Exposes the net store's printers and VEXA writer to shell tests:
//   netstore_probe dump [-prod] FILE        the dump by identifier
//   netstore_probe dump2 [-prod] FILE       brennic's dump in creation order
//   netstore_probe vexa OUT [-prod] FILE    writes the store as a VEXA model
#include <cstring>
#include <iostream>
#include <vector>

#include "nettools/netreader/store_net.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: netstore_probe dump|dump2 [-prod] FILE | vexa OUT [-prod] FILE\n";
    return 2;
  }
  const std::string cmd = argv[1];
  int first = 2;
  if (cmd == "vexa") first = 3;
  if (first >= argc) return 2;
  // The store reads "[-prod] FILE" from an argument vector led by a program name.
  std::vector<const char*> args{argv[0]};
  for (int i = first; i < argc; ++i) args.push_back(argv[i]);
  const auto wording = cmd == "dump2" ? netreader::ParserWording::SyntaxError
                                      : netreader::ParserWording::ParseError;
  netreader::StoreNet net(static_cast<int>(args.size()), args.data(), wording);
  if (cmd == "dump") {
    net.Print(std::cout);
  } else if (cmd == "dump2") {
    net.PrintByCreation(std::cout);
  } else if (cmd == "vexa") {
    net.PrintVEXA(argv[2]);
  } else {
    return 2;
  }
  return 0;
}
