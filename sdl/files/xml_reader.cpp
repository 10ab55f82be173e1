/*
 * Loads a stored model file into a SysSpec by parsing it with libxml2 and replaying its elements
 * as insert and modify calls on the model. The model hands out new ids, so each element's stored
 * id is paired with its new one in a single renumbering map, and later references are translated
 * through it. This makes order the central rule: an element must be recorded before something that
 * refers to it is read. Diagrams are worked off in fixed passes from an explicit stack, and a
 * symbol that owns a diagram has it read at once. Failures travel as exceptions up to
 * SysSpec::load, which empties the model.
 */
#include "sdl/files/xml_reader.hpp"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>

#include "sdl/files/xml_basic.hpp"
#include "sdl/model/converter.hpp"

namespace zeSDL {

using B = ClsXML_Basic;
using Err = ClsXML_Reader_ErrorReporter;

const std::string ClsXML_Reader_ErrorReporter::NOT_SPECIFIED = "not specified";

// A stored message is handed out only for the type e_WithMessage. The other types, such as the one
// for a channel end that is not a number, give the fixed text, and so does an empty message.
std::string ClsXML_Reader_ErrorReporter::get_ErrorMessage() const {
  if (type_ == e_WithMessage && !message_.empty()) return message_;
  return NOT_SPECIFIED;
}

// --- renumbering map --------------------------------------------------------------

void ClsRenumberingHelper::add_ID_Pair(const int& old_id, const int& new_id) {
  // Keeps the map one to one. After the pair (5, 12), both (5, 13) and (6, 12) are refused. The
  // test covers both directions before either map is touched, so a refused pair leaves them in
  // step.
  if (map_.count(old_id) || reverse_.count(new_id)) throw ClsRenumberingHelper_ErrorReporter();
  map_.emplace(old_id, new_id);
  reverse_.emplace(new_id, old_id);
}

int ClsRenumberingHelper::get_New_ID_from_Old_ID(const int& old_id) const {
  auto it = map_.find(old_id);
  if (it == map_.end()) throw ClsRenumberingHelper_ErrorReporter();
  return it->second;
}

int ClsRenumberingHelper::get_Old_ID_from_New_ID(const int& new_id) const {
  auto it = reverse_.find(new_id);
  if (it == reverse_.end()) throw ClsRenumberingHelper_ErrorReporter();
  return it->second;
}

void ClsRenumberingHelper::reset_RenumberingHelper() {
  map_.clear();
  reverse_.clear();
}

// --- node helpers -------------------------------------------------------------------

namespace {

// The node type is tested first because text and comment nodes carry a name in libxml2 as well. A
// null node gives false, so callers need no test of their own.
bool named(const xmlNode* n, const std::string& name) {
  return n && n->type == XML_ELEMENT_NODE &&
         xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name.c_str())) == 0;
}

bool is_diagram(const xmlNode* n) {
  return named(n, B::TN_SYSDIA) || named(n, B::TN_BLKDIA) || named(n, B::TN_PRODIA) ||
         named(n, B::TN_PROCEDUREDIA);
}

// The children libxml2 keeps, blank text skipped.
std::vector<xmlNode*> children_of(xmlNode* n) {
  std::vector<xmlNode*> out;
  for (xmlNode* c = n->children; c; c = c->next)
    if (!xmlIsBlankNode(c)) out.push_back(c);
  return out;
}

// A light view of the same children, for the passes: no list is built.
struct Kids {
  // Holds only the first child, and the iterator steps along the sibling links. Both begin and ++
  // skip blank text, so a loop meets the same nodes as children_of lists. Comments are not blank
  // and do show up.
  xmlNode* first;
  struct iterator {
    xmlNode* n;
    void skip() {
      while (n && xmlIsBlankNode(n)) n = n->next;
    }
    xmlNode* operator*() const { return n; }
    iterator& operator++() {
      n = n->next;
      skip();
      return *this;
    }
    bool operator!=(const iterator& o) const { return n != o.n; }
  };
  iterator begin() const {
    iterator it{first};
    it.skip();
    return it;
  }
  iterator end() const { return iterator{nullptr}; }
};

Kids kids_of(xmlNode* n) { return Kids{n->children}; }

// Positions count from 1 and leave out blank text: with the children WIDTH, HEIGHT and PAGEFRAME,
// position 2 gives HEIGHT. A comment in between counts as a child and shifts the rest. Position 0
// and a position past the last child throw, so the result is never null.
xmlNode* child_at(xmlNode* n, std::size_t pos) {
  if (pos < 1) throw Err(Err::e_NoMessage);
  for (xmlNode* c : kids_of(n))
    if (--pos == 0) return c;
  throw Err(Err::e_NoMessage);
}

// xmlGetProp returns an allocated copy, which has to go back through xmlFree. A missing attribute
// throws while an empty one gives an empty string; an optional attribute is therefore tested with
// has_attr first.
std::string attr(xmlNode* n, const std::string& name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name.c_str()));
  if (!v) throw Err(Err::e_NoMessage);
  std::string out(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return out;
}

int attr_int(xmlNode* n, const std::string& name) { return leading_int(attr(n, name).c_str()); }

bool has_attr(xmlNode* n, const std::string& name) {
  return xmlHasProp(n, reinterpret_cast<const xmlChar*>(name.c_str())) != nullptr;
}

// The joined texts of the node's children, entities replaced; a node
// without text fails.
std::string text_of(xmlDoc* doc, xmlNode* n) {
  xmlChar* v = xmlNodeListGetString(doc, n->children, 1);
  if (!v) throw Err(Err::e_NoMessage);
  std::string out(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return out;
}

ClsRecPaS read_PaS(xmlNode* n) {
  if (!named(n, B::TN_PAS)) throw Err("Not a PaS node");
  return ClsRecPaS(attr_int(n, B::AN_X_LEFT_UP), attr_int(n, B::AN_Y_LEFT_UP), attr_int(n, B::AN_WIDTH),
                   attr_int(n, B::AN_HEIGHT));
}

// Inverse of rec_sym_tag by trial. Kinds start at 1, which leaves 0 free to mean that the tag is
// no rectangular symbol.
int rec_kind(const std::string& tag) {
  for (int k = 1; k <= 6; ++k)
    if (B::rec_sym_tag(k) == tag) return k;
  return 0;
}

int state_kind(const std::string& tag) {
  for (int k = 1; k <= 12; ++k)
    if (B::state_ma_tag(k) == tag) return k;
  return 0;
}

// State-machine tags in reading order: condition before stop and task.
const std::vector<std::string>& state_tags() {
  static const std::vector<std::string> tags = {
      B::TN_STATE_MA_SYM_START,        B::TN_STATE_MA_SYM_STATE,
      B::TN_STATE_MA_SYM_OUTPUT,       B::TN_STATE_MA_SYM_INPUT,
      B::TN_STATE_MA_SYM_CONDITION,    B::TN_STATE_MA_SYM_STOP,
      B::TN_STATE_MA_SYM_TASK,         B::TN_STATE_MA_SYM_DECISION,
      B::TN_STATE_MA_SYM_CREATE_PRO,   B::TN_STATE_MA_SYM_CALL_PROCEDURE,
      B::TN_STATE_MA_SYM_PROCEDURE_START_STATE, B::TN_STATE_MA_SYM_PROCEDURE_RETURN};
  return tags;
}

}  // namespace

// --- reader -------------------------------------------------------------------------

ClsXML_Reader::~ClsXML_Reader() {
  // read_SysSpec sets doc_ back to null on both of its ways out, so there is something to free
  // here only if a document was left in place by another route.
  if (doc_) xmlFreeDoc(doc_);
}

// Diagrams, pages, symbols, channels and flow lines share this one map, so a stored id may occur
// only once in the whole file, even across different kinds of element. A repeat ends the load. The
// map's own exception is turned into the reader's, so that callers deal with one type.
void ClsXML_Reader::record(int old_id, int new_id) {
  try {
    renumbering_.add_ID_Pair(old_id, new_id);
  } catch (const ClsRenumberingHelper_ErrorReporter&) {
    throw Err(Err::e_NoMessage);
  }
}

// Fails for an id that has not been recorded yet, which is how a dangling reference, or one read
// too early, comes to light.
int ClsXML_Reader::translate(int old_id) const {
  try {
    return renumbering_.get_New_ID_from_Old_ID(old_id);
  } catch (const ClsRenumberingHelper_ErrorReporter&) {
    throw Err(Err::e_NoMessage);
  }
}

// The model is borrowed and must outlive the read. The tree is freed on success and on failure
// alike, and the exception is passed on unchanged. The index of diagram elements holds pointers
// into this tree and is not cleared here, so a reader serves one file; SysSpec::load makes a new
// one each time.
void ClsXML_Reader::read_SysSpec(const std::string& path, SysSpec& facade) {
  facade_ = &facade;
  try {
    read(path);
  } catch (...) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = nullptr;
    throw;
  }
  if (doc_) xmlFreeDoc(doc_);
  doc_ = nullptr;
}

namespace {

// An entity declaration stops the parse: the writer never declares one,
// and with the limits for huge texts libxml2 no longer bounds what
// entities expand to.
void stop(void* ctx) {
  // A new parser context passes itself as user data to its SAX callbacks, which makes this cast
  // valid. Clearing wellFormed marks the partly built tree as unusable, so that parse_fd returns
  // no document.
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  ctxt->wellFormed = 0;
  xmlStopParser(ctxt);
}

// Called for internal, external and parameter entities alike. The predefined ones such as &amp;
// and numeric character references need no declaration and keep working.
void refuse_entity(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) { stop(ctx); }

void refuse_unparsed_entity(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
  stop(ctx);
}

// The document of the file open at fd, or none. Texts may be as long as
// the writer stores them (XML_PARSE_HUGE); no DTD is loaded, nothing is
// fetched from the network and no entity may be declared.
xmlDoc* parse_fd(int fd, const std::string& path) {
  // The callbacks must be in place before reading starts. The path only names the input for
  // libxml2, and the descriptor stays open for the caller to close. wellFormed has to be looked at
  // before the context is freed; the document itself outlives the context and belongs to the
  // caller.
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return nullptr;
  ctxt->sax->entityDecl = refuse_entity;
  ctxt->sax->unparsedEntityDecl = refuse_unparsed_entity;
  xmlDoc* doc = xmlCtxtReadFd(ctxt, fd, path.c_str(), nullptr, XML_PARSE_NOBLANKS | XML_PARSE_HUGE | XML_PARSE_NONET);
  if (doc && !ctxt->wellFormed) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  xmlFreeParserCtxt(ctxt);
  return doc;
}

}  // namespace

void ClsXML_Reader::read(const std::string& path) {
  xmlKeepBlanksDefault(0);
  // Only a regular file is parsed: a FIFO or a device is opened without
  // waiting for a writer and refused like a file that cannot be read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  // The type is asked of the open descriptor, not of the path, so the file checked is the file
  // parsed. For anything but a regular file flags stays -1, which skips the parse. The
  // non-blocking mode was needed only for opening and is taken off before reading. Whatever goes
  // wrong in these steps leaves doc_ null and ends in the one error below.
  const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
  if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) doc_ = parse_fd(fd, path);
  if (fd >= 0) ::close(fd);
  if (!doc_) throw Err("An error occured during parsing\n ");
  xmlNode* root = xmlDocGetRootElement(doc_);
  if (!root) throw Err("Empty document\n ");
  if (!named(root, B::TN_SYSSPEC)) {
    std::string msg = "document of the wrong type, root node (" +
                      std::string(reinterpret_cast<const char*>(root->name)) + ") != SYSSPEC";
    std::fprintf(stderr, "%s\n", msg.c_str());
    throw Err(msg);
  }
  // Only the first child that is not blank text counts, and it must be SYSDIA; even a comment
  // ahead of it is refused. What follows it inside SYSSPEC is not read from here. The last throw
  // is reached only when SYSSPEC has no such child.
  for (xmlNode* c = root->children; c; c = c->next) {
    if (xmlIsBlankNode(c)) continue;
    if (!named(c, B::TN_SYSDIA)) {
      std::string name = c->name ? reinterpret_cast<const char*>(c->name) : "";
      std::string msg = "document of the wrong type, was '" + name + "', SYSDIA expected";
      std::fputs(msg.c_str(), stderr);
      throw Err(msg);
    }
    read_SysDia(c);
    return;
  }
  throw Err("Not a system diagram");
}

// What a diagram element is read in: the passes over its children, in order.
struct ClsXML_Reader::Step {
  // The tag is filled in for the two kinds that select elements by name, e_RecSym and
  // e_StateMaSym, and is empty for the others.
  enum Kind { e_FormalParameters, e_Pages, e_RecSym, e_Channel, e_StateMaSym, e_FlowLines } kind;
  std::string tag;
};

// A diagram element being read: the pass under way and, in a pass over
// rectangular symbols, the next child to look at.
struct ClsXML_Reader::Frame {
  Frame(xmlNode* element, const std::vector<Step>* passes) : e(element), steps(passes) {}
  xmlNode* e;
  // Points into the lists kept by steps_of, which live until the program ends, so a frame needs no
  // copy.
  const std::vector<Step>* steps;
  std::size_t step = 0;
  std::vector<xmlNode*> kids;
  std::size_t next = 0;
};

namespace {

// The order follows the references. Pages come first because symbols name their page, rectangular
// symbols precede the channels that end at them, and state-machine symbols precede the flow lines
// that join them. With all six rectangular kinds this makes 1 + 6 + 1 + 12 + 1 = 21 passes, and a
// procedure has one more in front for its formal parameters.
std::vector<ClsXML_Reader::Step> make_steps(bool procedure, std::initializer_list<int> rec_kinds) {
  using S = ClsXML_Reader::Step;
  std::vector<S> out;
  if (procedure) out.push_back({S::e_FormalParameters, ""});
  out.push_back({S::e_Pages, ""});
  for (int k : rec_kinds) out.push_back({S::e_RecSym, B::rec_sym_tag(k)});
  out.push_back({S::e_Channel, ""});
  for (const std::string& t : state_tags()) out.push_back({S::e_StateMaSym, t});
  out.push_back({S::e_FlowLines, ""});
  return out;
}

}  // namespace

// Built on first use, when the tag strings are normally set up. A process diagram leaves out kinds
// 2 and 3, the block symbols, so such elements inside it are passed over without an error. System
// and block diagrams share the common list.
const std::vector<ClsXML_Reader::Step>& ClsXML_Reader::steps_of(EnumDia::Type type) {
  static const std::vector<Step> common = make_steps(false, {1, 2, 3, 4, 5, 6});
  static const std::vector<Step> process = make_steps(false, {1, 4, 5, 6});
  static const std::vector<Step> procedure = make_steps(true, {1, 2, 3, 4, 5, 6});
  if (type == EnumDia::e_Process) return process;
  if (type == EnumDia::e_Procedure) return procedure;
  return common;
}

void ClsXML_Reader::read_SysDia(xmlNode* e) {
  if (!named(e, B::TN_SYSDIA)) throw Err("Not a system diagram");
  // The model already has its system diagram, so the stored id is paired with the existing one and
  // nothing is inserted. This has to happen before the passes start, as they translate the id of
  // the diagram element. The name is the first child by position.
  record(attr_int(e, B::AN_ID), facade_->get_System_Model_ID());
  std::string name = get_StringContent_from_Element(child_at(e, 1), true, true);
  ClsMoAccessInfo info;
  facade_->modify_SysDiaName(name, info);
  if (info.get_Info() != 34) throw Err(Err::e_NoMessage);
  read_Tree(e, steps_of(EnumDia::e_System));
}

// The diagram tree is read depth first, a symbol's diagram before the next
// symbol, on an explicit stack of diagram elements: the tree is as deep as
// the user nested it.
void ClsXML_Reader::read_Tree(xmlNode* root, const std::vector<Step>& root_steps) {
  std::vector<Frame> stack;
  stack.emplace_back(root, &root_steps);
  while (!stack.empty()) {
    // This reference is good only until the stack grows or shrinks. Both the pop and the push
    // below are therefore followed by continue, so f is not used afterwards.
    Frame& f = stack.back();
    if (f.step == f.steps->size()) {
      stack.pop_back();
      continue;
    }
    const Step& step = (*f.steps)[f.step];
    switch (step.kind) {
      case Step::e_FormalParameters: read_ProcedureFormalParameters(f.e); break;
      case Step::e_Pages: read_Pages(f.e); break;
      case Step::e_Channel: read_Channel(f.e); break;
      case Step::e_StateMaSym: read_StateMaSym(f.e, step.tag); break;
      case Step::e_FlowLines: read_FlowLines(f.e); break;
      case Step::e_RecSym: {
        // next is 0 when a pass begins, and the child list is built then. If the symbol at kids[2]
        // owns a diagram, next stands at 3 when the new frame is pushed. Once that diagram is
        // finished and popped, the same pass goes on at kids[3] with the list still in place. Only
        // when no owner is left does the break lead to the next pass.
        if (f.next == 0) f.kids = children_of(f.e);
        const Symbol* owner = nullptr;
        xmlNode* sub = read_RecSymbol(f.e, step.tag, f.kids, f.next, owner);
        if (!sub) break;
        // f stays on this pass; the owned diagram is read first.
        const std::vector<Step>* passes = &read_ReferencedDiagram(sub, *owner);
        stack.emplace_back(sub, passes);
        continue;
      }
    }
    ++f.step;
    f.next = 0;
    f.kids.clear();
  }
}

// The passes of an owned diagram, chosen by the type the model gave it;
// an element of another name is refused.
const std::vector<ClsXML_Reader::Step>& ClsXML_Reader::read_ReferencedDiagram(xmlNode* e, const Symbol& sym) {
  // The model's type decides and the element name has to agree with it, so a block symbol whose
  // reference leads to a PRODIA element ends the load. Called only for a symbol that owns a
  // diagram.
  const EnumDia::Type type = sym.get_referenced_Diagram()->get_DiagramType();
  switch (type) {
    case EnumDia::e_Block:
      if (!named(e, B::TN_BLKDIA)) throw Err(Err::e_NoMessage);
      break;
    case EnumDia::e_Process:
      if (!named(e, B::TN_PRODIA)) throw Err(Err::e_NoMessage);
      break;
    case EnumDia::e_Procedure:
      if (!named(e, B::TN_PROCEDUREDIA)) throw Err(Err::e_NoMessage);
      break;
    default: throw Err(Err::e_NoMessage);
  }
  return steps_of(type);
}

// The id translates because read_RecSymbol recorded the diagram before its passes began. The text
// is taken from the second child, behind the name, and that element must contain text: one without
// any child node throws.
void ClsXML_Reader::read_ProcedureFormalParameters(xmlNode* e) {
  if (!named(e, B::TN_PROCEDUREDIA)) throw Err(Err::e_NoMessage);
  int dia = translate(attr_int(e, B::AN_ID));
  std::string text = get_StringContent_from_Element(child_at(e, 2), true, true);
  ClsMoAccessInfo info;
  facade_->modify_ProcedureDiaFormalParameters(dia, text, info);
  if (info.get_Info() != 34) throw Err(Err::e_NoMessage);
}

// Gives back the values as stored, with the id still the old one. Children 1 to 3 are width,
// height and frame by position, and the frame's first child must be PAS.
void ClsXML_Reader::get_Page_from_ElementNode(xmlNode* e, int& id, int& width, int& height,
                                              int& x, int& y, int& frame_width,
                                              int& frame_height) {
  if (!named(e, B::TN_PAGE)) throw Err("Not a page node");
  id = attr_int(e, B::AN_ID);
  width = leading_int(text_of(doc_, child_at(e, 1)).c_str());
  height = leading_int(text_of(doc_, child_at(e, 2)).c_str());
  const ClsRecPaS frame = read_PaS(child_at(child_at(e, 3), 1));
  x = frame.get_x_left_up();
  y = frame.get_y_left_up();
  frame_width = frame.get_width();
  frame_height = frame.get_height();
}

void ClsXML_Reader::read_Pages(xmlNode* e) {
  if (!is_diagram(e)) throw Err("Not a diagram node");
  int dia_id = translate(attr_int(e, B::AN_ID));
  ClsMoAccessInfo info;
  const Diagram* dia = facade_->get_Diagram(dia_id, info);
  if (info.get_Info() != 1 || !dia) throw Err("Error in internal data structure");
  bool first = true;
  for (xmlNode* c : kids_of(e)) {
    if (!named(c, B::TN_PAGE)) continue;
    int old_id = 0, width = 0, height = 0, fx = 0, fy = 0, fw = 0, fh = 0;
    get_Page_from_ElementNode(c, old_id, width, height, fx, fy, fw, fh);
    ClsRecPaS frame(fx, fy, fw, fh);
    // The diagram already has a first page in the model, so the first PAGE element is paired with
    // that one and only the later ones are appended. Appending for the first as well would leave
    // an extra page in front.
    if (first) {
      int page = dia->get_FirstPageID(info);
      if (info.get_Info() != 22) throw Err("Error in internal data structure\nID handling");
      record(old_id, page);
      first = false;
    } else {
      facade_->append_NewPage(dia_id, info);
      if (info.get_Info() != 26) throw Err("Error in internal data structure");
      int page = facade_->get_LastPageID(dia_id, info);
      if (info.get_Info() != 22) throw Err("Error in internal data structure");
      record(old_id, page);
    }
    int page = translate(old_id);
    // A size beyond the current frame goes first, so that a smaller stored
    // frame always fits; the other sizes follow the frame.
    ClsRecPaS current;
    std::string t, n, i;
    facade_->get_PageFrameInfo(dia_id, page, current, t, n, i, info);
    // Width and height are decided separately. With a current frame at x 10 and 100 wide, the
    // right edge is 110: a stored width of 200 is set before the frame, one of 90 after it. The
    // sum is formed in long long because two large int values could overflow.
    bool width_first = width > static_cast<long long>(current.get_x_left_up()) + current.get_width();
    bool height_first = height > static_cast<long long>(current.get_y_left_up()) + current.get_height();
    auto set_width = [&] {
      facade_->modify_PageWidth(dia_id, page, width, info);
      if (info.get_Info() != 34) throw Err("Error in internal data structure\nModifying Page Width");
    };
    auto set_height = [&] {
      facade_->modify_PageHeight(dia_id, page, height, info);
      if (info.get_Info() != 34) throw Err("Error in internal data structure\nModifying Page Height");
    };
    if (width_first) set_width();
    if (height_first) set_height();
    facade_->modify_PageFramePaS(dia_id, page, frame.get_x_left_up(), frame.get_y_left_up(),
                                 frame.get_width(), frame.get_height(), info);
    if (info.get_Info() != 34) throw Err("Error in internal data structure\nModifying Page Frame PaS");
    if (!width_first) set_width();
    if (!height_first) set_height();
  }
  if (first) throw Err("No pages");
}

// Reads the symbols named tag among kids from position next on, and stops
// after one that owns a diagram: it returns that diagram's element (owner
// is the symbol), next is where to go on afterwards. None at the end.
xmlNode* ClsXML_Reader::read_RecSymbol(xmlNode* e, const std::string& tag, const std::vector<xmlNode*>& kids,
                                       std::size_t& next, const Symbol*& owner) {
  if (!e || e->type != XML_ELEMENT_NODE) throw Err(Err::e_NoMessage);
  if (!is_diagram(e)) throw Err("Not a Diagram node");
  int dia_old = attr_int(e, B::AN_ID);
  int kind = rec_kind(tag);
  if (kind == 0) throw Err(Err::e_NoMessage);
  while (next < kids.size()) {
    // next moves on before the name is tested, so a later call resumes behind this child, whether
    // it was read or passed over.
    xmlNode* c = kids[next++];
    if (!named(c, tag)) continue;
    if (rec_kind(reinterpret_cast<const char*>(c->name)) == 0) throw Err("No RecSym node");
    int id = attr_int(c, B::AN_ID);
    int page_old = attr_int(c, B::AN_PARENT_PAGE_ID);
    bool has_ref = has_attr(c, B::AN_ID_REF);
    int ref = has_ref ? attr_int(c, B::AN_ID_REF) : 0;
    std::string text = get_StringContent_from_Element(child_at(c, 1), true, true);
    ClsRecPaS pas = read_PaS(child_at(c, 2));
    int new_id = -1;
    ClsMoAccessInfo info;
    facade_->insert_Symbol(kind, translate(dia_old), translate(page_old), pas.get_x_left_up(),
                           pas.get_y_left_up(), pas.get_width(), pas.get_height(), text, new_id, info);
    if (info.get_Info() != 10) throw Err("Error in internal data access");
    // Must come before the lookup below, which translates the stored id. The symbol is then
    // fetched from the model to learn whether the insertion gave it a diagram of its own; the
    // file's IDREF alone does not decide that.
    record(id, new_id);
    const Symbol* sym = facade_->get_RecSymbol(translate(id), info);
    if (info.get_Info() != 1 || !sym) throw Err(Err::e_NoMessage);
    if (sym->is_referencing_Symbol()) {
      if (!has_ref) throw Err(Err::e_NoMessage);
      // Pairs the stored diagram with the one the model made, so the passes can translate its id.
      // It also keeps the tree finite: a second symbol with the same IDREF, or a reference back to
      // a diagram already being read, meets an id in use and throws.
      record(ref, sym->get_referenced_Diagram_Model_ID());
      owner = sym;
      return get_DiagramElementNodeByID(ref);
    }
  }
  return nullptr;
}

void ClsXML_Reader::get_Channel_from_ElementNode(xmlNode* c, int& id, int& page_id,
                                                 ClsChannel::e_DelayType& delay,
                                                 ClsChannel::e_DirectionType& direction,
                                                 IntList& polyline, bool& source_env, int& source,
                                                 bool& dest_env, int& dest) {
  if (!named(c, B::TN_CHANNEL)) throw Err("Wrong node");
  id = attr_int(c, B::AN_ID);
  page_id = attr_int(c, B::AN_PARENT_PAGE_ID);
  const std::string dir = attr(c, B::AN_DIRECTION_TYPE);
  if (dir == B::AV_DIRECTION_TYPE_BOTH)
    direction = ClsChannel::e_Both;
  else if (dir == B::AV_DIRECTION_TYPE_FROM_SOURCE)
    direction = ClsChannel::e_FromSource;
  else if (dir == B::AV_DIRECTION_TYPE_FROM_DESTINATION)
    direction = ClsChannel::e_FromDestination;
  else
    throw Err(Err::e_NoMessage);
  const std::string del = attr(c, B::AN_DELAY_TYPE);
  if (del == B::AV_DELAY_TYPE_DELAY)
    delay = ClsChannel::e_Delay;
  else if (del == B::AV_DELAY_TYPE_NO_DELAY)
    delay = ClsChannel::e_NoDelay;
  else
    throw Err(Err::e_NoMessage);

  // Reads one end of the channel. Any value of the attribute other than "true" means a symbol id
  // is expected, and a missing attribute throws. For an end at the environment the element's text
  // is not read and the id stays 0. Ids are still the stored ones here.
  auto end = [&](xmlNode* n, const std::string& tag, bool& env) {
    if (!named(n, tag)) throw Err(Err::e_NoMessage);
    env = attr(n, B::AN_CHANNEL_SOURCE_IS_ENV) == B::AV_CHANNEL_SOURCE_IS_ENV_TRUE;
    if (env) return 0;
    int v = 0;
    if (!Converter::String_To_Int(get_StringContent_from_Element(n, true, true), v))
      throw Err(Err::e_ChannelEndNotNumber);
    return v;
  };
  source = end(child_at(c, 1), B::TN_CHANNEL_SOURCE_ID, source_env);
  dest = end(child_at(c, 2), B::TN_CHANNEL_DESTINATION_ID, dest_env);

  // The line's points are looked up by name, since COORDS has no fixed position, and the first
  // such element is taken. A channel without one is refused.
  for (xmlNode* k : kids_of(c)) {
    if (!named(k, B::TN_COORDS)) continue;
    polyline.clear();
    if (!Converter::IntListString_To_IntList(get_StringContent_from_Element(k, true, true), polyline))
      throw Err(Err::e_CoordsNotList);
    return;
  }
  throw Err(Err::e_NoMessage);
}

void ClsXML_Reader::read_Channel(xmlNode* e) {
  if (!e || e->type != XML_ELEMENT_NODE) throw Err(Err::e_NoMessage);
  if (!is_diagram(e)) throw Err("Node may not contain channels");
  int dia_old = attr_int(e, B::AN_ID);
  for (xmlNode* c : kids_of(e)) {
    if (!named(c, B::TN_CHANNEL)) continue;
    int id = 0, page_old = 0, source = 0, dest = 0;
    ClsChannel::e_DelayType delay = ClsChannel::e_Delay;
    ClsChannel::e_DirectionType direction = ClsChannel::e_Both;
    IntList coords;
    bool source_env = false, dest_env = false;
    get_Channel_from_ElementNode(c, id, page_old, delay, direction, coords, source_env, source,
                                 dest_env, dest);

    // One slot for each of the five labels, in the order insert_Channel takes them. They may stand
    // in any order in the file, but all five must be there; if one occurs twice, the later
    // replaces the earlier. The deque matters because its emplace_back does not move earlier
    // elements, as a growing vector would.
    const ClsChanComp* comps[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    std::deque<ClsChanComp> store;  // keeps the addresses in comps
    for (xmlNode* k : kids_of(c)) {
      int slot = -1;
      ClsChanComp::e_CompType type = ClsChanComp::e_Name;
      if (named(k, B::TN_CHANNEL_COMP_NAME)) {
        slot = 0;
        type = ClsChanComp::e_Name;
      } else if (named(k, B::TN_CHANNEL_COMP_SOURCE_SIG)) {
        slot = 1;
        type = ClsChanComp::e_SourceSigList;
      } else if (named(k, B::TN_CHANNEL_COMP_SOURCE_CON)) {
        slot = 2;
        type = ClsChanComp::e_SourceCon;
      } else if (named(k, B::TN_CHANNEL_COMP_DEST_SIG)) {
        slot = 3;
        type = ClsChanComp::e_DestSigList;
      } else if (named(k, B::TN_CHANNEL_COMP_DEST_CON)) {
        slot = 4;
        type = ClsChanComp::e_DestCon;
      }
      if (slot < 0) continue;
      std::string text = get_StringContent_from_Element(child_at(k, 1), true, true);
      store.emplace_back(type, text, read_PaS(child_at(k, 2)));
      comps[slot] = &store.back();
    }
    for (const ClsChanComp* p : comps)
      if (!p) throw Err(Err::e_NoMessage);
    // An end at the environment carries a 0 that is no stored id, and looking it up would fail or
    // hit an unrelated element. The other ends must name symbols recorded by the earlier passes.
    if (!source_env) source = translate(source);
    if (!dest_env) dest = translate(dest);
    int new_id = -1;
    ClsMoAccessInfo info;
    facade_->insert_Channel(translate(dia_old), translate(page_old), delay, direction,
                            ClsChanName(comps[0]->get_content(), comps[0]->get_PaS()),
                            ClsChanSourceSigList(comps[1]->get_content(), comps[1]->get_PaS()),
                            ClsChanSourceCon(comps[2]->get_content(), comps[2]->get_PaS()),
                            ClsChanDestSigList(comps[3]->get_content(), comps[3]->get_PaS()),
                            ClsChanDestCon(comps[4]->get_content(), comps[4]->get_PaS()), coords,
                            source_env, source, dest_env, dest, new_id, info);
    if (info.get_Info() != 10) throw Err(Err::e_NoMessage);
    record(id, new_id);
  }
}

// Runs once per state tag for each diagram, so symbols enter the model grouped by tag and in file
// order within a tag. A CONDITION that stands behind a STOP in the file is still inserted first.
void ClsXML_Reader::read_StateMaSym(xmlNode* e, const std::string& tag) {
  if (!e || e->type != XML_ELEMENT_NODE) throw Err("Wrong XML node type");
  if (!is_diagram(e)) throw Err(Err::e_NoMessage);
  int kind = state_kind(tag);
  if (kind == 0) throw Err("Unknown state symbol type");
  int dia_old = attr_int(e, B::AN_ID);
  for (xmlNode* c : kids_of(e)) {
    if (!named(c, tag)) continue;
    int id = attr_int(c, B::AN_ID);
    int page_old = attr_int(c, B::AN_PARENT_PAGE_ID);
    std::string text = get_StringContent_from_Element(child_at(c, 1), true, true);
    ClsRecPaS pas = read_PaS(child_at(c, 2));
    int new_id = -1;
    ClsMoAccessInfo info;
    facade_->insert_StateMachineSymbol(kind, translate(dia_old), translate(page_old), pas.get_x_left_up(),
                                       pas.get_y_left_up(), pas.get_width(), pas.get_height(), text,
                                       new_id, info);
    if (info.get_Info() != 10) throw Err(Err::e_NoMessage);
    record(id, new_id);
  }
}

void ClsXML_Reader::read_FlowLines(xmlNode* e) {
  if (!e || e->type != XML_ELEMENT_NODE) throw Err("Wrong XML node type");
  if (!is_diagram(e)) throw Err(Err::e_NoMessage);
  int dia_old = attr_int(e, B::AN_ID);
  // Two walks over the same children, so the normal lines are inserted before the decision lines
  // however the file mixes them. Children 1 to 3 are source, destination and points; a decision
  // line has its label's position and size as child 4 and the answer text as child 5.
  for (bool decision : {false, true}) {
    const std::string& tag = decision ? B::TN_DECISION_FLOWLINE : B::TN_NORMAL_FLOWLINE;
    for (xmlNode* c : kids_of(e)) {
      if (!named(c, tag)) continue;
      int id = attr_int(c, B::AN_ID);
      int page_old = attr_int(c, B::AN_PARENT_PAGE_ID);
      int source = leading_int(text_of(doc_, child_at(c, 1)).c_str());
      int dest = leading_int(text_of(doc_, child_at(c, 2)).c_str());
      IntList coords;
      if (!Converter::IntListString_To_IntList(get_StringContent_from_Element(child_at(c, 3), true, true),
                                               coords))
        throw Err(Err::e_CoordsNotList);
      int new_id = -1;
      ClsMoAccessInfo info;
      if (decision) {
        ClsRecPaS pas = read_PaS(child_at(c, 4));
        std::string answer = get_StringContent_from_Element(child_at(c, 5), true, true);
        facade_->insert_DecisionFlowLine(translate(dia_old), translate(page_old), coords, translate(source),
                                         translate(dest), answer, pas, new_id, info);
      } else {
        facade_->insert_FlowLine(translate(dia_old), translate(page_old), coords, translate(source),
                                 translate(dest), new_id, info);
      }
      if (info.get_Info() != 10) throw Err(Err::e_NoMessage);
      record(id, new_id);
    }
  }
}

xmlNode* ClsXML_Reader::get_DiagramElementNodeByID(int id) {
  if (!indexed_) {
    // One pass over the document per kind, kept for the rest of the read;
    // the first element of the highest kind wins, as a search would find it.
    xmlXPathContext* ctx = xmlXPathNewContext(doc_);
    if (!ctx) throw Err(Err::e_NoMessage);
    // Freeing the XPath result drops only the list of hits. The nodes belong to the document, so
    // the pointers kept in the index stay good until doc_ is freed.
    auto eval = [&](const std::string& name, auto&& each) {
      std::string expr = "//" + name;
      xmlXPathObject* r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expr.c_str()), ctx);
      if (r && r->nodesetval)
        for (int i = 0; i < r->nodesetval->nodeNr; ++i) each(r->nodesetval->nodeTab[i]);
      if (r) xmlXPathFreeObject(r);
    };
    sysdia_count_ = 0;
    eval(B::TN_SYSDIA, [&](xmlNode* n) {
      ++sysdia_count_;
      sysdia_ = n;
    });
    auto add = [&](xmlNode* n) {
      // emplace leaves an existing entry alone, so with a repeated id the element found first is
      // kept. Testing for the attribute first keeps attr from throwing while the XPath context is
      // still open.
      if (has_attr(n, B::AN_ID)) diagrams_.emplace(attr_int(n, B::AN_ID), n);
    };
    eval(B::TN_BLKDIA, add);
    eval(B::TN_PRODIA, add);
    eval(B::TN_PROCEDUREDIA, add);
    xmlXPathFreeContext(ctx);
    indexed_ = true;
  }
  // A second SYSDIA at any depth makes every lookup fail, but is noticed only once a symbol owns a
  // diagram. The system diagram is compared on its own because the index holds just the other
  // three kinds.
  if (sysdia_count_ != 1) throw Err("More than one system diagram");
  if (has_attr(sysdia_, B::AN_ID) && attr_int(sysdia_, B::AN_ID) == id) return sysdia_;
  auto it = diagrams_.find(id);
  if (it == diagrams_.end()) throw Err("Diagram with given ID not found");
  return it->second;
}

std::string ClsXML_Reader::get_StringContent_from_Element(xmlNode* e, bool remove_leading,
                                                          bool remove_trailing) {
  // Unlike text_of, this insists that the first child is text and undoes the line feeds of the
  // text-block layout. At most one is taken from each end: "\nabc\n" gives "abc", and "\n\nabc"
  // keeps one in front. A lone "\n" is used up by the first step, which is why emptiness is tested
  // again before back().
  if (!e->children) throw Err("Content node without text content");
  if (e->children->children) throw Err("Content node with children node found");
  if (!xmlNodeIsText(e->children)) throw Err("Content node without text content");
  xmlChar* v = xmlNodeListGetString(doc_, e->children, 1);
  std::string text = v ? reinterpret_cast<const char*>(v) : "";
  if (v) xmlFree(v);
  if (!text.empty() && remove_leading && text.front() == '\n') text.erase(0, 1);
  if (!text.empty() && remove_trailing && text.back() == '\n') text.pop_back();
  return text;
}

void SysSpec::load(const std::string& file_name) {
  // The former model is given up before the file is even opened, so a path that cannot be read
  // also leaves an empty model. The second reset clears what was inserted before the failure, so
  // callers see either the complete file or an empty model, along with the reader's exception.
  reset();
  try {
    ClsXML_Reader reader;
    reader.read_SysSpec(file_name, *this);
  } catch (...) {
    reset();
    throw;
  }
}

}  // namespace zeSDL
