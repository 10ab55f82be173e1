#pragma once
// The lightweight tool interface: everything a tool includes.

#include "LIGHT_TOOLS/COMMON/tools/vt_list.hpp"
#include "LIGHT_TOOLS/COMMON/vt_data/vt_main.hpp"
#include "LIGHT_TOOLS/COMMON/vt_data/vt_model.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_channel.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_decode.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_env.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_errno.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_frame.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_launch.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_socket.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_trace.hpp"
#include "LIGHT_TOOLS/COMMON/vt_env/vt_vexa.hpp"
#include "LIGHT_TOOLS/COMMON/vt_user/vt_result.hpp"
