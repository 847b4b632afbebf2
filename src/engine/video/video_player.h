#pragma once
// Plays a video clip into a texture the renderer draws: an interface Image through sprite(), or a quad's material
// through texture(). Its time is game time: the frame clock's scaled step moves it on, so a fixed-step run shows
// the same frame at the same frame count. With a window each frame is decoded when the clock reaches it; headless
// nothing is decoded, the clip's length read from the file alone decides when it ends, so the flow is the same.
// A missing or damaged file is told through `failed` with a reason, never thrown.
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/video/video_clip.h"

class Texture;
class VideoDecoder;
struct Sprite;

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  std::string path;  // the clip: an Ogg Theora file, relative to the content folder (or absolute)

  Event<> ended;              // the clip reached its end
  Event<std::string> failed;  // the clip could not be read or decoded: "<path>: <cause>"; it stops

  // Reads the clip and, with a window, shows its first frame. False, and `failed` told, when it cannot.
  bool prepare();
  bool isPrepared() const { return clip_ != nullptr; }
  // Plays on from where it stands (from the start after an end), preparing first when needed.
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }  // seconds into the clip
  double length() const;                 // seconds; 0 until prepared
  int width() const;                     // the picture, pixels; 0 until prepared
  int height() const;
  // The picture, sized to the clip once prepared; headless its pixels stay empty.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The whole picture as a sprite, for an Image; nullptr until prepared.
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }

  void update() override;

 private:
  bool decodesPictures() const;
  bool openDecoder();
  bool showFrame();
  void fail(const std::string& reason);

  std::shared_ptr<const VideoClip> clip_;
  std::unique_ptr<VideoDecoder> decoder_;  // windowed only
  std::shared_ptr<Texture> texture_;
  std::shared_ptr<const Sprite> sprite_;
  double time_ = 0;
  bool playing_ = false;
  bool atEnd_ = false;
};
