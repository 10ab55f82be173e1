// Diagram construction, destruction, heading and page operations.
#include "sdl/model/diagram.hpp"

#include "sdl/model/converter.hpp"

namespace zeSDL {

// type_text copies these strings, so they must be initialised before the first Diagram is made; a
// Diagram built by a static initialiser elsewhere could come too early.
const std::string Diagram::STR_DIA_TYPE_SYS = "system";
const std::string Diagram::STR_DIA_TYPE_BLK = "block";
const std::string Diagram::STR_DIA_TYPE_PRO_DIA = "process";
const std::string Diagram::STR_DIA_TYPE_BLK_TYPE = "block type";
const std::string Diagram::STR_DIA_TYPE_PRO_TYPE = "process type";
const std::string Diagram::STR_DIA_TYPE_PROCEDURE = "procedure";

// There is no default branch, so a compiler can warn when EnumDia::Type gains an entry; a value
// outside the cases gives an empty text.
static std::string type_text(EnumDia::Type type) {
  switch (type) {
    case EnumDia::e_System: return Diagram::STR_DIA_TYPE_SYS;
    case EnumDia::e_Block: return Diagram::STR_DIA_TYPE_BLK;
    case EnumDia::e_Process: return Diagram::STR_DIA_TYPE_PRO_DIA;
    case EnumDia::e_BlockType: return Diagram::STR_DIA_TYPE_BLK_TYPE;
    case EnumDia::e_ProcessType: return Diagram::STR_DIA_TYPE_PRO_TYPE;
    case EnumDia::e_Procedure: return Diagram::STR_DIA_TYPE_PROCEDURE;
  }
  return "";
}

Diagram::Diagram(int model_id, EnumDia::Type type, const std::string& name, int first_page,
                 const Symbol* referencing)
    : ClsObjectWithModel_ID(model_id),
      type_(type),
      referencing_(referencing),
      type_text_(type_text(type)),
      name_(name),
      pages_(first_page) {}

// Symbols (with their sub-diagram trees) first, then channels,
// state-machine symbols and flow lines; the pages go with the members.
Diagram::~Diagram() { destroy_elements(); }

// Takes one level only: a caller that wants the whole tree repeats the call on the diagrams it
// received. Each symbol's sub_ is null afterwards, so destroying the symbol no longer reaches its
// former sub-diagram.
void Diagram::release_sub_diagrams(std::vector<std::unique_ptr<Diagram>>& out) {
  for (const auto& s : symbols_.items())
    if (s->sub_) out.push_back(std::move(s->sub_));
}

// The two line indexes hold bare pointers into flow_lines_, so they are emptied before it. Pages
// and heading are left alone.
void Diagram::destroy_elements() {
  symbols_.clear();
  channels_.clear();
  sm_symbols_.clear();
  lines_in_.clear();
  lines_out_.clear();
  flow_lines_.clear();
}

// With position 2 among 3 pages the text is "2(3)". The code that get_PageIndex leaves in info
// decides between this and "error", and the caller receives it too.
void Diagram::get_HeaderPart_Index(int page, std::string& out, ClsMoAccessInfo& info) const {
  out.clear();
  int count = pages_.get_NumberOfPages();
  int pos = pages_.get_PageIndex(page, info);
  if (info.get_Info() == 1)
    out = Converter::Int_to_String(pos) + "(" + Converter::Int_to_String(count) + ")";
  else
    out = "error";
}

void Diagram::get_PageFrameInfo(int page, ClsRecPaS& frame, std::string& type_text_out,
                                std::string& name, std::string& index, ClsMoAccessInfo& info) const {
  get_HeaderPart_Name(name);
  get_HeaderPart_DiagramType(type_text_out);
  get_HeaderPart_Index(page, index, info);
  // For an unknown page the frame keeps its old value and info keeps the code from the index
  // lookup, while name and type text are already filled in.
  if (info.get_Info() == 1) pages_.get_FramePaS(page, frame, info);
}

const Symbol* Diagram::get_referencing_Symbol() const {
  // Both conditions are needed: a system diagram has no referencing symbol by its nature, and a
  // referenced diagram could have been constructed with a null pointer.
  if (!is_referenced_Diagram() || !referencing_) {
    DebugPrinter::print("error: const zeSDL::Symbol * zeSDL::Diagram::get_referencing_Symbol() const",
                        true);
    return nullptr;
  }
  return referencing_;
}

int Diagram::get_referencing_Symbol_Model_ID() const {
  if (!is_referenced_Diagram() || !referencing_) {
    DebugPrinter::print("error: zeSDL::Diagram::get_referencing_Symbol_Model_ID()", true);
    // The same value that a channel gives for an environment end, so -1 alone does not tell the
    // two apart.
    return -1;
  }
  return referencing_->get_Model_ID();
}

void Diagram::printChannels() const {
  for (const auto& c : channels_.items()) c->print();
}

void Diagram::delete_Page(int page, ClsMoAccessInfo& info) {
  // The page manager's refusals come first so that a refused deletion
  // leaves every element in place.
  if (!pages_.Page_exists(page)) return info.set_Info(25);
  if (pages_.get_NumberOfPages() == 1) return info.set_Info(30);

  // The IDs are gathered first and erased in a second loop, because erasing during the walk would
  // change the list being iterated. The same vector serves all four families and is cleared
  // between them.
  std::vector<int> ids;
  for (const auto& s : symbols_.items())
    if (s->get_Page_ID() == page) ids.push_back(s->get_Model_ID());
  for (int id : ids) symbols_.erase(id);
  ids.clear();
  for (const auto& c : channels_.items())
    if (c->get_Page_ID() == page) ids.push_back(c->get_Model_ID());
  for (int id : ids) channels_.erase(id);
  ids.clear();
  for (const auto& s : sm_symbols_.items())
    if (s->get_Page_ID() == page) ids.push_back(s->get_Model_ID());
  for (int id : ids) sm_symbols_.erase(id);
  ids.clear();
  for (const auto& l : flow_lines_.items())
    if (l->get_Page_ID() == page) ids.push_back(l->get_Model_ID());
  for (int id : ids) {
    // Has to come before the erase: unindex_line reads the line's ID and both ends, and an index
    // entry left behind would point to a destroyed line.
    unindex_line(flow_lines_.find(id));
    flow_lines_.erase(id);
  }
  // Comes last, when none of the four lists has an element on the page any more; info then holds
  // the page manager's result.
  pages_.delete_Page(page, info);
}

// Each line is entered twice, under its source and under its destination. A line from symbol 7
// back to 7 stands under key 7 in both indexes.
void Diagram::index_line(const ClsFlowLine* line) {
  lines_out_[line->get_SourceID_as_Int()][line->get_Model_ID()] = line;
  lines_in_[line->get_DestID_as_Int()][line->get_Model_ID()] = line;
}

// Finds the entries through the line's present ends, so these must be the same as when index_line
// ran.
void Diagram::unindex_line(const ClsFlowLine* line) {
  auto drop = [&](std::unordered_map<int, std::map<int, const ClsFlowLine*>>& idx, int end) {
    auto it = idx.find(end);
    if (it == idx.end()) return;
    it->second.erase(line->get_Model_ID());
    // Dropping an empty inner map keeps only symbols with at least one line in the index.
    if (it->second.empty()) idx.erase(it);
  };
  drop(lines_out_, line->get_SourceID_as_Int());
  drop(lines_in_, line->get_DestID_as_Int());
}

static FlowLineList lines_at(const std::unordered_map<int, std::map<int, const ClsFlowLine*>>& idx,
                             int symbol) {
  FlowLineList out;
  // Uses find, not the subscript operator, which would add an entry for an unknown symbol and is
  // not available on a const map.
  auto it = idx.find(symbol);
  if (it == idx.end()) return out;
  for (const auto& [id, line] : it->second) out.push_back(line);
  return out;
}

FlowLineList Diagram::flow_lines_into(int symbol) const { return lines_at(lines_in_, symbol); }
FlowLineList Diagram::flow_lines_out_of(int symbol) const { return lines_at(lines_out_, symbol); }

}  // namespace zeSDL
