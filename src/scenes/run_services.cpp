#include "scenes/run_services.h"

#include "anim/audio_settings.h"
#include "anim/sound_effect_library.h"
#include "engine/engine.h"
#include "progress/localizations_handler.h"
#include "progress/save_game_handler.h"

namespace {
// The save game's two sound switches, read at every play (the save game itself is made on first use).
class SaveGameAudioSettings : public SharedAsset, public AudioSettings {
 public:
  explicit SaveGameAudioSettings(Engine& engine) : engine_(engine) {}
  bool soundsEnabled() const override { return engine_.shared<SaveGameHandler>().getSaveGame().soundsEnabled; }
  bool musicEnabled() const override { return engine_.shared<SaveGameHandler>().getSaveGame().musicEnabled; }

 private:
  Engine& engine_;
};
}  // namespace

void connectRunServices(Engine& engine) {
  engine.setShared(std::make_unique<SaveGameAudioSettings>(engine));
  engine.shared<SoundEffectLibrary>().setSettings(engine.findShared<SaveGameAudioSettings>());
  engine.shared<LocalizationsHandler>().languageSetting = [&engine] {
    return engine.shared<SaveGameHandler>().getSaveGame().language;
  };
}
