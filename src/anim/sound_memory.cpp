/*
 * Keeps one seek position per sound, compared by object identity, in a short list searched from
 * the front.
 */
#include "anim/sound_memory.h"

void SoundMemory::storePosition(const std::shared_ptr<SoundEffect>& sound, float seek) {
  for (AudioAndPosition& entry : audioPositions_)
    if (entry.sound == sound) {
      entry.seek = seek;
      return;
    }
  audioPositions_.push_back({sound, seek});
}

float SoundMemory::storedPosition(const SoundEffect& sound) const {
  for (const AudioAndPosition& entry : audioPositions_)
    if (entry.sound.get() == &sound) return entry.seek;
  return 0;
}

// Also releases the list's shared ownership of the sounds.
void SoundMemory::resetRunState() {
  audioPositions_.clear();
  savedMusicPosition = 0;
}
