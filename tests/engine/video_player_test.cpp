// The video player without a window: the clip's length read from the file decides when it ends, and files it
// cannot play are reported, not thrown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/render/texture.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "support/engine_fixture.h"

namespace {
const char* const startClip = "video/breaker.ogv";

// A file that cannot be opened gives an empty vector and no error, so the caller has to check the
// size.
std::vector<char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<char> toBytes(const std::string& text) { return {text.begin(), text.end()}; }

class VideoPlayerTest : public EngineTest {
 protected:
  // Only sets the player up; the test decides when to prepare or play it. All players of a test
  // report into the same counter and list.
  VideoPlayer& addPlayer(const std::string& path) {
    auto& player = createObject("video").addComponent<VideoPlayer>();
    player.path = path;
    player.ended.addListener([this] { ++endings; });
    player.failed.addListener([this](std::string reason) { failures.push_back(reason); });
    return player;
  }
  std::string writeFile(const std::string& name, const std::vector<char>& bytes) {
    std::filesystem::create_directories(engine.options().dataFolder);
    std::string path = engine.options().dataFolder + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk before
    // the path is handed out.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  int endings = 0;
  std::vector<std::string> failures;
};
}  // namespace

TEST_F(VideoPlayerTest, ReadsTheLengthAndPictureSizeFromTheFile) {
  std::string error;
  auto clip = VideoClip::load(content::path(startClip), false, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->width(), 640);
  EXPECT_EQ(clip->height(), 360);
  EXPECT_DOUBLE_EQ(clip->framesPerSecond(), 24);
  EXPECT_EQ(clip->frameCount(), 60);
  EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 2.5);
  EXPECT_TRUE(clip->frames().empty()) << "only the length was asked for";
  // 1.0 s times 24 frames is index 24. A time past the end is held at the last index, 59, and not
  // at the count, 60.
  EXPECT_EQ(clip->frameAt(1.0), 24);
  EXPECT_EQ(clip->frameAt(99), 59);

  VideoPlayer& player = addPlayer(startClip);
  ASSERT_TRUE(player.prepare());
  EXPECT_DOUBLE_EQ(player.length(), 2.5);
  EXPECT_EQ(player.texture()->width, 640);
  EXPECT_TRUE(player.texture()->pixels.empty()) << "headless, no picture is decoded";
}

TEST_F(VideoPlayerTest, EndsOnceAfterItsLengthOfGameTimeAndPausedTimeDoesNotCount) {
  VideoPlayer& player = addPlayer(startClip);
  player.play();
  frames(60);
  player.pause();
  frames(30);
  // The 60 frames before the pause make one second, and the 30 paused ones add nothing.
  EXPECT_NEAR(player.time(), 1.0, 1e-4);
  player.play();
  frames(89);  // 2.483 s of clip time
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(endings, 0);
  // Now 151 frames have played, or 2.517 s. One frame fewer would land exactly on 2.5 s, where
  // rounding could decide the result.
  frames(2);
  EXPECT_EQ(endings, 1);
  EXPECT_FALSE(player.isPlaying());
  // The time is held at the clip's length and does not show the 2.517 s that passed.
  EXPECT_DOUBLE_EQ(player.time(), 2.5);
  frames(60);
  EXPECT_EQ(endings, 1);
  EXPECT_TRUE(failures.empty());

  player.play();  // from the start again
  // After an end, play() rewinds, whereas after the pause above it went on from 1.0 s.
  EXPECT_EQ(player.time(), 0);
  frames(151);
  EXPECT_EQ(endings, 2);
}

TEST_F(VideoPlayerTest, ReportsFilesItCannotPlayWithTheReason) {
  std::vector<char> clip = fileBytes(content::path(startClip));
  // Also catches a clip that could not be read, and keeps the cuts below, such as begin() + 200,
  // inside the vector.
  ASSERT_GT(clip.size(), 1000u);
  struct Case {
    std::string name;
    std::vector<char> bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"missing.ogv", {}, "no such file"},
      {"cut.ogv", std::vector<char>(clip.begin(), clip.begin() + static_cast<long>(clip.size() / 2)), "cut short"},
      {"headers-only.ogv", std::vector<char>(clip.begin(), clip.begin() + 200), "incomplete"},
      {"text.ogv", toBytes("Not a video at all, only a line of text long enough to look for pages in."),
       "damaged Ogg data"},
      {"empty.ogv", std::vector<char>{}, "empty file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture, so without this the reasons of earlier cases would be
    // counted again.
    failures.clear();
    // The missing file must not be written: with its empty bytes it would become the "empty file"
    // case.
    std::string path = c.name == "missing.ogv" ? engine.options().dataFolder + "/missing.ogv" : writeFile(c.name, c.bytes);
    VideoPlayer& player = addPlayer(path);
    player.play();
    // Over three seconds, longer than the whole clip, so a damaged file that played on would show
    // up as an ending, and a failure reported every frame as more than one.
    frames(200);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(path), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(c.reason), std::string::npos) << failures[0];
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(endings, 0);
  }
}
