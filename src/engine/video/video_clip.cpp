/*
 * Turns the bytes of an Ogg file into a VideoClip: libogg cuts them into pages, the pages of the
 * first Theora stream into packets, and the packets are sorted into headers and frames. load()
 * reads the file and leaves all parsing to fromOgg(). HeaderReader passes packets to libtheora
 * until the first frame arrives; the stream info it gathers then gives the picture size, the frame
 * rate and the way to count frames. The clip is filled in along the way but returned only once the
 * checks after the page loop have passed.
 */
#include "engine/video/video_clip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/file_system.h"
#include "engine/video/theora_packet.h"

namespace {

// The identification header that opens every Theora stream.
bool opensTheoraStream(const ogg_page& page) {
  // The length is tested first because the comparison reads bytes 0 to 6 of the page body.
  return ogg_page_bos(&page) && page.body_len >= 7 && page.body[0] == 0x80 &&
         std::memcmp(page.body + 1, "theora", 6) == 0;
}

// The Theora headers as libtheora reads them; freed with the reader.
struct HeaderReader {
  th_info info;
  th_comment comment;
  th_setup_info* setup = nullptr;
  int read = 0;
  // Turns true only when libtheora meets the first frame packet, so headers with no frame behind
  // them stay incomplete.
  bool complete = false;

  HeaderReader() {
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~HeaderReader() {
    th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
  }
  // True while the packet is a header; false once the first frame arrives (or the packet is not a header).
  bool take(ogg_packet& packet, std::string& error) {
    // The result is positive for a header, 0 for the first frame packet after the headers, and
    // negative for an error. The packet that gives 0 is not consumed, so the caller must still
    // treat it as a frame.
    int result = th_decode_headerin(&info, &comment, &setup, &packet);
    if (result > 0) {
      ++read;
      return true;
    }
    if (result == 0) complete = true;
    else error = "damaged Theora header";
    return false;
  }
};

// Frames a granule position counts: it holds the last key frame's number above the shift and the frames since below.
// Streams from bitstream 3.2.1 on number frames from 1, older ones from 0.
int64_t framesCountedBy(int64_t granulePosition, const th_info& info) {
  // With a shift of 6, position 643 splits into key frame 10 (643 >> 6) and 3 frames since (643 -
  // 640). That counts 13 frames when numbering starts from 1, and 14 when it starts from 0.
  int shift = info.keyframe_granule_shift;
  int64_t keyFrame = granulePosition >> shift;
  int64_t sinceKey = granulePosition - (keyFrame << shift);
  bool countsFromOne = info.version_major > 3 || (info.version_major == 3 && info.version_minor > 2) ||
                       (info.version_major == 3 && info.version_minor == 2 && info.version_subminor >= 1);
  return keyFrame + sinceKey + (countsFromOne ? 0 : 1);
}

}  // namespace

int64_t VideoClip::frameAt(double seconds) const {
  // The negated test sends NaN to frame 0 too, along with zero and negative times.
  if (frameCount_ <= 0 || !(seconds > 0)) return 0;
  // At 30000/1001 frames a second, 1 second gives floor(29.97), frame 29. The comparison below is
  // made in double, before the cast, as a huge time would not fit an int64_t.
  double frame = std::floor(seconds * fpsNumerator_ / fpsDenominator_);
  return frame >= static_cast<double>(frameCount_) ? frameCount_ - 1 : static_cast<int64_t>(frame);
}

std::shared_ptr<VideoClip> VideoClip::load(const std::string& path, bool keepFrames, std::string& error) {
  std::vector<uint8_t> bytes;
  bool missing = false;
  if (!FileSystem::real().readFile(path, maxFileBytes, bytes, missing, error)) {
    if (missing) error = "no such file";
    return nullptr;
  }
  return fromOgg(bytes, path, keepFrames, error);
}

std::shared_ptr<VideoClip> VideoClip::fromOgg(const std::vector<uint8_t>& bytes, std::string name, bool keepFrames,
                                              std::string& error) {
  if (bytes.empty() || bytes.size() > maxFileBytes) {
    error = bytes.empty() ? "empty file" : "file too large";
    return nullptr;
  }
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  ogg_stream_state stream;
  bool haveStream = false;
  // Frees libogg's state on every return path. It refers to haveStream rather than copying it,
  // because the stream state is uninitialised until a Theora page is found and must not be cleared
  // before then.
  struct Cleanup {
    ogg_sync_state& sync;
    ogg_stream_state& stream;
    bool& haveStream;
    ~Cleanup() {
      if (haveStream) ogg_stream_clear(&stream);
      ogg_sync_clear(&sync);
    }
  } cleanup{sync, stream, haveStream};

  // The whole file goes in at once, so a later result of 0 from ogg_sync_pageout means the data
  // has run out, not that more should be fed.
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  if (!buffer) {
    error = "out of memory";
    return nullptr;
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

  auto clip = std::make_shared<VideoClip>();
  clip->name_ = std::move(name);
  HeaderReader headers;
  size_t wholePages = 0;
  bool ended = false;
  int64_t lastGranule = -1;
  ogg_page page;
  for (;;) {
    int result = ogg_sync_pageout(&sync, &page);
    if (result == 0) break;  // what is left is not a whole page
    if (result < 0) {
      error = "damaged Ogg data";
      return nullptr;
    }
    // Pages of every stream are counted, skipped ones included, so that the sum can be compared
    // with the file size at the end.
    wholePages += static_cast<size_t>(page.header_len) + static_cast<size_t>(page.body_len);
    if (!haveStream) {
      // Ogg puts the opening pages of all its streams before any other page, so once a different
      // page turns up no Theora stream can follow.
      if (!ogg_page_bos(&page)) {
        error = "no Theora video stream";
        return nullptr;
      }
      if (!opensTheoraStream(page)) continue;
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      haveStream = true;
    }
    if (ogg_page_serialno(&page) != stream.serialno || ended) continue;
    if (ogg_stream_pagein(&stream, &page) != 0) {
      error = "damaged Ogg page";
      return nullptr;
    }
    ogg_packet packet;
    while ((result = ogg_stream_packetout(&stream, &packet)) != 0) {
      if (result < 0) {
        error = "data missing from the video stream";
        return nullptr;
      }
      // The packet points into memory that libogg reuses, so its bytes are copied before the next
      // call.
      Packet kept = copyPacket(packet);
      if (!headers.complete) {
        if (headers.take(packet, error)) {
          clip->headers_.push_back(std::move(kept));
          continue;
        }
        // take() also returns false for the first frame, which sets complete; that packet falls
        // through and is handled as a frame.
        if (!headers.complete) return nullptr;
      }
      if (packet.granulepos >= 0) lastGranule = packet.granulepos;
      if (packet.e_o_s) ended = true;
      if (keepFrames) clip->frames_.push_back(std::move(kept));
    }
  }

  if (!haveStream) {
    error = "no Theora video stream";
    return nullptr;
  }
  if (!headers.complete) {
    error = "the Theora headers are incomplete";
    return nullptr;
  }
  // Two kinds of cut are caught: one inside a page leaves bytes that no whole page accounts for,
  // and one between pages leaves a stream without its end mark.
  if (wholePages != bytes.size() || !ended) {
    error = "cut short: the video stream has no end";
    return nullptr;
  }
  const th_info& info = headers.info;
  if (info.pic_width == 0 || info.pic_height == 0 || info.pic_width > maxPictureSide ||
      info.pic_height > maxPictureSide) {
    error = "unsupported picture size " + std::to_string(info.pic_width) + "x" + std::to_string(info.pic_height);
    return nullptr;
  }
  // Both numbers are divisors later, in frameAt() and lengthSeconds().
  if (info.fps_numerator == 0 || info.fps_denominator == 0) {
    error = "no frame rate";
    return nullptr;
  }
  if (lastGranule < 0) {
    error = "no frame has a position";
    return nullptr;
  }
  clip->width_ = static_cast<int>(info.pic_width);
  clip->height_ = static_cast<int>(info.pic_height);
  clip->fpsNumerator_ = info.fps_numerator;
  clip->fpsDenominator_ = info.fps_denominator;
  clip->frameCount_ = framesCountedBy(lastGranule, info);
  // A last position of 0 in a stream that numbers frames from 1 comes out as no frames and is
  // refused here.
  if (clip->frameCount_ <= 0 || clip->frameCount_ > INT_MAX) {
    error = "bad frame positions";
    return nullptr;
  }
  return clip;
}
