/*
 * Resizes a rectangle to its layout group's preferred size, and skips the measuring once a fit has
 * left the layout version alone and neither version nor canvas scale has moved since.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

void ContentSizeFitter::setFit(bool width, bool height) {
  if (width == fitWidth_ && height == fitHeight_) return;
  fitWidth_ = width;
  fitHeight_ = height;
  markLayoutChanged(*this);
}

void ContentSizeFitter::fit() {
  LayoutGroup* layout = object().getComponent<LayoutGroup>();
  if (!layout || !layout->enabled()) return;
  RectTransform& rect = ensureRectTransform(object());
  Vec2 preferred = layout->preferredSize();
  Vec2 size = rect.size();
  if (fitWidth_) size.x = preferred.x;
  if (fitHeight_) size.y = preferred.y;
  if (size != rect.size()) rect.setSize(size);
}

void ContentSizeFitter::lateUpdate() {
  // Texts measure at the canvas's scale, which follows the screen before the canvas is fitted to it.
  RectTransform* rect = object().getComponent<RectTransform>();
  Canvas* canvas = rect ? rect->canvas() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1;
  // Read before fitting: if the fit itself moves the version, nothing is recorded and the next
  // late update measures again, until the size stops changing.
  uint64_t version = scene().layoutVersion();
  if (version == settledAt_ && scale == settledScale_) return;
  fit();
  if (scene().layoutVersion() == version) {
    settledAt_ = version;
    settledScale_ = scale;
  }
}
