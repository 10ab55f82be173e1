#pragma once
// Model builder of a lightweight tool: model, attribute, node and arc
// records, the net formalism's default attribute values and the model
// directory's file names. The library keeps no node or arc list; the tool
// owns what it makes.

#include <cstdint>

#include "LIGHT_TOOLS/COMMON/tools/vt_list.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"

// Model trace bits.
enum : int { kVt_Model_TraceError = 1, kVt_Model_TraceRoutineCalls = 2, kVt_Model_TraceVEXA = 4 };

struct VtModel {
  char* pFormalismInternalName;
};

struct VtAttribute {
  char* pAttributeInternalName;
  char* pAttributeValue;
};

using VtAttributeList = CListe;  // of VtAttribute*, in the order appended

struct VtNode {
  VtObjectID vtNodeID;
  VtAttributeList vtAttributeList;  // the caller's list, not a copy
};

struct VtEdge {
  VtObjectID vtEdgeID;
  VtAttributeList vtAttributeList;
};

extern int16_t g_vtModelTrace;

void VtDataInit();
void VtSetModelTrace(int level);

VtModel* VtNewModel(const char* pFormalismInternalName);
VtAttributeList VtNewAttributeList();
void VtAppendAttribute(VtAttributeList list, VtAttribute* attribute);
VtAttribute* VtNewStringAttribute(VtModel* pVtModel, const char* vtObjectName,
                                  const char* pAttributeInternalName, const char* pAttributeValue);
VtAttribute* VtAppendStringAttribute(VtAttribute* attribute, const char* text);
char* VtModelAllocCopy(const char* text);

// Checks first (type given, numbers above 1), then in VEXA trace mode sends
// CN or CA and the attributes; none and VtErrno -1 when refused.
VtNode* VtNewNode(const char* pNodeInternalName, VtObjectID vtNodeID,
                  VtAttributeList vtAttributeList);
VtEdge* VtNewEdge(const char* pEdgeInternalName, VtObjectID vtEdgeID, VtObjectID vtBeginNodeID,
                  VtObjectID vtEndNodeID, VtAttributeList vtAttributeList);
void VtSetNodeCenter(VtNode* node, int16_t h, int16_t v);
void VtAppendNodeToModel(VtModel* model, VtNode* node);
void VtAppendEdgeToModel(VtModel* model, VtEdge* edge);

const char* VtGetFormalismDefaultAttributeValue(const char* pFormalismInternalName,
                                                const char* vtObjectName,
                                                const char* pAttributeInternalName);

// One attribute of object id: CT when the whole command fits 255 bytes and
// the value is one line, else numbered CM chunks.
void VtTraceVexaAttribute(VtAttribute* attribute, VtObjectID* id);
void VtTraceVexaAttributes(VtAttributeList list, VtObjectID id);

const char* VtGetModelFileName();
const char* VtQuellNetGetModelFileName();
const char* VtQuellNetGetAesteticFileName();
const char* VtQuellNetGetMatrixFileName();
const char* VtQuellNetGetPNMatrixFileName();
