/*
 * Builds the frame-rate chooser from a template, wires its buttons and takes it away again.
 * prefabShow makes the copy and records whom to tell; onStart connects the buttons, which lead to
 * set or straight to dismiss. dismissing_ marks the way out as begun, after which further choices
 * and dismissals are ignored. The copy ends when its backward fade completes.
 */
#include "shop/shop_fps_panel.h"

#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "interface/ui_message.h"
#include "interface/widgets.h"
#include "play/native_bridge.h"

namespace {
using namespace widgets;
const Color cardColor{0.98f, 0.98f, 0.99f, 1};
const Color rateColor = Color::hex(0xe2e7ee);
const Color chosenColor = Color::hex(0x3e9bdc);
}  // namespace

// Without a tagged canvas the error is logged and the copy is still made, with no parent. The
// component is taken from the template if it has one and added otherwise, so the returned
// reference is valid either way.
ShopFPSPanel& ShopFPSPanel::prefabShow(Scene& scene, const Template& panelTemplate, Callback& callback) {
  Canvas* canvas = nullptr;
  if (SceneObject* tagged = scene.findWithTag(UIMessage::mainCanvasTag)) canvas = tagged->getComponent<Canvas>();
  if (!canvas) Log::error("Showing frame rates without canvas");
  SceneObject& copy = scene.instantiate(panelTemplate, canvas ? &canvas->transform() : nullptr);
  ShopFPSPanel* panel = copy.getComponent<ShopFPSPanel>();
  if (!panel) panel = &copy.addComponent<ShopFPSPanel>();
  panel->callback = &callback;
  // The callback interface cannot tell whether its object still lives, so the component behind it
  // is tracked through a Ref. A callback that is not a Component leaves the Ref empty and set will
  // not call it.
  if (auto* owner = dynamic_cast<Component*>(&callback)) panel->callbackOwner_ = Ref<Component>(*owner);
  return *panel;
}

void ShopFPSPanel::onStart() {
  // Only the 120 button depends on the display; 30 and 60 stay as built.
  if (Button* fast = framerate120Button.get()) fast->object().setActive(NativeBridge::proMotionSupport(engine()));
  // Listeners hold a Ref and look the panel up at each click, so a click after its removal does
  // nothing.
  Ref<ShopFPSPanel> self(this);
  auto connect = [&](const Ref<Button>& button, FPSSetting setting) {
    if (Button* b = button.get())
      b->onClick.addListener([self, setting] {
        if (ShopFPSPanel* p = self.get()) p->set(setting);
      });
  };
  connect(framerate30Button, FPSSetting::fps30);
  connect(framerate60Button, FPSSetting::fps60);
  connect(framerate120Button, FPSSetting::fps120);
  if (Button* close = closeArea.get())
    close->onClick.addListener([self] {
      if (ShopFPSPanel* p = self.get()) p->dismiss();
    });
}

void ShopFPSPanel::set(FPSSetting setting) {
  if (dismissing_) return;
  // Told before the panel starts to close, so the callback still sees isDismissing() as false. If
  // it dismisses the panel itself, the call below returns early.
  if (callback && callbackOwner_) callback->framerateSelected(*this, setting);
  dismiss();
}

void ShopFPSPanel::dismiss() {
  if (dismissing_) return;
  dismissing_ = true;
  // The card stays on screen while it fades, so its buttons are disconnected first.
  for (const Ref<Button>* button : {&framerate30Button, &framerate60Button, &framerate120Button, &closeArea})
    if (Button* b = button->get()) b->onClick.removeAllListeners();
  // The fade's completion action destroys the copy; with no fade, nothing else would, so it is
  // destroyed here.
  if (UIAlphaAnimation* fade = fadeAnimation.get())
    fade->performBack();
  else
    object().destroy();
  if (UIPositionAnimation* slide = positionAnimation.get()) {
    // A backward run reads where the card is as its start: put back where it came from, so it slides there.
    Vec3 cameFrom = slide->initialPosition;
    slide->beginAnimationBack();
    slide->initialPosition = cameFrom;
  }
}

Template shopFPSPanelTemplate(FPSSetting selected) {
  // The builder runs later, when the template is instantiated, so it captures the rate by value.
  return Template("Frame rate", [selected](SceneObject& root) {
    RectTransform& rect = stretch(root.addComponent<RectTransform>());
    ShopFPSPanel& chooser = root.addComponent<ShopFPSPanel>();
    auto& fade = root.addComponent<UIAlphaAnimation>();
    fade.duration = fade.durationBack = 0.25f;
    // Both animations ignore the time scale, so the card also opens and closes while game time is
    // slowed or stopped.
    fade.ignoreTimeScale = true;
    fade.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    fade.onBackCompletion = AnimationBehaviour::CompletionAction::destroy;
    chooser.fadeAnimation = fade;

    Image& dim = dimBackground(rect);
    Button& close = dim.object().addComponent<Button>();
    // The dim is a button only to catch taps beside the card; it shows no pressed or highlighted
    // state.
    close.transition = Button::Transition::none;
    chooser.closeArea = close;

    // Placed 60 units below the centre; the slide then brings it up to the centre.
    RectTransform& card = place(child(rect, "Card"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {500, 210});
    Image& background = panel(card, "Background", cardColor);
    stretch(background.rectTransform());
    auto& slide = card.object().addComponent<UIPositionAnimation>();
    slide.toPosition = {0, 0, 0};
    slide.duration = slide.durationBack = 0.35f;
    slide.curve = popCurve();
    slide.ignoreTimeScale = true;
    slide.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
    chooser.positionAnimation = slide;

    Text& title = translatedLabel(card, "Title", "shop settings framerate", 30, TextAlignment::center, iconInk);
    place(title.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {440, 44});
    RectTransform& row = place(child(card, "Rates"), {0.5f, 0}, {0.5f, 0}, {0, 36}, {440, 70});
    // The buttons share the row evenly: three of them get (440 - 2 * 16) / 3 = 136 units each.
    auto& layout = row.object().addComponent<HorizontalLayoutGroup>();
    layout.setSpacing(16);
    layout.setChildControl(true, true);
    layout.setChildForceExpand(true, true);
    // The enum's value is the rate itself, so it also gives the caption: fps30 reads "30 fps".
    auto rate = [&](FPSSetting setting) -> Button& {
      bool chosen = setting == selected;
      Button& b = textButton(row, std::to_string(static_cast<int>(setting)) + " fps", chosen ? chosenColor : rateColor,
                             chosen ? Color::white() : iconInk, 26);
      b.object().getComponentInChildren<Text>(true)->setText(std::to_string(static_cast<int>(setting)) + " fps");
      return b;
    };
    chooser.framerate30Button = rate(FPSSetting::fps30);
    chooser.framerate60Button = rate(FPSSetting::fps60);
    chooser.framerate120Button = rate(FPSSetting::fps120);
  });
}
