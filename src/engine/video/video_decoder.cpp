/*
 * Feeds a clip's kept packets to libtheora and turns the newest picture into RGBA pixels. open()
 * replays the clip's headers to set up the decoding context and refuses a clip loaded without its
 * frames. showFrameAt() feeds the packets from where it last stopped up to the frame due, then
 * calls convertInto() at most once. decodedFrames_ only grows, so a request for an earlier time
 * feeds nothing.
 */
#include "engine/video/video_decoder.h"

#include <theora/theoradec.h>

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/video/theora_packet.h"

struct VideoDecoderState {
  th_info info;
  // Null until open() has read the headers; th_decode_free accepts null, so a half-opened decoder
  // can be destroyed.
  th_dec_ctx* context = nullptr;

  VideoDecoderState() { th_info_init(&info); }
  ~VideoDecoderState() {
    th_decode_free(context);
    th_info_clear(&info);
  }
};

VideoDecoder::VideoDecoder(std::shared_ptr<const VideoClip> clip)
    : clip_(std::move(clip)), state_(std::make_unique<VideoDecoderState>()) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::open(std::shared_ptr<const VideoClip> clip, std::string& error) {
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(clip));
  th_comment comment;
  th_comment_init(&comment);
  th_setup_info* setup = nullptr;
  int64_t number = 0;
  bool ok = true;
  for (const VideoClip::Packet& header : clip->headers()) {
    ogg_packet packet = viewPacket(header, number++);
    if (th_decode_headerin(&decoder->state_->info, &comment, &setup, &packet) < 0) ok = false;
  }
  if (ok && setup) decoder->state_->context = th_decode_alloc(&decoder->state_->info, setup);
  // The setup data is needed only to create the context, so it is freed whether or not that
  // worked.
  th_setup_free(setup);
  th_comment_clear(&comment);
  if (!decoder->state_->context) {
    error = "the Theora headers do not set up a decoder";
    return nullptr;
  }
  if (clip->frames().empty()) {
    error = "no frames";
    return nullptr;
  }
  return decoder;
}

bool VideoDecoder::showFrameAt(double seconds, Texture& texture, std::string& error) {
  const auto& frames = clip_->frames();
  // The frame count comes from the granule position and may exceed the packets kept, hence the
  // limit. With 10 frames fed at 30 frames a second, 0.5 seconds makes the target 15: packets 10
  // to 15 are decoded and only the last picture is converted.
  int64_t target = std::min<int64_t>(clip_->frameAt(seconds), static_cast<int64_t>(frames.size()) - 1);
  while (decodedFrames_ <= target) {
    // Packet numbers run on from the headers: after three of them, frame 0 is packet 3.
    ogg_packet packet = viewPacket(frames[static_cast<size_t>(decodedFrames_)],
                                   decodedFrames_ + static_cast<int64_t>(clip_->headers().size()));
    int result = th_decode_packetin(state_->context, &packet, nullptr);
    if (result < 0) {
      error = "frame " + std::to_string(decodedFrames_) + " cannot be decoded";
      return false;
    }
    if (result == 0) pictureChanged_ = true;  // otherwise a repeat of the frame before
    ++decodedFrames_;
  }
  if (pictureChanged_) convertInto(texture);
  pictureChanged_ = false;
  return true;
}

// Studio-range Y'CbCr (BT.601) to RGBA, the picture's rows flipped to the texture's bottom-to-top order.
void VideoDecoder::convertInto(Texture& texture) {
  th_ycbcr_buffer planes;
  if (th_decode_ycbcr_out(state_->context, planes) != 0) return;
  const th_info& info = state_->info;
  int w = clip_->width(), h = clip_->height();
  // The pixel count is tested as well as the sides, since VideoPlayer sets the width and height of
  // a texture that has no pixels yet.
  if (texture.width != w || texture.height != h || texture.pixels.size() != static_cast<size_t>(w) * h * 4) {
    texture.width = w;
    texture.height = h;
    texture.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
  }
  int xShift = (info.pixel_fmt & 1) ? 0 : 1;  // 4:4:4 keeps full chroma columns, 4:2:x halves them
  int yShift = (info.pixel_fmt & 2) ? 0 : 1;  // 4:2:0 halves the rows too
  auto clampByte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  for (int row = 0; row < h; ++row) {
    // The picture is a window inside the coded frame. Chroma positions are halved from the frame's
    // row and column, not the picture's, so they stay aligned when the offset is odd.
    int sy = static_cast<int>(info.pic_y) + row;
    const unsigned char* luma = planes[0].data + static_cast<ptrdiff_t>(sy) * planes[0].stride;
    const unsigned char* cb = planes[1].data + static_cast<ptrdiff_t>(sy >> yShift) * planes[1].stride;
    const unsigned char* cr = planes[2].data + static_cast<ptrdiff_t>(sy >> yShift) * planes[2].stride;
    uint8_t* out = texture.pixels.data() + static_cast<size_t>(h - 1 - row) * w * 4;
    for (int x = 0; x < w; ++x) {
      int sx = static_cast<int>(info.pic_x) + x;
      // Fixed point with 8 fractional bits; adding 128 rounds before the shift. Luma 235 without
      // colour gives (298 * 219 + 128) >> 8 = 255, and luma 16 gives 0. Strong chroma can leave
      // the byte range, so each result is clamped.
      int c = 298 * (luma[sx] - 16), d = cb[sx >> xShift] - 128, e = cr[sx >> xShift] - 128;
      out[0] = clampByte((c + 409 * e + 128) >> 8);
      out[1] = clampByte((c - 100 * d - 208 * e + 128) >> 8);
      out[2] = clampByte((c + 516 * d + 128) >> 8);
      out[3] = 255;
      out += 4;
    }
  }
  texture.markChanged();
}
