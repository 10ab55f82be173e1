// The state-machine section of process and procedure diagrams.
//
// The walk of one symbol S, written recursively:
//   1. S written already: "JOIN label;", done.
//   2. Count S's incoming lines, record S (it takes the next label).
//   3. Refused kind: error. More than one incoming line: "label :".
//   4. Decision: "DECISION (c);", then per outgoing (decision) line its
//      answer "(a):" and the successor, then "ENDDECISION;".
//      Other kinds: "KW c;", then the successor of each outgoing line.
// A successor D that is a state gets "JOIN" when written, else
// "NEXTSTATE d;" (with its label when it has several incoming lines) and,
// when S is the start or D has outgoing lines, its enclosed state:
// "STATE d;" and the walk of each of D's successors. Any other D is walked.
//
// Here each pending loop over outgoing lines is a frame on an explicit
// stack; the output order is that of the recursion.
#include "sdl/files/sdl_pr_writer.hpp"
#include "sdl/files/xml_basic.hpp"
#include "sdl/model/converter.hpp"

namespace zeSDL {

namespace {

using SM = ClsStateMachineSymbol;

struct Frame {
  enum Mode { e_Decision, e_Plain, e_Enclosed } mode;
  const SM* sym;
  FlowLineList outs;
  std::size_t next = 0;
};

// Keyword of a kind, or null for a kind the diagram refuses.
const std::string* keyword(int kind, bool procedure) {
  using W = ClsSDL_PR_Writer;
  switch (kind) {
    case SM::e_Start: return procedure ? nullptr : &W::KW_STATE_MA_START_SYM;
    case SM::e_State: return &W::KW_STATE_MA_STATE_SYM;
    case SM::e_Output: return &W::KW_STATE_MA_OUTPUT_SYM;
    case SM::e_Input: return &W::KW_STATE_MA_INPUT_SYM;
    case SM::e_Stop: return procedure ? nullptr : &W::KW_STATE_MA_STOP_SYM;
    case SM::e_Task: return &W::KW_STATE_MA_TASK_SYM;
    case SM::e_Condition: return &W::KW_STATE_MA_CONDITION_SYM;
    case SM::e_Decision: return &W::KW_STATE_MA_DECISION_SYM;
    case SM::e_CreatePro: return &W::KW_STATE_MA_CREATE_PROC_SYM;
    case SM::e_CallProcedure: return &W::KW_STATE_MA_CALL_PROCEDURE_SYM;
    case SM::e_ProcedureStartState: return procedure ? &W::KW_STATE_MA_PROCEDURE_START_STATE_SYM : nullptr;
    case SM::e_ProcedureReturn: return procedure ? &W::KW_STATE_MA_PROCEDURE_RETURN_SYM : nullptr;
  }
  return nullptr;
}

}  // namespace

void ClsSDL_PR_Writer::write_StateMachine(const Diagram& dia, bool procedure) {
  int start_kind = procedure ? SM::e_ProcedureStartState : SM::e_Start;
  ClsMoAccessInfo info;
  for (int kind : {start_kind, static_cast<int>(SM::e_State)}) {
    StateMachineSymList starts;
    model_->get_StartingStateMachineSymsFromDiagram(kind, dia.get_Model_ID(), starts, info);
    if (info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
    for (const SM* s : starts) walk(*s, procedure);
  }
  int end_kind = procedure ? SM::e_ProcedureReturn : SM::e_Stop;
  for (int kind : {static_cast<int>(SM::e_Input), static_cast<int>(SM::e_Output),
                   static_cast<int>(SM::e_Task), end_kind, static_cast<int>(SM::e_Decision),
                   static_cast<int>(SM::e_CreatePro), static_cast<int>(SM::e_CallProcedure)}) {
    StateMachineSymList loose;
    model_->get_StartingStateMachineSymsFromDiagram(kind, dia.get_Model_ID(), loose, info);
    if (info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
    if (!loose.empty())
      throw ClsSDL_PR_Writer_StateMaSymError(*model_, *loose.front(),
                                             ClsSDL_PR_Writer_StateMaSymError::e_IllegalStartSymbol);
  }
}

void ClsSDL_PR_Writer::walk(const ClsStateMachineSymbol& first, bool procedure) {
  const int start_kind = procedure ? SM::e_ProcedureStartState : SM::e_Start;
  const int end_kind = procedure ? SM::e_ProcedureReturn : SM::e_Stop;
  std::vector<Frame> stack;
  ClsMoAccessInfo info;

  auto incoming = [&](const SM& s) {
    FlowLineList l;
    model_->get_InComingFlowLinesFromStateMaSym(s.get_Model_ID(), l, info);
    if (info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
    return l.size();
  };
  auto outgoing = [&](const SM& s) {
    FlowLineList l;
    model_->get_OutgoingFlowLinesFromStateMaSym(s.get_Model_ID(), l, info);
    if (info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
    return l;
  };
  auto destination = [&](const ClsFlowLine& l) -> const SM& {
    const SM* d = model_->get_StateMachineSymbol(l.get_DestID_as_Int(), info);
    if (!d || info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
    return *d;
  };
  auto join = [&](const SM& s) { write_StringBlockToFile(KW_JOIN + " " + helper_.get_Label(s.get_Model_ID()) + ";", true); };
  auto label = [&](const SM& s) { write_StringBlockToFile(helper_.get_Label(s.get_Model_ID()) + " :", true); };

  // Steps 1 to 6 of the walk of S; a loop over outgoing lines becomes a frame.
  auto enter = [&](const SM& s, bool starting) {
    if (helper_.StateMaSym_written(s.get_Model_ID())) return join(s);
    std::size_t n_in = incoming(s);
    if (!helper_.set_StateMaSym_written(s.get_Model_ID())) throw ClsSDL_PR_Writer_UnspecifiedError();
    const std::string* kw = keyword(s.get_SymbolType(), procedure);
    if (!kw) throw ClsSDL_PR_Writer_UnspecifiedError();
    if (n_in > 1) label(s);
    if (s.get_SymbolType() == SM::e_Decision) {
      write_StringBlockToFile(*kw + " (" + content_of(s) + ");", true);
      FlowLineList outs = outgoing(s);
      if (outs.size() < 2)
        throw ClsSDL_PR_Writer_StateMaSymError(*model_, s,
                                               ClsSDL_PR_Writer_StateMaSymError::e_TransitionNotComplete);
      stack.push_back({Frame::e_Decision, &s, std::move(outs)});
      return;
    }
    write_StringBlockToFile(*kw + " " + content_of(s) + ";", true);
    FlowLineList outs = outgoing(s);
    if (outs.empty()) {
      bool state = s.get_SymbolType() == SM::e_State;
      if ((!state && s.get_SymbolType() != end_kind) || (state && starting))
        throw ClsSDL_PR_Writer_StateMaSymError(*model_, s,
                                               ClsSDL_PR_Writer_StateMaSymError::e_TransitionNotComplete);
      return;
    }
    stack.push_back({Frame::e_Plain, &s, std::move(outs)});
  };

  auto successor = [&](const SM& s, const SM& d) {
    if (d.get_SymbolType() != SM::e_State) return enter(d, false);
    if (helper_.StateMaSym_written(d.get_Model_ID())) return join(d);
    if (!helper_.set_StateMaSym_written(d.get_Model_ID())) throw ClsSDL_PR_Writer_UnspecifiedError();
    if (incoming(d) > 1) label(d);
    write_StringBlockToFile(KW_NEXTSTATE + " " + content_of(d) + ";", true);
    FlowLineList outs = outgoing(d);
    if (s.get_SymbolType() == start_kind || !outs.empty()) {
      write_StringBlockToFile(KW_STATE_MA_STATE_SYM + " " + content_of(d) + ";", true);
      stack.push_back({Frame::e_Enclosed, &d, std::move(outs)});
    }
  };

  enter(first, true);
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.outs.size()) {
      bool decision = f.mode == Frame::e_Decision;
      stack.pop_back();
      if (decision) write_StringBlockToFile(KW_STATE_MA_ENDDECISION + ";", true);
      continue;
    }
    const ClsFlowLine& line = *f.outs[f.next++];
    const SM& from = *f.sym;
    switch (f.mode) {
      case Frame::e_Decision: {
        const auto* d = dynamic_cast<const ClsDecisionFlowLine*>(&line);
        if (!d || line.get_FlowLineType() != ClsFlowLine::e_Decision) throw ClsSDL_PR_Writer_UnspecifiedError();
        write_StringBlockToFile("(" +
                                    text(d->get_Content(), ClsXML_Basic::TN_CONTENT + " in " +
                                                               ClsXML_Basic::TN_DECISION_FLOWLINE + " " +
                                                               Converter::Int_to_String(d->get_Model_ID())) +
                                    "):",
                                true);
        successor(from, destination(line));  // may push; f is not used after this
        break;
      }
      case Frame::e_Plain: successor(from, destination(line)); break;
      case Frame::e_Enclosed: enter(destination(line), false); break;
    }
  }
}

}  // namespace zeSDL
