#pragma once
// Test-only stand-ins for the expression parsers, until the real grammars
// land: they read the few texts the tests use.
//   marking:   "N" (a plain count) or "<e1,...,ek>" (one mark of elements)
//   valuation: "1" or "<t1,...,tk>", each t a variable of the net or an
//              element of the domain's class at that position
//   guard:     "TRUE", "true" or "x = y" over variables of the net
// Anything else gives no result.

#include "classes/pn_net.hpp"

// The net whose variables the stand-ins look names up in.
void setTestParserNet(PNet* net);
