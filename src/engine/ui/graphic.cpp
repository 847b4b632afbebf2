/*
 * Caches a graphic's mesh and rebuilds it on demand, when its colour, its rectangle or a
 * subclass's own reason calls for it.
 */
#include "engine/ui/graphic.h"

#include "engine/render/data_version.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void Graphic::setColor(Color color) {
  if (color == color_) return;
  color_ = color;
  dirty_ = true;
}

RectTransform& Graphic::rectTransform() const { return ensureRectTransform(object()); }
Canvas* Graphic::canvas() const { return rectTransform().canvas(); }

void Graphic::onCreate() { ensureRectTransform(object()); }
void Graphic::onEnable() { dirty_ = true; }

const UIMesh& Graphic::mesh() {
  Rect r = rectTransform().rect();
  if (dirty_ || r != builtRect_ || needsRebuild()) {
    builtRect_ = r;
    // Cleared before populateMesh, so a setVerticesDirty call made during the build survives and
    // causes another one.
    dirty_ = false;
    mesh_.clear();
    populateMesh(mesh_);
    ++rebuildCount_;
    meshVersion_ = nextRenderDataVersion();
  }
  return mesh_;
}

const UIMesh& Graphic::mesh(float canvasScale) {
  passScale_ = canvasScale;
  const UIMesh& m = mesh();
  passScale_ = 0;
  return m;
}

float Graphic::canvasScale() const {
  // Inside the toolkit's walk the factor is already known, which saves looking up the canvas for
  // each request.
  if (passScale_ > 0) return passScale_;
  Canvas* c = canvas();
  return c ? c->scaleFactor() : 1;
}
