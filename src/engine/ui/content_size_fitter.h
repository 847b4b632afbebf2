#pragma once
// Sizes its rectangle to what the layout group on the same object prefers (padding plus the children), along
// the axes asked for, after the frame's updates; the pivot stays put, so a panel pinned by its right edge grows
// to the left. Without a layout group it does nothing. It measures again only when the scene's layout version
// has moved since a fit that changed nothing.
#include <cstdint>

#include "engine/component.h"

class ContentSizeFitter : public Component {
 public:
  bool fitWidth() const { return fitWidth_; }
  bool fitHeight() const { return fitHeight_; }
  void setFit(bool width, bool height);

  // Applies the preferred size now.
  void fit();

  void lateUpdate() override;

 private:
  bool fitWidth_ = true;
  bool fitHeight_ = false;
  // The scene's layout version and the canvas's scale after a fit that changed nothing.
  uint64_t settledAt_ = 0;
  float settledScale_ = 0;
};
