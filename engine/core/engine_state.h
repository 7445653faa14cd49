// The few values that every layer of the program reads: the power-on phase, the requests that
// steer it, what the edits of the settings have done, and the calls into other drivers.
#pragma once

#include "engine/core/post/post_state.h"
#include "engine/core/variables/var_cache.h"

// The calls into other drivers that are running. Those drivers may call the browser back only
// while one of the first two is set; their Config Access and the Form Browser 2 protocol carry no
// context of ours, so there is one of these for the driver.
struct ConfigCalls {
  bool InConfigCall = false;
  bool InFormCallback = false;
};

ConfigCalls& EngineConfigCalls();
