#pragma once
// What sound remembers across scene loads for the whole run (never written to the save file): where each
// remembered sound last stopped, and the level music's position handed from one level scene to the next.
#include <memory>
#include <vector>

#include "anim/sound_effect.h"
#include "engine/engine.h"

class SoundMemory : public SharedAsset {
 public:
  struct AudioAndPosition {
    std::shared_ptr<SoundEffect> sound;
    float seek = 0;  // seconds
  };

  static SoundMemory& of(Engine& engine) { return engine.shared<SoundMemory>(); }

  // Replaces the entry of the same sound, or appends one.
  void storePosition(const std::shared_ptr<SoundEffect>& sound, float seek);
  // The stored position of `sound`, 0 when there is none.
  float storedPosition(const SoundEffect& sound) const;
  const std::vector<AudioAndPosition>& audioPositions() const { return audioPositions_; }

  // The level music's position (seconds) for the next level scene to start from; it resets it once read.
  float savedMusicPosition = 0;

  // Every tune starts from its beginning again.
  void resetRunState() override;

 private:
  std::vector<AudioAndPosition> audioPositions_;
};
