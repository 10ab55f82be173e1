// Model builder of a lightweight tool.

#include "LIGHT_TOOLS/COMMON/vt_env/vt_counted.hpp"
#include "LIGHT_TOOLS/COMMON/vt_data/vt_model.hpp"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"

int16_t g_vtModelTrace = 0;

namespace {

struct VtDefaultStruct {
  const char* formalism;
  const char* object;
  const char* attribute;
  const char* value;
};

const VtDefaultStruct kDefaults[] = {
    {"Quell-Net", "place", "domain", "null"},
    {"Quell-Net", "transition", "guard", "true"},
    {"Quell-Net", "transition", "priority", "0"},
    {"Quell-Net", "arc", "valuation", "1"},
    {"Quell-Net", "immediate transition", "guard", "true"},
    {"Quell-Net", "immediate transition", "priority", "0"},
    {"Quell-Net", "queue", "domain", "null"},
    {"Quell-Net", "net", "version", "0.0"},
    {nullptr, nullptr, nullptr, nullptr},
};

void call_trace(const std::string& text) {
  if (g_vtModelTrace & kVt_Model_TraceRoutineCalls) VtTrace(text.c_str());
}

// A failed check: "Vt <Operation>:<condition>" when failures are traced.
void refuse(const char* text) {
  if (g_vtModelTrace & kVt_Model_TraceError) VtTrace(text);
  g_vtErrno = kVt_ParamErr;
}

bool vexa_mode() { return (g_vtModelTrace & kVt_Model_TraceVEXA) != 0; }

void send(const std::string& command) { VtClSendChannelVexa(nullptr, command.c_str()); }

}  // namespace

void VtDataInit() { g_vtModelTrace = 0; }

void VtSetModelTrace(int level) {
  call_trace("VtSetModelTrace");
  g_vtModelTrace = static_cast<int16_t>(level);
}

char* VtModelAllocCopy(const char* text) {
  g_vtErrno = kVt_NoErr;
  if (text == nullptr) {
    g_vtErrno = kVt_ParamErr;
    return nullptr;
  }
  char* copy = strdup(text);
  if (copy == nullptr) g_vtErrno = kVt_MemFullErr;
  return copy;
}

VtModel* VtNewModel(const char* name) {
  g_vtErrno = kVt_NoErr;
  call_trace(std::string("Vt NewModel: ") + (name ? name : "(null)"));
  if (name == nullptr) {
    refuse("Vt NewModel:pFormalismInternalName==NULL");
    return nullptr;
  }
  if (*name == '\0') {
    refuse("Vt NewModel:strlen(pFormalismInternalName)==0");
    return nullptr;
  }
  VtModel* m = new (std::nothrow) VtModel{strdup(name)};
  if (m == nullptr || m->pFormalismInternalName == nullptr) {
    delete m;
    g_vtErrno = kVt_MemFullErr;
    return nullptr;
  }
  return m;
}

VtAttributeList VtNewAttributeList() {
  g_vtErrno = kVt_NoErr;
  return CreerListe();
}

void VtAppendAttribute(VtAttributeList list, VtAttribute* attribute) {
  g_vtErrno = kVt_NoErr;
  if (list == nullptr || attribute == nullptr) {
    refuse(list == nullptr ? "Vt AppendAttribute:vtAttributeList==NULL"
                           : "Vt AppendAttribute:pVtAttribute==NULL");
    return;
  }
  AjoutFinListe(list, attribute);
}

VtAttribute* VtNewStringAttribute(VtModel* pVtModel, const char*, const char* name,
                                  const char* value) {
  g_vtErrno = kVt_NoErr;
  if (pVtModel == nullptr) {
    refuse("Vt NewStringAttribute:pVtModel==NULL");
    return nullptr;
  }
  if (name == nullptr || value == nullptr) {
    refuse(name == nullptr ? "Vt NewStringAttribute:pAttributeInternalName==NULL"
                           : "Vt NewStringAttribute:pAttributeValue==NULL");
    return nullptr;
  }
  call_trace(std::string("Vt NewStringAttribute: ") + name + ", value ='" + value + "'");
  VtAttribute* a = new (std::nothrow) VtAttribute{strdup(name), strdup(value)};
  if (a == nullptr || a->pAttributeInternalName == nullptr || a->pAttributeValue == nullptr) {
    g_vtErrno = kVt_MemFullErr;
    return nullptr;
  }
  return a;
}

VtAttribute* VtAppendStringAttribute(VtAttribute* attribute, const char* text) {
  g_vtErrno = kVt_NoErr;
  if (attribute == nullptr || text == nullptr || attribute->pAttributeValue == nullptr) {
    refuse(attribute == nullptr ? "Vt AppendStringAttribute:pVtAttribute==NULL"
           : text == nullptr    ? "Vt AppendStringAttribute:text==NULL"
                                : "Vt AppendStringAttribute:pAttributeValue==NULL");
    return nullptr;
  }
  std::string joined = std::string(attribute->pAttributeValue) + text;
  char* value = strdup(joined.c_str());
  if (value == nullptr) {
    g_vtErrno = kVt_MemFullErr;
    return nullptr;
  }
  std::free(attribute->pAttributeValue);
  attribute->pAttributeValue = value;
  return attribute;
}

void VtTraceVexaAttribute(VtAttribute* attribute, VtObjectID* id) {
  g_vtErrno = kVt_NoErr;
  if (attribute == nullptr || attribute->pAttributeValue == nullptr || id == nullptr) {
    refuse("Vt TraceVexaAttribute:pAttributeValue==NULL");
    return;
  }
  const std::string object = std::to_string(*id);
  const char* value = attribute->pAttributeValue;
  std::string ct = "CT(" + vt_counted(attribute->pAttributeInternalName) + "," + object + "," +
                   vt_counted(value) + ")";
  // A command the sender would drop goes as numbered chunks instead.
  if (std::strchr(value, '\n') == nullptr && ct.size() <= kVt_MaxCommandLength) {
    send(ct);
    return;
  }
  std::string prefix = "CM(" + vt_counted(attribute->pAttributeInternalName) + "," + object + ",";
  VtClSendMultipleText(prefix.c_str(), value);
}

void VtTraceVexaAttributes(VtAttributeList list, VtObjectID id) {
  if (list == nullptr) return;
  // The tool may be inside its own walk: its cursor is kept.
  CListeSauve cursor;
  ParcoursSauve(&cursor);
  ParcoursListe(list, [](void* a, void* idp, void*, void*, void*, void*, void*, void*,
                         void*) -> void* {
    VtTraceVexaAttribute(static_cast<VtAttribute*>(a), static_cast<VtObjectID*>(idp));
    return nullptr;
  }, &id);
  ParcoursRestore(&cursor);
}

VtNode* VtNewNode(const char* type, VtObjectID id, VtAttributeList list) {
  g_vtErrno = kVt_NoErr;
  call_trace(std::string("Vt NewNode: ") + (type ? type : "(null)"));
  if (type == nullptr) {
    refuse("Vt NewNode:pNodeInternalName==NULL");
    return nullptr;
  }
  if (*type == '\0') {
    refuse("Vt NewNode:strlen(pNodeInternalName)==0");
    return nullptr;
  }
  if (id <= 1) {
    refuse("Vt NewNode:vtNodeID<=1");
    return nullptr;
  }
  if (vexa_mode()) {
    send("CN(" + vt_counted(type) + "," + std::to_string(id) + ")");
    VtTraceVexaAttributes(list, id);
  }
  VtNode* n = new (std::nothrow) VtNode{id, list};
  if (n == nullptr) g_vtErrno = kVt_MemFullErr;
  else g_vtErrno = kVt_NoErr;
  return n;
}

VtEdge* VtNewEdge(const char* type, VtObjectID id, VtObjectID from, VtObjectID to,
                  VtAttributeList list) {
  g_vtErrno = kVt_NoErr;
  call_trace(std::string("Vt NewEdge: ") + (type ? type : "(null)"));
  // Every check comes before anything is sent: the front-end never gets an
  // arc the tool was refused.
  const char* refusal = type == nullptr   ? "Vt NewEdge:pEdgeInternalName==NULL"
                        : *type == '\0'   ? "Vt NewEdge:strlen(pEdgeInternalName)==0"
                        : id <= 1         ? "Vt NewEdge:vtEdgeID<=1"
                        : from <= 1       ? "Vt NewEdge:vtBeginNodeID<=1"
                        : to <= 1         ? "Vt NewEdge:vtEndNodeID<=1"
                                          : nullptr;
  if (refusal != nullptr) {
    refuse(refusal);
    return nullptr;
  }
  if (vexa_mode()) {
    send("CA(" + vt_counted(type) + "," + std::to_string(id) + "," + std::to_string(from) + "," +
         std::to_string(to) + ")");
    VtTraceVexaAttributes(list, id);
  }
  VtEdge* e = new (std::nothrow) VtEdge{id, list};
  if (e == nullptr) g_vtErrno = kVt_MemFullErr;
  else g_vtErrno = kVt_NoErr;
  return e;
}

void VtSetNodeCenter(VtNode* node, int16_t h, int16_t v) {
  g_vtErrno = kVt_NoErr;
  if (node == nullptr) {
    refuse("Vt SetNodeCenter:pVtNode==NULL");
    return;
  }
  std::string pos = std::to_string(h) + "," + std::to_string(v);
  call_trace("Vt SetNodeCenter for" + std::to_string(node->vtNodeID) + " at " + pos);
  if (vexa_mode()) send("PO(" + std::to_string(node->vtNodeID) + "," + pos + ")");
}

void VtAppendNodeToModel(VtModel* model, VtNode* node) {
  g_vtErrno = kVt_NoErr;
  if (model == nullptr) refuse("Vt AppendNodeToModel:pVtModel==NULL");
  else if (node == nullptr) refuse("Vt AppendNodeToModel:pVtNode==NULL");
}

void VtAppendEdgeToModel(VtModel* model, VtEdge* edge) {
  g_vtErrno = kVt_NoErr;
  if (model == nullptr) refuse("Vt AppendEdgeToModel:pVtModel==NULL");
  else if (edge == nullptr) refuse("Vt AppendEdgeToModel:pVtEdge==NULL");
}

const char* VtGetFormalismDefaultAttributeValue(const char* f, const char* o, const char* a) {
  if (f == nullptr || o == nullptr || a == nullptr) return nullptr;
  for (const VtDefaultStruct* d = kDefaults; d->formalism != nullptr; ++d)
    if (std::strcmp(d->formalism, f) == 0 && std::strcmp(d->object, o) == 0 &&
        std::strcmp(d->attribute, a) == 0)
      return d->value;
  return nullptr;
}

const char* VtGetModelFileName() { return "VT_MNGR/.model"; }
const char* VtQuellNetGetModelFileName() { return "VT_MNGR/.dec_model"; }
const char* VtQuellNetGetAesteticFileName() { return "VT_MNGR/.aestetic"; }
const char* VtQuellNetGetMatrixFileName() { return "VT_MNGR/.rdp_matrix"; }
const char* VtQuellNetGetPNMatrixFileName() { return "VT_MNGR/.ord_pn_desc"; }
