#pragma once
// The game's modal message box: a title, a body, an optional picture, an OK button that shows a second after the
// box, a spinner, and an optional confirmation row (cancel and action) whose action can wait behind a countdown
// and be coloured as destructive. A scene shows one by copying a template under its main canvas (the object
// tagged "MainCanvas"); over a level, showing it pauses the level (and nothing here resumes it). Waits are scaled
// game seconds. The copy is removed when its fade-out ends.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/template.h"

class Button;
class Image;
class Scene;
class Text;
class UIAlphaAnimation;
class UIPositionAnimation;
class VerticalLayoutGroup;
struct Sprite;

class UIMessage : public Component {
 public:
  // The listener of a confirmation. The box stays open when it is told: the listener decides (and typically
  // calls dismiss()). A listener that is a component is held weakly.
  class DialogCallback {
   public:
    virtual ~DialogCallback() = default;
    // Cancel (performAction false) or the action (true) was clicked.
    virtual void dialogEnded(UIMessage& message, bool performAction) = 0;
  };

  static constexpr const char* mainCanvasTag = "MainCanvas";
  static constexpr float okButtonDelay = 1;  // seconds before the OK button shows

  Ref<Button> okButton;
  Ref<UIAlphaAnimation> fadeAnimation;          // fades the whole box; its back completion removes the copy
  Ref<UIPositionAnimation> boxPositionAnimation;  // slides the box in
  Ref<UIAlphaAnimation> okButtonFade;           // the OK button's look, faded in when activated
  Ref<Text> titleLabel, bodyLabel;
  Ref<SceneObject> spinner;
  Ref<SceneObject> imageParent;
  Ref<Image> image;
  Ref<VerticalLayoutGroup> stack;  // title, picture and body
  Ref<SceneObject> dialogPanel;    // the cancel and action row
  Ref<Button> cancelButton;
  Ref<Text> cancelButtonTitle;
  Ref<Button> actionButton;
  Ref<Text> actionButtonTitle;
  Color destructiveColor = Color::hex(0xe5484d);
  Color normalColor = Color::hex(0x3e9bdc);
  float stackSpacingWithImage = 10;
  float defaultStackSpacing = 0;  // the stack's authored spacing, read when the box is enabled

  // A copy of `messageTemplate` under the scene's main canvas (at the top of the scene without one, logged as
  // an error) showing the texts, no picture and the OK button.
  static UIMessage& prefabShowMessage(Scene& scene, const Template& messageTemplate, const std::string& title,
                                      const std::string& body);

  void showText(const std::string& title, const std::string& body);
  // None hides the picture.
  void showImage(std::shared_ptr<const Sprite> imageSprite);
  // Shown: interactable at once, visible after okButtonDelay. Hidden: neither.
  void showOKButton(bool show);
  void showSpinner(bool show);
  // Replaces the OK button by cancel and action; with a countdown the action shows the seconds left and cannot
  // be clicked until they have passed.
  void showConfirmation(DialogCallback& callback, const std::string& buttonCancel, const std::string& buttonAction,
                        int countdown, bool destructive);
  // Fades and slides the box back out; the copy goes when the fade ends.
  void dismiss();

  void onEnable() override;

 private:
  Routine okButtonFadeIn();
  Routine confirmationCountdownRoutine(int seconds, std::string buttonText);
  void tellCallback(bool performAction);

  RoutineHandle okFadeIn_;
  RoutineHandle countdown_;
  DialogCallback* callback_ = nullptr;
  Ref<Component> callbackOwner_;  // set when the callback is a component
  bool callbackIsComponent_ = false;
  bool dismissing_ = false;
};

// The message box's template: a card over a dimmed screen, sized to its texts.
Template uiMessageTemplate();
