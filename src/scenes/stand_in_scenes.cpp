/*
 * Registers fallback scenes, each holding one component that logs the visit and loads level select
 * as it starts.
 */
#include "scenes/stand_in_scenes.h"

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "play/scene_names.h"

namespace {
class SceneStandIn : public Component {
 public:
  void onStart() override {
    Log::info(scene().name() + " is not built yet: back to level select");
    engine().loadScene(scenes::levelSelect);
  }
};
}  // namespace

void registerStandInScenes(Engine& engine) {
  // A name already registered is kept, so real scenes must be registered before this runs.
  for (const char* name : {scenes::airport, scenes::shop, scenes::credits, scenes::outro})
    if (!engine.hasScene(name))
      engine.registerScene(name, [](Scene& scene) { scene.createObject("Stand-in").addComponent<SceneStandIn>(); });
}
