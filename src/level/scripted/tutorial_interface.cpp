/*
 * Builds the widgets a lesson needs as object trees under a parent the caller passes in, and hands
 * back the component that drives the piece: a fade, a button or a drag. The fades come from one
 * helper, so they run on real time and begin at their own start value. A caller makes the overlay,
 * hangs pieces in it, activates it, and then works the faded pieces through show and hide.
 */
#include "level/scripted/tutorial_interface.h"

#include "anim/ui_alpha_animation.h"
#include "anim/ui_button_sound.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/ui.h"
#include "interface/floating_ui.h"
#include "interface/widgets.h"
#include "level/scripted/ui_drag_finger.h"
#include "progress/localized_label.h"

namespace tutorial {
using namespace widgets;

namespace {
constexpr float landscapeCardWidth = 470, portraitCardWidth = 520;
constexpr float fingerSize = 76;

// Puts an explanation card where it hides least of a level: at the right of a landscape screen, under the row of
// the corner panel and the level's name (in the pause button's place, which a lesson hides), centred under the
// corner panel on a portrait one.
class CardPlacement : public Component {
 public:
  // Works on the first run and again when the device turns; other frames return early. The height
  // is read back from the rect, because the card's ContentSizeFitter sets it from the text, so
  // only the width and the anchoring change here.
  void lateUpdate() override {
    bool portrait = engine().device().isPortrait();
    if (placed_ && portrait == portrait_) return;
    placed_ = true;
    portrait_ = portrait;
    RectTransform& rect = ensureRectTransform(object());
    if (portrait)
      place(rect, {0.5f, 1}, {0.5f, 1}, {0, -126}, {portraitCardWidth, rect.size().y});
    else
      place(rect, {1, 1}, {1, 1}, {-18, -92}, {landscapeCardWidth, rect.size().y});
  }

 private:
  // portrait_ starts as landscape, so without placed_ a landscape screen would look unchanged and
  // the card would keep the provisional place given in explanation().
  bool placed_ = false, portrait_ = false;
};

// The start value is put on at once, so a piece activated before its fade has advanced does not
// flash up at full alpha.
UIAlphaAnimation& fader(SceneObject& object, float from = 0, float to = 1) {
  auto& fade = object.addComponent<UIAlphaAnimation>();
  fade.fromValue = from;
  fade.toValue = to;
  fade.duration = fade.durationBack = fadeSeconds;
  fade.ignoreTimeScale = true;
  fade.setImmediately(from);
  return fade;
}
}  // namespace

RectTransform& overlay(Scene& scene, const std::string& name) {
  SceneObject& root = scene.createObject(name);
  // Goes inactive before the canvas is added, so the pieces hung under it later do not wake one by
  // one while they are being built.
  root.setActive(false);
  Canvas& canvas = screenCanvas(root);
  canvas.sortingOrder = canvasOrder;
  return canvas.rectTransform();
}

// The size given here is provisional: CardPlacement sets the width for the orientation, the text
// wraps to it, and the fitter takes the height from the wrapped text.
UIAlphaAnimation& explanation(RectTransform& parent, const std::string& name, const std::string& key) {
  RectTransform& card = place(child(parent, name), {1, 1}, {1, 1}, {-18, -16}, {landscapeCardWidth, 80});
  card.object().addComponent<CardPlacement>();
  Image& background = panel(card, "Background", panelColor);
  background.raycastTarget = false;  // the world under it still takes the finger
  stretch(background.rectTransform());
  // The background is a child of the card like the text. Inside the layout it would be stacked as
  // a row of its own instead of stretching behind the words.
  background.object().addComponent<LayoutElement>().setIgnoreLayout(true);
  auto& layout = card.object().addComponent<VerticalLayoutGroup>();
  layout.setPadding({28, 28, 18, 18});
  layout.setChildAlignment(TextAnchor::middleCenter);
  layout.setChildControl(true, true);
  layout.setChildForceExpand(true, false);
  card.object().addComponent<ContentSizeFitter>().setFit(false, true);
  Text& text = translatedLabel(card, "Text", key, 23);
  text.object().getComponent<LocalizedLabel>()->enableReplacements = true;  // a lesson may show the coin it pays
  text.setLineSpacing(1.1f);
  UIAlphaAnimation& fade = fader(card.object());
  card.object().setActive(false);
  return fade;
}

// The tap is taken by the HitArea on the full-screen cover; the pill is decoration and its
// background lets touches by. The caller gets the button and activates its object when a tap is
// wanted.
Button& tapToContinue(RectTransform& parent) {
  RectTransform& cover = stretch(child(parent, "Tap to continue"));
  cover.object().addComponent<HitArea>();
  Button& button = cover.object().addComponent<Button>();
  button.transition = Button::Transition::none;
  UIButtonSound::addTo(button);
  RectTransform& pill = place(child(cover, "Pill"), {0.5f, 0}, {0.5f, 0}, {0, 26}, {470, 54});  // wide enough for the longest language
  Image& background = panel(pill, "Background", panelColor);
  background.raycastTarget = false;
  stretch(background.rectTransform());
  Text& text = translatedLabel(pill, "Label", "tap to continue", 24);
  stretch(text.rectTransform());
  auto& pulse = fader(pill.object(), 0.55f, 1);
  // Alpha runs from 0.55 to 1 at 0.8 s and back to 0.55 at 1.6 s, so the loop joins without a
  // jump.
  pulse.curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});  // up and down again in each run
  pulse.duration = pulse.durationBack = 1.6f;
  // Nobody holds this fade, so it starts itself when the cover is activated.
  pulse.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
  pulse.onCompletion = AnimationBehaviour::CompletionAction::loop;
  cover.object().setActive(false);
  return button;
}

// Unlike the other pieces it is left active, and its fade is moved to the end value, 1. Running it
// backwards then clears the screen in one second, not in fadeSeconds.
UIAlphaAnimation& whiteCover(RectTransform& parent) {
  Image& white = picture(parent, "White cover", nullptr, Color::white());
  white.setPreserveAspect(false);
  stretch(white.rectTransform());
  UIAlphaAnimation& fade = fader(white.object(), 0, 1);
  fade.duration = fade.durationBack = 1;
  fade.setImmediately(1);
  return fade;
}

// The layer carries the fade and the UIDragFinger, its child the picture and the FloatingUI, so
// deactivating the layer stops both. The finger does not move until setPath has given it two ends.
UIDragFinger& dragFinger(RectTransform& parent, const std::string& name) {
  // Anchored at the lower left of a rectangle over the whole screen, as a floating element is.
  RectTransform& layer = stretch(child(parent, name));
  // The pivot marks the fingertip: about 29 units from the left and 3 from the bottom of the
  // 76-unit picture, which is the point that lands on the followed place.
  RectTransform& rect = place(child(layer, "Finger"), {0, 0}, {0.38f, 0.04f}, {0, 0}, {fingerSize, fingerSize});
  Image& finger = rect.object().addComponent<Image>();
  finger.setSprite(icon(finger, "finger"));
  finger.setPreserveAspect(true);
  finger.raycastTarget = false;
  auto& floating = rect.object().addComponent<FloatingUI>();
  floating.rectTransform = rect;
  auto& drag = layer.object().addComponent<UIDragFinger>();
  drag.floating = floating;
  drag.fade = fader(layer.object());
  layer.object().setActive(false);
  return drag;
}

void show(UIAlphaAnimation& fade) {
  fade.object().setActive(true);
  fade.beginAnimation();
}

// A piece that is inactive is hidden already, so there is nothing to fade.
void hide(UIAlphaAnimation& fade) {
  if (fade.object().activeSelf()) fade.beginAnimationBack();
}

}  // namespace tutorial
