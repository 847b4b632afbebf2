// The message box: when its OK button shows and takes clicks, the confirmation's countdown, what its buttons tell,
// pausing a level, leaving, and a scene without a main canvas.
#include <gtest/gtest.h>

#include <functional>

#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "engine/ui/ui.h"
#include "interface/ui_message.h"
#include "play/level_pause.h"
#include "support/engine_fixture.h"

namespace {
// Notes what the confirmation's buttons told.
class Listener : public Component, public UIMessage::DialogCallback {
 public:
  // One entry per call, in the order of the calls: true from the action button, false from the
  // cancel button. A click that does nothing leaves no entry.
  std::vector<bool> told;
  void dialogEnded(UIMessage&, bool performAction) override { told.push_back(performAction); }
};

// A level stand-in that offers its pause to the scene.
class PausedLevel : public Component {
 public:
  int pauses = 0;
  // The offer is made on being enabled, so the level has to be in the scene before a message that
  // should pause it is shown.
  void onEnable() override { scene().service<LevelPause>().offer(*this, [this] { ++pauses; }); }
};

class UIMessageTest : public EngineTest {
 protected:
  UIMessageTest() {
    Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
    // The message box finds its canvas by this tag. Without it the box is logged as having no
    // canvas and ends up at the top of the scene.
    canvas.object().setTag(UIMessage::mainCanvasTag);
    listener = &createObject("Listener").addComponent<Listener>();
  }

  UIMessage& show() { return UIMessage::prefabShowMessage(scene(), uiMessageTemplate(), "Title", "Body"); }

  // Sends a touch down and up at the middle of the button, each followed by a frame, so one click
  // costs two frames of any countdown. The touch goes through the input queue, so a locked button
  // ignores it as it would a player's.
  void click(const Ref<Button>& button) {
    Vec2 at = button->object().getComponent<RectTransform>()->screenRect().center();
    engine.input().push(TouchEvent{0, TouchPhase::began, at});
    frames(1);
    engine.input().push(TouchEvent{0, TouchPhase::ended, at});
    frames(1);
  }

  // What the player sees of the buttons: "ok shown" or "ok hidden" with whether it takes a click, then the
  // confirmation's action title and whether it takes one.
  static std::string buttons(UIMessage& m) {
    // Being visible and taking clicks are read separately, because a plain message has an OK
    // button that works before it can be seen. The action part is added while the confirmation
    // panel is active.
    std::string s = std::string("ok ") + (m.okButtonFade->object().activeInHierarchy() ? "shown" : "hidden") +
                    (m.okButton->interactable() ? " clickable" : " locked");
    if (m.dialogPanel->activeInHierarchy())
      s += " | action " + m.actionButtonTitle->text() + (m.actionButton->interactable() ? " clickable" : " locked");
    return s;
  }

  Listener* listener = nullptr;
};

TEST_F(UIMessageTest, TheOKButtonShowsAfterASecondAndTheActionWaitsOutItsCountdown) {
  struct Case {
    const char* what;
    std::function<void(UIMessage&)> show;
    std::vector<std::pair<float, std::string>> seen;  // seconds after showing, the buttons then
  };
  // The later samples lie a tenth of a second off the whole seconds, so a frame more or less does
  // not change the result. A countdown from 5 reads 4 at 1.1 s and 1 at 4.1 s, and the title Reset
  // replaces the number once 5 s are over.
  const Case cases[] = {
      {"a plain message: clickable at once, seen after a second",
       [](UIMessage&) {},
       {{0, "ok hidden clickable"}, {0.9f, "ok hidden clickable"}, {1.1f, "ok shown clickable"}}},
      {"a confirmation counting down from 5",
       [&](UIMessage& m) { m.showConfirmation(*listener, "Cancel", "Reset", 5, true); },
       {{0, "ok hidden locked | action 5 locked"},
        {1.1f, "ok hidden locked | action 4 locked"},
        {2.1f, "ok hidden locked | action 3 locked"},
        {3.1f, "ok hidden locked | action 2 locked"},
        {4.1f, "ok hidden locked | action 1 locked"},
        {5.1f, "ok hidden locked | action Reset clickable"}}},
      {"a confirmation without a countdown",
       [&](UIMessage& m) { m.showConfirmation(*listener, "Cancel", "Go", 0, false); },
       {{0, "ok hidden locked | action Go clickable"}, {1.1f, "ok hidden locked | action Go clickable"}}},
  };
  for (const Case& c : cases) {
    UIMessage& message = show();
    c.show(message);
    double shownAt = engine.clock().time();
    // Time runs on from sample to sample within a case, so the times listed for it have to rise.
    for (const auto& [at, expected] : c.seen) {
      while (engine.clock().time() - shownAt < at - 1e-6) frames(1);
      EXPECT_EQ(buttons(message), expected) << c.what << ", " << at << " s";
    }
    // Removes the box and lets a frame pass before the next case, so that two boxes are not open
    // together.
    message.object().destroy();
    frames(1);
  }
}

TEST_F(UIMessageTest, ConfirmationButtonsTellTheListenerAndLeaveTheBoxOpen) {
  UIMessage& message = show();
  message.showConfirmation(*listener, "Cancel", "Reset", 2, true);
  EXPECT_EQ(message.actionButtonTitle->color(), message.destructiveColor);
  // Half a second into a countdown of 2 s, the first action click must be lost. The cancel click
  // follows, and after two more seconds the action click counts, which gives false and then true.
  frames(30);
  click(message.actionButton);  // still counting down: nothing
  click(message.cancelButton);
  seconds(2);
  click(message.actionButton);
  EXPECT_EQ(listener->told, (std::vector<bool>{false, true}));
  frames(60);
  // A Ref tests false once its object is gone, so this shows the box outliving both answers by 60
  // frames.
  EXPECT_TRUE(Ref<UIMessage>(message)) << "the listener decides when it goes";
}

TEST_F(UIMessageTest, OKDismissesTheBoxWhichSlidesBackAndIsRemovedOnceFadedOut) {
  UIMessage& message = show();
  Ref<UIMessage> shown(message);
  RectTransform& card = *message.boxPositionAnimation->object().getComponent<RectTransform>();
  // Read before any frame has run, while the card is still at the place it slides in from.
  Vec2 cameFrom = card.anchoredPosition();
  frames(30);
  EXPECT_EQ(card.anchoredPosition(), (Vec2{0, 0}));
  click(message.okButton);  // before the button shows: it takes the click all the same
  // Twelve frames, about 0.2 s, catch the card on its way: below its resting place at 0 and still
  // above its starting point.
  frames(12);
  EXPECT_LT(card.anchoredPosition().y, -1.0f) << "on its way back down";
  EXPECT_GT(card.anchoredPosition().y, cameFrom.y) << "to where it came from";
  // The Ref taken at the start turns false when the box is destroyed. The plain reference must not
  // be used from here on.
  frames(30);
  EXPECT_FALSE(shown);
}

TEST_F(UIMessageTest, AMessageOverALevelPausesItAndAMessageWithoutACanvasStillShows) {
  PausedLevel& level = createObject("Level").addComponent<PausedLevel>();
  show();
  EXPECT_EQ(level.pauses, 1);

  // Only the tag is cleared and the canvas itself stays, so the box is left without a canvas
  // purely because the lookup finds none.
  scene().findWithTag(UIMessage::mainCanvasTag)->setTag("");
  UIMessage& loose = show();
  EXPECT_TRUE(log.contains("Showing message without canvas: Message"));
  EXPECT_EQ(loose.object().transform().parent(), nullptr) << "at the top of the scene";
}
}  // namespace
