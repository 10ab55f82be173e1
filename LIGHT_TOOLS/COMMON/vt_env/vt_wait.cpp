// Waiting on a generic list of requests.

#include <vector>

#include "LIGHT_TOOLS/COMMON/tools/vt_list.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel.hpp"

void VtWaitForChannelMessages(CListe channelIOParamList, long tv_sec, long tv_nsec) {
  std::vector<VtChannelIOParams*> requests;
  // The caller may be inside its own walk: its cursor is kept.
  CListeSauve cursor;
  ParcoursSauve(&cursor);
  if (channelIOParamList != nullptr)
    ParcoursListe(channelIOParamList,
                  [](void* r, void* out, void*, void*, void*, void*, void*, void*,
                     void*) -> void* {
                    static_cast<std::vector<VtChannelIOParams*>*>(out)->push_back(
                        static_cast<VtChannelIOParams*>(r));
                    return nullptr;
                  },
                  &requests);
  ParcoursRestore(&cursor);
  VtLWaitForChannelMessages(requests.data(), static_cast<int>(requests.size()), tv_sec, tv_nsec);
}
