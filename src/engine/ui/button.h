#pragma once
// A control that the primary pointer clicks: pressing inside and releasing inside is a click (onClick); while held
// inside it shows its pressed look; when not interactable (itself or through a canvas group above) it shows its
// disabled look and ignores the pointer. Looks are a tint of the target graphic or swapped sprites of a target
// image. The toolkit feeds the pointer before the frame steps, so listeners run before any update of the frame.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/ui_event.h"

class Graphic;
struct Sprite;

class Button : public Component {
 public:
  enum class Transition { none, colorTint, spriteSwap };
  enum class State { normal, pressed, disabled };

  UIEvent onClick;
  Transition transition = Transition::colorTint;
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::shared_ptr<const Sprite> pressedSprite;   // spriteSwap: nullptr keeps the normal sprite
  std::shared_ptr<const Sprite> disabledSprite;

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // Its own flag and every canvas group above allow it.
  bool isInteractableInHierarchy() const;
  // The graphic whose look changes: the one set, else the first graphic on this object.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

  State state() const;
  bool isPressed() const { return state() == State::pressed; }
  // Applies the look of the current state.
  void refreshLook();
  // The same, when the canvas groups above are known to allow interaction or not (the toolkit's walk).
  void refreshLook(bool groupsInteractable);

  // Pointer, from the toolkit: a press began on it, the pointer is inside or not while held, the pointer came up.
  void pointerDown();
  void pointerInside(bool inside);
  void pointerUp(bool inside);

  void onEnable() override;
  void onDisable() override;

 private:
  State stateGiven(bool groupsInteractable) const;

  bool interactable_ = true;
  bool held_ = false;
  bool inside_ = false;
  Ref<Graphic> targetGraphic_;
  std::shared_ptr<const Sprite> normalSprite_;  // the target image's own sprite, kept while another is shown
  bool swapped_ = false;
};
