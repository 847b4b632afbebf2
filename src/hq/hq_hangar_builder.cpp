// The hangar's models: every airplane of the catalogue as an HQAirplane in its row, with its cloth, tap volume,
// spotlight, effects and the points its panel and the camera attach to.
#include <algorithm>

#include "anim/position_animation.h"
#include "art/airplane_models.h"
#include "art/hq_models.h"
#include "art/model_materials.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hq/hq_airplane.h"
#include "hq/hq_airplane_cloth.h"
#include "hq/hq_airplane_tap.h"
#include "hq/hq_overlay_fade_animation.h"
#include "hq/hq_scene_parts.h"
#include "hq/hq_spawn_fireworks.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"

namespace hq {
namespace {

struct Shared {
  std::shared_ptr<Material> scenery, sceneryStenciled, outline, cloth, clothStenciled, spotlight;
  std::shared_ptr<Mesh> clothMesh, spotlightMesh;
};

// The position is local to the parent, so a child keeps its place on the model when the root is
// turned or moved.
SceneObject& child(SceneObject& parent, const std::string& name, Vec3 position = {0, 0, 0}) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  o.transform().setLocalPosition(position);
  return o;
}

MeshRenderer& meshOn(SceneObject& o, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterials = std::move(materials);
  return r;
}

// The search starts at 0, so an empty mesh, or one wholly below the ground, gives 0 and never a
// negative height.
float heightOf(const Mesh& mesh) {
  float top = 0;
  for (const Vec3& v : mesh.vertices) top = std::max(top, v.y);
  return top;
}

// The airplane keeps the address of info, not a copy, so the catalogue entry must outlive the
// model. Everything hangs below the root, which alone is placed and turned.
HQAirplane& buildModel(Scene& scene, const AirplaneInfo& info, const AirplaneArt& art, const Shared& shared,
                       Vec3 place, bool faceRight, Ref<CameraPosition> camera, bool forSale) {
  const AirplaneModel& model = art.model;
  SceneObject& root = scene.createObject(info.airplaneName);
  // The two rows are turned opposite ways, by 90 and by -90 degrees, so that the noses of both
  // point into the aisle.
  root.transform().setPositionAndRotation(place, math::euler(0, faceRight ? 90.0f : -90.0f, 0));
  auto& airplane = root.addComponent<HQAirplane>();
  airplane.info = &info;
  airplane.progressionUnlockable = forSale;
  airplane.positionAnimation = root.addComponent<PositionAnimation>();
  airplane.positionAnimation->duration = airplane.positionAnimation->durationBack = 0.8f;

  SceneObject& body = child(root, "Model");
  airplane.model = body;
  // The paint is made for each airplane, unlike the materials in Shared, because its colour
  // belongs to the model.
  auto accent = makeColorMaterial(model.accent, info.airplaneId + " paint");
  MeshRenderer& hull = meshOn(child(body, "Body"), art.body, {accent, shared.scenery});
  airplane.meshRenderer = hull;
  // The two lists must match slot for slot: paint first, scenery second, in the normal set as in
  // the stencilled one. Swapping one set for the other then keeps each part's colour.
  airplane.looks.push_back({hull, hull.sharedMaterials, {stenciledCopy(*accent), shared.sceneryStenciled}});
  for (Vec3 hub : model.propellerHubs) {
    MeshRenderer& blades = meshOn(child(body, "Propeller", hub), art.propeller, {shared.scenery});
    blades.object().transform().setLocalRotation(math::euler(0, 0, 25));
    // Every propeller needs its own entry, or its blades would stay dimmed behind the overlay
    // while the hull shows through it.
    airplane.looks.push_back({blades, blades.sharedMaterials, {shared.sceneryStenciled}});
  }
  SceneObject& outline = child(body, "Outline", {0, 0.05f, 0});  // above the apron's paint
  meshOn(outline, art.outline, {shared.outline}).castShadows = false;
  outline.setActive(false);
  airplane.outlineObject = outline;

  float height = heightOf(model.body);
  // Airplanes the player has from the start get no cloth, so airplane.cloth is left unassigned for
  // them.
  if (forSale) {
    SceneObject& clothRoot = child(root, "Cloth");
    auto& cloth = clothRoot.addComponent<HQAirplaneCloth>();
    cloth.duration = 1.2f;
    // The sheet's fitted scale sits on its own object, apart from the lift that is handed over as
    // the moving part, so moving the lift leaves the fit alone.
    SceneObject& lift = child(clothRoot, "Lift");
    SceneObject& sheet = child(lift, "Sheet");
    // Wingspan 5, height 1 and length 4 give a scale of 4.6, 1.3 and 4.08: a little narrower than
    // the wings, but higher and longer than the body.
    sheet.transform().setLocalScale({model.wingspan * 0.92f, height * 1.3f, model.length * 1.02f});
    auto& skin = sheet.addComponent<SkinnedMeshRenderer>();
    skin.mesh = shared.clothMesh;
    skin.sharedMaterials = {shared.cloth};
    cloth.targetTransform = lift;
    cloth.skinnedMeshRenderer = skin;
    cloth.clothMaterial = shared.cloth;
    cloth.stenciledClothMaterial = shared.clothStenciled;
    airplane.cloth = cloth;
  }

  SceneObject& tap = child(root, "Tap volume", {0, height / 2, 0});
  tap.setLayer(tapLayer);
  auto& box = tap.addComponent<BoxCollider>();
  // A flat model still gets a volume 1 high to tap on. With height 0.6 the centre is at 0.3, so
  // the box runs from -0.2 to 0.8.
  box.size = {model.wingspan, std::max(height, 1.0f), model.length};
  tap.addComponent<HQAirplaneTap>().camera = camera;
  airplane.trigger = tap;
  airplane.originalTriggerScale = tap.transform().localScale();

  // The panel stands beside the model, towards the screen's edge, where it hides no other model: the models
  // stand across the view noses to the aisle, so that is beyond the tail.
  airplane.uiAttachPoint = child(root, "Panel point", {0, 0.5f, -(model.length * 0.5f + 0.4f)});
  airplane.cameraAttachPoint = child(root, "Camera point", {0, height * 0.5f, 0});
  SceneObject& light = child(root, "Spotlight");
  MeshRenderer& cone = meshOn(light, shared.spotlightMesh, {shared.spotlight});
  cone.castShadows = false;
  // One factor for all three axes, from the larger of wingspan and length: 6 leaves the cone as
  // built, 9 makes it 1.5 times as wide and as high.
  light.transform().setLocalScale(Vec3{std::max(model.wingspan, model.length) / 6});
  light.setActive(false);
  airplane.spotlight = cone;
  auto& fireworks = child(root, "Fireworks", {0, height, 0}).addComponent<HQSpawnFireworks>();
  fireworks.prefab = fireworksTemplate();
  airplane.fireworksSpawner = fireworks;
  auto& puff = child(root, "Puff", {0, height / 2, 0}).addComponent<HQSpawnFireworks>();
  puff.prefab = puffCloudTemplate();
  airplane.puffCloudSpawner = puff;
  return airplane;
}

}  // namespace

// The result lists the light row first and then the heavy one, each in the order it stands in.
std::vector<Ref<HQAirplane>> buildHangar(Scene& scene, const Palette& palette, Ref<CameraPosition> camera) {
  SaveGameHandler& handler = scene.engine().shared<SaveGameHandler>();
  Shared shared;
  ModelMaterials materials = ModelMaterials::make(palette);
  shared.scenery = materials.scenery;
  shared.sceneryStenciled = stenciledCopy(*materials.scenery);
  shared.outline = makeOutlineMaterial(Color::white());
  shared.cloth = makeColorMaterial(Color::hex(0xb23a48), "cloth");
  shared.clothStenciled = stenciledCopy(*shared.cloth);
  shared.spotlight = Material::create(shaders::transparent, Color{1, 0.97f, 0.85f, 0.22f}, "spotlight");
  // One step after the queue of the stencilled copies, so the cone of light blends over the model
  // it falls on.
  shared.spotlight->renderQueue = static_cast<int>(RenderQueue::overlay) + 1;
  shared.clothMesh = std::make_shared<Mesh>(makeCloth());
  shared.spotlightMesh = std::make_shared<Mesh>(makeSpotlightCone(9, 3.2f));

  std::vector<const AirplaneInfo*> light, heavy;
  // Null entries of the catalogue are skipped, and whatever is not heavy goes into the light row.
  for (const AirplaneInfo* info : handler.allAirplanes)
    if (info) (info->airplaneClass == AirplaneClass::heavy ? heavy : light).push_back(info);
  auto byLevel = [](const AirplaneInfo* a, const AirplaneInfo* b) {
    // Level decides first, then price, then id: level 3 at 500 stands before level 3 at 800, and
    // both after level 2. The id settles ties, which std::sort alone would leave in no fixed
    // order.
    return std::tie(a->levelRequired, a->price, a->airplaneId) < std::tie(b->levelRequired, b->price, b->airplaneId);
  };
  std::sort(light.begin(), light.end(), byLevel);
  std::sort(heavy.begin(), heavy.end(), byLevel);

  std::vector<Ref<HQAirplane>> airplanes;
  for (const auto* row : {&light, &heavy}) {
    bool isHeavy = row == &heavy;
    for (size_t i = 0; i < row->size(); ++i) {
      const AirplaneInfo& info = *(*row)[i];
      std::optional<AirplaneArt> art = makeAirplaneArt(info.modelName, palette);
      // An unknown model name falls back to a stock model of the same class. Its result is
      // dereferenced below without a check, so makeAirplaneArt must keep knowing these two names.
      if (!art) art = makeAirplaneArt(isHeavy ? "pelican" : "sparrow", palette);
      Vec3 place{isHeavy ? heavyX : lightX, 0, firstRowZ - rowSpacing * static_cast<float>(i)};
      // Addresses are compared, not ids, so the two defaults must be the very objects that
      // allAirplanes points to.
      bool forSale = &info != handler.defaultLightAirplane && &info != handler.defaultHeavyAirplane;
      airplanes.emplace_back(&buildModel(scene, info, *art, shared, place, !isHeavy, camera, forSale));
    }
  }
  return airplanes;
}

}  // namespace hq
