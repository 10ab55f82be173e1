// Writes the model as SDL/PR text: system and block structure, process and
// procedure frames, and the state machines as transitions found by a
// depth-first walk from the symbols without incoming flow lines.
//
// The walk runs on an explicit stack so that a long chain of symbols
// cannot exhaust the call stack; it writes in the same order a recursive
// walk would. The file is written through a temporary file: after any
// failure the target keeps what it held before.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sdl/files/replace_file.hpp"
#include "sdl/model/facade.hpp"

namespace zeSDL {

class ClsSDL_PR_Writer_ErrorReporter {
 public:
  enum e_ErrorType : int { e_General = 0, e_StateMaSym = 1 };
  explicit ClsSDL_PR_Writer_ErrorReporter(e_ErrorType t) : type_(t) {}
  e_ErrorType get_ErrorType() const { return type_; }

 private:
  e_ErrorType type_;
};

class ClsSDL_PR_Writer_UnspecifiedError : public ClsSDL_PR_Writer_ErrorReporter {
 public:
  ClsSDL_PR_Writer_UnspecifiedError() : ClsSDL_PR_Writer_ErrorReporter(e_General) {}
  // A text that cannot be written, named: "Text of CONTENT in TEXTSYM 3
  // cannot be written".
  explicit ClsSDL_PR_Writer_UnspecifiedError(std::string message)
      : ClsSDL_PR_Writer_ErrorReporter(e_General), message_(std::move(message)) {}
  // Empty unless a text was refused.
  const std::string& get_ErrorMessage() const { return message_; }

 private:
  std::string message_;
};

class ClsSDL_PR_Writer_StateMaSymError : public ClsSDL_PR_Writer_ErrorReporter {
 public:
  enum e_StateMaErrorType : int { e_IllegalStartSymbol = 1, e_TransitionNotComplete = 2 };
  ClsSDL_PR_Writer_StateMaSymError(const SysSpec& model, const ClsStateMachineSymbol& sym,
                                   e_StateMaErrorType kind);
  int get_Symbol_ID() const { return symbol_; }
  int get_PageID() const { return page_; }
  int get_DiagramID() const { return diagram_; }
  e_StateMaErrorType get_StateMaErrorType() const { return kind_; }

 private:
  int symbol_;
  int page_;
  int diagram_;
  e_StateMaErrorType kind_;
};

// Labels of the written state-machine symbols: "grst" and a counter.
class ClsSDL_PR_WriterHelper {
 public:
  static const std::string LABEL_BASIC_NAME;
  void reset_Helper();
  bool set_StateMaSym_written(int id);
  bool StateMaSym_written(int id) const { return labels_.count(id) != 0; }
  std::string get_Label(int id) const;

 private:
  int counter_ = 0;
  std::map<int, std::string> labels_;
};

class ClsSDL_PR_Writer {
 public:
  static const std::string KW_SYSDIA, KW_END_SYSDIA, KW_BLKDIA, KW_END_BLKDIA, KW_PRODIA,
      KW_END_PRODIA, KW_PROCEDUREDIA, KW_END_PROCEDUREDIA, KW_CHANNEL, KW_END_CHANNEL,
      KW_CHANNEL_DELAY, KW_CHANNEL_NODELAY, KW_CHANNEL_FROM, KW_CHANNEL_TO, KW_CHANNEL_WITH,
      KW_CHANNEL_ENVIROMENT, KW_CHANNEL_CONNECT, KW_CHANNEL_AND, KW_BLOCK_REFERENCED,
      KW_BLOCK_TYPE_REFERENCED, KW_PROCESS_REFERENCED, KW_PROCESS_TYPE_REFERENCED,
      KW_PROCEDURE_REFERENCED, KW_REFERENCED, KW_STATE_MA_START_SYM,
      KW_STATE_MA_PROCEDURE_START_STATE_SYM, KW_STATE_MA_STATE_SYM, KW_STATE_MA_INPUT_SYM,
      KW_STATE_MA_CONDITION_SYM, KW_STATE_MA_OUTPUT_SYM, KW_STATE_MA_TASK_SYM, KW_STATE_MA_STOP_SYM,
      KW_STATE_MA_DECISION_SYM, KW_STATE_MA_ENDDECISION, KW_STATE_MA_CREATE_PROC_SYM,
      KW_STATE_MA_CALL_PROCEDURE_SYM, KW_STATE_MA_PROCEDURE_RETURN_SYM, KW_NEXTSTATE, KW_JOIN;

  // Writes the whole model; nested puts referenced diagrams in place of
  // their reference lines. Every failure is an exception; the target is
  // then left as it was.
  void write_SysSpec(const SysSpec& model, const std::string& file_name, bool nested);

 private:
  struct DiaFrame;
  void write_Dia(const Diagram& dia, bool nested);
  DiaFrame write_Head(const Diagram& dia);
  void write_Tail(const Diagram& dia);
  void write_RecSym(const Symbol& sym);
  void write_Channel(const ClsChannel& chan);
  void write_ChannelConnection(const ClsChannel& chan);
  void write_StringBlockToFile(const std::string& text, bool line_end);
  std::string channel_end(bool env, int id) const;
  // A text of the model as it is written (a Tcl surrogate pair joined), or
  // the refusal naming where it stands when it is not UTF-8 (a lone
  // surrogate, Tcl's form of NUL).
  static std::string text(const std::string& t, const std::string& where);
  static std::string name_of(const Diagram& dia);
  static std::string content_of(const Symbol& sym);
  static std::string content_of(const ClsStateMachineSymbol& sym);
  static std::string component_of(const ClsChannel& chan, const std::string& tag, const std::string& t);

  // State machines (sdl_pr_state_machine.cpp).
  void write_StateMachine(const Diagram& dia, bool procedure);
  void walk(const ClsStateMachineSymbol& start, bool procedure);

  ClsSDL_PR_WriterHelper helper_;
  std::string file_name_;
  ClsReplacingFile file_;
  const SysSpec* model_ = nullptr;
};

}  // namespace zeSDL
