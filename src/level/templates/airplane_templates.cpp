/*
 * Builds an airplane in two halves. airplaneTemplate makes the logic object with its path
 * followers, forward path and sound players; airplaneModelTemplate makes the visible part with its
 * seats, outline, collision probe and engine sound. AirplaneLook::of picks the shared meshes that
 * the model recipe hangs on its objects. Each recipe runs on a fresh root and stores references to
 * the parts it makes in the root's Airplane or AirplaneInstance component, so other code reaches
 * them there.
 */
#include "level/templates/airplane_templates.h"

#include "anim/audio_effect.h"
#include "anim/rotate_animation.h"
#include "anim/scale_animation.h"
#include "anim/sound_effect_library.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airplane_wobble.h"
#include "level/layer_probe.h"
#include "level/templates/level_art.h"
#include "progress/airplane_info.h"
#include "routes/follow_path.h"
#include "routes/multistep_path.h"

namespace {
// An empty soundId leaves the player without a sound, as for "Sounds", whose clips are handed to
// the airplane separately.
AudioEffect& player(SceneObject& root, const std::string& name, const std::string& soundId) {
  SceneObject& o = root.scene().createObject(name, &root.transform());
  auto& effect = o.addComponent<AudioEffect>();
  if (!soundId.empty()) effect.sound = SoundEffectLibrary::of(root.scene().engine()).named(soundId);
  return effect;
}

// Gives one seat position for each unit of capacity. With seats at z 1, 1, 0, 0 and a capacity of
// 6 the spacing is 1 and two seats at z −1 are added; a capacity of 3 keeps the first three. A
// capacity of 0 or less, or a model with fewer than two seats, returns the model's seats
// unchanged.
std::vector<Vec3> seatsFor(const AirplaneModel& model, int capacity) {
  std::vector<Vec3> seats = model.seatPositions;
  if (capacity <= 0 || seats.size() < 2) return seats;
  // Seats come in pairs along the fuselage; further pairs go behind the last one at the same spacing.
  float spacing = seats[0].z - seats[2 < seats.size() ? 2 : 0].z;
  // With only two seats the difference above is seat 0 minus itself, so 0; twice the seat size
  // then keeps the rows apart.
  if (spacing <= 0) spacing = model.seatSize * 2;
  while (static_cast<int>(seats.size()) < capacity) {
    // Two places back is the same side of the previous row, so x and y carry over and only z
    // moves.
    Vec3 next = seats[seats.size() - 2];
    next.z -= spacing;
    seats.push_back(next);
  }
  seats.resize(capacity);
  return seats;
}
}  // namespace

Template airplaneTemplate(Template crashed, Template coin) {
  return Template("Airplane", [crashed, coin](SceneObject& root) {
    Scene& scene = root.scene();
    auto& body = root.addComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& airplane = root.addComponent<Airplane>();
    auto& free = root.addComponent<FollowFreePath>();
    auto& grid = root.addComponent<FollowPath>();
    airplane.followFreePath = Ref<FollowFreePath>(free);
    airplane.followPath = Ref<FollowPath>(grid);
    airplane.crashedPrefab = crashed;
    airplane.coinPrefab = coin;

    SceneObject& forward = scene.createObject("Forward path", &root.transform());
    auto& ahead = forward.addComponent<MultistepPath>();
    // Eight points straight ahead, 1.5 apart, from z 1.5 to z 12 in the airplane's own space.
    for (int i = 1; i <= 8; ++i) ahead.points.push_back({0, 0, 1.5f * i});
    airplane.forwardPath = Ref<MultistepPath>(ahead);

    SoundEffectLibrary& sounds = SoundEffectLibrary::of(scene.engine());
    airplane.soundPlayer = Ref<AudioEffect>(player(root, "Sounds", ""));
    airplane.landing = sounds.named("landing");
    airplane.takeoff = sounds.named("takeoff");
    airplane.passengersTransported = sounds.named("delivery");
    airplane.announcement = sounds.named("announcement");
    // Boarding and coins have their own players, so they can sound over a landing or a delivery.
    airplane.boarding = Ref<AudioEffect>(player(root, "Boarding", "boarding"));
    airplane.coinSound = Ref<AudioEffect>(player(root, "Coins", "coin"));
  });
}

AirplaneLook AirplaneLook::of(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art) {
  const AirplaneArt& made = art->airplane(info.modelName, info.airplaneClass == AirplaneClass::heavy);
  AirplaneLook look;
  // Aliases into the level's art, which they keep alive: no copy of the shapes.
  look.model = std::shared_ptr<const AirplaneModel>(art, &made.model);
  look.body = made.body;
  look.outline = made.outline;
  look.propeller = made.propeller;
  look.seatCube = made.seatCube;
  return look;
}

Template airplaneModelTemplate(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art) {
  return airplaneModelTemplate(info, art, AirplaneLook::of(info, art));
}

Template airplaneModelTemplate(const AirplaneInfo& info, std::shared_ptr<const LevelArt> art, AirplaneLook look) {
  // The recipe holds a bare pointer to info and reads it each time it runs, so the record must
  // outlive the template and its copies. The art and the look's meshes are held by shared pointers
  // and need no such care.
  const AirplaneInfo* record = &info;
  // Made once per template and shared by its airplanes.
  auto seatMarks = std::make_shared<const PassengerMarkMeshes>(makePassengerMarks(look.model->seatSize));
  return Template(info.airplaneName, [record, art, look, seatMarks](SceneObject& root) {
    Scene& scene = root.scene();
    bool heavy = record->airplaneClass == AirplaneClass::heavy;
    const AirplaneModel& model = *look.model;
    auto& instance = root.addComponent<AirplaneInstance>();
    instance.seatCube = look.seatCube;
    instance.seatMarks = seatMarks;
    instance.info = record;
    // A soft disc on the ground under it: airplanes are the only things that move over the map, and a blob costs a
    // few pixels where a shadow map would cost a pass and a texture read on every pixel.
    root.addComponent<BlobShadow>().radius = model.wingspan * 0.45f * airplaneLookScale;
    instance.colorMaterialIndex = AirplaneModel::colorMaterialIndex;

    SceneObject& wobbling = scene.createObject("Wobble", &root.transform());
    // The scale reaches everything under this object, so hub and seat positions stay in the
    // model's own units: a hub at z 2 is drawn at 3.2.
    wobbling.transform().setLocalScale(Vec3{airplaneLookScale});
    auto& wobble = wobbling.addComponent<AirplaneWobble>();
    wobble.setEnabled(false);  // comes on with the first move
    instance.wobble = Ref<AirplaneWobble>(wobble);

    SceneObject& bodyObject = scene.createObject("Body", &wobbling.transform());
    auto& body = bodyObject.addComponent<MeshRenderer>();
    body.mesh = look.body;
    body.sharedMaterials = {nullptr, art->materials.scenery};
    instance.renderer = Ref<Renderer>(body);

    // Without a propeller mesh, or with an empty one, the loop runs over an empty list and no
    // propeller is made.
    for (Vec3 hub : look.propeller && !look.propeller->vertices.empty() ? model.propellerHubs : std::vector<Vec3>{}) {
      SceneObject& propeller = scene.createObject("Propeller", &wobbling.transform());
      propeller.transform().setLocalPosition(hub);
      auto& blades = propeller.addComponent<MeshRenderer>();
      blades.mesh = look.propeller;
      blades.sharedMaterials = {art->materials.scenery};
      auto& spin = propeller.addComponent<RotateAnimation>();
      spin.axis = RotateAnimation::Axis::z;
      spin.speed = 1440;
    }

    std::vector<Vec3> seats = seatsFor(model, record->capacity);
    for (size_t i = 0; i < seats.size(); ++i) {
      SceneObject& seat = scene.createObject("Seat " + std::to_string(i), &wobbling.transform());
      seat.transform().setLocalPosition(seats[i]);
      auto& cube = seat.addComponent<MeshRenderer>();
      cube.mesh = look.seatCube;
      cube.sharedMaterials = {nullptr};
      cube.castShadows = false;
      auto& grow = seat.addComponent<ScaleAnimation>();
      grow.fromValue = Vec3{0};
      grow.toValue = Vec3{1};
      grow.duration = grow.durationBack = 0.2f;
      grow.onBackCompletion = AnimationBehaviour::CompletionAction::disable;  // hides the cube
      seat.setActive(false);
      // The three lists grow together, so one index means the same seat in each; cubes and shapes
      // refer to the same renderer.
      instance.passengerCubes.emplace_back(&cube);
      instance.passengerShapes.emplace_back(&cube);
      instance.passengerCubesScale.emplace_back(&grow);
    }

    // Placed under the root and not under "Wobble", so it does not take part in the wobble and
    // needs the drawing scale itself.
    SceneObject& outline = scene.createObject("Outline", &root.transform());
    outline.transform().setLocalScale(Vec3{airplaneLookScale});
    auto& ring = outline.addComponent<MeshRenderer>();
    ring.mesh = look.outline;
    ring.sharedMaterials = {art->outline};
    ring.castShadows = false;
    outline.setActive(false);
    instance.outline = Ref<SceneObject>(outline);

    // Hangs from the root, outside the enlarged "Wobble" object, where its radius of 1 would
    // become 1.6.
    SceneObject& probeObject = scene.createObject("Collision probe", &root.transform());
    probeObject.setLayer(airplaneLayer);
    probeObject.transform().setLocalPosition({0, 0.6f, 0});
    auto& sphere = probeObject.addComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 1;  // the airplane's collision radius
    auto& probe = probeObject.addComponent<LayerProbe>();
    probe.layerMask = layerBit(airplaneLayer) | layerBit(layers::obstacles) | layerBit(layers::triggers);
    probe.invokeEvents = false;
    instance.collisionProbe = Ref<LayerProbe>(probe);

    SceneObject& engineObject = scene.createObject("Engine", &root.transform());
    auto& engineSound = engineObject.addComponent<AudioEffect>();
    engineSound.sound = SoundEffectLibrary::of(scene.engine()).named(heavy ? "engine_heavy" : "engine_light");
    instance.engineSound = Ref<AudioEffect>(engineSound);
  });
}
