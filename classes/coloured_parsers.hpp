#pragma once
// The expression parsers that turn marking, valuation and guard texts into
// model objects. A null result means the text gave nothing (an error the
// parser has reported); the setters then keep what they had.

#include <memory>
#include <string>

#include "classes/pn_fwd.hpp"

// A marking of the domain; net, when given, becomes the current net.
std::unique_ptr<Marking> parseMarking(const std::string& text, Domain* domain, bool secondGrammar, PNet* net);
// An arc valuation over the domain; with secondGrammar the arc's
// transition name is read by the parser.
std::unique_ptr<CFunc> parseColourFunction(const std::string& text, Domain* domain, bool secondGrammar, Arc* arc,
                                           PNet* net);
// A guard tree (negations pushed down); names are looked up in net.
GuardPtr parseGuard(const std::string& text, const std::string& transitionName, bool secondGrammar, PNet* net);
