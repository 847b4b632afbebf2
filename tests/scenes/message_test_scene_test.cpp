// "Message test" headless: the explanation with its picture, then, once it is gone, the confirmation.
#include "engine/ui/ui.h"
#include "interface/ui_message.h"
#include "scenes/game_scenes.h"
#include "support/engine_fixture.h"

namespace {
// Loads the scene, checks that the first message shows its picture and no dialog panel, dismisses
// it and expects a second with the panel.
class MessageTestSceneTest : public EngineTest {};

TEST_F(MessageTestSceneTest, ShowsOneKindOfMessageAfterTheOther) {
  registerGameScenes(engine);
  ASSERT_TRUE(engine.loadSceneNow("Message test"));
  frames(2);
  UIMessage* explanation = scene().findObjectOfType<UIMessage>();
  ASSERT_NE(explanation, nullptr);
  EXPECT_TRUE(explanation->imageParent->activeInHierarchy());
  EXPECT_FALSE(explanation->dialogPanel->activeInHierarchy());
  // The Ref turns false once the message is destroyed; the raw pointer cannot tell, so it must not
  // be used after the dismissal.
  Ref<UIMessage> gone(*explanation);
  explanation->dismiss();
  frames(30);
  EXPECT_FALSE(gone);
  UIMessage* confirmation = scene().findObjectOfType<UIMessage>();
  ASSERT_NE(confirmation, nullptr);
  EXPECT_TRUE(confirmation->dialogPanel->activeInHierarchy());
  EXPECT_EQ(confirmation->actionButtonTitle->text(), "5");
  EXPECT_TRUE(log.entries().empty()) << log.messages().front();
}
}  // namespace
