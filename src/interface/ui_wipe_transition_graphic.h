#pragma once
// The cover of a scene change: one quad in the graphic's colour that sweeps over its rectangle from right to left
// with a slanted leading edge. `progress` 0 leaves the rectangle uncovered (the quad lies wholly to its right),
// 1 covers it (the slanted edge reaching half a width beyond its left side at the bottom).
#include "engine/ui/graphic.h"

class UIWipeTransitionGraphic : public Graphic {
 public:
  float progress() const { return progress_; }
  void setProgress(float progress);

 protected:
  void populateMesh(UIMesh& mesh) override;

 private:
  float progress_ = 0;
};
