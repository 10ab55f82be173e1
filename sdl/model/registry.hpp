// The element registry: hands out model IDs in ascending order (never
// reused) and tells, for each registered ID, its element type and the
// diagram to ask.
#pragma once

#include <map>

#include "sdl/model/basics.hpp"

namespace zeSDL {

class Diagram;

class ClsMoEleMap {
 public:
  enum EnumAccessType : int { e_Insert = 0, e_GetDiagram = 1, e_GetElement = 2, e_Delete = 3, e_Modify = 4 };

  class ClsMoEleInfo {
   public:
    ClsMoEleInfo() = default;
    ClsMoEleInfo(ClsMoEleType::e_MoEle type, Diagram* diagram);
    ClsMoEleType::e_MoEle get_MoEleType() const { return type_; }
    int get_MoEleBasicType() const { return basic_; }
    Diagram* get_Diagram() const;
    Diagram* get_EnclosingDiagram() const;

   private:
    int basic_ = 0;
    ClsMoEleType::e_MoEle type_ = ClsMoEleType::e_None;
    Diagram* diagram_ = nullptr;
  };

  // One more than the highest ID given so far.
  int get_ID();
  bool ID_exists_in_Map(int id) const { return entries_.count(id) != 0; }
  int get_max_ID_from_Map() const;
  // Registers the element under its ID; pages and unknown types are refused
  // with two diagnostic lines.
  void add_MoEle(const ClsObjectWithModel_ID& element, Diagram* diagram);
  // 39, or 40 when the ID has no entry.
  void delete_MoEle(int id, ClsMoAccessInfo& info);
  // Checks the ID for one access kind; the diagram to work on, or none.
  Diagram* find_MoEle(int id, int access, ClsMoAccessInfo& info) const;
  ClsMoEleType::e_MoEle get_MoEleType(int id) const;
  void print_Map() const;

 private:
  std::map<int, ClsMoEleInfo> entries_;
  int highest_ = 0;
};

}  // namespace zeSDL
