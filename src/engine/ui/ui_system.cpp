/*
 * Walks the active root canvases to lay out and draw their objects, and turns pointer input into
 * button presses. Drawing goes through the canvases in sorting order, and in each object through
 * its own graphics before its children; hit tests run the same order backwards, so the topmost
 * graphic answers. Group, mask and scale settings travel down the walk in a state copied at each
 * object, so siblings do not affect each other. At most one button is held at a time, in pressed_,
 * together with the finger that holds it.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/overlay.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_batches.h"

struct UiSystem::DrawState {
  float canvasScale = 1;
  CanvasGroupState group;
  bool clipped = false;
  Rect clip;
};

namespace {
// Spans 0..100 and 60..160 on x give x 60, width 40. Where they do not meet, as 0..10 and 20..30,
// the width is clamped to 0 instead of turning negative.
Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene), batches_(std::make_unique<UiBatches>()) {}
UiSystem::~UiSystem() = default;

Button* UiSystem::pressedButton() const { return pressed_.get(); }

void UiSystem::cancelPress() {
  Button* held = pressed_.get();
  // Cleared before the button is told, so code run by pointerUp() already finds nothing held.
  pressed_.reset();
  if (held) held->pointerUp(false);
}

void UiSystem::add(Canvas* canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c == canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::remove(Canvas* canvas) {
  // References whose canvas is gone are swept out on the same pass.
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  collectRootCanvases(out);
  return out;
}

void UiSystem::collectRootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Ref<Canvas>& ref : canvases_)
    if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Stable, by insertion: a handful of canvases, and no buffer to allocate every frame as stable_sort's.
  for (size_t k = 1; k < out.size(); ++k) {
    Canvas* moving = out[k];
    size_t l = k;
    // The strict comparison keeps canvases of equal sortingOrder in the order they were added.
    for (; l > 0 && moving->sortingOrder < out[l - 1]->sortingOrder; --l) out[l] = out[l - 1];
    out[l] = moving;
  }
}

// The order inside one object matters: groups and masks settle the state first, the layout places
// the children before the walk reaches them, and buttons refresh their look before the graphics
// are drawn.
void UiSystem::walk(SceneObject& object, DrawState state, bool drawing) {
  if (!object.activeInHierarchy()) return;
  if (RectTransform* rect = object.getComponent<RectTransform>()) {
    rect->sync();
    const UiComponents& ui = rect->uiComponents();
    for (CanvasGroup* group : ui.groups)
      if (group->enabled()) state.group = state.group.under(*group);
    for (RectMask* mask : ui.masks)
      if (mask->enabled()) {
        Rect r = rect->screenRect();
        // Nested masks narrow the clip; the first one simply sets it.
        state.clip = state.clipped ? intersect(state.clip, r) : r;
        state.clipped = true;
      }
    for (LayoutGroup* layout : ui.layouts)
      if (layout->enabled() && layoutMayChange(*rect)) {
        layout->layoutChildren();
        ++stats_.layouts;
      }
    for (Button* button : ui.buttons)
      if (button->enabled()) button->refreshLook(state.group.interactable);
    if (drawing)
      for (Graphic* g : ui.graphics)
        if (g->enabled()) draw(*g, state);
  }
  for (size_t i = 0; i < object.transform().children().size(); ++i)
    walk(object.transform().children()[i]->object(), state, drawing);
}

// Tells whether the group has to place its children again. The positions read in the loop are
// dropped: the calls matter only for raising layoutVersion(), which is compared again afterwards.
bool UiSystem::layoutMayChange(RectTransform& group) {
  if (scene_.layoutVersion() != settledAt_) return true;
  for (Transform* child : group.transform().children())
    if (child->object().activeInHierarchy())
      if (RectTransform* r = child->object().getComponent<RectTransform>()) r->anchoredPosition();
  return scene_.layoutVersion() != settledAt_;
}

void UiSystem::draw(Graphic& graphic, const DrawState& state) {
  float alpha = state.group.alpha;
  if (alpha <= 0) return;  // nothing to see; a fully faded subtree still takes hits if it blocks
  // The mesh() call may rebuild, so the count is read before it and the difference goes to the
  // statistics.
  int before = graphic.rebuildCount();
  const UIMesh& mesh = graphic.mesh(state.canvasScale);
  stats_.rebuilds += graphic.rebuildCount() - before;
  ++stats_.graphics;
  Color tint = graphic.tint();
  // Group alpha multiplies the graphic's own: 0.5 under a group at 0.5 is drawn at 0.25.
  tint.a *= alpha;
  batches_->add(&graphic, mesh, graphic.meshVersion(), graphic.transform().localToWorldMatrix(), tint, state.clipped, state.clip);
}

void UiSystem::walkCanvases(bool drawing) {
  uint64_t version = scene_.layoutVersion();
  collectRootCanvases(walked_);
  for (Canvas* canvas : walked_) {
    canvas->fitToScreen();
    DrawState state;
    state.canvasScale = canvas->scaleFactor();
    walk(canvas->object(), state, drawing);
  }
  // Layout counts as settled only if the whole walk left the version alone. If anything raised it
  // on the way, settledAt_ stays behind and layoutMayChange() answers yes in the next walk.
  if (scene_.layoutVersion() == version) settledAt_ = version;
}

void UiSystem::layout() { walkCanvases(false); }
void UiSystem::forgetBatches() { batches_->forget(); }

void UiSystem::render(OverlayList& overlay) {
  // Reset before the walk, which adds its layouts, rebuilds and graphics to these counters.
  stats_ = {};
  batches_->begin();
  walkCanvases(true);
  batches_->end();
  for (const OverlayBatch& b : batches_->batches()) {
    stats_.vertices += b.mesh->vertices.size();
    overlay.add(b);
  }
  stats_.batches = static_cast<int>(batches_->batches().size());
  stats_.verticesWritten = batches_->verticesWritten();
}

// Finds the topmost graphic under the point in this subtree. Children are asked before the
// object's own graphics, and from last to first, because they are drawn later.
Graphic* UiSystem::hitIn(SceneObject& object, Vec2 point, const CanvasGroupState& parentState) {
  if (!object.activeInHierarchy()) return nullptr;
  RectTransform* rect = object.getComponent<RectTransform>();
  CanvasGroupState state = parentState;
  const UiComponents* ui = nullptr;
  if (rect) {
    rect->sync();
    ui = &rect->uiComponents();
    for (CanvasGroup* group : ui->groups)
      if (group->enabled()) state = state.under(*group);
    for (RectMask* mask : ui->masks) {
      Vec2 local;
      // A point outside an enabled mask rules out the whole subtree, children included.
      if (mask->enabled() && (!rect->projectScreenPoint(point, local) || !rect->rectContains(local))) return nullptr;
    }
  }
  const auto& children = object.transform().children();
  for (size_t i = children.size(); i-- > 0;)
    if (Graphic* g = hitIn(children[i]->object(), point, state)) return g;
  // Tested after the children, so a group that lets rays through hides only this object's own
  // graphics here; each child decides by its own state.
  if (!state.blocksRaycasts || !ui) return nullptr;
  for (size_t i = ui->graphics.size(); i-- > 0;) {
    Graphic* g = ui->graphics[i];
    if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
    Vec2 local;
    if (rect->projectScreenPoint(point, local) && rect->rectContains(local) && g->hitTest(local)) return g;
  }
  return nullptr;
}

Graphic* UiSystem::raycast(Vec2 point) {
  std::vector<Canvas*> canvases = rootCanvases();
  // Backwards through the sorted list, so the canvas drawn last is asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    (*it)->fitToScreen();
    if (Graphic* g = hitIn((*it)->object(), point, {})) return g;
  }
  return nullptr;
}

Button* UiSystem::buttonAt(Vec2 point) { return buttonAbove(raycast(point)); }

// Climbs from the hit graphic to the nearest active button, so a press on a label inside a button
// finds that button. With no hit the answer is null.
Button* UiSystem::buttonAbove(Graphic* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (Button* b : t->object().getComponents<Button>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

// Collects the active handlers of the nearest object that has some. An object with an active
// button ends the climb, but handlers on that same object are still included, wherever they stand
// among its components.
std::vector<Ref<Component>> UiSystem::pointerDownHandlersAbove(Graphic* hit) {
  std::vector<Ref<Component>> handlers;
  for (Transform* t = hit ? &hit->transform() : nullptr; t && handlers.empty(); t = t->parent()) {
    bool hasButton = false;
    for (Component* c : t->object().getComponents<Component>()) {
      if (!c->isActiveAndEnabled()) continue;
      if (dynamic_cast<PointerDownHandler*>(c)) handlers.emplace_back(c);
      hasButton = hasButton || dynamic_cast<Button*>(c);
    }
    if (hasButton) break;
  }
  return handlers;
}

void UiSystem::press(Vec2 point, int finger) {
  Graphic* hit = raycast(point);
  Button* b = buttonAbove(hit);
  // Collected before anyone is told: a handler may change the interface under the pointer.
  std::vector<Ref<Component>> handlers = pointerDownHandlersAbove(hit);
  // Set before any callback runs, so that a cancelPress() made from one finds the button and
  // releases it.
  pressed_ = b;
  pressedFinger_ = finger;
  if (b) b->pointerDown();
  // Each handler is looked up again at its turn; a reference that now yields null fails the cast
  // and is skipped.
  for (const Ref<Component>& h : handlers)
    if (auto* handler = dynamic_cast<PointerDownHandler*>(h.get())) handler->onPointerDown();
}

// Handles one step of input. The cases are tried in order: pointer switched off, a new press,
// nothing held, the holding finger lost, and last the holding finger moved or lifted.
void UiSystem::processPointer(const Input& input) {
  Button* held = pressed_.get();
  if (!pointerEnabled) {
    pressed_.reset();
    if (held) held->pointerUp(false);
    return;
  }
  if (input.pointerPressed()) {
    // A new press takes over: the button still held is released as not inside before another can
    // be pressed.
    if (held) held->pointerUp(false);
    press(input.pointerPosition(), input.pointerFinger());
    return;
  }
  if (!held) {
    pressed_.reset();
    // With no button held, another finger may press one: a second finger taps the pause button while the first
    // draws a route.
    for (const Touch& t : input.touches())
      if (t.phase == TouchPhase::began && t.fingerId != input.pointerFinger() && buttonAt(t.position)) {
        // One press per call is enough, as only one button can be held.
        press(t.position, t.fingerId);
        return;
      }
    return;
  }
  const Touch* finger = input.touchWithFinger(pressedFinger_);
  if (!finger) {  // the finger is gone without a release we saw
    pressed_.reset();
    held->pointerUp(false);
    return;
  }
  // Inside means that the held button is the one a press would find here, so another graphic on
  // top of it counts as outside.
  bool inside = buttonAt(finger->position) == held;
  if (finger->phase == TouchPhase::ended || finger->phase == TouchPhase::cancelled) {
    // Cleared first, so a callback run by pointerUp() may start from a state with no button held.
    pressed_.reset();
    held->pointerUp(inside);
  } else {
    held->pointerInside(inside);
  }
}
