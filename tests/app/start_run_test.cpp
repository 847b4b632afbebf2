// A run opened without a scene, as a user starts the game: the start clip plays, then the intro on a first start
// or the level select once the intro is rated; in a window the clip is what shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/texture.h"
#include "progress/save_game_handler.h"
#include "support/program_test.h"

namespace {
namespace fs = std::filesystem;

class StartRunTest : public ProgramTest {
 protected:
  StartRunTest() : ProgramTest("skylanes-start"), data(folder / "data") {}

  // A run from the test's save folder.
  ProgramOutcome run(const std::string& arguments, bool windowed = false) {
    return runGame("--data-dir " + quoted(data) + " " + arguments, windowed);
  }
  // The save file the game itself writes after the intro was won.
  void rateTheIntro() {
    LogCapture quiet;  // "No save file yet"
    EngineOptions options;
    options.dataFolder = data.string();
    Engine engine(options);
    SaveGameHandler& handler = engine.shared<SaveGameHandler>();
    SaveGame& saveGame = handler.getSaveGame();
    saveGame.setLevelRating(handler.levelWithId(std::string("intro"), false), LevelRating::hat2, false);
    ASSERT_TRUE(saveGame.save());
  }
  // Where `line` starts in the log, or npos.
  static size_t at(const ProgramOutcome& r, const std::string& line) { return r.out.find(line); }

  const fs::path data;  // the save folder
};
}  // namespace

TEST_F(StartRunTest, AFirstStartPlaysTheClipThenTheIntroWithItsLogoSequence) {
  ProgramOutcome r = run("--frames 600");
  ASSERT_EQ(r.status, 0) << r.out;
  size_t clip = at(r, "Playing breaker: video/breaker.ogv"), intro = at(r, "Entered level intro");
  ASSERT_NE(clip, std::string::npos) << r.out;
  ASSERT_NE(intro, std::string::npos) << r.out;
  EXPECT_LT(clip, intro);
  EXPECT_NE(at(r, "Intro with the logo sequence"), std::string::npos) << r.out;
  EXPECT_EQ(at(r, "Entered level select"), std::string::npos) << r.out;
  EXPECT_EQ(at(r, "Couldn't play breaker"), std::string::npos) << r.out;
}

TEST_F(StartRunTest, OnceTheIntroIsRatedTheClipLeadsStraightToTheLevelSelect) {
  rateTheIntro();
  ProgramOutcome r = run("--frames 600");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_NE(at(r, "Playing breaker: video/breaker.ogv"), std::string::npos) << r.out;
  EXPECT_LT(at(r, "Playing breaker"), at(r, "Entered level select")) << r.out;
  EXPECT_EQ(at(r, "Intro"), std::string::npos) << r.out;
}

TEST_F(StartRunTest, AWindowShowsTheClipLetterboxed) {
  fs::path shot = folder / "start.png";
  // 4:3 against the clip's 16:9: black bars above and below.
  ProgramOutcome r = run("--frames 60 --fixed-dt 0.016666666666666666 --resolution 640x480 --screenshot " + quoted(shot), true);
  ASSERT_EQ(r.status, 0) << r.out;
  std::string error;
  auto picture = Texture::load(shot.string(), &error);
  ASSERT_TRUE(picture) << error;
  ASSERT_EQ(picture->width, 640);
  ASSERT_EQ(picture->height, 480);
  for (int y : {5, 474}) {  // the bars (the clip fills 640x360 between rows 60 and 420)
    Color bar = picture->pixel(320, y);
    EXPECT_LT(bar.r + bar.g + bar.b, 0.05f) << "row " << y;
  }
  Color sky = picture->pixel(320, 410), ground = picture->pixel(40, 70);
  EXPECT_GT(sky.b, 0.6f);
  EXPECT_GT(sky.b, sky.r + 0.15f);
  EXPECT_GT(ground.g, ground.r + 0.1f);
  EXPECT_GT(ground.g, ground.b + 0.1f);
}
