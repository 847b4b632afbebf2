#pragma once
// Places where a drawn route may end. A route whose end comes near a SnapTo is led in along its `enterPath`.
#include "engine/component.h"
#include "engine/object.h"

class MultistepPath;

class SnapTo : public Component {
 public:
  Ref<MultistepPath> enterPath;
};

// A marker without behaviour of its own.
class SnapToHexGrid : public Component {};
