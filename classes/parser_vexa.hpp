#pragma once
// The VEXA model reader: fills a coloured net from a model file, one VEXA
// command a line. A first pass reads the declaration attribute, a second
// decodes the node, attribute and arc commands; two end steps then apply the
// multi-line attributes and the markings (and valuations) that waited for a
// domain. The whole reading is done by the constructor.
#include <string>

#include "classes/pn_fwd.hpp"

class ParserVEXA {
 public:
  // An empty path reads the workspace model file. A file that cannot be
  // opened ends the run with an error status.
  ParserVEXA(PNet* net, const std::string& path);
  virtual ~ParserVEXA() = default;
  ParserVEXA(const ParserVEXA&) = delete;
  ParserVEXA& operator=(const ParserVEXA&) = delete;

  // Decoder handlers: argument count, then the arguments from index 1.
  static void onCN(int count, char** params);
  static void onCT(int count, char** params);
  static void onCM(int count, char** params);
  static void onCA(int count, char** params);

  static void applyCMAttributes();
  static void applyPendingMarkings();
};
