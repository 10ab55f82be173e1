#pragma once
// The tokens the shared scanner gives yortam's parser.
#include "yortam_gram.hpp"
#define OXV_LVAL yortam_lval
