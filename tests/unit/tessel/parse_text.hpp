// A Tessel program text parsed as the preprocessed file would hold it,
// read from std::cin; the scanner's copies go to a string.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "TOOLS/QUELL-NETS/MORVANE/TESSEL/tessel_parser.hpp"

inline tessel_types::tq_prog parse_text(const std::string& text) {
  tessel_parser::reset();
  std::istringstream in(text);
  std::ostringstream out;
  std::streambuf* old_in = std::cin.rdbuf(in.rdbuf());
  std::streambuf* old_out = std::cout.rdbuf(out.rdbuf());
  tessel_types::tq_prog p;
  try {
    p = tessel_parser::readprog();
  } catch (...) {
    std::cin.rdbuf(old_in);
    std::cout.rdbuf(old_out);
    throw;
  }
  std::cin.rdbuf(old_in);
  std::cout.rdbuf(old_out);
  return p;
}
