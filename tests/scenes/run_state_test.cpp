// Resetting the run: every value a run keeps beside the save file (hand-overs between scenes, remembered music,
// the day's contract, the translation in use, the running save game) goes back to how a run begins.
#include "anim/sound_effect_library.h"
#include "anim/sound_memory.h"
#include "play/world_map_transition.h"
#include "progress/contracts_handler.h"
#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"

class RunStateTest : public EngineTest {
 protected:
  RunStateTest() { connectRunServices(engine); }
  SaveGame& saveGame() { return engine.shared<SaveGameHandler>().getSaveGame(); }
  const LevelInfo* dailyLevel() {
    const Contract* daily = ContractsHandler::of(engine).currentDailyContract(saveGame());
    return daily ? daily->goal.targetLevel : nullptr;
  }
};

TEST_F(RunStateTest, AResetPutsEveryRunWideValueBackAsARunBegins) {
  auto& transition = engine.shared<WorldMapTransition>();
  transition = {};
  transition.title = "Settings";
  transition.color = Color::hex(0x282828);
  auto music = SoundEffectLibrary::of(engine).get("music_map");
  SoundMemory::of(engine).storePosition(music, 12);
  SoundMemory::of(engine).savedMusicPosition = 3;
  saveGame().setLanguage(15, false);
  saveGame().setLevelRating(engine.shared<SaveGameHandler>().levelWithId(std::string("1-1")), LevelRating::hat2, false);
  saveGame().coins = 500;
  EXPECT_EQ(engine.shared<LocalizationsHandler>().currentLocalization().language, 15);
  const LevelInfo* firstDaily = dailyLevel();
  ASSERT_NE(firstDaily, nullptr);
  // On a day whose daily level is another, the cached contract keeps the first one for the rest of the run.
  const DailyLevelSelection& selection = ContractsHandler::of(engine).dailyLevelSelection;
  CalendarDate other = engine.device().today;
  while (other.day < 28 && selection.levelForDay(Date{other.day, other.month, other.year}) == firstDaily) ++other.day;
  const LevelInfo* otherDaily = selection.levelForDay(Date{other.day, other.month, other.year});
  ASSERT_NE(otherDaily, firstDaily) << "some day of the month has another daily level";
  engine.device().today = other;
  EXPECT_EQ(dailyLevel(), firstDaily) << "kept for the run";

  engine.resetRunState();

  EXPECT_EQ(transition.title, "");
  EXPECT_EQ(transition.color, Color::black());
  EXPECT_EQ(SoundMemory::of(engine).storedPosition(*music), 0);
  EXPECT_EQ(SoundMemory::of(engine).savedMusicPosition, 0);
  EXPECT_EQ(saveGame().coins, 0) << "a new save game from the (missing) file";
  EXPECT_EQ(engine.shared<LocalizationsHandler>().currentLocalization().language, LocalizationsHandler::english)
      << "the fresh save game follows the device";
  saveGame().setLevelRating(engine.shared<SaveGameHandler>().levelWithId(std::string("1-1")), LevelRating::hat2, false);
  EXPECT_EQ(dailyLevel(), otherDaily) << "today's contract made afresh";
}
