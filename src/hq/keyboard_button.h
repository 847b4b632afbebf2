#pragma once
// One key of the on-screen keyboard: a button with a label, telling its listener when it is clicked. The key's
// text is its label's text (the character it types); the backspace key is marked instead.
#include <string>

#include "engine/component.h"
#include "engine/object.h"

class Button;
class Text;

class KeyboardButton : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void buttonPressed(KeyboardButton& button) = 0;
  };

  Ref<Component> callback;  // a KeyboardButton::Callback
  bool isBackspace = false;
  Ref<Button> button;  // none: the button on this object
  Ref<Text> label;

  const std::string& text() const;
  void setCharacter(const std::string& character);

  void onStart() override;

 private:
  void pressed();
};
