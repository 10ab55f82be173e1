// Semantic actions of the APNN grammar, run at the reductions they name.
#pragma once

namespace zevrin::ptnet::apnn {

void beginPlace();
void placeName(const char* name);
void placeInit(const char* number);
void endPlace(const char* id);
void beginTrans();
void transName(const char* name);
void endTrans(const char* id);
void beginArc();
void arcFrom(const char* id);
void arcTo(const char* id);
void arcWeight(const char* number);
void arcType(const char* type);
void endArc(const char* id);

}  // namespace zevrin::ptnet::apnn
