/*
 * Rebuilds the whole keyboard from templates whenever the orientation differs from the one last
 * laid out. A layout pass drops the old keys, picks the random key for the screen, sizes the
 * panel, places the rows and last fits the Done and random keys beside the space bar. The built
 * keys report back to this object, which turns each press into one of four listener calls.
 */
#include "hq/keyboard_layout.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/rect_transform.h"
#include "interface/adjust_canvas_scale_to_portrait.h"

bool KeyboardLayout::isPortrait() const {
  const Device& device = engine().device();
  return device.screenWidth < device.screenHeight;
}

void KeyboardLayout::onStart() {
  if (!laidOut_) layout();
}

void KeyboardLayout::update() {
  if (!laidOut_ || isPortrait() != inPortraitLayout) layout();
}

void KeyboardLayout::layout() {
  // Set before the early return below, so a missing panel does not make update() try again every
  // frame.
  laidOut_ = true;
  const Device& device = engine().device();
  inPortraitLayout = isPortrait();
  for (Ref<KeyboardButton>& key : keys_)
    if (KeyboardButton* k = key.get()) k->object().destroy();
  keys_.clear();

  bool tablet = AdjustCanvasScaleToPortrait::isTablet(device.screenWidth, device.screenHeight);
  // Only a phone held upright uses the portrait random key; a tablet keeps the other one in both
  // orientations.
  bool phoneInPortrait = inPortraitLayout && !tablet;
  if (KeyboardButton* r = randomButtonPortrait.get()) r->object().setActive(phoneInPortrait);
  if (KeyboardButton* r = randomButton.get()) r->object().setActive(!phoneInPortrait);

  RectTransform* panel = object().getComponent<RectTransform>();
  if (!panel) return;
  panel->setSizeDelta({panel->sizeDelta().x, tablet ? tabletHeight : phoneHeight});
  KeyboardRows rows = keyboardRows(language ? *language : device.systemLanguage);

  float W = panel->size().x - 2 * (inPortraitLayout ? sideMarginPortrait : sideMarginLandscape);
  float H = panel->size().y;
  // Row 0 sets the key width. Its 11 keys are the most any row has in any language, so no row
  // overflows.
  float k = W / static_cast<float>(rows[0].size());
  float h = H / static_cast<float>(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    float keyWidth = r + 1 == rows.size() ? spaceBarWidth * k : k;
    // With W 1100, k is 100: a row of seven keys gets an inset of 200, and the space bar, 600
    // wide, gets 250.
    float inset = (W - keyWidth * static_cast<float>(rows[r].size())) * 0.5f;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      const std::string& character = rows[r][i];
      bool backspace = character == backspaceKey;
      const Template& recipe = backspace ? (inPortraitLayout ? backspacePortraitButton : backspaceButton)
                                         : (inPortraitLayout ? buttonPortraitPrefab : buttonPrefab);
      SceneObject& made = scene().instantiate(recipe, &transform());
      made.setName(character);
      made.setActive(true);
      KeyboardButton* key = made.getComponent<KeyboardButton>();
      RectTransform* rect = made.getComponent<RectTransform>();
      if (!key || !rect) continue;
      key->isBackspace = backspace;
      if (!backspace) key->setCharacter(character);
      key->callback = Ref<Component>(this);
      rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      // Positions count from the panel's centre with y upwards. With W 1100, H 300 and five rows,
      // the first of seven keys sits at x 50 + 200 - 550 = -300, and row 0 at y 300 - 30 - 150 =
      // 120.
      rect->setAnchoredPosition({keyWidth * (static_cast<float>(i) + 0.5f) + inset - W * 0.5f,
                                 H - h * (static_cast<float>(r) + 0.5f) - H * 0.5f});
      rect->setSizeDelta({keyWidth, h});
      keys_.emplace_back(key);
    }
  }
  // Done and the random key sit beside the space bar, centred in the room it leaves at each side.
  float side = (W - spaceBarWidth * k) * 0.5f;
  // The y of the last row. With W 1100 each side has 250 free, so the keys are 150 wide and
  // centred at 425 and -425; below 158 free they shrink to keep a gap.
  float width = std::min(150.0f, side - 8), y = h * 0.5f - H * 0.5f;
  float x = W * 0.5f - side * 0.5f;
  auto put = [&](KeyboardButton* key, float atX) {
    if (!key) return;
    if (RectTransform* rect = key->object().getComponent<RectTransform>()) {
      rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->setAnchoredPosition({atX, y});
      rect->setSizeDelta({width, std::min(52.0f, h - 8)});
    }
  };
  put(doneButton.get(), x);
  put(randomButton.get(), -x);
  put(randomButtonPortrait.get(), -x);
}

void KeyboardLayout::buttonPressed(KeyboardButton& button) {
  auto* listener = dynamic_cast<Callback*>(callback.get());
  if (!listener) return;
  // The fixed keys are recognised by identity before the last branch, which would otherwise type
  // their label as text.
  if (&button == doneButton.get()) {
    listener->onKeyboardDone(*this);
  } else if (button.isBackspace) {
    listener->onKeyboardBackspace(*this);
  } else if (&button == randomButton.get() || &button == randomButtonPortrait.get()) {
    listener->onKeyboardRandomPressed(*this);
  } else {
    listener->onKeyboardCharacter(*this, button.text());
  }
}
