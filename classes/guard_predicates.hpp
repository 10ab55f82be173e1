#pragma once
// The atomic predicates of guards: names resolved against the current net
// and built as guard nodes. Order comparisons and domain predicates become
// memberships over the elements of colour classes.
//
// Every builder returns null when a name it needs resolved to nothing (the
// message is written first); the grammar then abandons the guard.

#include <string>
#include <vector>

#include "classes/pn_net.hpp"

// One of the two guard languages: the plain one, or the GreatSPN one, whose
// variables belong to the transition and may be shifted.
struct GuardVariant {
  bool gspn = false;
  // The parser's error report.
  int (*report)(const char* message) = nullptr;
};

struct VarRef {
  Variable* variable = nullptr;
  int offset = 0;
};

// The variable of the identifier (prefixed with the transition name in the
// GreatSPN language); null with a message when there is none.
Variable* resolveGuardVariable(const GuardVariant& g, const std::string& identifier);

// v = operand (an element of v's class, else a variable).
GuardPtr buildEquality(const GuardVariant& g, VarRef v, const std::string& operand);
// v = w of two references, either shifted.
GuardPtr buildShiftedEquality(VarRef v, VarRef w);
// v != operand: the equality under a NOT.
GuardPtr buildInequality(const GuardVariant& g, VarRef v, const std::string& operand);
GuardPtr buildShiftedInequality(VarRef v, VarRef w);
// v op operand, op one of "<", "<=", ">", ">=". The shift of a plain
// reference is kept; the GreatSPN language refuses it with a report.
GuardPtr buildOrder(const GuardVariant& g, VarRef v, const std::string& op, const std::string& operand);
// v op w of two references (plain language, either shifted).
GuardPtr buildShiftedOrder(const GuardVariant& g, VarRef v, const std::string& op, VarRef w);
// v IN {names}.
GuardPtr buildMembership(const GuardVariant& g, VarRef v, const std::vector<std::string>& names);
// v IN class (plain language).
GuardPtr buildClassMembership(const GuardVariant& g, VarRef v, const std::string& className);
// d(v) = class name, d(v) = subclass number (GreatSPN language).
GuardPtr buildDomainByName(const GuardVariant& g, VarRef v, const std::string& className);
GuardPtr buildDomainByNumber(const GuardVariant& g, VarRef v, const std::string& number);
