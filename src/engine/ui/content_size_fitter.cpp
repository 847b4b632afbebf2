#include "engine/ui/content_size_fitter.h"

#include "engine/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

void ContentSizeFitter::fit() {
  LayoutGroup* layout = object().getComponent<LayoutGroup>();
  if (!layout || !layout->enabled()) return;
  RectTransform& rect = ensureRectTransform(object());
  Vec2 preferred = layout->preferredSize();
  Vec2 size = rect.size();
  if (fitWidth) size.x = preferred.x;
  if (fitHeight) size.y = preferred.y;
  if (size != rect.size()) rect.setSize(size);
}
