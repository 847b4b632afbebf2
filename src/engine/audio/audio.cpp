/*
 * Finds and caches sound clips, and passes what the playing sources want heard to the backend. A
 * clip is looked up first in this object's own map, then in a process-wide one, and only then
 * decoded. advance() moves the sources on; present() collects their voices and hands them over as
 * one list.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_backend_sdl.h"
#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/log.h"

#include <filesystem>
#include <mutex>

// A null argument is replaced by the silent backend, so the calls through backend_ need no check.
Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() = default;

std::unique_ptr<AudioBackend> Audio::chooseBackend(bool headless) {
  if (headless) return std::make_unique<NullAudioBackend>();
  return openSdlAudioBackendInBackground();
}

namespace {
// Decoded clips are kept for the whole process, by file: a program that plays many runs one after another (the
// solver's trials) decodes each file once instead of once a run. A file changed on the disk is decoded again.
std::shared_ptr<const AudioClip> decodedClip(const std::string& path, std::string& error) {
  struct Entry {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  static std::mutex guard;
  static std::map<std::string, Entry> decoded;
  std::error_code ec;
  auto written = std::filesystem::last_write_time(path, ec);
  uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
  // The lock is held through decoding, so two threads asking for the same file do not both decode
  // it.
  std::lock_guard<std::mutex> lock(guard);
  if (!ec)
    if (auto it = decoded.find(path); it != decoded.end() && it->second.written == written && it->second.size == size)
      return it->second.clip;
  std::shared_ptr<const AudioClip> clip = AudioClip::load(path, error);
  // Failures are not stored, so the next request tries the file again.
  if (clip && !ec) decoded[path] = {written, size, clip};
  return clip;
}

std::string clipFile(const std::string& id) {
  // The .ogg wins when both files exist.
  for (const char* extension : {".ogg", ".wav"}) {
    std::string relative = "sounds/" + id + extension;
    if (content::exists(relative)) return relative;
  }
  return "";
}
}  // namespace

bool Audio::hasClip(const std::string& id) const { return clips_.count(id) > 0 || !clipFile(id).empty(); }

std::shared_ptr<const AudioClip> Audio::clip(const std::string& id) {
  // A clip found here is returned without looking at the disk, so this object keeps the first
  // version of a file it loaded.
  if (auto it = clips_.find(id); it != clips_.end()) return it->second;
  // Ids name files inside the sounds folder only.
  if (id.empty() || id.find_first_of("/\\") != std::string::npos || id.find("..") != std::string::npos)
    throw ContentError("sounds/", id, "not a sound id");
  std::string relative = clipFile(id);
  if (relative.empty()) throw ContentError("sounds/" + id + ".ogg", "", "no such sound (.ogg or .wav)");
  std::string error;
  std::shared_ptr<const AudioClip> clip = decodedClip(content::path(relative), error);
  if (!clip) throw ContentError(relative, "", error);
  clips_[id] = clip;
  return clip;
}

void Audio::track(AudioSource& source) { sources_.push_back(Ref<AudioSource>(source)); }

void Audio::advance(double realSeconds) {
  // Dead references go first because the loop below dereferences without a check.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const Ref<AudioSource>& s : sources_) s->advance(realSeconds);
}

void Audio::present() {
  voices_.clear();
  for (const Ref<AudioSource>& s : sources_)
    if (AudioSource* source = s.get()) source->collectVoices(voices_);
  backend_->present(voices_);
}
