#pragma once
// Loader of the coloured incidence-matrix text: counts, object numbers and
// names, colour classes, variables, the pre and post matrices with their
// colour functions and arc numbers, guards and the initial marking.

#include <iosfwd>
#include <string>

#include "classes/pn_fwd.hpp"

// A new net is made when net is null. A file that cannot be opened is
// reported and the net handed back unchanged.
PNet* parseMatrix(const std::string& path, PNet* net);
PNet* parseMatrixStream(std::istream& in, PNet* net);
