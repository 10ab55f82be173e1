#pragma once
// The tokens the shared scanner gives yortel's parser.
#include "yortel_gram.hpp"
#define OXV_LVAL yortel_lval
