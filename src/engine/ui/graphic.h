#pragma once
// Something the interface draws in its rectangle: the base of images, texts and custom meshes. Its mesh is built by
// populateMesh only when marked dirty (setVerticesDirty, a changed colour, a resized rectangle) and kept otherwise;
// moving, scaling or fading the element never rebuilds it. rebuildCount() counts the builds; meshVersion() names the
// last build, unique across the run, so whoever copies the mesh knows when its copy is out of date.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_mesh.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color);
  // Multiplied into the colour when drawing, without a rebuild (button looks use it).
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }
  // Takes hits under a screen point (the default); a graphic that does not lets them through.
  bool raycastTarget = true;

  void setVerticesDirty() { dirty_ = true; }
  bool isVerticesDirty() const { return dirty_; }
  int rebuildCount() const { return rebuildCount_; }
  uint64_t meshVersion() const { return meshVersion_; }
  // The mesh, rebuilt first when it is dirty or the rectangle changed.
  const UIMesh& mesh();
  // The same, inside the toolkit's walk, which knows the canvas's scale factor already.
  const UIMesh& mesh(float canvasScale);

  RectTransform& rectTransform() const;
  Canvas* canvas() const;
  // Whether a point of the rectangle (local units) counts as a hit; the rectangle test is done already.
  virtual bool hitTest(Vec2 localPoint) const { return true; }

  void onCreate() override;
  void onEnable() override;

 protected:
  // Fills the mesh in local units: the rectangle is rectTransform().rect().
  virtual void populateMesh(UIMesh& mesh) = 0;
  // Reasons for a rebuild that only the subclass sees (a text's pixel scale).
  virtual bool needsRebuild() { return false; }
  // Pixels per unit of the canvas this is drawn on.
  float canvasScale() const;

 private:
  UIMesh mesh_;
  bool dirty_ = true;
  int rebuildCount_ = 0;
  uint64_t meshVersion_ = 0;
  Rect builtRect_;
  Color color_ = Color::white();
  Color tint_ = Color::white();
  float passScale_ = 0;  // set only while the toolkit's walk builds this graphic
};

// A graphic drawing nothing but taking hits: an invisible touch area.
class HitArea : public Graphic {
 protected:
  void populateMesh(UIMesh&) override {}
};
