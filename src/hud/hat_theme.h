#pragma once
// The pictures and sounds of the hat rating (content/ui/hat_theme.json): one picture per rating (hat1 shows one
// hat … hat4 the propeller hat's row), and the sound with its pitch that goes with each hat as it appears.
//   {"iconHat1": "hat1", …, "soundHat1": "hat_pop", …, "soundPitch1": 1.0, …}
// Icons name sprites of the icon sheet and sounds name sound effects; soundHat2 … 4 may be left out.
#include <memory>
#include <string>

#include "progress/level_rating.h"

struct Sprite;
class Engine;
class SoundEffect;
class SoundEffectLibrary;
class SpriteSheet;

class HatTheme {
 public:
  static constexpr const char* file = "ui/hat_theme.json";

  std::shared_ptr<const Sprite> iconHat1, iconHat2, iconHat3, iconHat4;
  std::shared_ptr<SoundEffect> soundHat1, soundHat2, soundHat3, soundHat4;
  float soundPitch1 = 1, soundPitch2 = 1, soundPitch3 = 1, soundPitch4 = 1;

  // None for `none`; throws std::logic_error "Unknown hat level " + the value for anything beyond hat4.
  std::shared_ptr<SoundEffect> soundForHat(LevelRating hat) const;
  float soundPitchForHat(LevelRating hat) const;
  std::shared_ptr<const Sprite> iconForHat(LevelRating hat) const;

  // Reads a theme; throws ContentError naming the file and the field.
  static std::shared_ptr<HatTheme> load(const std::string& file, const SpriteSheet& icons,
                                        const SoundEffectLibrary& sounds);
  // The run's theme (content/ui/hat_theme.json), read on first use and shared by every scene.
  static std::shared_ptr<HatTheme> of(Engine& engine);
};
