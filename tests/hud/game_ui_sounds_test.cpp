// The level interface's sounds as the player hears them: buttons, airplane icons, flight lines, the win screen
// and the wipe out of the level, read from the null audio backend's record.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.h"
#include "engine/ui/rect_transform.h"
#include "hud/game_ui_fixture.h"

class GameUISoundsTest : public GameUITest {
 protected:
  // The clips started while `act` and the `seconds` after it ran, with their pitches.
  std::vector<std::pair<std::string, float>> heard(const std::function<void()>& act, double seconds = 0.2) {
    NullAudioBackend& backend = *engine.audio().nullBackend();
    backend.clearPlayed();
    act();
    this->seconds(seconds);
    std::vector<std::pair<std::string, float>> out;
    for (const PlayedSound& p : backend.played()) out.emplace_back(p.clip, p.pitch);
    return out;
  }
  std::vector<std::string> clips(const std::vector<std::pair<std::string, float>>& sounds) {
    std::vector<std::string> out;
    for (const auto& s : sounds) out.push_back(s.first);
    return out;
  }
  void tap(SceneObject& target) {
    Vec3 corners[4];
    ensureRectTransform(target).worldCorners(corners);
    Vec3 at = (corners[0] + corners[2]) * 0.5f;
    engine.input().push(TouchEvent{0, TouchPhase::began, {at.x, at.y}});
    frames(1);
    engine.input().push(TouchEvent{0, TouchPhase::ended, {at.x, at.y}});
    frames(1);
  }
  using Clips = std::vector<std::string>;
};

TEST_F(GameUISoundsTest, EachMomentOfTheInterfaceIsHeard) {
  GameUI& ui = makeUI();
  seconds(2.5);  // the intro is gone
  SceneObject& airplane = createObject("Airplane");

  EXPECT_EQ(clips(heard([&] { tap(*ui.pauseButton); })), Clips{"click"}) << "a quick tap sounds once";
  EXPECT_EQ(listener->calls.back(), "paused");
  ui.unPauseGame();
  seconds(1);
  EXPECT_EQ(clips(heard([&] { ui.showIcon(LevelUI::AirplaneIcon::check, airplane); })), Clips{"check"});
  EXPECT_EQ(clips(heard([&] { ui.showIcon(LevelUI::AirplaneIcon::danger, airplane); })), Clips{"distress"});
  EXPECT_EQ(clips(heard([&] { ui.showIcon(LevelUI::AirplaneIcon::distress, airplane); })), Clips{"distress"});
  std::vector<Vec3> route{{0, 5, 0}, {10, 5, 0}, {20, 5, 5}};
  EXPECT_EQ(clips(heard([&] { ui.showFlightLine(route, LevelUI::FlightLineStyle::blackSolid); })), Clips{"warning"});
  EXPECT_EQ(clips(heard([&] { ui.showFlightLine(route, LevelUI::FlightLineStyle::whiteDotted); })),
            Clips{"announcement"});

  // Four hats: the hat pop three times at rising pitch, the propeller hat's star burst, then the coin count.
  auto win = heard([&] { ui.showWin(4, 6); }, 6);
  ASSERT_EQ(clips(win), (Clips{"hat_pop", "hat_pop", "hat_pop", "star_pop", "coin_count_loop", "coin_count_end"}));
  EXPECT_LT(win[0].second, win[1].second);
  EXPECT_LT(win[1].second, win[2].second);

  EXPECT_EQ(clips(heard([&] { ui.goToLevelSelect(); }, 0.3)), Clips{"wipe"});
  EXPECT_EQ(log.count("Missing sound"), 0);
}
