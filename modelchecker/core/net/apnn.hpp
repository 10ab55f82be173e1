// The APNN net reader. Every error in the file is fatal: the message goes to
// standard error and the process ends with status 1 (2 for a failure of the
// scanner's own buffers). Only a file that cannot be opened is an Exc.
#pragma once

#include <string>

#include "modelchecker/core/net/net.hpp"

namespace zevrin::ptnet {

// Reads the net in the file; the caller owns the result. Called once per
// process: the reader's state is process-wide.
PTNet* parseAPNN(const std::string& path);

}  // namespace zevrin::ptnet
