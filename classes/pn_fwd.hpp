#pragma once
// Forward declarations and shared aliases of the coloured-net model.
//
// The model is a set of value classes owned by the lists of a PNet and
// referred to by plain non-owning pointers. Guard nodes are the exception:
// rewrites share subtrees, so nodes are held by shared pointers.

#include <list>
#include <memory>
#include <vector>

class Element;
class PNClass;
class PNClasses;
class Domain;
class Domains;
class Variable;
class Variables;
class CFuncElt;
class CFuncTerm;
class CFunc;
struct LayoutRecord;
class Mark;
class Marking;
class Place;
class Places;
class Arc;
class Arcs;
class Guard;
class Transition;
class Transitions;
class PNet;

// An element set (ascending by index) and a list of them.
using ElementSet = std::vector<Element>;
using ElementSets = std::list<ElementSet>;
using GuardPtr = std::shared_ptr<Guard>;
