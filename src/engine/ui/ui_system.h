#pragma once
// The interface of one scene: every frame, before the frame steps, it feeds the primary pointer to buttons and a
// press to the pointer-down handlers (pointer_down_handler.h); before rendering it fits the root canvases to the
// screen, lays out rectangles and layout groups (the groups only when the scene's layout version has moved since
// a pass that changed nothing, as such a pass would change nothing again), rebuilds the meshes that are marked
// dirty, hands the graphics to its batches (ui_batches.h, which write again only what changed) and submits those to
// the scene's OverlayList in drawing order (canvases by sortingOrder, then each tree depth first: a parent under its
// children, earlier siblings under later).
// It also answers what lies under a screen point: the topmost graphic that takes hits, skipping subtrees of canvas
// groups that do not block and points clipped by a RectMask.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"

class Button;
class Canvas;
class Graphic;
class Input;
class Mesh;
class OverlayList;
class RectTransform;
class UiBatches;
struct CanvasGroupState;

class UiSystem : public SceneService {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  // Canvases register while enabled.
  void add(Canvas* canvas);
  void remove(Canvas* canvas);
  // Root canvases in drawing order.
  std::vector<Canvas*> rootCanvases() const;
  void collectRootCanvases(std::vector<Canvas*>& out) const;

  // The topmost graphic taking hits under a screen point (pixels, origin bottom-left), or nullptr.
  Graphic* raycast(Vec2 screenPoint);
  // Whether a touch at this point belongs to the interface rather than the world.
  bool isPointerOverInterface(Vec2 screenPoint) { return raycast(screenPoint) != nullptr; }
  // The button a press began on and that is still held, if any.
  Button* pressedButton() const;
  // The press under way goes to no button: it ends without a click (a list being dragged took it over).
  void cancelPress();
  // Off: buttons ignore the pointer (a press under way ends without a click), as while a presentation plays.
  // Hit tests still answer, so the world keeps ignoring touches on the interface.
  bool pointerEnabled = true;

  // Frame phases, called by the engine.
  void processPointer(const Input& input);
  void render(OverlayList& overlay);
  // Lays everything out without drawing (tests, tools).
  void layout();
  // The next frame writes every batch afresh, as if nothing had been drawn before (tests compare with it).
  void forgetBatches();

  struct FrameStats {
    int graphics = 0;   // graphics drawn
    int rebuilds = 0;   // meshes rebuilt this frame
    int batches = 0;
    size_t vertices = 0;
    size_t verticesWritten = 0;  // batch vertices written again (none when nothing changed)
    int layouts = 0;  // layout groups laid out
  };
  const FrameStats& lastFrame() const { return stats_; }

 private:
  // Presses the button (and tells the pointer-down handlers) under a point, followed by `finger` until it lifts.
  void press(Vec2 point, int finger);
  struct DrawState;
  void walk(SceneObject& object, DrawState state, bool drawing);
  // Whether the group on this rectangle may lay out differently from last time; its children's moves made
  // through their Transforms are taken in first, as laying them out would.
  bool layoutMayChange(RectTransform& group);
  // One walk of every root canvas; a pass that changed nothing settles the layout at the scene's version.
  void walkCanvases(bool drawing);
  void draw(Graphic& graphic, const DrawState& state);
  Graphic* hitIn(SceneObject& object, Vec2 point, const CanvasGroupState& state);
  Button* buttonAt(Vec2 point);
  Button* buttonAbove(Graphic* hit);  // the nearest enabled button from the hit graphic up
  // The pointer-down handlers of the nearest object from the hit graphic up that has any (or a button).
  std::vector<Ref<Component>> pointerDownHandlersAbove(Graphic* hit);

  Scene& scene_;
  uint64_t settledAt_ = 0;             // the scene's layout version after a pass that changed nothing
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  Ref<Button> pressed_;
  int pressedFinger_ = -1;  // the finger that pressed it
  std::unique_ptr<UiBatches> batches_;
  std::vector<Canvas*> walked_;  // the root canvases of the walk under way
  FrameStats stats_;
};
