#include "engine/audio/audio_backend.h"

void NullAudioBackend::started(const PlayedSound& sound) {
  // A long headless run must not grow without end.
  if (played_.size() == historyLimit) played_.pop_front();
  played_.push_back(sound);
}

std::vector<std::string> NullAudioBackend::playedClipNames() const {
  std::vector<std::string> names;
  for (const PlayedSound& p : played_) names.push_back(p.clip);
  return names;
}
