/*
 * Writes net elements as text: one tagged line per place, transition or arc, and a short
 * name-and-id form for places and transitions. The stream operators forward to the tagged form, so
 * streaming an element also ends the line.
 */
#include "modelchecker/core/net/ptnet.hpp"

namespace zevrin::ptnet {

void Place::apnnOutput(std::ostream& os) const {
  os << "\\place{" << id_ << "}{\\name{" << name_ << "} \\init{" << tokens_ << "}}\n";
}
void Place::infoOutput(std::ostream& os) const { os << name_ << " (" << id_ << ")"; }

void Trans::apnnOutput(std::ostream& os) const {
  os << "\\transition{" << id_ << "}{\\name{" << name_ << "}}\n";
}
void Trans::infoOutput(std::ostream& os) const { os << name_ << " (" << id_ << ")"; }

namespace {
const char* typeText(PTArc::ArcType t) {
  switch (t) {
    case PTArc::ordinary: return "ordinary";
    case PTArc::inhibitor: return "inhibitor";
    case PTArc::readarc: return "readarc";
    case PTArc::resetarc: return "resetarc";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "unknown";
}
}  // namespace

void PTArc::apnnOutput(std::ostream& os) const {
  // A read arc a1 of weight 2 from p1 to t1 gives \arc{a1}{\from{p1} \to{t1} \weight{2}
  // \type{readarc}}.
  os << "\\arc{" << getId() << "}{\\from{" << placeText() << "} \\to{" << transText()
     << "} \\weight{" << getWeight() << "} \\type{" << typeText(type_) << "}}\n";
}

void TPArc::apnnOutput(std::ostream& os) const {
  os << "\\arc{" << getId() << "}{\\from{" << transText() << "} \\to{" << placeText()
     << "} \\weight{" << getWeight() << "}}\n";
}

std::ostream& operator<<(std::ostream& os, const Place& p) { p.apnnOutput(os); return os; }
std::ostream& operator<<(std::ostream& os, const Trans& t) { t.apnnOutput(os); return os; }
std::ostream& operator<<(std::ostream& os, const PTArc& a) { a.apnnOutput(os); return os; }
std::ostream& operator<<(std::ostream& os, const TPArc& a) { a.apnnOutput(os); return os; }

}  // namespace zevrin::ptnet
