/*
 * Runs a message box with texts, an image, a spinner, and either an OK button or a two-button
 * confirmation. prefabShowMessage makes a copy and sets its defaults, which the caller then
 * adjusts through the show methods. OK leads to dismiss(), while the confirmation's buttons report
 * to the callback's dialogEnded and leave closing the box to it. The parts are references that may
 * be empty, so they are checked before use.
 */
#include "interface/ui_message.h"

#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "play/level_pause.h"

namespace {
// An empty reference is skipped, so a template may lack the part.
void setActive(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->setActive(active);
}
}  // namespace

UIMessage& UIMessage::prefabShowMessage(Scene& scene, const Template& messageTemplate, const std::string& title,
                                        const std::string& body) {
  Canvas* canvas = nullptr;
  if (SceneObject* tagged = scene.findWithTag(mainCanvasTag)) canvas = tagged->getComponent<Canvas>();
  // A missing canvas is only logged; the message is still created, without a parent.
  if (!canvas) Log::error("Showing message without canvas: " + messageTemplate.name());
  SceneObject& copy = scene.instantiate(messageTemplate, canvas ? &canvas->transform() : nullptr);
  UIMessage* message = copy.getComponent<UIMessage>();
  if (!message) message = &copy.addComponent<UIMessage>();  // a template without the box shows an empty one
  message->showText(title, body);
  message->showImage(nullptr);
  message->showOKButton(true);
  return *message;
}

void UIMessage::onEnable() {
  if (Button* ok = okButton.get(); ok && !dismissing_) {
    // The listener holds a reference instead of a bare pointer, so a press after the message is
    // gone does nothing. Clearing the listeners first keeps a second enabling from adding another
    // dismissal.
    Ref<UIMessage> self(*this);
    ok->onClick.removeAllListeners();
    ok->onClick.addListener([self] {
      if (UIMessage* m = self.get()) m->dismiss();
    });
  }
  setActive(dialogPanel, false);
  // Remembered so that showImage can return to this spacing when there is no image.
  if (VerticalLayoutGroup* s = stack.get()) defaultStackSpacing = s->spacing();
  // Over a level, the level stops while the player reads; the message never resumes it.
  if (LevelPause* pause = scene().findService<LevelPause>()) pause->pauseLevel();
}

void UIMessage::showText(const std::string& title, const std::string& body) {
  if (Text* t = titleLabel.get()) t->setText(title);
  if (Text* b = bodyLabel.get()) b->setText(body);
}

void UIMessage::showImage(std::shared_ptr<const Sprite> imageSprite) {
  bool shown = imageSprite != nullptr;
  if (VerticalLayoutGroup* s = stack.get()) s->setSpacing(shown ? stackSpacingWithImage : defaultStackSpacing);
  setActive(imageParent, shown);
  // The sprite is replaced only when there is a new one; hiding the image leaves the old sprite in
  // place. The pointer is moved from here, which is why `shown` was worked out first.
  if (Image* i = image.get(); i && shown) i->setSprite(std::move(imageSprite));
}

void UIMessage::showOKButton(bool show) {
  // A fade-in may still be waiting out its delay. If showConfirmation hides the button right after
  // prefabShowMessage has shown it, that routine would otherwise bring it back.
  stopRoutine(okFadeIn_);
  if (show) {
    if (Button* ok = okButton.get()) ok->setInteractable(true);
    okFadeIn_ = startRoutine(okButtonFadeIn());
  } else {
    if (UIAlphaAnimation* fade = okButtonFade.get()) fade->object().setActive(false);
    if (Button* ok = okButton.get()) ok->setInteractable(false);
  }
}

// The fading object is hidden through the delay, so the button appears only after okButtonDelay
// seconds, even though it is already interactable.
Routine UIMessage::okButtonFadeIn() {
  if (UIAlphaAnimation* fade = okButtonFade.get()) fade->object().setActive(false);
  co_await wait(okButtonDelay);
  // Its own animation fades it in as it is activated.
  if (UIAlphaAnimation* fade = okButtonFade.get()) fade->object().setActive(true);
}

void UIMessage::showSpinner(bool show) { setActive(spinner, show); }

void UIMessage::showConfirmation(DialogCallback& callback, const std::string& buttonCancel,
                                 const std::string& buttonAction, int countdown, bool destructive) {
  setActive(dialogPanel, true);
  if (Text* t = cancelButtonTitle.get()) t->setText(buttonCancel);
  if (Text* t = actionButtonTitle.get()) {
    t->setText(buttonAction);
    t->setColor(destructive ? destructiveColor : normalColor);
  }
  callback_ = &callback;
  // A callback that is a component is also tracked by reference, so tellCallback can tell when it
  // has been destroyed. For other callbacks only the raw pointer is kept, and the caller must keep
  // the object alive while the buttons can be pressed.
  Component* owner = dynamic_cast<Component*>(&callback);
  callbackIsComponent_ = owner != nullptr;
  callbackOwner_ = Ref<Component>(owner);
  Ref<UIMessage> self(*this);
  if (Button* cancel = cancelButton.get()) {
    cancel->onClick.removeAllListeners();
    cancel->onClick.addListener([self] {
      if (UIMessage* m = self.get()) m->tellCallback(false);
    });
  }
  if (Button* action = actionButton.get()) {
    action->onClick.removeAllListeners();
    action->onClick.addListener([self] {
      if (UIMessage* m = self.get()) m->tellCallback(true);
    });
    // An earlier countdown stopped midway would have left the button disabled. A new countdown
    // disables it again itself.
    action->setInteractable(true);
  }
  showOKButton(false);
  // Two countdowns running together would both write the action button's title.
  stopRoutine(countdown_);
  if (countdown > 0) countdown_ = startRoutine(confirmationCountdownRoutine(countdown, buttonAction));
}

void UIMessage::tellCallback(bool performAction) {
  if (!callback_ || (callbackIsComponent_ && !callbackOwner_)) return;
  callback_->dialogEnded(*this, performAction);
}

// Holds back the action button while its title counts down: 3 seconds show 3, 2 and 1 for a second
// each, then the real title returns and the button works. Cancel stays usable throughout. The text
// is taken by value because the routine outlives the call that started it, and a reference could
// dangle.
Routine UIMessage::confirmationCountdownRoutine(int seconds, std::string buttonText) {
  if (Button* action = actionButton.get()) action->setInteractable(false);
  for (int i = seconds; i >= 1; --i) {
    if (Text* t = actionButtonTitle.get()) t->setText(std::to_string(i));
    co_await wait(1);
  }
  if (Text* t = actionButtonTitle.get()) t->setText(buttonText);
  if (Button* action = actionButton.get()) action->setInteractable(true);
}

// Starts the box's departure, once per message. The fade and the slide are separate animations and
// both are optional; without a fade the object is destroyed directly.
void UIMessage::dismiss() {
  if (dismissing_) return;  // a second tap while it leaves changes nothing
  dismissing_ = true;
  if (Button* ok = okButton.get()) ok->onClick.removeAllListeners();
  if (UIAlphaAnimation* fade = fadeAnimation.get())
    fade->performBack();
  else
    object().destroy();  // nothing to fade out with
  if (UIPositionAnimation* slide = boxPositionAnimation.get()) {
    // A backward run reads where the box is as its start: put back where it came from, so it slides there.
    Vec3 cameFrom = slide->initialPosition;
    slide->beginAnimationBack();
    slide->initialPosition = cameFrom;
  }
}
