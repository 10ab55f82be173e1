#pragma once
// Loading a coloured net from the workspace files: the VEXA model and the
// position file of its layout.
#include <iosfwd>
#include <memory>
#include <string>

#include "classes/pn_fwd.hpp"

// A new net read from the model file (empty path: the workspace's), its
// unnamed places and transitions named.
std::unique_ptr<PNet> loadNetFromModelFile(const std::string& path);
// Reads the workspace model and position files into net (a new net, owned
// by the caller, when null), names the unnamed objects, returns the net.
PNet* loadModelIntoNet(PNet* net);
// Copies the workspace position file to os as it is.
void copyPositionFile(std::ostream& os);
