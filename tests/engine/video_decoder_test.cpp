// Decoding the start clip's pictures: frames are decoded only when their time comes, and what shows on screen is
// the picture, drawn through an interface image.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/render/texture.h"
#include "engine/ui/ui.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "support/gl_fixture.h"

namespace {
const char* const startClip = "video/breaker.ogv";

// The card's sky is a light blue above tiles of green.
bool looksLikeSky(Color c) { return c.b > 0.6f && c.b > c.r + 0.15f && c.b > c.g; }
// The margins between channels make black and grey fail both checks, so an empty picture cannot
// pass for either.
bool looksLikeGrass(Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
}  // namespace

TEST(VideoDecoderTest, DecodesEachFrameOnlyWhenItIsDueAndChangesTheTextureOnlyForANewPicture) {
  std::string error;
  // Passing true loads the frames as well as the length, and the decoder needs them.
  auto clip = VideoClip::load(content::path(startClip), true, error);
  ASSERT_TRUE(clip) << error;
  ASSERT_EQ(clip->frames().size(), 60u);
  auto decoder = VideoDecoder::open(clip, error);
  ASSERT_TRUE(decoder) << error;

  Texture texture;
  ASSERT_TRUE(decoder->showFrameAt(0, texture, error)) << error;
  EXPECT_EQ(decoder->decodedFrames(), 1);
  ASSERT_EQ(texture.width, 640);
  ASSERT_EQ(texture.height, 360);
  // Row 350 of 360 is therefore near the top of the picture and row 10 near its bottom.
  EXPECT_TRUE(looksLikeSky(texture.pixel(320, 350)));  // rows run bottom to top
  EXPECT_TRUE(looksLikeGrass(texture.pixel(20, 10)));

  uint64_t version = texture.version();
  // At 24 frames a second a picture lasts 1/24 s, so half of that must neither decode anything nor
  // touch the texture.
  ASSERT_TRUE(decoder->showFrameAt(1.0 / 48, texture, error));  // still the first frame
  EXPECT_EQ(decoder->decodedFrames(), 1);
  EXPECT_EQ(texture.version(), version);

  ASSERT_TRUE(decoder->showFrameAt(1.0, texture, error));
  // The picture due at 1.0 s has index 24. Those skipped on the way are decoded too, as later ones
  // build on them, which makes 25 with the first.
  EXPECT_EQ(decoder->decodedFrames(), 25);
  EXPECT_NE(texture.version(), version);
  ASSERT_TRUE(decoder->showFrameAt(60, texture, error));
  EXPECT_EQ(decoder->decodedFrames(), 60) << "past the end the last frame stays";
}

class VideoOnScreenTest : public GlSceneTest {};

TEST_F(VideoOnScreenTest, AWindowedPlayerShowsTheClipThroughAnImage) {
  addCamera({0, 0, -10}, {0, 0, 0}, Color::black());
  Canvas& canvas = createCanvas(scene(), "canvas", {width, height});
  RectTransform& rect = createUIObject(scene(), "video", &canvas.rectTransform());
  rect.stretch();
  auto& image = rect.object().addComponent<Image>();
  auto& player = rect.object().addComponent<VideoPlayer>();
  player.path = startClip;
  int failures = 0;
  player.failed.addListener([&](std::string) { ++failures; });
  player.play();
  // The sprite is handed over once; later pictures reach the screen through it without another
  // call.
  image.setSprite(player.sprite());
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(player.isPlaying());
  // Screen rows also count from the bottom, so height - 3 is just under the top edge.
  EXPECT_TRUE(looksLikeSky(pixel(width / 2, height - 3)));
  EXPECT_TRUE(looksLikeGrass(pixel(4, 4)));
}
