// Rectangular symbols: text symbols and the reference symbols. An instance
// reference symbol owns the diagram it stands for.
#pragma once

#include <memory>
#include <string>

#include "sdl/model/basics.hpp"

namespace zeSDL {

class Diagram;

class Symbol : public ClsPageObject, public ClsObjectWithModel_ID, public ClsRecPaS {
 public:
  ~Symbol() override;
  Symbol(const Symbol&) = delete;
  Symbol& operator=(const Symbol&) = delete;

  virtual bool is_referencing_Symbol() const = 0;

  EnumSym::Type get_SymbolType() const { return kind_; }
  std::string get_content() const { return content_; }
  // The owned sub-diagram, or none (with a diagnostic line).
  Diagram* get_referenced_Diagram() const;
  // Its model ID, or -1 (with a diagnostic line).
  int get_referenced_Diagram_Model_ID() const;
  // Replaces the content and renames the owned sub-diagram.
  void modify_Content(const std::string& content);

  bool operator==(const Symbol& other) const { return get_Model_ID() == other.get_Model_ID(); }

 protected:
  // A referencing kind makes its sub-diagram here, named after the content.
  Symbol(EnumSym::Type kind, int model_id, int x, int y, int width, int height,
         const std::string& content, int page_id, int sub_id, int sub_page_id);

 private:
  friend class Diagram;

  std::string content_;
  EnumSym::Type kind_;
  std::unique_ptr<Diagram> sub_;
};

template <EnumSym::Type K, ClsMoEleType::e_MoEle T, bool Ref>
class ClsRectSymbolOf : public Symbol {
 public:
  ClsRectSymbolOf(int model_id, int x, int y, int width, int height, int page_id, int sub_id,
                  int sub_page_id)
      : Symbol(K, model_id, x, y, width, height, "", page_id, sub_id, sub_page_id) {}
  ClsRectSymbolOf(int model_id, int x, int y, int width, int height, const std::string& content,
                  int page_id, int sub_id, int sub_page_id)
      : Symbol(K, model_id, x, y, width, height, content, page_id, sub_id, sub_page_id) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return T; }
  bool is_referencing_Symbol() const override { return Ref; }
};

using ClsTextSym = ClsRectSymbolOf<EnumSym::e_TextSym, ClsMoEleType::e_TextSym, false>;
using ClsBlkInstRefSym =
    ClsRectSymbolOf<EnumSym::e_BlkInstRefSym, ClsMoEleType::e_BlkInstRefSym, true>;
using ClsBlkTypeRefSym =
    ClsRectSymbolOf<EnumSym::e_BlkTypeRefSym, ClsMoEleType::e_BlkTypeRefSym, false>;
using ClsProInstRefSym =
    ClsRectSymbolOf<EnumSym::e_ProInstRefSym, ClsMoEleType::e_ProInstRefSym, true>;
using ClsProTypeRefSym =
    ClsRectSymbolOf<EnumSym::e_ProTypeRefSym, ClsMoEleType::e_ProTypeRefSym, false>;
using ClsProcedureInstRefSym =
    ClsRectSymbolOf<EnumSym::e_ProcedureInstRefSym, ClsMoEleType::e_ProcedureInstRefSym, true>;

}  // namespace zeSDL
