/*
 * Turns a diagram tree into SDL/PR text and writes it through a temporary file that replaces the
 * target at the end. write_SysSpec opens the file, resets the labels and hands the root to
 * write_Dia, which keeps one frame per open diagram and calls write_Head, then the reference
 * symbols, then write_Tail. The state machine of a process or procedure is written from
 * write_Tail, just before the end line. Model texts go through text(), which refuses what is not
 * UTF-8. A failure leaves as an exception, and write_SysSpec drops the temporary file on the way
 * out.
 */
#include "sdl/files/sdl_pr_writer.hpp"

#include "sdl/files/xml_basic.hpp"
#include "sdl/model/converter.hpp"

namespace zeSDL {

const std::string ClsSDL_PR_Writer::KW_SYSDIA = "SYSTEM";
const std::string ClsSDL_PR_Writer::KW_END_SYSDIA = "ENDSYSTEM";
const std::string ClsSDL_PR_Writer::KW_BLKDIA = "BLOCK";
const std::string ClsSDL_PR_Writer::KW_END_BLKDIA = "ENDBLOCK";
const std::string ClsSDL_PR_Writer::KW_PRODIA = "PROCESS";
const std::string ClsSDL_PR_Writer::KW_END_PRODIA = "ENDPROCESS";
const std::string ClsSDL_PR_Writer::KW_PROCEDUREDIA = "PROCEDURE";
const std::string ClsSDL_PR_Writer::KW_END_PROCEDUREDIA = "ENDPROCEDURE";
const std::string ClsSDL_PR_Writer::KW_CHANNEL = "CHANNEL";
const std::string ClsSDL_PR_Writer::KW_END_CHANNEL = "ENDCHANNEL";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_DELAY = "DELAY";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_NODELAY = "NODELAY";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_FROM = "FROM";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_TO = "TO";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_WITH = "WITH";
// Takes the place of a symbol's name in a FROM or TO part when that end of the channel is the
// environment.
const std::string ClsSDL_PR_Writer::KW_CHANNEL_ENVIROMENT = "ENV";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_CONNECT = "CONNECT";
const std::string ClsSDL_PR_Writer::KW_CHANNEL_AND = "AND";
// Same word as KW_BLKDIA: a reference line differs from a block's heading by the closing
// KW_REFERENCED, as in "BLOCK A REFERENCED;" against "BLOCK A;".
const std::string ClsSDL_PR_Writer::KW_BLOCK_REFERENCED = "BLOCK";
const std::string ClsSDL_PR_Writer::KW_BLOCK_TYPE_REFERENCED = "BLOCK TYPE";
const std::string ClsSDL_PR_Writer::KW_PROCESS_REFERENCED = "PROCESS";
const std::string ClsSDL_PR_Writer::KW_PROCESS_TYPE_REFERENCED = "PROCESS TYPE";
const std::string ClsSDL_PR_Writer::KW_PROCEDURE_REFERENCED = "PROCEDURE";
const std::string ClsSDL_PR_Writer::KW_REFERENCED = "REFERENCED";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_START_SYM = "START";
// Same text as KW_STATE_MA_START_SYM, but keyword() picks this one for procedures and refuses the
// start kind of the other diagram type.
const std::string ClsSDL_PR_Writer::KW_STATE_MA_PROCEDURE_START_STATE_SYM = "START";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_STATE_SYM = "STATE";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_INPUT_SYM = "INPUT";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_CONDITION_SYM = "PROVIDED";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_OUTPUT_SYM = "OUTPUT";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_TASK_SYM = "TASK";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_STOP_SYM = "STOP";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_DECISION_SYM = "DECISION";
// Belongs to no symbol: the walk writes it when the last answer of a decision has been followed,
// so nested decisions close innermost first.
const std::string ClsSDL_PR_Writer::KW_STATE_MA_ENDDECISION = "ENDDECISION";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_CREATE_PROC_SYM = "CREATE";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_CALL_PROCEDURE_SYM = "CALL";
const std::string ClsSDL_PR_Writer::KW_STATE_MA_PROCEDURE_RETURN_SYM = "RETURN";
const std::string ClsSDL_PR_Writer::KW_NEXTSTATE = "NEXTSTATE";
// Followed by the label of a symbol already written, which is how loops and merging branches end
// without writing the symbol again.
const std::string ClsSDL_PR_Writer::KW_JOIN = "JOIN";

const std::string ClsSDL_PR_WriterHelper::LABEL_BASIC_NAME = "grst";

// Counter and map are cleared together. Clearing the map alone would make symbols count as
// unwritten while numbering went on; resetting the counter alone would hand out labels twice.
void ClsSDL_PR_WriterHelper::reset_Helper() {
  counter_ = 0;
  labels_.clear();
}

// Marks a symbol as written and gives it its label in one step; false means the id was there
// already and keeps its old label. Each new symbol uses up a number, even if its label is never
// printed, so the labels in the text can have gaps: of three symbols numbered grst0, grst1 and
// grst2, perhaps just grst2 has several incoming lines and shows its label.
bool ClsSDL_PR_WriterHelper::set_StateMaSym_written(int id) {
  if (labels_.count(id)) return false;
  labels_.emplace(id, LABEL_BASIC_NAME + std::to_string(counter_++));
  return true;
}

// The walk asks for a label after the symbol has been recorded, so the fallback text marks an id
// that was never passed to set_StateMaSym_written.
std::string ClsSDL_PR_WriterHelper::get_Label(int id) const {
  auto it = labels_.find(id);
  return it == labels_.end() ? "LabelError" : it->second;
}

// Keeps ids instead of references, so the exception can still be read after the walk has been
// unwound.
ClsSDL_PR_Writer_StateMaSymError::ClsSDL_PR_Writer_StateMaSymError(const SysSpec& model,
                                                                   const ClsStateMachineSymbol& sym,
                                                                   e_StateMaErrorType kind)
    : ClsSDL_PR_Writer_ErrorReporter(e_StateMaSym),
      symbol_(sym.get_Model_ID()),
      page_(sym.get_Page_ID()),
      kind_(kind) {
  // The status of this lookup is not examined: the error being reported is the symbol's, and
  // throwing another one here would hide it.
  ClsMoAccessInfo ignored;
  diagram_ = model.get_EnclosingDiagramID(symbol_, ignored);
}

// Joins first and checks afterwards, because a surrogate pair is not valid UTF-8 until joined:
// U+1F600 held as two surrogates of three bytes each becomes one character of four bytes and
// passes, while a lone surrogate stays as it is and is refused. The where argument serves the
// message alone.
std::string ClsSDL_PR_Writer::text(const std::string& t, const std::string& where) {
  std::string joined = Converter::join_Surrogates(t);
  if (!Converter::is_UTF8(joined)) throw ClsSDL_PR_Writer_UnspecifiedError("Text of " + where + " cannot be written");
  return joined;
}

// No result is checked here, since the stream throws when a write fails; the exception travels up
// to the catch in write_SysSpec.
void ClsSDL_PR_Writer::write_StringBlockToFile(const std::string& text, bool line_end) {
  std::ofstream& out = file_.stream();
  out << Converter::join_Surrogates(text);  // one character for a Tcl surrogate pair
  if (line_end) out << '\n';
}

// The model is kept by pointer and must stay alive and unchanged for the whole call. Callers need
// to expect the stream's own exceptions as well as those of this class, because the catch passes
// them on unchanged.
void ClsSDL_PR_Writer::write_SysSpec(const SysSpec& model, const std::string& file_name, bool nested) {
  file_.abandon();
  file_name_ = file_name;
  if (!file_.open(file_name)) throw ClsSDL_PR_Writer_UnspecifiedError();
  // Done once per file, not per diagram: the labels of all processes and procedures share one
  // sequence, and a reset between diagrams would start again at grst0 and repeat labels within the
  // same text.
  helper_.reset_Helper();
  model_ = &model;
  try {
    write_Dia(*model.get_SysDia(), nested);
    // Stands inside the try so that a failed close or rename also drops the temporary file.
    if (!file_.commit()) throw ClsSDL_PR_Writer_UnspecifiedError();
  } catch (...) {
    file_.abandon();
    throw;
  }
}

namespace {

// Gathers the symbols of one kind page by page, so the result is in page order. One list is handed
// to get_Syms for each page, which relies on that call adding to it. A diagram without pages gives
// an empty list; a status other than 1 stops the whole write.
SymbolList syms_of(const Diagram& dia, int kind) {
  IntList pages;
  dia.get_IDsOfPages(pages);
  SymbolList out;
  ClsMoAccessInfo info;
  for (int page : pages) {
    dia.get_Syms(kind, page, out, info);
    if (info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
  }
  return out;
}

// Works as syms_of does, page by page into one list, for channels.
ChannelList channels_of(const Diagram& dia) {
  IntList pages;
  dia.get_IDsOfPages(pages);
  ChannelList out;
  ClsMoAccessInfo info;
  for (int page : pages) {
    dia.get_Channels(page, out, info);
    if (info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
  }
  return out;
}

// Names the diagram's element for error messages. Types outside the first three get the
// procedure's tag, which matters because name_of runs before write_Head rejects an unknown type.
std::string dia_tag(const Diagram& dia) {
  switch (dia.get_DiagramType()) {
    case EnumDia::e_System: return ClsXML_Basic::TN_SYSDIA;
    case EnumDia::e_Block: return ClsXML_Basic::TN_BLKDIA;
    case EnumDia::e_Process: return ClsXML_Basic::TN_PRODIA;
    default: return ClsXML_Basic::TN_PROCEDUREDIA;
  }
}

std::string where(const std::string& element, const std::string& tag, int id) {
  return element + " in " + tag + " " + Converter::Int_to_String(id);
}

}  // namespace

// The diagram's name, as it is written.
std::string ClsSDL_PR_Writer::name_of(const Diagram& dia) {
  std::string name;
  dia.get_HeaderPart_Name(name);
  return text(name, where(ClsXML_Basic::TN_DIANAME, dia_tag(dia), dia.get_Model_ID()));
}

std::string ClsSDL_PR_Writer::content_of(const Symbol& sym) {
  return text(sym.get_content(), where(ClsXML_Basic::TN_CONTENT, ClsXML_Basic::rec_sym_tag(sym.get_SymbolType()),
                                       sym.get_Model_ID()));
}

std::string ClsSDL_PR_Writer::content_of(const ClsStateMachineSymbol& sym) {
  return text(sym.get_content(), where(ClsXML_Basic::TN_CONTENT, ClsXML_Basic::state_ma_tag(sym.get_SymbolType()),
                                       sym.get_Model_ID()));
}

// A channel component's text, named as the component element of the
// channel.
std::string ClsSDL_PR_Writer::component_of(const ClsChannel& chan, const std::string& tag, const std::string& t) {
  return text(t, ClsXML_Basic::TN_CONTENT + " in " + tag + " of " + ClsXML_Basic::TN_CHANNEL + " " +
                     Converter::Int_to_String(chan.get_Model_ID()));
}

namespace {

}  // namespace

// One diagram paragraph being written: its reference symbols still to
// visit, then (not nested) the diagrams collected from them.
struct ClsSDL_PR_Writer::DiaFrame {
  explicit DiaFrame(const Diagram* d) : dia(d) {}
  const Diagram* dia;
  SymbolList refs;
  std::size_t next_ref = 0;
  // Needed because the loop returns to this frame after each collected diagram; without the flag
  // the end line would be written again each time.
  bool tail_written = false;
  std::vector<const Diagram*> collected;
  std::size_t next_collected = 0;
};

// The diagram tree is walked on an explicit stack of paragraphs, since it
// is as deep as the user nested it; the text comes out in the order of a
// depth-first walk: a nested diagram in place of its reference line, a
// collected one after its parent's end, before the parent's next sibling.
void ClsSDL_PR_Writer::write_Dia(const Diagram& root, bool nested) {
  std::vector<DiaFrame> stack;
  // The heading goes out as the frame is created, so pushing a frame means that its first lines
  // are already written.
  stack.push_back(write_Head(root));
  while (!stack.empty()) {
    DiaFrame& f = stack.back();
    if (f.next_ref < f.refs.size()) {
      const Symbol& sym = *f.refs[f.next_ref++];
      // For a system S with blocks A and B, the plain form gives S with two reference lines and
      // its end, then A, then B. The nested form gives S's heading, all of A, all of B, and then
      // S's end.
      if (!nested) {
        write_RecSym(sym);
        if (sym.is_referencing_Symbol()) f.collected.push_back(sym.get_referenced_Diagram());
      } else if (sym.is_referencing_Symbol()) {
        // The head is complete before the push, and f is not touched afterwards: push_back may
        // move the frames to new storage and leave the reference dangling. The index was advanced
        // beforehand for the same reason.
        DiaFrame sub = write_Head(*sym.get_referenced_Diagram());
        stack.push_back(std::move(sub));
      }
      continue;
    }
    if (!f.tail_written) {
      write_Tail(*f.dia);
      f.tail_written = true;
    }
    // Stays empty in nested mode. Each collected diagram is finished, together with those it
    // collected itself, before the next one starts: if A refers to P, the order is S, A, P, B.
    if (f.next_collected < f.collected.size()) {
      const Diagram& d = *f.collected[f.next_collected++];
      DiaFrame sub = write_Head(d);
      stack.push_back(std::move(sub));
      continue;
    }
    stack.pop_back();
  }
}

// The paragraph up to its references: heading, texts, channels and, in a
// block, the CONNECT lines; the frame lists the references to visit.
ClsSDL_PR_Writer::DiaFrame ClsSDL_PR_Writer::write_Head(const Diagram& dia) {
  DiaFrame f(&dia);
  const std::string name = name_of(dia);
  // Grouping is by kind first and page second: the references of one kind from all pages come
  // before the first of the next kind.
  auto append = [&](int kind) {
    SymbolList l = syms_of(dia, kind);
    f.refs.insert(f.refs.end(), l.begin(), l.end());
  };
  switch (dia.get_DiagramType()) {
    case EnumDia::e_System:
    case EnumDia::e_Block: {
      bool block = dia.get_DiagramType() == EnumDia::e_Block;
      write_StringBlockToFile((block ? KW_BLKDIA : KW_SYSDIA) + " " + name + ";", true);
      for (const Symbol* s : syms_of(dia, EnumSym::e_TextSym)) write_RecSym(*s);
      ChannelList chans = channels_of(dia);
      // Two passes over the same list: the channel definitions come first, then the CONNECT lines
      // that name them.
      for (const ClsChannel* c : chans) write_Channel(*c);
      if (block)
        for (const ClsChannel* c : chans) write_ChannelConnection(*c);
      append(EnumSym::e_BlkInstRefSym);
      append(EnumSym::e_ProInstRefSym);
      break;
    }
    case EnumDia::e_Process:
      write_StringBlockToFile(KW_PRODIA + " " + name + ";", true);
      for (const Symbol* s : syms_of(dia, EnumSym::e_TextSym)) write_RecSym(*s);
      for (const ClsChannel* c : channels_of(dia)) write_Channel(*c);
      append(EnumSym::e_ProInstRefSym);
      append(EnumSym::e_ProcedureInstRefSym);
      break;
    case EnumDia::e_Procedure: {
      // Formal parameters exist on the procedure class, so the type code alone is not enough; an
      // object that reports the type without being that class is refused.
      const auto* proc = dynamic_cast<const ClsProcedureDia*>(&dia);
      if (!proc) throw ClsSDL_PR_Writer_UnspecifiedError();
      write_StringBlockToFile(KW_PROCEDUREDIA + " " + name + ";", true);
      // Written even when there are no parameters, in which case the line is a lone ";".
      write_StringBlockToFile(text(proc->get_FormalParameters(), where(ClsXML_Basic::TN_FORMAL_PARAMETERS,
                                                                        ClsXML_Basic::TN_PROCEDUREDIA,
                                                                        dia.get_Model_ID())) +
                                  ";",
                              true);
      for (const Symbol* s : syms_of(dia, EnumSym::e_TextSym)) write_RecSym(*s);
      break;
    }
    default: throw ClsSDL_PR_Writer_UnspecifiedError();
  }
  return f;
}

// The paragraph after its references: the state machine of a process or
// procedure, and the end line.
void ClsSDL_PR_Writer::write_Tail(const Diagram& dia) {
  const std::string name = name_of(dia);
  switch (dia.get_DiagramType()) {
    case EnumDia::e_System: return write_StringBlockToFile(KW_END_SYSDIA + " " + name + ";", true);
    case EnumDia::e_Block: return write_StringBlockToFile(KW_END_BLKDIA + " " + name + ";", true);
    case EnumDia::e_Process:
      // Comes after the references, so in nested mode the procedures placed inside a process
      // precede its state machine.
      write_StateMachine(dia, false);
      return write_StringBlockToFile(KW_END_PRODIA + " " + name + ";", true);
    case EnumDia::e_Procedure:
      write_StateMachine(dia, true);
      return write_StringBlockToFile(KW_END_PROCEDUREDIA + " " + name + ";", true);
    default: throw ClsSDL_PR_Writer_UnspecifiedError();
  }
}

void ClsSDL_PR_Writer::write_RecSym(const Symbol& sym) {
  const std::string* kw = nullptr;
  switch (sym.get_SymbolType()) {
    // The text goes out as the user entered it, with no keyword and no added semicolon; the other
    // kinds become a line such as "PROCESS P REFERENCED;".
    case EnumSym::e_TextSym: return write_StringBlockToFile(content_of(sym), true);
    case EnumSym::e_BlkInstRefSym: kw = &KW_BLOCK_REFERENCED; break;
    case EnumSym::e_BlkTypeRefSym: kw = &KW_BLOCK_TYPE_REFERENCED; break;
    case EnumSym::e_ProInstRefSym: kw = &KW_PROCESS_REFERENCED; break;
    case EnumSym::e_ProTypeRefSym: kw = &KW_PROCESS_TYPE_REFERENCED; break;
    case EnumSym::e_ProcedureInstRefSym: kw = &KW_PROCEDURE_REFERENCED; break;
    default: throw ClsSDL_PR_Writer_UnspecifiedError();
  }
  write_StringBlockToFile(*kw + " " + content_of(sym) + " " + KW_REFERENCED + ";", true);
}

// "ENV", or the content of the symbol at that end; an end that names no
// symbol is an error, never a dereference.
std::string ClsSDL_PR_Writer::channel_end(bool env, int id) const {
  // The id is not looked up for an environment end, so it need not name a symbol there.
  if (env) return KW_CHANNEL_ENVIROMENT;
  ClsMoAccessInfo info;
  const Symbol* s = model_->get_RecSymbol(id, info);
  if (!s || info.get_Info() != 1) throw ClsSDL_PR_Writer_UnspecifiedError();
  return content_of(*s);
}

// A channel from A to B used in both directions gives "CHANNEL c DELAY", "FROM A TO B WITH ...;",
// "FROM B TO A WITH ...;" and "ENDCHANNEL c;". The first line has no semicolon, since the
// definition runs on to the end line.
void ClsSDL_PR_Writer::write_Channel(const ClsChannel& chan) {
  using B = ClsXML_Basic;
  const std::string name = component_of(chan, B::TN_CHANNEL_COMP_NAME, chan.get_NameContent());
  std::string delay;
  switch (chan.get_DelayType()) {
    case ClsChannel::e_Delay: delay = KW_CHANNEL_DELAY; break;
    case ClsChannel::e_NoDelay: delay = KW_CHANNEL_NODELAY; break;
    default: throw ClsSDL_PR_Writer_UnspecifiedError();
  }
  int dir = chan.get_DirectionType();
  // Checked before any output: a value matching neither test below would otherwise yield a channel
  // without a single FROM line.
  if (dir < 0 || dir > 2) throw ClsSDL_PR_Writer_UnspecifiedError();
  std::string source = channel_end(chan.Source_is_Env(), chan.get_SourceID_as_Int());
  std::string dest = channel_end(chan.Destination_is_Env(), chan.get_DestID_as_Int());
  write_StringBlockToFile(KW_CHANNEL + " " + name + " " + delay, true);
  if (dir == ClsChannel::e_Both || dir == ClsChannel::e_FromSource)
    write_StringBlockToFile(KW_CHANNEL_FROM + " " + source + " " + KW_CHANNEL_TO + " " + dest + " " +
                                KW_CHANNEL_WITH + " " +
                                component_of(chan, B::TN_CHANNEL_COMP_SOURCE_SIG, chan.get_SourceSigListContent()) +
                                ";",
                            true);
  // The ends are swapped and the other signal list is used, as this line describes the way back.
  if (dir == ClsChannel::e_Both || dir == ClsChannel::e_FromDestination)
    write_StringBlockToFile(KW_CHANNEL_FROM + " " + dest + " " + KW_CHANNEL_TO + " " + source + " " +
                                KW_CHANNEL_WITH + " " +
                                component_of(chan, B::TN_CHANNEL_COMP_DEST_SIG, chan.get_DestSigListContent()) + ";",
                            true);
  write_StringBlockToFile(KW_END_CHANNEL + " " + name + ";", true);
}

// Applies to channels with an end at the environment and uses the connection text stored for the
// opposite end. The source is tested first, so it decides if both ends are the environment; a
// channel between two symbols writes nothing.
void ClsSDL_PR_Writer::write_ChannelConnection(const ClsChannel& chan) {
  using B = ClsXML_Basic;
  std::string con;
  if (chan.Source_is_Env())
    con = component_of(chan, B::TN_CHANNEL_COMP_DEST_CON, chan.get_DestConContent());
  else if (chan.Destination_is_Env())
    con = component_of(chan, B::TN_CHANNEL_COMP_SOURCE_CON, chan.get_SourceConContent());
  else
    return;
  write_StringBlockToFile(KW_CHANNEL_CONNECT + " " + con + " " + KW_CHANNEL_AND + " " +
                              component_of(chan, B::TN_CHANNEL_COMP_NAME, chan.get_NameContent()) + ";",
                          true);
}

}  // namespace zeSDL
