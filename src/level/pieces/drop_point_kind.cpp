/*
 * Reads a drop point entry and builds its pad: a trigger column, a coloured mesh, smoke, a puff
 * for deliveries and the DropPointTrigger that ties them together. Parsing refuses settings that
 * the trigger would ignore or could not serve, such as a pad without any colour to take. If a walk
 * target is given, the trigger also gets a paratrooper template that contains a second one: the
 * falling figure is replaced by a walking figure, and both are made by the same lambda so that
 * they look alike.
 */
#include "level/pieces/drop_point_kind.h"

#include <algorithm>

#include "anim/position_animation.h"
#include "anim/rotation_animation.h"
#include "art/airport_model.h"
#include "art/piece_models.h"
#include "engine/content_json.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airport_passenger.h"
#include "level/gameplay_objects.h"
#include "level/pieces/paratrooper_drop.h"
#include "level/hazards/hazard_parts.h"
#include "level/scene_fields.h"
#include "level/templates/level_art.h"
#include "routes/walk_towards_point.h"

namespace {
constexpr float triggerRadius = 2.5f;     // an airplane passing this close to the pad's middle drops
constexpr float fallSeconds = 2.4f;
constexpr float trooperScale = 2.2f;       // a figure of true size would be lost on a tile
constexpr float carriedCubeScale = 0.45f;  // of a waiting passenger's cube, before the figure's scale

DropPointEntry parseDropPoint(const JsonField& entry, const LevelParse& context) {
  DropPointEntry point;
  point.name = entry.getString("name", "");
  if (!point.name.empty())
    for (const DropPointEntry* other : context.scene.all<DropPointEntry>())
      if (other->name == point.name) entry["name"].fail("repeats the drop point '" + point.name + "'");
  point.position = readGroundPoint(entry, context.scene);
  // Errors about the place are reported against the field the entry really gives, with "tile"
  // going first.
  JsonField where = entry[entry.has("tile") ? "tile" : "position"];
  const LevelScene::Tile* tile = context.scene.tileAt(GridPoint(point.position));
  if (!tile) where.fail("lies over no tile of the map");
  if (tile->kind == TileKind::water) where.fail("is water");
  if (entry.has("color")) point.color = readPassengerColor(entry["color"], context.colors);
  if (entry.has("randomizeColor"))
    for (const JsonField& c : entry["randomizeColor"].items())
      point.randomizeColor.push_back(readPassengerColor(c, context.colors));
  if (!point.color && point.randomizeColor.empty()) entry.fail("needs a \"color\" or colours in \"randomizeColor\"");
  std::string mode = entry.getString("spawnMode", "random");
  if (mode == "random")
    point.spawnMode = DropPointTrigger::SpawnMode::random;
  else if (mode == "cycle")
    point.spawnMode = DropPointTrigger::SpawnMode::cycle;
  else
    entry["spawnMode"].fail("expected random or cycle");
  point.startColorIndex = entry.getInt("startColorIndex", -1);
  int count = static_cast<int>(point.randomizeColor.size());
  // With three colours -1 to 2 are allowed. With none, max makes the limit 1, so 0 passes as well
  // as -1 and an entry with only a fixed colour is not refused for it.
  if (point.startColorIndex < -1 || point.startColorIndex >= std::max(count, 1))
    entry["startColorIndex"].fail("must be -1 (a random one) or an index of randomizeColor (0 to " +
                                  std::to_string(std::max(count - 1, 0)) + ")");
  point.respawnDelay = entry.getFloat("respawnDelay", 0);
  if (point.respawnDelay < 0) entry["respawnDelay"].fail("must not be negative");
  // DropPointTrigger::update does nothing while the list is empty, so the delay would be ignored
  // without a word.
  if (point.respawnDelay > 0 && point.randomizeColor.empty())
    entry["respawnDelay"].fail("takes its new colours from \"randomizeColor\", which is empty");
  point.acceptsPassengerCount = entry.getInt("acceptsPassengerCount", 1);
  // With 0 a delivery would take nobody and still turn the pad white.
  if (point.acceptsPassengerCount < 1) entry["acceptsPassengerCount"].fail("must be at least 1");
  if (entry.has("trooperWalkTarget")) point.trooperWalkTarget = readMapTile(entry["trooperWalkTarget"], context.scene);
  return point;
}

// Floats down onto the pad with a passenger, then walks off carrying it.
Template paratrooperTemplate(std::shared_ptr<const LevelArt> art, float flyHeight) {
  // Both meshes are made once here and shared by the troopers dropped from this template.
  auto trooper = std::make_shared<Mesh>(makeTrooper(art->palette));
  auto canopy = std::make_shared<Mesh>(makeTrooperCanopy(art->palette));
  // Builds the figure with its passenger cube under the given parent and returns the passenger. It
  // captures by value because the templates keep copies and run them after this function has
  // returned. The cube starts with a null material; for the falling figure, DropPointTrigger calls
  // setColor on the returned passenger right after the drop.
  auto carried = [art, trooper](SceneObject& parent) {
    SceneObject& figure = parent.scene().createObject("Figure", &parent.transform());
    figure.transform().setLocalScale(Vec3{trooperScale});
    addHazardMesh(figure, "Trooper", trooper, {art->materials.scenery});
    MeshRenderer& cube = addHazardMesh(figure, "Passenger", art->waitingPassengerCube, {nullptr});
    cube.castShadows = false;
    cube.transform().setLocalPosition(TrooperShape::carriedCube);
    cube.transform().setLocalScale(Vec3{carriedCubeScale});
    auto& passenger = cube.object().addComponent<AirportPassenger>();
    passenger.renderer = Ref<Renderer>(cube);
    return &passenger;
  };
  Template walker("Walking trooper", [carried](SceneObject& root) {
    // The rocking is done on this child, so it does not tilt the root that carries the walk.
    SceneObject& bob = root.scene().createObject("Bob", &root.transform());
    carried(bob);
    auto& rock = bob.addComponent<RotationAnimation>();
    rock.space = RotationAnimation::Space::local;
    rock.curve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});  // there and back: loops smoothly
    rock.duration = 0.5f;
    rock.startAnimation = AnimationBehaviour::AnimationStart::onStart;
    rock.onCompletion = AnimationBehaviour::CompletionAction::loop;
    auto& walk = root.addComponent<WalkTowardsPoint>();
    walk.walkSpeed = 1.6f;
    walk.rotationSpeed = 4;
    walk.walkBobAnimation = Ref<RotationAnimation>(rock);
  });
  return Template("Paratrooper", [carried, canopy, walker, art, flyHeight](SceneObject& root) {
    SceneObject& chute = root.scene().createObject("Falling", &root.transform());
    AirportPassenger* passenger = carried(chute);
    MeshRenderer& cover = addHazardMesh(chute, "Canopy", canopy, {art->materials.scenery});
    cover.castShadows = false;
    cover.transform().setLocalScale(Vec3{trooperScale});
    auto& fall = chute.addComponent<PositionAnimation>();
    fall.space = PositionAnimation::Space::local;
    // Positions are local to the root, which the trigger places at the pad, so the same template
    // serves at any height of the ground: the figure sinks from flyHeight to smokeHeight above it.
    fall.fromPosition = {0, flyHeight, 0};
    fall.toPosition = {0, DropPadSlots::smokeHeight, 0};
    fall.curve = AnimationCurve({{0, 0, 1.4f, 1.4f}, {1, 1, 0.6f, 0.6f}});  // slows as it nears the pad
    fall.duration = fallSeconds;
    fall.startAnimation = AnimationBehaviour::AnimationStart::onStart;
    fall.onCompletion = AnimationBehaviour::CompletionAction::disable;  // the walker takes its place
    // Put at the top at once, so the figure does not show on the pad before the animation has
    // first run.
    chute.transform().setLocalPosition(fall.fromPosition);
    auto& drop = root.addComponent<ParatrooperDrop>();
    drop.animation = Ref<AnimationBehaviour>(fall);
    drop.walkingTrooperPrefab = walker;
    drop.coloredPassenger = Ref<AirportPassenger>(passenger);
  });
}

ParticleSystem& smokeColumn(SceneObject& parent) {
  SceneObject& o = parent.scene().createObject("Smoke", &parent.transform());
  // Turns the forward axis of the object upwards, and the cone of smoke with it.
  o.transform().setLocalPositionAndRotation({0, DropPadSlots::smokeHeight, 0}, math::lookRotation(math::up, math::forward));
  auto& smoke = o.addComponent<ParticleSystem>();
  smoke.shape = ParticleSystem::Shape::cone;
  smoke.coneAngle = 12;
  smoke.shapeRadius = 0.6f;
  // At 9 a second and at most 3 seconds of life, about 27 particles are alive together, well below
  // the cap of 50.
  smoke.rateOverTime = 9;
  smoke.maxParticles = 50;
  smoke.startLifetime = {2.2f, 3.0f};
  smoke.startSpeed = {1.6f, 2.4f};
  smoke.startSize = {1.0f, 1.5f};
  smoke.endSizeScale = 2.6f;
  smoke.drag = 0.2f;
  // Of this colour only the alpha lasts: updateMeshColor of the trigger replaces red, green and
  // blue and keeps the 0.85.
  smoke.startColor = Color{1, 1, 1, 0.85f};
  smoke.material = Material::create(shaders::transparent, Color::white(), "drop point smoke");
  return smoke;
}

ParticleSystem& puff(SceneObject& parent, float flyHeight) {
  SceneObject& o = parent.scene().createObject("Puff", &parent.transform());
  o.transform().setLocalPosition({0, flyHeight - 1, 0});
  auto& burst = o.addComponent<ParticleSystem>();
  // Stays silent until the trigger calls play() on a delivery. One run gives about 160 * 0.15 = 24
  // particles, under the cap of 36.
  burst.playOnAwake = false;
  burst.looping = false;
  burst.duration = 0.15f;
  burst.rateOverTime = 160;
  burst.maxParticles = 36;
  burst.shapeRadius = 1.2f;
  burst.startLifetime = {0.6f, 1.0f};
  burst.startSpeed = {3, 6};
  burst.startSize = {1.2f, 1.8f};
  burst.endSizeScale = 2.2f;
  burst.drag = 2;
  burst.startColor = Color{1, 1, 1, 0.9f};
  burst.material = Material::create(shaders::transparent, Color::white(), "drop point puff");
  return burst;
}

void buildDropPoint(const DropPointEntry& entry, LevelBuild& build) {
  Scene& scene = build.scene;
  const LevelArt& art = *build.art;
  SceneObject& root = scene.createObject(entry.name.empty() ? "Drop point" : "Drop point " + entry.name);
  root.transform().setPosition(entry.position);
  root.setLayer(layers::triggers);
  auto& column = root.addComponent<CapsuleCollider>();
  column.isTrigger = true;
  column.radius = triggerRadius;
  float flyHeight = build.description.flyHeight;
  // Centred on the flight height, so an airplane there meets the column at its full radius and not
  // at a rounded end. For a flyHeight of 5 the height is 14 and the centre lies at 5.
  column.height = 2 * flyHeight + 4;
  column.center = {0, flyHeight, 0};

  // The null slot is left for the passenger colour, which updateMeshColor writes at
  // colorsMaterialIndex once the trigger starts.
  MeshRenderer& pad = addHazardMesh(root, "Pad", std::make_shared<Mesh>(makeDropPad(art.palette)),
                                   {nullptr, art.materials.scenery});
  auto& point = root.addComponent<DropPointTrigger>();
  point.whiteColor = build.description.emptyColor;
  // May be null: onStart then draws the first colour from randomizeColor, which parsing has made
  // sure is not empty in that case.
  point.acceptsPassengerOfColor = entry.color;
  point.randomizeColor = entry.randomizeColor;
  point.spawnMode = entry.spawnMode;
  point.startColorIndex = entry.startColorIndex;
  point.respawnDelay = entry.respawnDelay;
  point.acceptsPassengerCount = entry.acceptsPassengerCount;
  point.colorRenderer = Ref<Renderer>(pad);
  point.colorsMaterialIndex = DropPadSlots::colorMaterialIndex;
  point.smoke = Ref<ParticleSystem>(smokeColumn(root));
  point.puffSpawner = Ref<ParticleSystem>(puff(root, flyHeight));
  // Target and template are set together or not at all. Without them spawnTrooper stays empty and
  // a delivery drops nobody.
  if (entry.trooperWalkTarget) {
    SceneObject& target = scene.createObject(root.name() + " walk target");
    target.transform().setPosition(entry.trooperWalkTarget->worldPoint());
    point.trooperWalkTarget = Ref<SceneObject>(target);
    point.spawnTrooper = paratrooperTemplate(build.art, flyHeight);
  }
  build.objects.pauseables.emplace_back(point);
}
}  // namespace

LevelKind dropPointKind() { return makeLevelKind<DropPointEntry>("dropPoints", parseDropPoint, buildDropPoint); }
