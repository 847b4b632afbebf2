#pragma once
// Clips everything below it (drawing and hits) to its own rectangle, as a screen-aligned box.
#include "engine/component.h"

class RectMask : public Component {};
