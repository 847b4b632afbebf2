/*
 * Turns the theme's JSON into sprites, sounds and pitches, and looks them up by rating. load()
 * resolves each name at once, so a wrong one fails while reading and not in the middle of a win
 * screen. of() keeps one loaded theme in the engine's shared storage, and later callers get that
 * same object.
 */
#include "hud/hat_theme.h"

#include <stdexcept>

#include "anim/sound_effect_library.h"
#include "engine/content_json.h"
#include "engine/engine.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_assets.h"

namespace {
// Holds the theme between calls of HatTheme::of(); empty until the first load succeeds.
struct RunHatTheme : SharedAsset {
  std::shared_ptr<HatTheme> theme;
};

[[noreturn]] void unknownHat(LevelRating hat) {
  const char* name = LevelRatingMethods::name(hat);
  // A value without a name is reported by its number.
  throw std::logic_error(std::string("Unknown hat level ") + (name ? name : std::to_string(static_cast<int>(hat))));
}
}  // namespace

// Gives null also for hat2 … hat4 when the file leaves their sound out; falling back to the first
// sound is up to the caller.
std::shared_ptr<SoundEffect> HatTheme::soundForHat(LevelRating hat) const {
  switch (hat) {
    case LevelRating::none: return nullptr;
    case LevelRating::hat1: return soundHat1;
    case LevelRating::hat2: return soundHat2;
    case LevelRating::hat3: return soundHat3;
    case LevelRating::hat4: return soundHat4;
  }
  // The switch has no default, so only a value outside the listed ratings gets here.
  unknownHat(hat);
}

float HatTheme::soundPitchForHat(LevelRating hat) const {
  switch (hat) {
    case LevelRating::none: return 0;
    case LevelRating::hat1: return soundPitch1;
    case LevelRating::hat2: return soundPitch2;
    case LevelRating::hat3: return soundPitch3;
    case LevelRating::hat4: return soundPitch4;
  }
  unknownHat(hat);
}

std::shared_ptr<const Sprite> HatTheme::iconForHat(LevelRating hat) const {
  switch (hat) {
    case LevelRating::none: return nullptr;
    case LevelRating::hat1: return iconHat1;
    case LevelRating::hat2: return iconHat2;
    case LevelRating::hat3: return iconHat3;
    case LevelRating::hat4: return iconHat4;
  }
  unknownHat(hat);
}

std::shared_ptr<HatTheme> HatTheme::load(const std::string& file, const SpriteSheet& icons,
                                         const SoundEffectLibrary& sounds) {
  nlohmann::json json = JsonField::parseFile(file);
  JsonField root(json, file, "");
  auto theme = std::make_shared<HatTheme>();
  // An icon is required: a name that the sheet lacks fails with the field's own error.
  auto icon = [&](const std::string& key) {
    JsonField field = root[key];
    std::shared_ptr<const Sprite> sprite = icons.sprite(field.asString());
    if (!sprite) field.fail("no sprite \"" + field.asString() + "\" in the icon sheet");
    return sprite;
  };
  auto sound = [&](const std::string& key, bool required) -> std::shared_ptr<SoundEffect> {
    // Only an absent optional key gives null; a key that is present but names an unknown sound
    // still fails.
    if (!required && !root.has(key)) return nullptr;
    JsonField field = root[key];
    std::shared_ptr<SoundEffect> found = sounds.find(field.asString());
    if (!found) field.fail("no sound effect \"" + field.asString() + "\"");
    return found;
  };
  auto pitch = [&](const std::string& key) {
    float p = root.getFloat(key, 1);
    // Written as a negated range so that NaN, for which each comparison is false, is rejected too.
    // An absent key reads as 1 and passes, so fail() is reached only for a pitch given in the
    // file.
    if (!(p > 0 && p <= 3)) root[key].fail("a pitch must lie in (0, 3]");
    return p;
  };
  theme->iconHat1 = icon("iconHat1");
  theme->iconHat2 = icon("iconHat2");
  theme->iconHat3 = icon("iconHat3");
  theme->iconHat4 = icon("iconHat4");
  theme->soundHat1 = sound("soundHat1", true);
  theme->soundHat2 = sound("soundHat2", false);
  theme->soundHat3 = sound("soundHat3", false);
  theme->soundHat4 = sound("soundHat4", false);
  theme->soundPitch1 = pitch("soundPitch1");
  theme->soundPitch2 = pitch("soundPitch2");
  theme->soundPitch3 = pitch("soundPitch3");
  theme->soundPitch4 = pitch("soundPitch4");
  return theme;
}

std::shared_ptr<HatTheme> HatTheme::of(Engine& engine) {
  RunHatTheme& run = engine.shared<RunHatTheme>();
  // If load() throws, run.theme stays empty and the next call reads the file again.
  if (!run.theme) run.theme = load(file, *engine.shared<UiAssets>().icons(), SoundEffectLibrary::of(engine));
  return run.theme;
}
