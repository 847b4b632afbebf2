// The outro: the airplane flies through each part's trigger, which shows its small caption and a second later its
// big one; at the last the camera lets go and glides to a stop, the captions stay fifteen seconds, and five more
// later the screen fades to black and the world map opens.
#include "anim/ui_alpha_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/ui.h"
#include "level/airplane_trigger.h"
#include "outro/outro_camera_follow.h"
#include "outro/outro_ui.h"
#include "play/scene_names.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"

namespace {

float alphaOf(const Ref<UIAlphaAnimation>& label) { return label ? label->currentValue() : -1; }

class OutroTest : public EngineTest {
 protected:
  OutroTest() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }
  OutroUI& outro() { return *scene().findObjectOfType<OutroUI>(); }
  // Steps until the log has the line; false after `limit` seconds.
  bool until(const std::string& line, double limit = 60) {
    for (double t = 0; t < limit; t += 1.0 / 60) {
      if (log.contains(line)) return true;
      frames(1);
    }
    return false;
  }
};

TEST_F(OutroTest, EachPartShowsItsCaptionsAndTheLastLetsTheCameraGoBeforeTheMapOpens) {
  engine.loadSceneNow(scenes::outro);
  ASSERT_EQ(outro().parts.size(), 2u);
  OutroUI::Part first = outro().parts[0], last = outro().parts[1];
  ASSERT_TRUE(until("Outro part 1 of 2")) << "the airplane flies through the first trigger";
  seconds(0.9);
  EXPECT_GT(alphaOf(first.smallLabel), 0.5f);
  EXPECT_EQ(alphaOf(first.bigLabel), 0) << "the big caption a second after the small one";
  seconds(1);
  EXPECT_GT(alphaOf(first.bigLabel), 0.5f);
  seconds(6);
  EXPECT_EQ(alphaOf(first.smallLabel), 0) << "gone after five seconds";

  ASSERT_TRUE(until("Outro part 2 of 2"));
  OutroCameraFollow& camera = *outro().cameraFollow.get();
  EXPECT_TRUE(camera.detached);
  EXPECT_EQ(camera.transform().parent(), nullptr);
  Vec3 a = camera.transform().position();
  seconds(1);
  Vec3 b = camera.transform().position();
  seconds(6);
  Vec3 c = camera.transform().position();
  seconds(1);
  Vec3 d = camera.transform().position();
  EXPECT_GT(math::distance(a, b), math::distance(c, d)) << "gliding on, slower and slower";
  EXPECT_GT(math::distance(c, d), 0);
  seconds(8.5);  // 16.5 s after the trigger: 1 + 15 s of captions
  EXPECT_LT(alphaOf(last.bigLabel), 0.5f);
  EXPECT_FALSE(outro().fade->object().activeSelf()) << "not dark yet";
  seconds(5.2);
  EXPECT_TRUE(outro().fade->object().activeSelf()) << "five seconds after the captions";
  EXPECT_EQ(scene().name(), scenes::outro);
  seconds(2);
  EXPECT_EQ(scene().name(), scenes::levelSelect);
}

// A phone held upright in German, the longest language: the first part's small caption wraps, and the big one
// starts below it instead of over it.
TEST_F(OutroTest, ACaptionThatWrapsPushesTheBigOneDown) {
  engine.device().setScreenSize(720, 1280);
  engine.shared<SaveGameHandler>().getSaveGame().language = 15;
  engine.shared<LocalizationsHandler>().reloadLocalization();
  engine.loadSceneNow(scenes::outro);
  frames(2);
  OutroUI::Part first = outro().parts[0];
  auto rectOf = [](const Ref<UIAlphaAnimation>& label) { return label->object().getComponent<RectTransform>(); };
  Text& small = *first.smallLabel->object().getComponent<Text>();
  ASSERT_GT(small.preferredSize().y, 1.5f * small.fontSize()) << "wraps onto a second line";
  Vec3 smallCorners[4], bigCorners[4];
  rectOf(first.smallLabel)->worldCorners(smallCorners);
  rectOf(first.bigLabel)->worldCorners(bigCorners);
  EXPECT_LE(bigCorners[1].y, smallCorners[0].y) << "the big caption's top under the small one's bottom";
}

// A part without a small caption shows its big one alone, a second after its trigger.
TEST_F(OutroTest, APartWithoutSmallCaptionShowsOnlyItsBigOne) {
  Canvas& canvas = createCanvas(scene(), "Canvas", {1012.5f, 562.5f});
  OutroUI& ui = canvas.object().addComponent<OutroUI>();
  SceneObject& trigger = createObject("Trigger");
  auto& fires = trigger.addComponent<AirplaneTrigger>();
  fires.flashCamera = false;
  RectTransform& big = createUIObject(scene(), "Big", &canvas.rectTransform());
  auto& bigFade = big.object().addComponent<UIAlphaAnimation>();
  bigFade.setImmediately(0);
  ui.parts = {{Ref<AirplaneTrigger>(fires), {}, Ref<UIAlphaAnimation>(bigFade)},
              {{}, {}, {}}};  // a last part that is never reached
  frames(1);
  fires.trigger();
  seconds(0.9);
  EXPECT_EQ(bigFade.currentValue(), 0);
  seconds(0.5);
  EXPECT_GT(bigFade.currentValue(), 0);
}

}  // namespace
