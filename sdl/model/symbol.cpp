#include "sdl/model/symbol.hpp"

#include "sdl/model/converter.hpp"
#include "sdl/model/diagram.hpp"

#include <vector>

namespace zeSDL {

Symbol::Symbol(EnumSym::Type kind, int model_id, int x, int y, int width, int height,
               const std::string& content, int page_id, int sub_id, int sub_page_id)
    : ClsPageObject(page_id),
      ClsObjectWithModel_ID(model_id),
      ClsRecPaS(x, y, width, height),
      content_(content),
      kind_(kind) {
  switch (kind) {
    case EnumSym::e_BlkInstRefSym:
      sub_ = std::make_unique<ClsBlockDia>(sub_id, content, sub_page_id, this);
      break;
    case EnumSym::e_ProInstRefSym:
      sub_ = std::make_unique<ClsProcessDia>(sub_id, content, sub_page_id, this);
      break;
    case EnumSym::e_ProcedureInstRefSym:
      sub_ = std::make_unique<ClsProcedureDia>(sub_id, content, sub_page_id, this);
      break;
    case EnumSym::e_TextSym:
    case EnumSym::e_BlkTypeRefSym:
    case EnumSym::e_ProTypeRefSym:
      break;
    default:
      DebugPrinter::print("error: zeSDL::Symbol::Symbol()", true);
  }
}

static bool referencing_kind(EnumSym::Type kind) {
  return kind == EnumSym::e_BlkInstRefSym || kind == EnumSym::e_ProInstRefSym ||
         kind == EnumSym::e_ProcedureInstRefSym;
}

// The kind is read from the field: the derived part is gone by now.
// The owned diagram tree can be as deep as the user nested it, so it is
// taken apart level by level on an explicit list before anything is
// destroyed: each diagram then dies with no sub-diagram left below it, and
// destruction never recurses.
Symbol::~Symbol() {
  if (sub_ && !referencing_kind(kind_)) DebugPrinter::print("error: zeSDL::Symbol::~Symbol()", true);
  if (!sub_) return;
  std::vector<std::unique_ptr<Diagram>> tree;
  tree.push_back(std::move(sub_));
  for (std::size_t i = 0; i < tree.size(); ++i) tree[i]->release_sub_diagrams(tree);
  while (!tree.empty()) tree.pop_back();
}

Diagram* Symbol::get_referenced_Diagram() const {
  if (!sub_) {
    DebugPrinter::print("error: zeSDL::Diagram * zeSDL::Symbol::get_referenced_Diagram() const", true);
    return nullptr;
  }
  return sub_.get();
}

int Symbol::get_referenced_Diagram_Model_ID() const {
  if (!sub_) {
    DebugPrinter::print("error: zeSDL::Symbol::get_referenced_Diagram_Model_ID()", true);
    return -1;
  }
  return sub_->get_Model_ID();
}

void Symbol::modify_Content(const std::string& content) {
  content_ = content;
  if (!referencing_kind(kind_)) return;
  if (sub_)
    sub_->modify_HeaderPart_Name(content);
  else
    DebugPrinter::print("error: void zeSDL::Symbol::modify_Content(const string Content)", true);
}

}  // namespace zeSDL
