// The VEXA command decoder.
//
// Argument shapes, one letter an argument: T a counted text "<n>:<chars>",
// I an integer kept as its digits. Special shapes: CM (a text for kinds 1
// and 3, an empty one for kind 2, refused for others), PO (three integers,
// six when the first is -1), and the commands not decoded (CP, AP, CB).

#include "LIGHT_TOOLS/COMMON/vt_env/vt_decode.hpp"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"

char* g_vtParamVEXA[10] = {};
int g_vtParamc = -1;

const ErreurVexa erreurVEXA[6] = {
    {-1000, "Unknown Error"},
    {-1000, "Unknown Error"},
    {-2, "Erreur VEXA"},
    {-3, "Operation inconnue dans une commande CM"},
    {-4, "Commande VEXA inconnue"},
    {0, ""},
};

const char* VtClTexteErreurVexa(int code) {
  for (const ErreurVexa* e = erreurVEXA; e->code != 0; ++e)
    if (e->code == code) return e->texte;
  return erreurVEXA[0].texte;
}

namespace {

enum class Call { None, Array };  // handler called with (0, none) or (count, array)

struct Command {
  const char* commande;
  int code;
  const char* shape;  // "CM", "PO", "--" (not decoded) or T/I letters
  Call call;
};

// Slot 0 is a placeholder, slot 43 holds WN under index 44, slot 44 ends
// the table.
const Command kCommands[45] = {
    {"DUMY", -1, "", Call::Array}, {"DB", 1, "", Call::None},     {"CN", 2, "TI", Call::Array},
    {"CT", 3, "TIT", Call::Array}, {"CM", 4, "CM", Call::Array},  {"CA", 5, "TIII", Call::Array},
    {"FB", 6, "", Call::Array},    {"CS", 7, "IIIT", Call::Array}, {"AS", 8, "IIIT", Call::Array},
    {"DT", 9, "", Call::None},     {"FT", 10, "", Call::None},    {"DR", 11, "", Call::Array},
    {"DE", 12, "", Call::Array},   {"FR", 13, "", Call::Array},   {"RO", 14, "I", Call::Array},
    {"XA", 15, "ITT", Call::Array}, {"FE", 16, "", Call::Array},  {"RT", 17, "T", Call::Array},
    {"TR", 18, "T", Call::Array},  {"DP", 19, "", Call::Array},   {"RD", 20, "IIIT", Call::Array},
    {"DS", 21, "IT", Call::Array}, {"DN", 22, "II", Call::Array}, {"TQ", 23, "TTIT", Call::Array},
    {"SU", 24, "I", Call::Array},  {"GA", 25, "TI", Call::Array}, {"Ok", 26, "", Call::Array},
    {"Vs", 27, "", Call::Array},   {"En", 28, "", Call::Array},   {"FP", 29, "", Call::None},
    {"CP", 30, "--", Call::Array}, {"AP", 31, "--", Call::Array}, {"CB", 32, "--", Call::Array},
    {"CD", 33, "I", Call::Array},  {"Ex", 34, "TTT", Call::Array}, {"QO", 35, "I", Call::Array},
    {"QT", 36, "T", Call::Array},  {"ST", 37, "TI", Call::Array}, {"PO", 38, "PO", Call::Array},
    {"Rn", 39, "II", Call::Array}, {"Er", 40, "TI", Call::Array}, {"MI", 41, "IT", Call::Array},
    {"MU", 42, "II", Call::Array}, {"WN", 44, "T", Call::Array},  {nullptr, -1, "", Call::Array},
};

TraiteC g_handlers[kVt_DecodeHandlers] = {};

// Reads arguments off one line; once an argument is missing, every later
// one is missing too. Never reads past the line's end.
class Reader {
 public:
  Reader(const char* line, std::size_t start) : line_(line), len_(std::strlen(line)), pos_(start) {}

  bool integer(std::string& out) {
    if (missing_) return false;
    while (pos_ < len_ && (line_[pos_] == ',' || line_[pos_] == ')')) ++pos_;
    std::size_t begin = pos_;
    while (pos_ < len_ && line_[pos_] != ',' && line_[pos_] != ')') ++pos_;
    if (pos_ == begin) return fail();
    out.assign(line_ + begin, pos_ - begin);
    if (pos_ < len_) ++pos_;
    return true;
  }

  bool text(std::string& out) {
    if (missing_) return false;
    while (pos_ < len_ && (line_[pos_] == ':' || line_[pos_] == ',')) ++pos_;
    if (pos_ >= len_ || line_[pos_] == ')') return fail();
    std::size_t begin = pos_;
    while (pos_ < len_ && std::isdigit(static_cast<unsigned char>(line_[pos_]))) ++pos_;
    if (pos_ == begin || pos_ >= len_ || line_[pos_] != ':') return fail();
    std::size_t n = std::strtoul(line_ + begin, nullptr, 10);
    ++pos_;  // the ':'
    // A length beyond the line is no argument; a text may be as long as the
    // line holds.
    if (pos_ - begin > 20 || n > len_ - pos_) return fail();
    out.assign(line_ + pos_, n);
    pos_ += n;
    if (pos_ < len_) ++pos_;  // the ',' or ')' after the text
    return true;
  }

 private:
  bool fail() {
    missing_ = true;
    return false;
  }
  const char* line_;
  std::size_t len_;
  std::size_t pos_;
  bool missing_ = false;
};

void free_arguments() {
  for (int i = 1; i < 10; ++i) {
    std::free(g_vtParamVEXA[i]);
    g_vtParamVEXA[i] = nullptr;
  }
}

void store(int slot, bool present, const std::string& value) {
  g_vtParamVEXA[slot] = present ? strdup(value.c_str()) : nullptr;
}

// Decodes the arguments of cmd into slots 1..; the count.
int decode_arguments(const Command& cmd, Reader& r) {
  std::string v;
  const std::string shape = cmd.shape;
  if (shape == "CM") {
    std::string kind;
    store(1, r.text(v), v);
    store(2, r.integer(v), v);
    store(3, r.integer(v), v);
    bool has_kind = r.integer(kind);
    store(4, has_kind, kind);
    if (has_kind && kind == "2") {
      store(5, true, "");
    } else if (!has_kind || kind == "1" || kind == "3") {
      store(5, r.text(v), v);
    } else {
      return -3;
    }
    return 5;
  }
  if (shape == "PO") {
    std::string first;
    bool has_first = r.integer(first);
    store(1, has_first, first);
    store(2, r.integer(v), v);
    store(3, r.integer(v), v);
    if (!has_first || first != "-1") return 3;
    for (int slot = 4; slot <= 6; ++slot) store(slot, r.integer(v), v);
    return 6;
  }
  int slot = 1;
  for (char k : shape) {
    bool ok = k == 'T' ? r.text(v) : r.integer(v);
    store(slot++, ok, v);
  }
  return static_cast<int>(shape.size());
}

}  // namespace

void VtClInitDecodeVexa() {
  free_arguments();
  std::free(g_vtParamVEXA[0]);
  g_vtParamVEXA[0] = static_cast<char*>(std::calloc(5, 1));
  g_vtParamc = -1;
}

void VtClInitialiseFonctions(TraiteC handlers[43]) {
  for (int i = 0; i < 43; ++i) g_handlers[i] = handlers[i];
}

void VtClChangerFonction(int index, TraiteC handler) {
  if (index >= 0 && index < kVt_DecodeHandlers) g_handlers[index] = handler;
}

int VtClDecodeVexa(const char* line, int* count, char*** params) {
  if (line == nullptr) {
    VtOldSVimpression("VtClDecodeVexa:VEXA command NULL");
    return -2;
  }
  if (std::strlen(line) < 4) {
    VtOldSVimpression("VtClDecodeVexa:VEXA command size < 4");
    return -2;
  }
  const Command* cmd = nullptr;
  for (int i = 1; kCommands[i].commande != nullptr; ++i)
    if (std::strncmp(line, kCommands[i].commande, 2) == 0) {
      cmd = &kCommands[i];
      break;
    }
  if (cmd == nullptr) {
    std::string t = std::string("VtClDecodeVexa:Unknown VEXA command ") + line;
    VtOldSVimpression(t.c_str());
    return -2;
  }
  if (std::strcmp(cmd->shape, "--") == 0) {
    if (count) *count = g_vtParamc;
    return -4;
  }
  // The line may be an argument of the previous decode, released below.
  const std::string copy = line;
  if (g_vtParamVEXA[0] == nullptr) VtClInitDecodeVexa();
  free_arguments();
  if (params) *params = g_vtParamVEXA;
  Reader reader(copy.c_str(), 3);
  int n = decode_arguments(*cmd, reader);
  std::memcpy(g_vtParamVEXA[0], cmd->commande, 3);
  g_vtParamc = n;
  TraiteC handler = g_handlers[cmd->code];
  if (handler != nullptr && n >= -1) {
    if (cmd->call == Call::None) handler(0, nullptr);
    else handler(n, g_vtParamVEXA);
  }
  if (count) *count = g_vtParamc;
  return cmd->code;
}
