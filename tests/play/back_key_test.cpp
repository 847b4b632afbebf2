// The back key: the handler with the highest priority answers it, one dispatcher per scene, and the generic
// scene action.
#include <gtest/gtest.h>

#include "play/android_button_handler.h"
#include "support/engine_fixture.h"

namespace {
// A handler with a priority the test can set and a count of the presses it answered. The priority
// is read again at each press, so a test may change it between two of them.
class Handler : public Component, public AndroidButtonHandler {
 public:
  int priority = 1;
  int pressed = 0;
  int buttonPriority() const override { return priority; }
  void onBackButton() override { ++pressed; }
};
}  // namespace

class BackKeyTest : public EngineTest {
 protected:
  // The tag is what makes the object visible to the dispatcher; a Handler on an untagged object is
  // not asked, whatever its priority.
  Handler& handler(int priority) {
    SceneObject& o = createObject("handler");
    o.setTag(AndroidButtonHandler::tag);
    Handler& h = o.addComponent<Handler>();
    h.priority = priority;
    return h;
  }
  // The key is only queued by pushBack(); the dispatcher answers it in the frame that follows.
  void pressBack() {
    engine.input().pushBack();
    frames(1);
  }
};

TEST_F(BackKeyTest, OnlyTheHighestPriorityAnswersAndTiesGoToTheFirstFound) {
  AndroidButtonsHandler::ensureIn(scene());
  Handler& low = handler(1);
  Handler& high = handler(2);
  Handler& alsoHigh = handler(2);
  Handler& untagged = createObject("untagged").addComponent<Handler>();
  // The highest number of all, so if the tag did not matter this handler would take the key.
  untagged.priority = 5;
  frames(1);
  pressBack();
  EXPECT_EQ(std::make_tuple(low.pressed, high.pressed, alsoHigh.pressed, untagged.pressed),
            std::make_tuple(0, 1, 0, 0));
  // Both former winners drop to 0, which leaves low, with 1, as the only tagged handler that
  // counts.
  high.priority = 0;
  alsoHigh.priority = 0;
  pressBack();
  EXPECT_EQ(low.pressed, 1) << "priorities below 1 do not count";
}

TEST_F(BackKeyTest, WithNoHandlerTheKeyIsLoggedAndASecondDispatcherRemovesItself) {
  AndroidButtonsHandler& first = AndroidButtonsHandler::ensureIn(scene());
  SceneObject& extraObject = createObject("another dispatcher");
  extraObject.addComponent<AndroidButtonsHandler>();
  // A Ref turns false once its object is destroyed, so it can be tested afterwards where a plain
  // reference could not.
  Ref<SceneObject> extra(extraObject);
  // The dispatcher must get past an object that has the tag but no handler, and still report that
  // it found none.
  createObject("tagged without a handler").setTag(AndroidButtonHandler::tag);
  frames(2);
  EXPECT_FALSE(extra) << "destroyed itself";
  EXPECT_EQ(AndroidButtonsHandler::instanceIn(scene()), &first);
  EXPECT_EQ(&AndroidButtonsHandler::ensureIn(scene()), &first);
  pressBack();
  EXPECT_EQ(log.count("No button handler found"), 1) << "one dispatcher, one line";
}

TEST_F(BackKeyTest, ASceneActionCanSendTheGameToTheBackgroundAndInvokeItsEvent) {
  AndroidButtonsHandler::ensureIn(scene());
  SceneObject& o = createObject("action");
  o.setTag(AndroidButtonHandler::tag);
  auto& action = o.addComponent<AndroidBackButtonAction>();
  action.goToHomeScreen = true;
  // One press has to do both things: call the listeners and send the game to the background.
  int invoked = 0;
  action.backEvent.addListener([&] { ++invoked; });
  frames(1);
  pressBack();
  EXPECT_EQ(invoked, 1);
  EXPECT_TRUE(engine.device().sentToBackground);
  EXPECT_TRUE(log.contains("returnToHomeScreen"));
}
