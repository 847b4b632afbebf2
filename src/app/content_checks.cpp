// The checks `skylanes content check` runs, one line per kind of content. They live here, in the program itself,
// because a registration inside the game's static library is dropped when nothing else uses its file.
#include "engine/content_check.h"
#include "level/level_scenes.h"
#include "progress/content_catalogue.h"

namespace {
ContentCheckRegistration catalogueCheck("catalogue", [] { ContentCatalogue::load(); });
ContentCheckRegistration sceneCheck("level scenes", [] { checkLevelScenes(); });
}  // namespace
