#pragma once
// The coloured net as a whole: its lists, numbering, refinement of the
// classes, and the writers (VEXA model, GreatSPN net and definition files,
// Smart model, GreatSPN reachability run).

#include <iosfwd>
#include <string>

#include "classes/pn_arc.hpp"
#include "classes/pn_class.hpp"
#include "classes/pn_domain.hpp"
#include "classes/pn_transition.hpp"

class PNet {
 public:
  Places places;
  Transitions transitions;
  Variables variables;
  PNClasses classes;
  Domains domains;
  Arcs arcs;
  std::string author;
  std::string version;

  PNet() = default;
  virtual ~PNet() = default;
  PNet(const PNet&) = delete;
  PNet& operator=(const PNet&) = delete;

  // Builds, stores and links an arc; the place and transition exist.
  Arc* addArc(int placeIdentifier, int transitionIdentifier, int direction, int arcIdentifier,
              const std::string& valuation);
  // Objects without a number get 3, 4, ... (places, transitions, arcs).
  int numberObjects();
  // The workspace position file into the layout records; bad lines are
  // reported and skipped.
  void readPositions();
  void markOrderedClasses();
  // Splits every base class into static subclasses (see pn_net.cpp); false,
  // with a message on the error stream and the net unchanged, when two
  // static subclasses of a class share an element.
  bool refineClasses();

  int writeVexa(std::ostream& os);
  // 1 when the file cannot be written.
  int writeVexaFile(const std::string& path);
  // Writes "./VT_MNGR/.dec_model2" and sends it; 1 (traced, nothing sent)
  // when it cannot be written.
  int sendVexaModel();
  // "model.net" and "model.def" in the directory (its text ends with the
  // separator); 1 when a file cannot be written.
  int writeGreatSpn(const std::string& directory);
  int writeSmart(const std::string& path);
  // WNSRG and srg2gms in "./VT_MNGR", then model.gms sent; 1 (traced,
  // nothing sent) when a program cannot start or fails.
  int runGreatSpnReachability();
};

std::ostream& printPNet(std::ostream& os, const PNet& net);
