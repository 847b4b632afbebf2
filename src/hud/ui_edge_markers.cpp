/*
 * Each frame lateUpdate() projects the airplanes into canvas units, lets markerPosition() decide
 * whether and where each is marked, and takes discs from the pool that marker() fills. Discs are
 * hidden and reused, not destroyed, when they are not needed.
 */
#include "hud/ui_edge_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "interface/widgets.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"

std::optional<Vec2> UIEdgeMarkers::markerPosition(Vec2 at, Vec2 canvasSize) const {
  bool inside = at.x > edge && at.y > edge && at.x < canvasSize.x - edge && at.y < canvasSize.y - edge;
  if (inside) return std::nullopt;
  // Half the disc plus 4 units of margin, 27 for size 46. On a canvas 1012.5 wide, an airplane at
  // x 1100 is marked at 985.5, and one at x 30 exactly where it is. The canvas must measure at
  // least twice this each way, as std::clamp needs its low bound not above its high one.
  float half = size / 2 + 4;
  return Vec2{std::clamp(at.x, half, canvasSize.x - half), std::clamp(at.y, half, canvasSize.y - half)};
}

// Makes discs up to `index`, inactive, so the caller decides when one is seen.
SceneObject& UIEdgeMarkers::marker(size_t index) {
  while (markers.size() <= index) {
    RectTransform& layer = ensureRectTransform(object());
    Image& disc = widgets::picture(layer, "Edge marker", widgets::icon(*this, "circle"), Color::white());
    widgets::place(disc.rectTransform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {size, size});
    Image& airplane =
        widgets::picture(disc.rectTransform(), "Airplane", widgets::icon(*this, "airplane"), widgets::iconInk);
    widgets::stretch(airplane.rectTransform());
    disc.object().setActive(false);
    markers.emplace_back(&disc.object());
  }
  return *markers[index].get();
}

void UIEdgeMarkers::lateUpdate() {
  if (!objects) objects = scene().findObjectOfType<GameplayObjects>();
  if (!camera) camera = Camera::main(scene());
  GameplayObjects* registry = objects.get();
  Camera* cam = camera.get();
  Canvas* canvas = ensureRectTransform(object()).canvas();
  if (!registry || !cam || !canvas) return;
  float scale = canvas->scaleFactor();
  Vec2 pixels = canvas->pixelSize(), canvasSize = pixels / scale;
  // Camera pixels to canvas units: with a canvas and a camera both 2025 pixels wide and a scale of
  // 2, the factor is 0.5, and screen x 600 becomes 300.
  Vec2 perScreenPixel{pixels.x / cam->pixelWidth() / scale, pixels.y / cam->pixelHeight() / scale};
  size_t index = 0;
  for (const auto* list : {&registry->allAirplanes(), &registry->allFreightAirplanes()})
    for (const Ref<Airplane>& ref : *list) {
      Airplane* airplane = ref.get();
      if (!airplane) continue;
      // An inactive airplane uses up an index too, so hiding one does not shift the markers of
      // those after it.
      SceneObject& made = marker(index++);
      std::optional<Vec2> position;
      Vec2 at{0, 0};
      if (airplane->object().activeInHierarchy()) {
        Vec3 s = cam->worldToScreenPoint(airplane->transform().position());
        at = Vec2{s.x, s.y} * perScreenPixel;
        // A point behind the camera has no usable screen position, so it gets no marker.
        if (s.z > 0) position = markerPosition(at, canvasSize);
      }
      made.setActive(position.has_value());
      if (!position) continue;
      RectTransform& rect = ensureRectTransform(made);
      rect.setAnchoredPosition(*position);
      // Turned from the middle of the screen towards the airplane: the icon's nose points up.
      Vec2 towards = at - canvasSize * 0.5f;
      // atan2 measures from the x axis, hence the 90 taken off: an airplane straight to the right
      // gives 0 - 90 = -90, a quarter turn clockwise from up.
      rect.transform().setLocalEulerAngles({0, 0, std::atan2(towards.y, towards.x) * math::rad2deg - 90});
    }
  // Hides the discs left over when there are fewer airplanes than before.
  for (; index < markers.size(); ++index)
    if (SceneObject* unused = markers[index].get()) unused->setActive(false);
}
