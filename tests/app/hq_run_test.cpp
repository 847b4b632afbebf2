// The headquarters run as a user runs them: the world map collects a fulfilled contract into the airport's level,
// the first visit names the airport, a purchase in the hangar pays once however often Buy is tapped, and the next
// level flies the model bought.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "progress/save_game_handler.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

// Plays recorded input against the headquarters and the world map, then reads the save file to see
// what was earned, named or bought. `airportSave` prepares a save by running an engine inside the
// test process, `play` starts the game on the same data folder, and `saved` dumps the result as
// JSON. The save file is the only state passed between these steps, so their order matters: a
// later run continues from what the earlier one wrote.
class HQRunTest : public ProgramTest {
 protected:
  HQRunTest() : ProgramTest("skylanes-hq"), data(folder / "data") {}

  ProgramOutcome play(const std::string& arguments) {
    return runGame("--data-dir " + quoted(data) + " --resolution 1280x720 " + arguments);
  }
  static std::string replay(const std::string& name) {
    // These replays belong to the tests; the winning replay used further down comes from the
    // shipped content instead.
    return quoted(fs::path(SKYLANES_TEST_DATA) / "replays" / name);
  }
  nlohmann::json saved() {
    ProgramOutcome dump = run("save dump " + quoted(data / "testgame.save"));
    EXPECT_EQ(dump.status, 0) << dump.err;
    return nlohmann::json::parse(dump.out);
  }
  // A save file the game itself writes: a named airport at a level, with coins, and what `more` adds.
  void airportSave(int level, int coins, const std::function<void(SaveGameHandler&, SaveGame&)>& more = {}) {
    // Declared before the engine and so destroyed after it, which keeps the engine's shutdown
    // inside the capture as well.
    LogCapture quiet;
    EngineOptions options;
    options.dataFolder = data.string();
    Engine engine(options);
    SaveGameHandler& handler = engine.shared<SaveGameHandler>();
    SaveGame& saveGame = handler.getSaveGame();
    saveGame.setAirportName("ab");
    saveGame.airportLevel = level;
    saveGame.airportLevelAnimated = level;
    saveGame.addCoins(coins, false);
    // `more` is empty by default, and calling an empty `std::function` throws.
    if (more) more(handler, saveGame);
    // ASSERT needs a function that returns void. It leaves only this helper, so the calling test
    // goes on after a failure here.
    ASSERT_TRUE(saveGame.save());
  }

  const fs::path data;
};

TEST_F(HQRunTest, TheWorldMapCollectsAFulfilledContractAndTheAirportLevelsUp) {
  // 800 of the 900 points of level 3, and the 150 points of the first region's contract waiting to be collected.
  airportSave(3, 0, [](SaveGameHandler& handler, SaveGame& saveGame) {
    for (const char* level : {"1-1", "1-2", "1-3", "1-4", "remote-villages"})
      saveGame.setLevelRating(handler.levelWithId(level, false), LevelRating::hat1, false);
    for (const char* contract : {"taking-off", "remote-villages"})
      saveGame.markContractAsCompleted(handler.contractWithId(contract, false));
    saveGame.addAirportPoints(800);
  });
  ProgramOutcome collected = play("--scene 'Level select' --frames 520 --replay " + replay("map-level-up-tap.replay"));
  ASSERT_EQ(collected.status, 0) << collected.out;
  // The position is kept so that the next search starts there: the hat explanation has to come
  // after the collection, not merely somewhere in the output.
  size_t at = collected.out.find("Collected contract growing-the-business: 150 airport points, airport level 4");
  ASSERT_NE(at, std::string::npos) << collected.out;
  EXPECT_NE(collected.out.find("Explained the propeller hat", at), std::string::npos)
      << "after the tap on the level-up the map's remaining steps run\n" << collected.out;
  nlohmann::json save = saved();
  EXPECT_EQ(save["completedContracts"], nlohmann::json({"taking-off", "remote-villages", "growing-the-business"}))
      << collected.out;
  EXPECT_EQ(save["airportLevel"], 4);
  // 800 points and the contract's 150 make 950; level 4 takes 900 of them and 50 remain.
  EXPECT_EQ(save["airportPoints"], 50);
}

TEST_F(HQRunTest, TheFirstVisitNamesTheAirportOnTheKeyboard) {
  // No save exists yet and this run types nothing, so the second run still finds an airport
  // without a name.
  ProgramOutcome entered = play("--scene Airport --frames 30");
  ASSERT_EQ(entered.status, 0) << entered.out;
  EXPECT_NE(entered.out.find("Entered Airport"), std::string::npos) << entered.out;

  ProgramOutcome named = play("--scene Airport --frames 300 --replay " + replay("airport-naming.replay"));
  ASSERT_EQ(named.status, 0) << named.out;
  size_t end = named.out.find("] endEditing\n");
  ASSERT_NE(end, std::string::npos) << named.out;
  EXPECT_LT(end, named.out.find("] callbacks[i].didEndEditing(this); 1\n"));
  // The order wanted is `endEditing`, the callback, then `didEndEditing`. A missing callback line
  // yields `npos`, the largest value, which passes the comparison above but fails this one. The
  // leading `] ` keeps the last search from matching inside the callback's own line.
  EXPECT_LT(named.out.find("] callbacks[i].didEndEditing(this); 1\n"), named.out.find("] didEndEditing\n"));
  EXPECT_EQ(saved()["airportName"], "ab");
}

TEST_F(HQRunTest, ADoubleTapOnBuyPaysOnceAndTheNextLevelFliesTheModelBought) {
  airportSave(2, 1000);
  ProgramOutcome bought = play("--scene Airport --frames 480 --replay " + replay("hangar-purchase.replay"));
  ASSERT_EQ(bought.status, 0) << bought.out;
  nlohmann::json save = saved();
  // The model costs 250, so one payment leaves 750 of the 1000 coins; paying for both taps would
  // leave 500.
  EXPECT_EQ(save["coins"], 750) << bought.out;
  EXPECT_EQ(save["unlockedAirplaneIds"], nlohmann::json({"sparrow", "pelican", "swift"}));
  // Buying also selects the model, and the flight below depends on that.
  EXPECT_EQ(save["selectedLightAirplaneId"], "swift");

  ProgramOutcome flown = play("--frames 400 --replay " + quoted(content::path("replays/1-1-win.replay")));
  ASSERT_EQ(flown.status, 0) << flown.out;
  // The airplane keeps the scene's name, Sparrow, while the model in brackets comes from the
  // selection in the save.
  EXPECT_NE(flown.out.find("Took off: Sparrow (Swift) from Airport Red"), std::string::npos) << flown.out;
}

}  // namespace
