#pragma once
// A Theora video read from an Ogg file, not yet decoded: its picture size, frame rate and length, and the packets
// of its video stream in order (three headers, then one a frame). The length comes from the stream's last granule
// position and the frame rate, so it is known without decoding a picture. Other streams in the file are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VideoClip {
 public:
  struct Packet {
    std::vector<uint8_t> bytes;
    int64_t granulePosition = -1;  // set on the last packet of a page, -1 on the others
    bool beginsStream = false;
    bool endsStream = false;
  };

  // Reads the first Theora stream of an Ogg file in memory. nullptr with `error` set when there is none, or the file
  // is damaged or cut short; hostile input is bounded, never trusted. Without `keepFrames` only the headers stay.
  static std::shared_ptr<VideoClip> fromOgg(const std::vector<uint8_t>& bytes, std::string name, bool keepFrames,
                                            std::string& error);
  // Reads a file; the clip is named by the path as given, the error does not repeat it.
  static std::shared_ptr<VideoClip> load(const std::string& path, bool keepFrames, std::string& error);

  const std::string& name() const { return name_; }
  int width() const { return width_; }    // the picture, pixels
  int height() const { return height_; }
  double framesPerSecond() const { return static_cast<double>(fpsNumerator_) / fpsDenominator_; }
  int64_t frameCount() const { return frameCount_; }  // as the last granule position counts them
  double lengthSeconds() const { return static_cast<double>(frameCount_) * fpsDenominator_ / fpsNumerator_; }
  // The frame showing at `seconds` into the clip (the last one from its end on).
  int64_t frameAt(double seconds) const;

  const std::vector<Packet>& headers() const { return headers_; }
  const std::vector<Packet>& frames() const { return frames_; }  // empty unless kept

  static constexpr int maxPictureSide = 4096;
  static constexpr size_t maxFileBytes = size_t{256} << 20;

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  uint32_t fpsNumerator_ = 1, fpsDenominator_ = 1;
  int64_t frameCount_ = 0;
  std::vector<Packet> headers_;
  std::vector<Packet> frames_;
};
