#pragma once
// One contract's card in the world map's contracts panel: its name, goal, category icon, points and, for goals
// that count, a progress bar. Lower cards of the stack are a tenth darker each and show no icon. A collected card
// shows its status title ("Contract complete!") before it flips away.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class Button;
class Contract;
class ContractsHandler;
class Image;
class RectTransform;
class Text;
class UIAlphaAnimation;
class UIPositionAnimation;

class UIContract : public Component {
 public:
  class Callback {
   public:
    virtual ~Callback() = default;
    virtual void onPress(UIContract& card) = 0;
  };

  Ref<RectTransform> rectTransform;
  Ref<Button> button;
  Ref<UIPositionAnimation> positionAnimation;
  Ref<Text> titleLabel, descriptionLabel, descriptionLabel2, pointsLabel, statusTitleLabel;
  Ref<Image> icon, background, barBackImage;
  Ref<SceneObject> barMaskObject;
  Ref<SceneObject> playButton;  // on the daily contract's card until it is done: into today's level
  Ref<RectTransform> barBackRect, barFillRect;
  Ref<UIAlphaAnimation> statusTitleFade;
  float visiblePosition = 0, hiddenPosition = 0, offscreenPosition = -400;  // anchored x
  Color defaultColor = Color::hex(0x2d7dd2);
  float titleFontSize = 17;  // a longer name shrinks to stay on the card
  Ref<Component> callback;  // a UIContract::Callback
  bool isVisible = false;

  // The card shows the contract; no contract leaves it inactive. Without a percentage the bar is hidden.
  void showContract(const Contract* contract, ContractsHandler& contractsHandler,
                    std::optional<int> percentCompleted, bool markAsCompleted);
  void setVisible(bool visible, bool animated);
  void toggleVisible() { setVisible(!isVisible, true); }
  void moveOffscreen();
  // Throws std::logic_error "Null statusTitleFade" / "Null statusTitleLabel" when a part is missing.
  void setStatusTitleVisible(bool visible, const std::string& status);
  void setStyle(bool iconVisible, float backgroundColorTint);

  void onStart() override;
};
