#pragma once
// The player's two sound switches as the save game holds them. Sounds read them at every play, so a change in
// the settings is heard from the next play on. The save-game handler implements this.
class AudioSettings {
 public:
  virtual ~AudioSettings() = default;
  virtual bool soundsEnabled() const = 0;  // effects and ambience
  virtual bool musicEnabled() const = 0;
};
