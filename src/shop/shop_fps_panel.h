#pragma once
// The frame-rate chooser: a card with a button for each rate the screen can show (30 and 60, and 120 where the
// display refreshes that fast), shown as a copy of its template over the shop. A choice is handed to the callback
// and the card fades and slides back out; a tap beside the card closes it without a choice.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/template.h"
#include "progress/save_game.h"

class Button;
class Scene;
class UIAlphaAnimation;
class UIPositionAnimation;

class ShopFPSPanel : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void framerateSelected(ShopFPSPanel& panel, FPSSetting setting) = 0;
  };

  Ref<Button> framerate30Button, framerate60Button, framerate120Button;
  Ref<Button> closeArea;  // the dim around the card
  Ref<UIAlphaAnimation> fadeAnimation;  // its back completion removes the copy
  Ref<UIPositionAnimation> positionAnimation;
  Callback* callback = nullptr;  // a component, told only while it lives

  // A copy of the template under the scene's main canvas.
  static ShopFPSPanel& prefabShow(Scene& scene, const Template& panelTemplate, Callback& callback);

  void set(FPSSetting setting);
  void dismiss();
  bool isDismissing() const { return dismissing_; }

  void onStart() override;

 private:
  Ref<Component> callbackOwner_;
  bool dismissing_ = false;
};

// The chooser's template; `selected` is the rate shown as chosen.
Template shopFPSPanelTemplate(FPSSetting selected);
