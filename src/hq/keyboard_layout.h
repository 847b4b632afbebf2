#pragma once
// The on-screen keyboard: builds its keys in rows for the device's language (keyboard_rows.h) from a key template
// of the screen's orientation, lays them out across the panel, and tells its listener what was pressed. It builds
// the keys when it first runs and again whenever the screen turns. Canvas units.
//
// Key i of row r, with W the panel's width less both side margins, H its height, k = W / the keys of row 0 and
// h = H / the rows: a key k wide (the space bar 6k), h high, centred at (k (i + 0.5) + inset − W / 2,
// H − h (r + 0.5) − H / 2) from the panel's centre, where inset = (W − the row's width) / 2 centres the row.
// Done and the random key stand beside the space bar.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/template.h"
#include "hq/keyboard_button.h"
#include "hq/keyboard_rows.h"

class RectTransform;

class KeyboardLayout : public Component, public KeyboardButton::Callback {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void onKeyboardCharacter(KeyboardLayout& keyboard, const std::string& character) = 0;
    virtual void onKeyboardBackspace(KeyboardLayout& keyboard) = 0;
    virtual void onKeyboardDone(KeyboardLayout& keyboard) = 0;
    virtual void onKeyboardRandomPressed(KeyboardLayout& keyboard) = 0;
  };

  static constexpr float tabletHeight = 400, phoneHeight = 300;
  static constexpr float spaceBarWidth = 6;  // keys

  Template buttonPrefab, buttonPortraitPrefab;  // a key: a KeyboardButton with its label
  Template backspaceButton, backspacePortraitButton;
  Ref<KeyboardButton> doneButton, randomButton, randomButtonPortrait;
  float sideMarginLandscape = 40, sideMarginPortrait = 40;
  Ref<Component> callback;  // a KeyboardLayout::Callback
  bool inPortraitLayout = false;

  // The language whose rows it builds: the device's system language unless set.
  std::optional<int> language;

  void layout();
  void buttonPressed(KeyboardButton& button) override;
  const std::vector<Ref<KeyboardButton>>& keys() const { return keys_; }

  void onStart() override;
  void update() override;

 private:
  bool isPortrait() const;
  std::vector<Ref<KeyboardButton>> keys_;
  bool laidOut_ = false;
};
