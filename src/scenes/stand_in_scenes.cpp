#include "scenes/stand_in_scenes.h"

#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"

namespace {
// The shop's section colour, which its scene changes wipe in.
const Color settingsGrey{40 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};

struct StandIn {
  const char* name;
  Color cover;       // the screen while it stands in: the colour of the wipe it is entered and left by
  const char* next;  // where its way out leads
  bool handsOverShop = false;  // the map opens in the shop's colour with its title
};

const StandIn standIns[] = {
    {scenes::airport, Color::black(), scenes::levelSelect},
    {scenes::shop, settingsGrey, scenes::levelSelect, true},
    {scenes::credits, settingsGrey, scenes::shop},
    {scenes::outro, Color::black(), scenes::levelSelect},
};

class SceneStandIn : public Component {
 public:
  const StandIn* standIn = nullptr;

  void onStart() override {
    Log::info(scene().name() + " is not built yet: on to " + standIn->next);
    if (standIn->handsOverShop) {
      WorldMapTransition& handOver = engine().shared<WorldMapTransition>();
      handOver.color = standIn->cover;
      handOver.shopTitle = true;
    }
    engine().loadScene(standIn->next);
  }
};

void buildStandIn(Scene& scene, const StandIn& standIn) {
  // Nothing but the screen in the cover's colour, which the next scene wipes open.
  SceneObject& cameraObject = scene.createObject("Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.addComponent<Camera>().backgroundColor = standIn.cover;
  cameraObject.addComponent<SceneStandIn>().standIn = &standIn;
}
}  // namespace

void registerStandInScenes(Engine& engine) {
  for (const StandIn& standIn : standIns)
    if (!engine.hasScene(standIn.name))
      engine.registerScene(standIn.name, [&standIn](Scene& scene) { buildStandIn(scene, standIn); });
}
