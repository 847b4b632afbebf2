// The headquarters' interface: back button, coins, the airport level bar, the hangar's panels, the keyboard, the
// unlock panel and the naming prompt, over a canvas that takes the screen's orientation. Canvas units.
#include "anim/scale_animation.h"
#include "anim/ui_alpha_animation.h"
#include "anim/ui_button_sound.h"
#include "engine/engine.h"
#include "engine/ui/ui.h"
#include "hq/hq_airplane_info_ui.h"
#include "hq/hq_airplane_unlock_ui.h"
#include "hq/hq_scene_parts.h"
#include "hq/hq_ui.h"
#include "hq/keyboard_layout.h"
#include "interface/floating_ui.h"
#include "hud/game_ui_coins_panel.h"
#include "hud/game_ui_template_parts.h"
#include "interface/adjust_canvas_scale_to_portrait.h"
#include "interface/airport_level_bar.h"
#include "interface/ui_fill_bar.h"
#include "interface/ui_wipe_transition.h"
#include "interface/widgets.h"
#include "progress/localized_label.h"
#include "play/android_button_handler.h"

namespace hq {
namespace {
using namespace widgets;

const Color ink = Color::hex(0x2c3e50);
const Color buyColor = Color::hex(0x3fb950);
const Color equipColor = Color::hex(0x4aa3df);

// Both directions take the same time. Ignoring the time scale lets a panel fade even while the
// game's time is slowed or stopped.
UIAlphaAnimation& fader(SceneObject& o, float seconds) {
  auto& fade = o.addComponent<UIAlphaAnimation>();
  fade.duration = fade.durationBack = seconds;
  fade.ignoreTimeScale = true;
  return fade;
}

// A rounded button with a caption; the caption's text is the caller's.
Button& textButton(RectTransform& parent, const std::string& name, Color color, Vec2 size, Text*& caption) {
  RectTransform& rect = child(parent, name);
  rect.setSizeDelta(size);
  Image& back = panel(rect, "Back", color);
  stretch(back.rectTransform());
  Button& button = rect.object().addComponent<Button>();
  // The back is the button's target graphic, so the button's changes of state show on the coloured
  // panel and not on the caption.
  button.setTargetGraphic(&back);
  // The letters follow the button's height: 42 units give a size of about 19.3.
  Text& text = label(rect, "Caption", size.y * 0.46f);
  text.setWordWrap(false);
  stretch(text.rectTransform());
  // The pointer is overwritten by each call, so a caller that reuses one variable has to store the
  // caption before it makes the next button.
  caption = &text;
  UIButtonSound::addTo(button);
  return button;
}

// One value row of a panel: its title at the left, the value at the right (and a second value at the left for the
// middle panel's pair).
void valueRow(RectTransform& parent, float y, const std::string& titleKey, Ref<Text>& title, Ref<Text>& value,
              Ref<Text>& value2, float width) {
  Text& t = translatedLabel(parent, "Title " + titleKey, titleKey, 18, TextAlignment::left, Color{1, 1, 1, 0.8f});
  // The row hangs from the panel's top edge, y counting down from it: -58 with a height of 26
  // covers 45 to 71 units below the top. Title and values share this rectangle and are kept apart
  // by their alignment alone.
  place(t.rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {width - 28, 26});
  title = t;
  Text& v = label(parent, "Value " + titleKey, 20, TextAlignment::right);
  v.setWordWrap(false);
  place(v.rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {width - 28, 26});
  value = v;
  Text& v2 = label(parent, "Value 2 " + titleKey, 20, TextAlignment::left);
  v2.setWordWrap(false);
  place(v2.rectTransform(), {0.5f, 1}, {0.5f, 0.5f}, {0, y}, {width - 28, 26});
  // The second value is aligned left, where the title already stands, so it starts hidden; showing
  // both at once would print one over the other.
  v2.object().setActive(false);
  value2 = v2;
}

// A panel; a floating one stands beside its point, to the left of it (pivot x 1) or to the right (pivot x 0).
HQAirplaneInfoUI& infoPanel(RectTransform& parent, const std::string& name, bool middle, float pivotX = 0.5f) {
  const float width = middle ? 430.0f : 224.0f, height = 180;
  RectTransform& rect = child(parent, name);
  // The middle panel is fixed 18 units above the bottom edge. A floating one is anchored at the
  // corner of its full-screen parent, so its position counts from that corner, and its pivot
  // decides which side of the point it covers.
  if (middle)
    place(rect, {0.5f, 0}, {0.5f, 0}, {0, 18}, {width, height});
  else
    place(rect, {0, 0}, {pivotX, 0.5f}, {0, 0}, {width, height});
  auto& info = rect.object().addComponent<HQAirplaneInfoUI>();
  info.isMiddle = middle;
  info.attachesToAirplane = !middle;
  info.fadeAnimation = fader(rect.object(), 0.15f);
  // The middle panel has a fixed place and gets no FloatingUI, so info.floatingUI stays unassigned
  // there.
  if (!middle) info.floatingUI = rect.object().addComponent<FloatingUI>();
  Image& back = panel(rect, "Back", panelColor);
  stretch(back.rectTransform());

  Text& title = label(rect, "Name", middle ? 28.0f : 26.0f, TextAlignment::center);
  title.setWordWrap(false);
  place(title.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -8}, {width - 28, 34});
  info.airplaneTitle = title;
  Text& title2 = label(rect, "Name 2", 28, TextAlignment::right);
  title2.setWordWrap(false);
  place(title2.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -8}, {width - 28, 34});
  // The second name shares the rectangle of the first and is hidden until two airplanes are to be
  // named side by side.
  title2.object().setActive(false);
  info.airplaneTitle2 = title2;
  // The rows are 26 high and 26 apart, so they touch. The last ends 123 units below the top, and
  // the buttons begin at 126 in a panel 180 high, so one more row needs a higher panel.
  valueRow(rect, -58, "airport airplane capacity", info.capacityTitleLabel, info.capacityLabel, info.capacityLabel2, width);
  valueRow(rect, -84, "airport airplane speed", info.speedTitleLabel, info.speedLabel, info.speedLabel2, width);
  valueRow(rect, -110, "airport airplane revenue", info.revenueTitleLabel, info.revenueLabel, info.revenueLabel2, width);

  // Price and purchase button share the narrow panel's 224 units: the price covers -106 to -6 from
  // the middle, the button 1 to 111, and the edge is at 112.
  RectTransform& price = place(child(rect, "Price"), {0.5f, 0}, {0.5f, 0}, {-56, 14}, {100, 40});
  Text& priceLabel = label(price, "Amount", 24, TextAlignment::center, Color::hex(0xffd23f));
  priceLabel.setWordWrap(false);
  stretch(priceLabel.rectTransform());
  info.priceLabel = priceLabel;
  info.priceParent = price.object();

  // One pointer serves all the buttons below, so each caption is stored before the next textButton
  // call replaces it.
  Text* caption = nullptr;
  Button& buy = textButton(rect, "Purchase button", buyColor, {110, 42}, caption);
  place(*buy.object().getComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {56, 12}, {110, 42});
  info.purchaseButton = buy;
  info.purchaseButtonTitle = *caption;
  Button& money = textButton(rect, "Money purchase button", buyColor, {110, 42}, caption);
  place(*money.object().getComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {56, 12}, {110, 42});
  // The money button lies exactly on the purchase button, so only one of the two may be active at
  // a time; this one starts hidden.
  money.object().setActive(false);
  info.moneyPurchaseButton = money;
  info.moneyPurchaseButtonPrice = *caption;
  Text& equipped = translatedLabel(rect, "Equipped", "airport airplane equipped", 20, TextAlignment::center,
                                   Color::hex(0x7ee081));
  place(equipped.rectTransform(), {0.5f, 0}, {0.5f, 0}, {0, 18}, {width - 28, 30});
  info.equippedLabel = equipped.object();
  // The equip button covers -75 to 75 from the middle and so overlaps the price, the purchase
  // button and the equipped label. They are alternatives for the same strip, and which of them
  // shows is not settled here.
  Button& equip = textButton(rect, "Equip button", equipColor, {150, 42}, caption);
  place(*equip.object().getComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {150, 42});
  info.equipButton = equip;
  info.equipButtonTitle = *caption;

  Image& finger = picture(rect, "Pointing finger", icon(rect, "play"), Color::hex(0xffd23f));
  // Centred under the purchase button at x 56 and 26 units below the panel's bottom edge; the
  // quarter turn makes the icon point up at the button.
  place(finger.rectTransform(), {0.5f, 0}, {0.5f, 0.5f}, {56, -26}, {40, 40});
  finger.rectTransform().transform().setLocalRotation(math::euler(0, 0, 90));
  info.helpfulPointingPurchaseFinger = finger.object();
  return info;
}

// Gives a recipe for a key, not a key. Both arguments are captured by copy because the builder
// runs after this function has returned.
Template keyTemplate(float fontSize, bool backspace) {
  return Template(backspace ? "Backspace key" : "Key", [fontSize, backspace](SceneObject& root) {
    RectTransform& rect = root.addComponent<RectTransform>();
    RectTransform& face = stretch(child(rect, "Face"));
    // The visible face is 3 units smaller on every side than the key, so two keys that touch still
    // show a gap of 6 between them.
    face.stretch(3, 3, 3, 3);
    Image& back = panel(face, "Back", backspace ? Color::hex(0xc9d3de) : Color::white());
    stretch(back.rectTransform());
    Button& button = root.addComponent<Button>();
    button.setTargetGraphic(&back);
    Text& text = label(face, "Label", fontSize, TextAlignment::center, ink);
    text.setWordWrap(false);
    // With rich text off, a character such as < is drawn as itself and is not read as the start of
    // a tag.
    text.setRichText(false);
    stretch(text.rectTransform());
    // Only the backspace key has a fixed caption; a letter key's label stays without text until a
    // key made from the template is given its letter.
    if (backspace) text.setText("\u2190");
    auto& key = root.addComponent<KeyboardButton>();
    key.button = button;
    key.label = text;
    UIButtonSound::addTo(button);
  });
}

// A key that is built at once and has a translated caption, unlike those made from a template. Its
// callback is not set here; keyboard() does that for all of them together.
KeyboardButton& fixedKey(RectTransform& parent, const std::string& name, const std::string& captionKey, Color color,
                         Vec2 anchor, Vec2 position, Vec2 size) {
  Text* caption = nullptr;
  Button& button = textButton(parent, name, color, size, caption);
  place(*button.object().getComponent<RectTransform>(), anchor, {0.5f, 0.5f}, position, size);
  caption->object().addComponent<LocalizedLabel>().key = captionKey;
  auto& key = button.object().addComponent<KeyboardButton>();
  key.button = button;
  key.label = *caption;
  return key;
}

KeyboardLayout& keyboard(RectTransform& parent) {
  RectTransform& rect = child(parent, "Keyboard");
  // The anchors span the parent's width, so a size of 0 across means just as wide as the parent,
  // while the height is a fixed number of units.
  rect.setAnchors({0, 0}, {1, 0});
  rect.setPivot({0.5f, 0});
  rect.setSizeDelta({0, KeyboardLayout::phoneHeight});
  rect.setAnchoredPosition({0, 6});
  Image& back = panel(rect, "Back", Color{0.07f, 0.09f, 0.15f, 0.9f});
  stretch(back.rectTransform());
  // Negative insets let the backing reach beyond the keyboard: 6 units down to the edge it stands
  // above, and 44 up, behind the title, which ends 38 above the keys (6 + 32).
  back.rectTransform().stretch(4, -6, 4, -44);
  auto& layout = rect.object().addComponent<KeyboardLayout>();
  // Upright screens are narrower, so letter and backspace keys each have a second template with
  // smaller letters.
  layout.buttonPrefab = keyTemplate(28, false);
  layout.buttonPortraitPrefab = keyTemplate(22, false);
  layout.backspaceButton = keyTemplate(28, true);
  layout.backspacePortraitButton = keyTemplate(22, true);
  Text& title = translatedLabel(rect, "Title", "airport name title", 22);
  title.setWordWrap(false);
  place(title.rectTransform(), {0.5f, 1}, {0.5f, 0}, {0, 6}, {560, 32});
  layout.doneButton = fixedKey(rect, "Done", "airport keyboard done", buyColor, {1, 0}, {-96, 34}, {150, 52});
  layout.randomButton = fixedKey(rect, "Random", "airport keyboard random", equipColor, {0, 0}, {96, 34}, {150, 52});
  // It stands on the same spot as the wider random key, 130 units across instead of 150, so the
  // two are meant to be shown in turn, one for each orientation.
  layout.randomButtonPortrait =
      fixedKey(rect, "Random portrait", "airport keyboard random", equipColor, {0, 0}, {96, 34}, {130, 52});
  // These keys exist already and are linked to the layout here. Keys made from the templates do
  // not exist yet, so they are not part of this loop.
  for (KeyboardButton* key : {layout.doneButton.get(), layout.randomButton.get(), layout.randomButtonPortrait.get()})
    key->callback = Ref<Component>(layout);
  rect.object().setActive(false);
  return layout;
}

HQAirplaneUnlockUI& unlockPanel(RectTransform& parent) {
  RectTransform& rect = place(child(parent, "Unlock panel"), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {420, 200});
  auto& ui = rect.object().addComponent<HQAirplaneUnlockUI>();
  Image& back = panel(rect, "Back", panelColor);
  stretch(back.rectTransform());
  Text& heading = translatedLabel(rect, "Heading", "airport new airplane", 20, TextAlignment::center, Color::hex(0xffd23f));
  place(heading.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -8}, {380, 26});
  Text& name = label(rect, "Name", 34);
  name.setWordWrap(false);
  place(name.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -36}, {380, 42});
  ui.airplaneNameLabel = name;
  // The order of this array is the order on the panel from left to right: passengers, speed,
  // revenue.
  Ref<Text>* values[] = {&ui.passengersLabel, &ui.speedLabel, &ui.revenueLabel};
  for (int i = 0; i < 3; ++i) {
    Text& value = label(rect, "Value " + std::to_string(i), 24);
    value.setWordWrap(false);
    // The middles lie at -120, 0 and 120, and with a width of 110 there are 10 units between
    // neighbours.
    place(value.rectTransform(), {0.5f, 1}, {0.5f, 1}, {(i - 1) * 120.0f, -88}, {110, 34});
    *values[i] = value;
  }
  Text* caption = nullptr;
  Button& done = textButton(rect, "Done", buyColor, {160, 46}, caption);
  place(*done.object().getComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {160, 46});
  caption->object().addComponent<LocalizedLabel>().key = "airport keyboard done";
  ui.doneButton = done;
  rect.object().setActive(false);
  return ui;
}

}  // namespace

// The returned struct holds addresses of objects that live in the scene, so it is for wiring the
// scene up and must not be used after they are gone.
Interface buildInterface(Scene& scene) {
  Interface made;
  SceneObject& root = scene.createObject("HQ interface");
  root.setActive(false);  // labels learn their keys before they first run
  RectTransform& canvasRect = root.addComponent<RectTransform>();
  CanvasScaler& scaler = root.addComponent<CanvasScaler>();
  scaler.referenceResolution = AdjustCanvasScaleToPortrait::landscapeReference;
  // Halfway between matching the width and matching the height, so neither side alone decides the
  // scale.
  scaler.matchWidthOrHeight = 0.5f;
  root.addComponent<Canvas>();
  root.addComponent<AdjustCanvasScaleToPortrait>();
  made.canvas = &canvasRect;
  made.ui = &root.addComponent<HQUI>();
  root.setTag(AndroidButtonHandler::tag);
  AndroidButtonsHandler::ensureIn(scene);

  // The hangar's panels and the back button hide together. Floating panels live on a layer that covers the
  // whole screen, beneath the rest.
  RectTransform& hudRoot = stretch(child(canvasRect, "HUD"));
  made.hud = &hudRoot.object();
  RectTransform& floating = stretch(child(hudRoot, "Floating panels"));
  RectTransform& hud = safeArea(hudRoot, "HUD safe area");
  // This safe area hangs from the canvas and not from the HUD, so hiding the HUD leaves the level
  // bar, the coins, the prompt, the keyboard and the unlock panel as they are.
  RectTransform& safe = safeArea(canvasRect, "Safe area");
  // The button's handler keeps a Ref and asks it at each press, so a press after the HQUI is gone
  // does nothing.
  Ref<HQUI> uiRef(*made.ui);
  Button& back = iconButton(hud, "Back button", "exit", "", 60, [uiRef] {
    if (HQUI* ui = uiRef.get()) ui->goToLevelSelect();
  });
  place(*back.object().getComponent<RectTransform>(), {0, 1}, {0.5f, 0.5f}, {48, -46}, {60, 60});
  Image& finger = picture(hud, "Back finger", icon(hud, "play"), Color::hex(0xffd23f));
  place(finger.rectTransform(), {0, 1}, {0.5f, 0.5f}, {112, -46}, {44, 44});
  // Half a turn makes the icon point left at the back button. The button ends at x 78 and the
  // finger begins at 90.
  finger.rectTransform().transform().setLocalRotation(math::euler(0, 0, 180));
  auto& bob = finger.object().addComponent<ScaleAnimation>();
  bob.fromValue = Vec3{0.85f};
  bob.toValue = Vec3{1.1f};
  bob.duration = 0.5f;
  bob.onCompletion = AnimationBehaviour::CompletionAction::loop;
  // The pulse starts whenever the finger is enabled and loops, so activating the object is all it
  // takes to show it moving.
  bob.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
  finger.object().setActive(false);
  made.backFinger = &finger.object();

  // Pivot 1 puts the light row's panel to the left of its point and pivot 0 the heavy row's to the
  // right, so both open away from the aisle.
  made.smallInfo = &infoPanel(floating, "Light airplane panel", false, 1);
  made.bigInfo = &infoPanel(floating, "Heavy airplane panel", false, 0);
  made.middleInfo = &infoPanel(hud, "Middle panel", true);

  AirportLevelBar bar = airportLevelBar(safe, {260, 26});
  // The finger ends at x 134 (112 + 22), which leaves 14 units before the bar; moving either one
  // means checking the other.
  place(*bar.rect, {0, 1}, {0, 1}, {148, -16}, bar.rect->sizeDelta());  // clear of the finger at the back button
  made.levelBar = bar.bar;
  made.levelBarFade = &fader(bar.rect->object(), 0.3f);
  // The bar is opaque from the start, without a first fade in.
  made.levelBarFade->setImmediately(1);
  made.coins = &hud::coinsPanel(safe);
  made.coins->setVisible(true, false);

  Text& prompt = translatedLabel(safe, "Tap to name", "airport tap to name", 30);
  RectTransform& promptRect = prompt.rectTransform();
  promptRect.setAnchors({0, 1}, {1, 1});
  promptRect.setPivot({0.5f, 1});
  // The prompt spans the parent's width less 60 units, 30 at each side, as its pivot is in the
  // middle.
  promptRect.setSizeDelta({-60, 90});
  promptRect.setAnchoredPosition({0, -50});
  prompt.object().setActive(false);
  made.tapToName = &prompt.object();

  made.keyboard = &keyboard(safe);
  made.unlockPanel = &unlockPanel(safe);
  made.ui->transition = wipeCover(canvasRect);
  made.ui->coinsPanel = *made.coins;
  made.ui->levelFillBar = *made.levelBar;
  // Activated last, when the transition, the coins and the fill bar are linked, so no component
  // here starts with a link still empty.
  root.setActive(true);
  return made;
}

}  // namespace hq
