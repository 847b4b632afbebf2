/*
 * Moves a clip along with the frame clock: update() advances the time and has the decoder bring
 * the texture to it. prepare() loads the clip, creates the texture and sprite and shows the first
 * frame; play() calls it when no clip is held. Errors in loading or decoding go through fail(),
 * which drops the clip, so the next play() prepares afresh.
 */
#include "engine/video/video_player.h"

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/video/video_decoder.h"

// Defined here because the header only declares VideoDecoder, and destroying its unique_ptr needs
// the full type.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::decodesPictures() const { return !engine().platform().isHeadless(); }

bool VideoPlayer::prepare() {
  playing_ = false;
  atEnd_ = false;
  time_ = 0;
  clip_.reset();
  decoder_.reset();
  std::string error;
  auto clip = VideoClip::load(content::path(path), decodesPictures(), error);
  if (!clip) {
    fail(error);
    return false;
  }
  clip_ = std::move(clip);
  texture_ = std::make_shared<Texture>();
  texture_->name = path;
  texture_->width = clip_->width();
  texture_->height = clip_->height();
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = texture_;
  sprite->rect = {0, 0, static_cast<float>(clip_->width()), static_cast<float>(clip_->height())};
  sprite_ = std::move(sprite);
  return openDecoder() && showFrame();
}

bool VideoPlayer::openDecoder() {
  if (!decodesPictures()) return true;
  std::string error;
  decoder_ = VideoDecoder::open(clip_, error);
  if (!decoder_) fail(error);
  return decoder_ != nullptr;
}

bool VideoPlayer::showFrame() {
  std::string error;
  if (decoder_ && !decoder_->showFrameAt(time_, *texture_, error)) {
    fail(error);
    return false;
  }
  return true;
}

void VideoPlayer::play() {
  if (!isPrepared() && !prepare()) return;
  if (atEnd_) {
    atEnd_ = false;
    time_ = 0;
    // A decoder cannot go back, so starting over takes a new one.
    if (!openDecoder() || !showFrame()) return;
  }
  playing_ = true;
}

void VideoPlayer::pause() { playing_ = false; }

double VideoPlayer::length() const { return clip_ ? clip_->lengthSeconds() : 0; }
int VideoPlayer::width() const { return clip_ ? clip_->width() : 0; }
int VideoPlayer::height() const { return clip_ ? clip_->height() : 0; }

void VideoPlayer::update() {
  if (!playing_) return;
  time_ += engine().clock().deltaTime();
  bool reachedEnd = time_ >= length();
  // Stopping exactly at the length makes frameAt() pick the last frame.
  if (reachedEnd) time_ = length();
  if (!showFrame()) return;
  if (!reachedEnd) return;
  // The state is settled before the event, so a handler may call play() to loop.
  playing_ = false;
  atEnd_ = true;
  ended.invoke();
}

void VideoPlayer::fail(const std::string& reason) {
  playing_ = false;
  clip_.reset();
  decoder_.reset();
  texture_.reset();
  sprite_.reset();
  // Told last, when the player is already unprepared.
  failed.invoke(path + ": " + reason);
}
