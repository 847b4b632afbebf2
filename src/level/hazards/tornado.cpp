/*
 * Moves a funnel round its path and carries off what it touches: airplanes are held, then thrown
 * with their route ended; lava blobs are held, then boosted. TravelBetweenPoints moves the body,
 * whose AirplaneTrigger reports airplanes and whose LayerProbe reports obstacles; TornadoCollider
 * on the root starts a routine for each catch. The routine adds a FollowTornado to the caught
 * object, waits in hold(), removes it and hands the object back to its own movement. held_ lists
 * the airplanes in the air, so that none is caught twice at once.
 */
#include "level/hazards/tornado.h"

#include <algorithm>

#include "anim/audio_effect.h"
#include "art/hazard_models.h"
#include "engine/content_json.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/gameplay_objects.h"
#include "level/hazards/hazard_parts.h"
#include "level/hazards/volcano.h"
#include "level/layer_probe.h"
#include "level/level_builder.h"
#include "level/planes_manager.h"
#include "level/scene_fields.h"
#include "level/templates/level_art.h"
#include "routes/travel_between_points.h"
#include "routes/vector_extensions.h"

void FollowTornado::onEnable() {
  velocity = {0, 0, 0};
  Random& random = engine().random();
  // Redraws until the spin is brisk. x and z add little, so it takes about 10 degrees of y either
  // way, which roughly half of the draws have; after ten misses the last draw stands.
  for (int draw = 0; draw < 10; ++draw) {
    rotationDirection = {2 * random.range(-1.0f, 1.0f), 20 * random.range(-1.0f, 1.0f), 2 * random.range(-1.0f, 1.0f)};
    if (math::magnitude(rotationDirection) > 10) break;
  }
}

void FollowTornado::update() {
  SceneObject* body = following.get();
  if (!body) return;
  Transform& t = transform();
  Vec3 target = body->transform().position() + Vec3{0, height, 0};
  float dt = engine().clock().deltaTime();
  t.setPosition(Vector3Extensions::smoothDamped(t.position(), target, velocity, 0.2f, 1e9f, dt));
  t.setRotation(t.rotation() * math::euler(rotationDirection));
}

void TornadoCollider::onStart() {
  if (AirplaneTrigger* t = trigger.get()) t->triggerEvent.addListener([this] { onTrigger(); }, this);
}

bool TornadoCollider::isHolding(const Airplane& airplane) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Ref<Airplane>& a) { return a.get() == &airplane; });
}

void TornadoCollider::onTrigger() {
  AirplaneTrigger* t = trigger.get();
  Airplane* airplane = t ? t->triggeredAirplane.get() : nullptr;
  // An airplane already held may touch the body again: it is held once.
  if (!airplane || isHolding(*airplane)) return;
  startRoutine(holdAirplane(Ref<Airplane>(*airplane)));
  if (AudioEffect* s = sound.get()) s->play();
}

void TornadoCollider::onColliderTrigger(SceneObject& other) {
  // A blob being held is disabled, so touching it again starts no second hold.
  if (LavaBlob* blob = other.getComponentInParent<LavaBlob>(); blob && blob->isActiveAndEnabled())
    startRoutine(holdBlob(Ref<LavaBlob>(*blob)));
}

FollowTornado& TornadoCollider::follow(SceneObject& object) {
  auto& follower = object.addComponent<FollowTornado>();
  if (TravelBetweenPoints* travel = traveller.get()) follower.following = travel->movingObject;
  return follower;
}

// Paused frames add to both sides, so only unpaused time closes the gap: with a pause of 3 s, a
// hold of 2 s ends at elapsed = 5.
Routine TornadoCollider::hold(float seconds) {
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await endOfFrame();
    float dt = engine().clock().deltaTime();
    if (paused) seconds += dt;
    elapsed += dt;
  }
}

// Takes the Ref by value, because the routine outlives its caller's temporary. The airplane can be
// destroyed during the wait, so it is tested again before it is used.
Routine TornadoCollider::holdAirplane(Ref<Airplane> airplane) {
  Log::info("Tornado caught: " + airplane->description());
  held_.push_back(airplane);
  airplane->hasBeenPlayerControlled = true;
  FollowFreePath* route = airplane->followFreePath.get();
  // Counted up and later down by one, not set, so that whatever else has raised the count stays in
  // force.
  if (route) route->setDisables(route->disables() + 1);
  Ref<FollowTornado> follower(follow(airplane->object()));
  co_await hold(holdSeconds);
  std::erase_if(held_, [&](const Ref<Airplane>& a) { return !a || a == airplane; });
  if (FollowTornado* f = follower.get()) f->destroy();
  // It may have crashed into another airplane while held: a wreck is not thrown.
  if (!airplane || !airplane->object().activeInHierarchy()) co_return;
  route = airplane->followFreePath.get();
  if (!route) co_return;
  route->setDisables(route->disables() - 1);
  float a = engine().random().range(0.0f, 2 * math::pi);
  Vec3 from = airplane->transform().position();
  // Two points give the heading: an angle of pi / 2 leads one unit along +z, level with the
  // airplane. continueAfterEnd then carries it on along that line although the route is ended
  // next.
  route->setPath({from, from + Vec3{std::cos(a), 0, std::sin(a)}}, FollowFreePath::Mode::continueAfterEnd);
  if (PlanesManager* planes = planesManager.get()) planes->endRoute(*airplane);
  Log::info("Tornado threw: " + airplane->description());
}

Routine TornadoCollider::holdBlob(Ref<LavaBlob> blob) {
  // Disabled, the blob's own update stops and the follower alone moves it.
  blob->setEnabled(false);
  Ref<FollowTornado> follower(follow(blob->object()));
  co_await hold(holdSeconds);
  if (FollowTornado* f = follower.get()) f->destroy();
  if (!blob) co_return;
  blob->setEnabled(true);
  blob->boost();
}

namespace {
TornadoEntry parseTornado(const JsonField& entry, const LevelParse& context) {
  TornadoEntry tornado;
  for (const JsonField& tile : entry["path"].items()) tornado.path.push_back(readMapTile(tile, context.scene).worldPoint());
  if (tornado.path.size() < 2) entry["path"].fail("needs two tiles or more");
  tornado.speed = entry.getFloat("speed", tornado.speed);
  if (!(tornado.speed > 0)) entry["speed"].fail("must be above 0");
  return tornado;
}

void buildTornado(const TornadoEntry& entry, LevelBuild& build) {
  Scene& scene = build.scene;
  SceneObject& root = scene.createObject("Tornado");
  auto& travel = root.addComponent<TravelBetweenPoints>();
  travel.speed = entry.speed;
  for (const Vec3& point : entry.path) {
    // The points hang from the root, which stays still; under the body they would move along with
    // it.
    SceneObject& marker = scene.createObject("Tornado point", &root.transform());
    marker.transform().setPosition(point);
    travel.points.emplace_back(marker);
  }
  SceneObject& body = scene.createObject("Tornado body", &root.transform());
  body.transform().setPosition(entry.path.front());
  travel.movingObject = Ref<SceneObject>(body);
  auto mesh = std::make_shared<Mesh>(makeTornado(build.art->palette));
  addHazardMesh(body, "Funnel", mesh, {build.art->materials.scenery}).castShadows = false;

  // Airplanes fly at route height through the funnel: the trigger reaches from the ground to above it.
  body.setLayer(layers::triggers);
  auto& rigidbody = body.addComponent<Rigidbody>();
  // Kinematic and without gravity, so that TravelBetweenPoints alone moves the body.
  rigidbody.isKinematic = true;
  rigidbody.useGravity = false;
  auto& volume = body.addComponent<CapsuleCollider>();
  volume.isTrigger = true;
  volume.radius = 2.2f;
  volume.height = 12;
  // 12 high and centred at 5, the volume runs from 1 below the ground to 11 above it.
  volume.center = {0, 5, 0};
  auto& trigger = body.addComponent<AirplaneTrigger>();
  trigger.triggerDelay = 0;  // catches one airplane after another; each is held once
  trigger.flashCamera = false;
  auto& probe = body.addComponent<LayerProbe>();
  // Airplanes come in through the trigger; the probe is for lava blobs, which blobTemplate() puts
  // on the obstacles layer.
  probe.layerMask = layerBit(layers::obstacles);

  auto& tornado = root.addComponent<TornadoCollider>();
  tornado.trigger = Ref<AirplaneTrigger>(trigger);
  tornado.traveller = Ref<TravelBetweenPoints>(travel);
  tornado.sound = Ref<AudioEffect>(addHazardSound(body, "tornado"));
  Ref<TornadoCollider> ref(tornado);
  probe.probeEnterEvent.addListener([ref](SceneObject& other) {
    if (TornadoCollider* t = ref.get()) t->onColliderTrigger(other);
  }, &tornado);
  // Holds, travel and trigger each keep a pause of their own, so all three are registered.
  build.objects.pauseables.emplace_back(tornado);
  build.objects.pauseables.emplace_back(travel);
  build.objects.pauseables.emplace_back(trigger);
  build.whenBuilt([ref](BuiltLevel& level) {
    if (TornadoCollider* t = ref.get()) t->planesManager = level.routeDrawing.planes;
  });
}
}  // namespace

LevelKind tornadoKind() { return makeLevelKind<TornadoEntry>("tornadoes", parseTornado, buildTornado); }
