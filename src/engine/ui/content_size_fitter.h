#pragma once
// Sizes its rectangle to what the layout group on the same object prefers (padding plus the children), along
// the axes asked for, after the frame's updates; the pivot stays put, so a panel pinned by its right edge grows
// to the left. Without a layout group it does nothing.
#include "engine/component.h"

class ContentSizeFitter : public Component {
 public:
  bool fitWidth = true;
  bool fitHeight = false;

  // Applies the preferred size now.
  void fit();

  void lateUpdate() override { fit(); }
};
