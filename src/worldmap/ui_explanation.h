#pragma once
// A one-time explanation over the world map: a card with a title, a message, an optional picture and an OK
// button that closes it. Shown by the map when it has something to explain (the propeller hat, harder regions).
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

class Button;
class Image;
class Text;
class UIAlphaAnimation;
struct Sprite;

class UIExplanation : public Component {
 public:
  Ref<Text> titleLabel, messageLabel;
  Ref<Image> picture;
  Ref<Button> okButton;
  Ref<UIAlphaAnimation> fade;  // optional: fades the card in and out

  // Fills the card (no picture: the picture's place stays empty) and shows it.
  void show(const std::string& title, const std::string& message, std::shared_ptr<const Sprite> image);
  void dismiss();
  bool isShown() const;

  void onStart() override;
};
