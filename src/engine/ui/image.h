#pragma once
// A picture in the element's rectangle: a sprite (or plain colour without one) drawn stretched (simple), as a
// 9-slice (sliced: borders keep their size, the middle stretches), or partly (filled: a fraction from one edge, or
// a pie sweeping round the centre). Colour multiplies the picture.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

class Image : public Graphic {
 public:
  enum class Type { simple, sliced, filled };
  enum class FillMethod { horizontal, vertical, radial360 };
  // Where a fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
  using FillOrigin = int;

  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<const Sprite> sprite);
  Type type() const { return type_; }
  void setType(Type type);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method);
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin origin);
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise);
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool preserve);  // simple and filled: fit the sprite's proportions inside the rectangle
  bool fillCenter() const { return fillCenter_; }
  void setFillCenter(bool fill);  // sliced: draw the middle
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void setPixelsPerUnitMultiplier(float m);  // sliced: larger values draw the borders thinner

  // The sprite's size in canvas units, or zero without one.
  Vec2 preferredSize() const;
  void setNativeSize();

 protected:
  void populateMesh(UIMesh& mesh) override;

 private:
  Rect drawingRect(Rect r) const;
  void addSliced(UIMesh& mesh, Rect r);
  void addFilled(UIMesh& mesh, Rect r);

  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::simple;
  FillMethod fillMethod_ = FillMethod::radial360;
  float fillAmount_ = 1;
  FillOrigin fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  float pixelsPerUnitMultiplier_ = 1;
};
