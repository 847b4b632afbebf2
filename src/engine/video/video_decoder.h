#pragma once
// Turns a clip's frames into pictures, one frame at a time and only when one is due: a frame is decoded when the
// clock reaches it, never ahead, and only the frame to show is converted to RGBA. Frames decode in order, as
// Theora's inter frames need; asking for an earlier frame keeps the picture (open a new decoder to start over).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/video/video_clip.h"

class Texture;
struct VideoDecoderState;

class VideoDecoder {
 public:
  // A decoder of a clip read with its frames. nullptr with `error` set when its headers do not set one up.
  static std::unique_ptr<VideoDecoder> open(std::shared_ptr<const VideoClip> clip, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Brings `texture` to the frame showing at `seconds` into the clip, sized to the picture (rows bottom to top).
  // Touches it only when that is a new picture. False with `error` set when a frame cannot be decoded.
  bool showFrameAt(double seconds, Texture& texture, std::string& error);
  int64_t decodedFrames() const { return decodedFrames_; }

 private:
  explicit VideoDecoder(std::shared_ptr<const VideoClip> clip);
  void convertInto(Texture& texture);

  std::shared_ptr<const VideoClip> clip_;
  std::unique_ptr<VideoDecoderState> state_;
  int64_t decodedFrames_ = 0;  // frame packets fed so far
  bool pictureChanged_ = false;
};
