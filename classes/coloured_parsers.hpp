#pragma once
// The expression parsers that turn marking, valuation, guard and colour
// definition texts into model objects, and the observed-transition file
// reader. A null result means the text gave nothing (an error the parser
// has reported); the setters then keep what they had. Parsers whose
// reports end the run (plain colour functions and markings) end it with
// an error status.

#include <memory>
#include <set>
#include <string>

#include "classes/pn_fwd.hpp"

// A marking of the domain; net, when given, becomes the current net.
std::unique_ptr<Marking> parseMarking(const std::string& text, Domain* domain, bool secondGrammar, PNet* net);
// An arc valuation over the domain; with secondGrammar the variables are
// those of the arc's transition.
std::unique_ptr<CFunc> parseColourFunction(const std::string& text, Domain* domain, bool secondGrammar, Arc* arc,
                                           PNet* net);
// A guard tree (negations pushed down); names are looked up in net.
GuardPtr parseGuard(const std::string& text, const std::string& transitionName, bool secondGrammar, PNet* net);
// Fills the net's class of that name (made when missing) from a GreatSPN
// colour definition; the class, or null after a syntax error.
PNClass* parseColourDefinition(const std::string& text, const std::string& className, PNet* net);
// Adds the observed transitions of the file to the net; false (with a
// message) when the file cannot be opened.
bool readObservedTransitions(const std::string& path, PNet* net);
// The names whose blocks take effect in observed-transition files (empty:
// every block).
void setObservedTransitions(const std::set<std::string>& names);
// Makes the net the one the parsers look names up in; returns it.
PNet* setCurrentNet(PNet* net);
