#pragma once
// Darkness everywhere but a round hole: the element's rectangle is the hole (a circle as wide as its smaller side)
// and the dark reaches `reach` canvas units beyond it, far past any screen. Scaled up, the hole opens wide; scaled
// down, it closes in on what it frames.
#include "engine/ui/graphic.h"

class UIFocusHole : public Graphic {
 public:
  float reach = 6000;
  int segments = 48;

 protected:
  void populateMesh(UIMesh& mesh) override;
};
