/*
 * Builds the recipes for waiting passengers, coins, wrecks, parachutists or swimmers, and
 * explosions. Each function captures the shared art and returns a template that fits out a fresh
 * root with meshes and, where needed, sounds, physics and animations; meshOn and playOnStart do
 * the repeated work. The wreck recipe passes the parachute and swimmer templates it was given on
 * to AirplaneCrash.
 */
#include "level/templates/effect_templates.h"

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/scale_animation.h"
#include "anim/sound_effect_library.h"
#include "art/effect_models.h"
#include "engine/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane_crash.h"
#include "level/airport_passenger.h"
#include "level/coin_effect.h"
#include "level/passenger_parachute.h"
#include "level/templates/level_art.h"

namespace {
MeshRenderer& meshOn(SceneObject& o, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials) {
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterials = std::move(materials);
  return r;
}

// A sound player on its own object (each player needs its own source) that plays when the object first runs.
void playOnStart(SceneObject& parent, const std::string& name, std::shared_ptr<SoundEffect> sound) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  auto& effect = o.addComponent<AudioEffect>();
  effect.sound = std::move(sound);
  effect.playOnStart = true;
}
}  // namespace

Template passengerTemplate(std::shared_ptr<const LevelArt> art) {
  return Template("Passenger", [art](SceneObject& root) {
    MeshRenderer& cube = meshOn(root, art->waitingPassengerCube, {nullptr});
    cube.castShadows = false;
    auto& passenger = root.addComponent<AirportPassenger>();
    // renderer and shape refer to the same component, once as a general Renderer and once as the
    // MeshRenderer that carries the mesh.
    passenger.renderer = Ref<Renderer>(cube);
    passenger.shape = Ref<MeshRenderer>(cube);
    passenger.cube = art->waitingPassengerCube;
    passenger.marks = art->passengerMarks;
  });
}

Template coinTemplate(std::shared_ptr<const LevelArt> art) {
  return Template("Coin", [art](SceneObject& root) {
    meshOn(root, art->coin, {art->materials.scenery}).castShadows = false;
    auto& rise = root.addComponent<PositionAnimation>();
    rise.space = PositionAnimation::Space::local;
    // Taken from where the root stands when the recipe runs, in local space: a coin at (2, 1, 0)
    // rises to (2, 4, 0) in 0.7 s.
    rise.fromPosition = root.transform().localPosition();
    rise.toPosition = rise.fromPosition + Vec3{0, 3, 0};
    rise.duration = 0.7f;
    rise.startAnimation = AnimationBehaviour::AnimationStart::onStart;
    auto& coin = root.addComponent<CoinEffect>();
    coin.animation = Ref<AnimationBehaviour>(rise);
  });
}

Template wreckTemplate(std::shared_ptr<const LevelArt> art, SoundEffectLibrary& sounds, Template parachute,
                       Template swimmer) {
  // Looked up now and captured, so the recipe does not need the library reference when it runs
  // later.
  auto crunch = sounds.named("crash");
  return Template("Wreck", [art, parachute, swimmer, crunch](SceneObject& root) {
    playOnStart(root, "Crash sound", crunch);  // the wreck stays as scenery: its sound is never cut short
    MeshRenderer& body = meshOn(root, art->wreck, {art->materials.scenery});
    // Does not get the kinematic setting of the flying airplane's body; the two drag values damp
    // its motion and its spin.
    auto& rigidbody = root.addComponent<Rigidbody>();
    rigidbody.drag = 0.2f;
    rigidbody.angularDrag = 0.1f;
    auto& crash = root.addComponent<AirplaneCrash>();
    crash.rigidbody = Ref<Rigidbody>(rigidbody);
    crash.renderer = Ref<Renderer>(body);
    crash.colorMaterialIndex = AirplaneModel::colorMaterialIndex;
    crash.parachutePassenger = parachute;
    crash.swimmerPassenger = swimmer;
  });
}

// One recipe serves both cases; swimmer changes only the name and the mesh used after landing on
// water.
Template parachuteTemplate(std::shared_ptr<const LevelArt> art, bool swimmer) {
  return Template(swimmer ? "Swimmer" : "Parachute", [art, swimmer](SceneObject& root) {
    MeshRenderer& look = meshOn(root, art->parachute, {nullptr, art->materials.scenery});
    auto& parachute = root.addComponent<PassengerParachute>();
    parachute.renderer = Ref<Renderer>(look);
    parachute.meshFilter = Ref<MeshRenderer>(look);
    parachute.landedMesh = art->waitingPassengerCube;
    // A swimmer bobs at the surface: the same cube, sunk to half its height.
    if (swimmer) {
      // A copy, because the art's cube is shared and shifting it would sink the waiting passengers
      // too. A cube size of 0.4 would move each vertex down by 0.2.
      auto sunk = std::make_shared<Mesh>(*art->waitingPassengerCube);
      for (Vec3& v : sunk->vertices) v.y -= passengerCubeSize * 0.5f;
      sunk->markChanged();
      parachute.landedOnWaterMesh = sunk;
    } else {
      parachute.landedOnWaterMesh = art->waitingPassengerCube;
    }
  });
}

Template explosionTemplate(std::shared_ptr<const LevelArt> art, SoundEffectLibrary& sounds) {
  auto bang = sounds.named("explosion");
  return Template("Explosion", [art, bang](SceneObject& root) {
    // The bang rings on after the puff is gone: the puff is a child that removes itself, and the root stays with
    // its player (silent and disabled once the bang is over) until the level ends; a level sees one or two.
    playOnStart(root, "Bang", bang);
    SceneObject& puff = root.scene().createObject("Puff", &root.transform());
    meshOn(puff, art->explosionPuff, {art->materials.scenery}).castShadows = false;
    auto& swell = puff.addComponent<ScaleAnimation>();
    swell.fromValue = Vec3{0.3f};
    swell.toValue = Vec3{3.5f};
    swell.duration = 1.2f;
    // The keys give 0, 1 and 0.2 at times 0, 0.6 and 1. Over 1.2 s the puff reaches its full scale
    // of 3.5 at 0.72 s, then shrinks to 0.3 + 0.2 × 3.2 = 0.94 before it is removed.
    swell.curve = AnimationCurve({{0, 0, 3, 3}, {0.6f, 1, 0, 0}, {1, 0.2f, 0, 0}});
    swell.startAnimation = AnimationBehaviour::AnimationStart::onStart;
    swell.onCompletion = AnimationBehaviour::CompletionAction::destroy;
    // Set at once, so the puff does not show at scale 1 before the animation's first step.
    puff.transform().setLocalScale(swell.fromValue);
  });
}
