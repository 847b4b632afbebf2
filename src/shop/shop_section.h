#pragma once
// One scrolling list of the shop: its cells open one after another as it slides in (the i-th 0.2 + 0.01 × i
// seconds after), fold one after another as it slides out, and the section goes inactive once the last has
// folded (cells × 0.1 + 0.2 seconds after), unless it was sent in again meanwhile. Seconds are real.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class ScrollRect;
class ShopPurchaseCell;
class UIAlphaAnimation;

class ShopSection : public Component {
 public:
  enum class State { none = 0, animatingIn = 1, animatingOut = 2 };

  Ref<UIAlphaAnimation> scrollBarFade;  // may be none
  std::vector<Ref<ShopPurchaseCell>> cells;  // in list order
  Ref<ScrollRect> scrollRect;

  State animationState() const { return state_; }

  // Ignored while animating in.
  void animateIn();
  // Only when active and not already animating out.
  void animateOut();

  void onEnable() override;

 private:
  Routine deactivateAfter(float seconds);
  State state_ = State::none;
  RoutineHandle deactivation_;
};
