#include "interface/ui_attach_for_orientation.h"

#include "engine/engine.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

void UIAttachForOrientation::lateUpdate() {
  if (canvasWidth_.changed(object())) apply();
}

void UIAttachForOrientation::apply() {
  RectTransform* anchor = (engine().device().isPortrait() ? attachForPortrait : attachForLandscape).get();
  // The centre in world space: an anchor's rectangle in canvas units, moved by the canvas's scale as the anchor is.
  if (anchor) transform().setPosition(anchor->worldCenter());
}
