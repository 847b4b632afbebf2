// The headquarters run as a user runs them: the first visit names the airport, a purchase in the hangar pays once
// however often Buy is tapped, and the next level flies the model bought.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "progress/save_game_handler.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

class HQRunTest : public ProgramTest {
 protected:
  HQRunTest() : ProgramTest("skylanes-hq"), data(folder / "data") {}

  Outcome play(const std::string& arguments) {
    return runGame("--data-dir " + quoted(data) + " --resolution 1280x720 " + arguments);
  }
  static std::string replay(const std::string& name) {
    return quoted(fs::path(SKYLANES_TEST_DATA) / "replays" / name);
  }
  nlohmann::json saved() {
    Outcome dump = run("save dump " + quoted(data / "testgame.save"));
    EXPECT_EQ(dump.status, 0) << dump.err;
    return nlohmann::json::parse(dump.out);
  }
  // A save file the game itself writes: a named airport at a level, with coins.
  void airportSave(int level, int coins) {
    LogCapture quiet;
    EngineOptions options;
    options.dataFolder = data.string();
    Engine engine(options);
    SaveGame& saveGame = engine.shared<SaveGameHandler>().getSaveGame();
    saveGame.setAirportName("ab");
    saveGame.airportLevel = level;
    saveGame.airportLevelAnimated = level;
    saveGame.addCoins(coins, false);
    ASSERT_TRUE(saveGame.save());
  }

  const fs::path data;
};

TEST_F(HQRunTest, TheFirstVisitNamesTheAirportOnTheKeyboard) {
  Outcome entered = play("--scene Airport --frames 30");
  ASSERT_EQ(entered.status, 0) << entered.out;
  EXPECT_NE(entered.out.find("Entered Airport"), std::string::npos) << entered.out;

  Outcome named = play("--scene Airport --frames 300 --replay " + replay("airport-naming.replay"));
  ASSERT_EQ(named.status, 0) << named.out;
  size_t end = named.out.find("] endEditing\n");
  ASSERT_NE(end, std::string::npos) << named.out;
  EXPECT_LT(end, named.out.find("] callbacks[i].didEndEditing(this); 1\n"));
  EXPECT_LT(named.out.find("] callbacks[i].didEndEditing(this); 1\n"), named.out.find("] didEndEditing\n"));
  EXPECT_EQ(saved()["airportName"], "ab");
}

TEST_F(HQRunTest, ADoubleTapOnBuyPaysOnceAndTheNextLevelFliesTheModelBought) {
  airportSave(2, 1000);
  Outcome bought = play("--scene Airport --frames 480 --replay " + replay("hangar-purchase.replay"));
  ASSERT_EQ(bought.status, 0) << bought.out;
  nlohmann::json save = saved();
  EXPECT_EQ(save["coins"], 750) << bought.out;
  EXPECT_EQ(save["unlockedAirplaneIds"], nlohmann::json({"sparrow", "pelican", "swift"}));
  EXPECT_EQ(save["selectedLightAirplaneId"], "swift");

  Outcome flown = play("--frames 400 --replay " + quoted(content::path("replays/1-1-win.replay")));
  ASSERT_EQ(flown.status, 0) << flown.out;
  EXPECT_NE(flown.out.find("Took off: Sparrow (Swift) from Airport Red"), std::string::npos) << flown.out;
}

}  // namespace
