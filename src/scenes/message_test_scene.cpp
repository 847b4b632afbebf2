/*
 * Runs a scene that shows an explanation and a confirmation message in turn. MessageTest keeps a
 * Ref to the message on screen and update waits while it is set; once the message is gone, the
 * next update makes the other kind.
 */
#include "scenes/message_test_scene.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "interface/ui_message.h"
#include "interface/widgets.h"
#include "progress/localizations_handler.h"

namespace {
// Shows the two kinds of message one after the other, for as long as the scene runs.
class MessageTest : public Component, public UIMessage::DialogCallback {
 public:
  // Once a message has faded out, the other kind comes.
  void update() override {
    if (shown_) return;
    if (nextIsConfirmation_)
      showConfirmation();
    else
      showExplanation();
    // Starts as false and flips after each message: explanation, confirmation, explanation and so
    // on.
    nextIsConfirmation_ = !nextIsConfirmation_;
  }

  // The answer is ignored: either button just dismisses the message, and no data is reset here.
  void dialogEnded(UIMessage& message, bool) override { message.dismiss(); }

 private:
  std::string text(const std::string& key) {
    return engine().shared<LocalizationsHandler>().translate(key).value_or(key);
  }

  void showExplanation() {
    UIMessage& message = UIMessage::prefabShowMessage(scene(), uiMessageTemplate(), text("propellerhat explanation title"),
                                                      text("propellerhat explanation message"));
    message.showImage(widgets::icon(message, "propellerHat"));
    // Holds update back; without it a new message would be made every frame.
    shown_ = message;
  }

  void showConfirmation() {
    UIMessage& message = UIMessage::prefabShowMessage(scene(), uiMessageTemplate(), text("shop settings reset data"),
                                                      text("shop settings reset data confirmation message"));
    message.showConfirmation(*this, text("shop settings reset data confirmation cancel button"),
                             text("shop settings reset data"), 5, true);
    shown_ = message;
  }

  Ref<UIMessage> shown_;
  bool nextIsConfirmation_ = false;
};
}  // namespace

void buildMessageTestScene(Scene& scene) {
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>().backgroundColor = Color::hex(0x8fc9e8);

  SceneObject& root = scene.createObject("Canvas");
  // Messages are given the scene but no canvas, so this tag marks the canvas meant for them.
  root.setTag(UIMessage::mainCanvasTag);
  RectTransform& canvasRect = widgets::screenCanvas(root).rectTransform();
  // Something under the dim, to see that it dims.
  Text& title = widgets::label(widgets::safeArea(canvasRect, "Safe area"), "Title", 56);
  widgets::place(title.rectTransform(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 70});
  title.setText("Skylanes");
  root.addComponent<MessageTest>();
}
