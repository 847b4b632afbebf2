/*
 * Forwards clicks of a UI button to the key's listener and reads the key's text from its label.
 */
#include "hq/keyboard_button.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

const std::string& KeyboardButton::text() const {
  // Static, so the returned reference stays valid when there is no label.
  static const std::string none;
  Text* t = label.get();
  return t ? t->text() : none;
}

void KeyboardButton::setCharacter(const std::string& character) {
  if (Text* t = label.get()) t->setText(character);
}

void KeyboardButton::onStart() {
  Button* b = button ? button.get() : object().getComponent<Button>();
  if (!b) return;
  // Holds a Ref instead of this, because the layout destroys keys when it rebuilds.
  Ref<KeyboardButton> self(this);
  b->onClick.addListener([self] {
    if (KeyboardButton* key = self.get()) key->pressed();
  });
}

void KeyboardButton::pressed() {
  if (auto* listener = dynamic_cast<Callback*>(callback.get())) listener->buttonPressed(*this);
}
