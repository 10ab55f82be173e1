/*
 * Maps model IDs to an element type and a diagram pointer, and hands out new IDs. Each type is
 * reduced to one of five basic kinds when its entry is made; find_MoEle weighs that kind against
 * the caller's access number and returns the stored diagram, or null with a code that says why.
 * Diagrams have to be registered before the elements on them. Inconsistent entries are reported as
 * printed text, while lookup and delete results go into the access record.
 */
#include "sdl/model/registry.hpp"

#include <cstdio>

#include "sdl/model/converter.hpp"
#include "sdl/model/diagram.hpp"

namespace zeSDL {

// The results double as column numbers of the accepts table in find_MoEle, so the two must change
// together. Type 11, the channel, sits inside the rectangular range but gets its own kind, 4. 0
// means the type cannot be registered.
static int basic_kind(int type) {
  if (type >= 2 && type <= 7) return 1;
  if ((type >= 8 && type <= 10) || (type >= 12 && type <= 14)) return 2;
  if (type == 11) return 4;
  if (type >= 15 && type <= 26) return 3;
  if (type == 27 || type == 28) return 5;
  return 0;
}

ClsMoEleMap::ClsMoEleInfo::ClsMoEleInfo(ClsMoEleType::e_MoEle type, Diagram* diagram)
    : basic_(basic_kind(type)), type_(type), diagram_(diagram) {
  if (basic_ == 0) {
    DebugPrinter::print("error in: zeSDL::ClsMoEleMap::ClsMoEleInfo::ClsMoEleInfo(...", true);
    DebugPrinter::print("unconsidered type!!!", true);
    diagram_ = nullptr;
  }
}

// A wrong kind is only reported; the stored pointer is returned either way. find_MoEle picks the
// getter by kind so that no message appears.
Diagram* ClsMoEleMap::ClsMoEleInfo::get_Diagram() const {
  if (basic_ != 1) DebugPrinter::print("zeSDL::Diagram * zeSDL::ClsMoEleInfo::get_Diagram( )", true);
  return diagram_;
}

Diagram* ClsMoEleMap::ClsMoEleInfo::get_EnclosingDiagram() const {
  if (basic_ < 2 || basic_ > 5)
    DebugPrinter::print("error in zeSDL::Diagram * zeSDL::ClsMoEleInfo::get_EnclosingDiagram( )", true);
  return diagram_;
}

// Counts up before returning, so the ID of a deleted element is not handed out again by later
// calls unless highest_ is set back.
int ClsMoEleMap::get_ID() {
  ++highest_;
  if (ID_exists_in_Map(highest_)) {
    std::fputs("error in zeSDL::ClsMoEleMap::get_ID\n", stdout);
    std::fflush(stdout);
  }
  return highest_;
}

int ClsMoEleMap::get_max_ID_from_Map() const {
  // The result is at least 1, also for an empty map; otherwise it is the last key, since the
  // entries are ordered by ID.
  if (entries_.empty()) return 1;
  int m = entries_.rbegin()->first;
  return m < 1 ? 1 : m;
}

void ClsMoEleMap::add_MoEle(const ClsObjectWithModel_ID& element, Diagram* diagram) {
  int type = element.get_MoEleType();
  int id = element.get_Model_ID();
  // The types let through, 2 to 28, are just those to which basic_kind gives a nonzero kind.
  if (type < 2 || type > 28) {
    DebugPrinter::print("error in: void zeSDL::ClsMoEleMap::add_MoEle(...)", true);
    DebugPrinter::print("unconsidered type!!!", true);
    return;
  }
  if (ID_exists_in_Map(id)) {
    DebugPrinter::print("error in: void zeSDL::ClsMoEleMap::add_MoEle(...)", true);
    DebugPrinter::print("Object-Model-ID exists !!!", true);
  }
  // Types from 8 up lie on a diagram, whose own ID must already be registered; types 2 to 7 are
  // diagrams and skip the test.
  if (type >= 8 && (!diagram || !ID_exists_in_Map(diagram->get_Model_ID()))) {
    DebugPrinter::print("error in: void zeSDL::ClsMoEleMap::add_MoEle(...)", true);
    DebugPrinter::print("Parent not in Map !!!", true);
  }
  entries_[id] = ClsMoEleInfo(static_cast<ClsMoEleType::e_MoEle>(type), diagram);
}

void ClsMoEleMap::delete_MoEle(int id, ClsMoAccessInfo& info) {
  // erase returns the number of entries removed, so an unknown ID gives 40. Only the entry goes;
  // the element itself is left to its diagram.
  info.set_Info(entries_.erase(id) ? 39 : 40);
}

Diagram* ClsMoEleMap::find_MoEle(int id, int access, ClsMoAccessInfo& info) const {
  struct Rule {
    bool accepts[6];
    int ok, unknown, other;
  };
  // Accepted basic kinds: none, diagram, rectangular, state-machine, channel, line.
  static const Rule rules[] = {
      {{false, true, false, false, false, false}, 10, 12, 11},
      {{false, true, false, false, false, false}, 1, 2, 3},
      {{false, false, true, true, false, true}, 44, 45, 46},
      {{false, false, true, true, true, true}, 39, 42, 41},
      {{false, false, true, true, true, true}, 34, 37, 36},
  };
  // Has to come first, because access indexes the table directly.
  if (access < 0 || access > 4) {
    info.set_Info(47);
    return nullptr;
  }
  const Rule& r = rules[access];
  auto it = entries_.find(id);
  if (it == entries_.end()) {
    info.set_Info(r.unknown);
    return nullptr;
  }
  int basic = it->second.get_MoEleBasicType();
  if (basic < 0 || basic > 5 || !r.accepts[basic]) {
    info.set_Info(r.other);
    return nullptr;
  }
  info.set_Info(r.ok);
  return it->second.get_MoEleBasicType() == 1 ? it->second.get_Diagram()
                                              : it->second.get_EnclosingDiagram();
}

// An unknown ID yields e_None and no code, so this can be asked without an access record.
ClsMoEleType::e_MoEle ClsMoEleMap::get_MoEleType(int id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? ClsMoEleType::e_None : it->second.get_MoEleType();
}

void ClsMoEleMap::print_Map() const {
  DebugPrinter::print("void zeSDL::ClsMoEleMap::print_Map()", true);
  for (const auto& [id, e] : entries_) {
    DebugPrinter::print("MAP-ID: ", false);
    DebugPrinter::print_iNumber(id, true);
    DebugPrinter::print("Element-type: ", false);
    // Stays null for types without a case below, which then print the error lines instead of a
    // name; the loop goes on with the next entry.
    const char* label = nullptr;
    switch (e.get_MoEleType()) {
      case 2: label = "SysDia"; break;
      case 3: label = "BlkDia"; break;
      case 4: label = "ProDia"; break;
      case 8: label = "TextSym"; break;
      case 9: label = "BlkInstRefSym"; break;
      case 10: label = "BlkTypeRefSym"; break;
      case 11: label = "ChanSym"; break;
      case 12: label = "ProInstRefSym"; break;
      case 13: label = "ProTypeRefSym"; break;
      case 15: label = "StateMachineSymStart"; break;
      case 16: label = "StateMachineSymState"; break;
      case 17: label = "StateMachineSymOutput"; break;
      case 18: label = "StateMachineSymInput"; break;
      case 19: label = "StateMachineSymStop"; break;
      case 20: label = "StateMachineSymTask"; break;
      case 21: label = "StateMachineSymCondition"; break;
      case 22: label = "StateMachineSymDecision"; break;
      case 23: label = "StateMachineSymCreatePro"; break;
      case 27: label = "NormalFlowLine"; break;
      case 28: label = "DecisionFlowLine"; break;
      default: break;
    }
    if (label) {
      DebugPrinter::print(label, true);
    } else {
      DebugPrinter::print("error in: void zeSDL::ClsMoEleMap::print_Map()", true);
      DebugPrinter::print("unconsidered type!!!", true);
    }
  }
  DebugPrinter::print("END: void zeSDL::ClsMoEleMap::print_Map()", true);
}

}  // namespace zeSDL
