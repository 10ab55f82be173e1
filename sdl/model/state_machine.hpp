// State-machine symbols and the flow lines between them.
#pragma once

#include <string>

#include "sdl/model/basics.hpp"

namespace zeSDL {

// One class serves all twelve kinds of symbol. The kind is set by the constructor and has no
// setter, while the text can be replaced later. Unlike an instance reference Symbol, it owns no
// sub-diagram.
class ClsStateMachineSymbol : public ClsPageObject, public ClsObjectWithModel_ID, public ClsRecPaS {
 public:
  // The numbers matter elsewhere: get_MoEleType adds 14 to them, and
  // TclModelAccess::determine_StateMachineSymbolType derives them from the order of its name
  // table. They start at 1, which leaves 0 free there for an unknown name. Adding or renumbering a
  // kind means changing both places.
  enum e_StateMachineSymbolType : int {
    e_Start = 1,
    e_State = 2,
    e_Output = 3,
    e_Input = 4,
    e_Stop = 5,
    e_Task = 6,
    e_Condition = 7,
    e_Decision = 8,
    e_CreatePro = 9,
    e_CallProcedure = 10,
    e_ProcedureStartState = 11,
    e_ProcedureReturn = 12
  };

  ClsStateMachineSymbol(int model_id, e_StateMachineSymbolType kind, int x, int y, int width,
                        int height, const std::string& content, int page_id)
      : ClsPageObject(page_id),
        ClsObjectWithModel_ID(model_id),
        ClsRecPaS(x, y, width, height),
        content_(content),
        kind_(kind) {}

  e_StateMachineSymbolType get_SymbolType() const { return kind_; }
  std::string get_content() const { return content_; }
  void modify_Content(const std::string& content) { content_ = content; }
  ClsMoEleType::e_MoEle get_MoEleType() const override {
    // The kind is shifted into the element-type range: e_Start (1) gives 15, e_State (2) gives 16
    // and e_ProcedureReturn (12) gives 26. The cast checks nothing, so ClsMoEleType has to keep
    // these twelve values consecutive and in the same order.
    return static_cast<ClsMoEleType::e_MoEle>(14 + kind_);
  }
  // Identity is the model ID alone; symbols that differ in text, place or kind still compare equal
  // when their IDs match.
  bool operator==(const ClsStateMachineSymbol& o) const { return get_Model_ID() == o.get_Model_ID(); }

 private:
  std::string content_;
  e_StateMachineSymbolType kind_;
};

// Fixes the kind at compile time and adds no data. Each alias below is a separate type, so code
// that learns the kind at run time has to choose the alias itself.
template <ClsStateMachineSymbol::e_StateMachineSymbolType K>
class ClsStateMachineSymbolOf : public ClsStateMachineSymbol {
 public:
  ClsStateMachineSymbolOf(int model_id, int x, int y, int width, int height,
                          const std::string& content, int page_id)
      : ClsStateMachineSymbol(model_id, K, x, y, width, height, content, page_id) {}
};

using ClsStateMachineStartSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Start>;
using ClsStateMachineStateSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_State>;
using ClsStateMachineOutputSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Output>;
using ClsStateMachineInputSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Input>;
using ClsStateMachineStopSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Stop>;
using ClsStateMachineTaskSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Task>;
using ClsStateMachineConditionSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Condition>;
using ClsStateMachineDecisionSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_Decision>;
using ClsStateMachineCreateProSymbol = ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_CreatePro>;
using ClsStateMachineCallProcedureSymbol =
    ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_CallProcedure>;
using ClsStateMachineProcedureStartStateSymbol =
    ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_ProcedureStartState>;
using ClsStateMachineProcedureReturnSymbol =
    ClsStateMachineSymbolOf<ClsStateMachineSymbol::e_ProcedureReturn>;

// The two ends are kept as model IDs, not pointers, so a line neither owns its symbols nor notices
// when one is deleted. Only the coordinates can be changed here after construction.
class ClsFlowLine : public ClsPageObject, public ClsObjectWithModel_ID {
 public:
  enum e_FlowLineType : int { e_Normal = 0, e_Decision = 1 };

  ClsFlowLine(int model_id, int page_id, e_FlowLineType kind, const IntList& coords, int source,
              int dest)
      : ClsPageObject(page_id),
        ClsObjectWithModel_ID(model_id),
        kind_(kind),
        coords_(coords),
        source_(source),
        dest_(dest) {}

  e_FlowLineType get_FlowLineType() const { return kind_; }
  // Whatever the caller's list held before is replaced by a copy, so later edits to it do not
  // reach the line.
  void get_Coords_as_IntList(IntList& out) const { out = coords_; }
  void modify_FlowLineCoords(const IntList& coords) { coords_ = coords; }
  int get_SourceID_as_Int() const { return source_; }
  int get_DestID_as_Int() const { return dest_; }
  std::string get_SourceID_as_String() const { return std::to_string(source_); }
  std::string get_DestID_as_String() const { return std::to_string(dest_); }

 private:
  e_FlowLineType kind_;
  IntList coords_;
  int source_;
  int dest_;
};

class ClsNormalFlowLine : public ClsFlowLine {
 public:
  ClsNormalFlowLine(int model_id, int page_id, const IntList& coords, int source, int dest)
      : ClsFlowLine(model_id, page_id, e_Normal, coords, source, dest) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_NormalFlowLine; }
};

// Adds the answer text and its rectangle to a flow line. These exist only in this class, so a
// reader holding a ClsFlowLine pointer needs a dynamic_cast to reach them.
class ClsDecisionFlowLine : public ClsFlowLine {
 public:
  ClsDecisionFlowLine(int model_id, int page_id, const IntList& coords, int source, int dest,
                      const std::string& answer, const ClsRecPaS& pas)
      : ClsFlowLine(model_id, page_id, e_Decision, coords, source, dest), answer_(answer), pas_(pas) {}
  ClsMoEleType::e_MoEle get_MoEleType() const override { return ClsMoEleType::e_DecisionFlowLine; }
  std::string get_Content() const { return answer_; }
  // Hands out a copy; moving the answer takes modify_DecisionFlowLinePaS.
  ClsRecPaS get_PaS() const { return pas_; }
  IntList get_PaS_as_IntList() const { return pas_.get_PaS_as_IntList(); }
  void modify_DecisionFlowLineContent(const std::string& t) { answer_ = t; }
  void modify_DecisionFlowLinePaS(const ClsRecPaS& r) { pas_ = r; }

 private:
  std::string answer_;
  ClsRecPaS pas_;
};

}  // namespace zeSDL
