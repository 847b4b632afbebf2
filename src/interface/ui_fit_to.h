#pragma once
// Lies over another element: when it starts, and in each of the two frames after setNeedsFitting() (the target's
// layout may settle a frame late), it moves to `fitTo`'s position, shifted by `adjustPosition`, and takes its size
// plus the padding (canvas units).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class RectTransform;

class UIFitTo : public Component {
 public:
  Ref<RectTransform> fitTo;
  float horizontalPadding = 0;
  float verticalPadding = 0;
  Vec2 adjustPosition{0, 0};  // added to the anchored position
  int shouldFit = 0;          // frames left to fit again

  void setNeedsFitting() { shouldFit = 2; }
  void fit();

  void onStart() override;
  void update() override;
};
