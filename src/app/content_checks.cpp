// The checks `skylanes content check` runs, one line per kind of content. They live here, in the program itself,
// because a registration inside the game's static library is dropped when nothing else uses its file.
#include "anim/sound_effect_library.h"
#include "engine/content_check.h"
#include "engine/engine.h"
#include "engine/ui/ui_assets.h"
#include "level/level_scenes.h"
#include "progress/content_catalogue.h"
#include "progress/localizations_handler.h"

namespace {
ContentCheckRegistration catalogueCheck("catalogue", [] { ContentCatalogue::load(); });
ContentCheckRegistration translationsCheck("translations", [] { LocalizationsHandler handler; });
ContentCheckRegistration interfaceCheck("fonts and icons", [] {
  Engine engine;
  UiAssets& assets = engine.shared<UiAssets>();
  assets.font();
  assets.icons();
});
ContentCheckRegistration soundsCheck("sounds", [] {
  Engine engine;
  SoundEffectLibrary::of(engine);
});
ContentCheckRegistration sceneCheck("level scenes", [] { checkLevelScenes(); });
}  // namespace
