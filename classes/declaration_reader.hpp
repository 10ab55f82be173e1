#pragma once
// The first pass over a VEXA model: the "declaration" attribute of the net
// node (CM lines of object 1) read into colour classes, domains and
// variables. A syntax error is reported and ends the run with an error
// status.
#include <iosfwd>

#include "classes/pn_fwd.hpp"

// Reads the stream up to its "FB" line or its end.
void readDeclarations(std::istream& in, PNet& net);
