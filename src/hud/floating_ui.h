#pragma once
// FloatingUI is an interface piece every scene may use: it lives in interface/ now.
#include "interface/floating_ui.h"
