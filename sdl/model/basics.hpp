// Small value types every SDL model element is built from: the model-ID
// base, the page base, the rectangle, the kind enumerations and the access
// result record with its code table.
#pragma once

#include <string>
#include <vector>

namespace zeSDL {

using IntList = std::vector<int>;

// Element type numbers answered by get_MoEleType.
struct ClsMoEleType {
  enum e_MoEle : int {
    e_None = 0,
    e_Page = 1,
    e_SysDia = 2,
    e_BlkDia = 3,
    e_ProDia = 4,
    e_BlkTypeDia = 5,
    e_ProTypeDia = 6,
    e_ProcedureDia = 7,
    e_TextSym = 8,
    e_BlkInstRefSym = 9,
    e_BlkTypeRefSym = 10,
    e_Channel = 11,
    e_ProInstRefSym = 12,
    e_ProTypeRefSym = 13,
    e_ProcedureInstRefSym = 14,
    e_SM_Start = 15,
    e_SM_State = 16,
    e_SM_Output = 17,
    e_SM_Input = 18,
    e_SM_Stop = 19,
    e_SM_Task = 20,
    e_SM_Condition = 21,
    e_SM_Decision = 22,
    e_SM_CreatePro = 23,
    e_SM_CallProcedure = 24,
    e_SM_ProcedureStartState = 25,
    e_SM_ProcedureReturn = 26,
    e_NormalFlowLine = 27,
    e_DecisionFlowLine = 28
  };
};

// Rectangular symbol kinds.
struct EnumSym {
  enum Type : int {
    e_TextSym = 1,
    e_BlkInstRefSym = 2,
    e_BlkTypeRefSym = 3,
    e_ProInstRefSym = 4,
    e_ProTypeRefSym = 5,
    e_ProcedureInstRefSym = 6
  };
};

// Diagram types.
struct EnumDia {
  enum Type : int {
    e_System = 1,
    e_Block = 2,
    e_Process = 3,
    e_BlockType = 4,
    e_ProcessType = 5,
    e_Procedure = 6
  };
};

// Polymorphic base of every model element; the ID never changes.
class ClsObjectWithModel_ID {
 public:
  explicit ClsObjectWithModel_ID(int model_id) : Model_ID(model_id) {}
  virtual ~ClsObjectWithModel_ID() = default;
  virtual ClsMoEleType::e_MoEle get_MoEleType() const = 0;
  int get_Model_ID() const { return Model_ID; }

 private:
  int Model_ID;
};

// Base of everything that lies on a page.
class ClsPageObject {
 public:
  explicit ClsPageObject(int page_id) : Page_ID(page_id) {}
  int get_Page_ID() const { return Page_ID; }

 private:
  int Page_ID;
};

// Position and size; nothing is checked.
class ClsRecPaS {
 public:
  ClsRecPaS() = default;
  ClsRecPaS(int x, int y, int width, int height) : x_(x), y_(y), w_(width), h_(height) {}

  void set_PaS(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    w_ = width;
    h_ = height;
  }
  void set_PaS(const ClsRecPaS& other) { *this = other; }

  int get_x_left_up() const { return x_; }
  int get_y_left_up() const { return y_; }
  int get_width() const { return w_; }
  int get_height() const { return h_; }
  int get_x_right_down() const { return wrap_add(x_, w_); }
  int get_y_right_down() const { return wrap_add(y_, h_); }
  ClsRecPaS get_PaS() const { return *this; }

  // Replaces the list's content by x, y, width, height.
  void get_PaS_as_IntList(IntList& out) const { out = {x_, y_, w_, h_}; }
  IntList get_PaS_as_IntList() const { return {x_, y_, w_, h_}; }
  // Replaces the list's content by x, y, x + width, y + height.
  void get_BoundingBox(IntList& out) const { out = {x_, y_, wrap_add(x_, w_), wrap_add(y_, h_)}; }
  // "x y width height" in decimal.
  std::string get_PaS_as_String() const;

 private:
  // Sums wrap like the 32-bit machine words they are, never trap.
  static int wrap_add(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
  }
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

class ClsPoint {
 public:
  ClsPoint(int x, int y) : x_(x), y_(y) {}
  int get_x() const { return x_; }
  int get_y() const { return y_; }

 private:
  int x_, y_;
};

// The outcome of one model access: the code of the last step that ran.
class ClsMoAccessInfo {
 public:
  using e_ResultType = int;
  ClsMoAccessInfo() = default;
  void set_Info(e_ResultType code) { code_ = code; }
  e_ResultType get_Info() const { return code_; }
  // Fixed text of the code; "GetInfo-Error" for codes without one.
  std::string get_Info_Message() const;

 private:
  e_ResultType code_ = 0;
};

// Error value with its own numbering; nothing in the model raises it.
class ClsMoAccess_ErrorReporter {
 public:
  using e_ErrorType = int;
  explicit ClsMoAccess_ErrorReporter(e_ErrorType type) : type_(type) {}
  e_ErrorType get_ErrorType() const { return type_; }
  std::string get_ErrorMessage() const;

 private:
  e_ErrorType type_;
};

}  // namespace zeSDL
