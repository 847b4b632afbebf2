/*
 * Assembles an airport from the level's shared art: body, outline, colour mark, passenger slots,
 * spawn box, and the landing and take-off paths. One recipe creates these as children of the root
 * and stores references to them in the Airport component. path() computes the four curves from the
 * same docking point, with smoothstep shaping their height.
 */
#include "level/templates/airport_template.h"

#include "anim/sound_effect_library.h"
#include "anim/audio_effect.h"
#include "anim/rotate_animation.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airport.h"
#include "level/templates/level_art.h"
#include "routes/multistep_path.h"

namespace {
constexpr int pathPoints = 10;
constexpr float cruiseHeight = 5;

// Eases from 0 at a to 1 at b and holds those values outside; a and b must differ, as their
// difference is the divisor. smoothstep(0, 0.8, 0.4) has x = 0.5 and gives 0.5.
float smoothstep(float a, float b, float t) {
  float x = math::clamp01((t - a) / (b - a));
  return x * x * (3 - 2 * x);
}

// A path on `side` (−1 left, +1 right along local X) of the docking point: a landing comes in from approachLength out at
// the route height and settles on the runway; a take-off climbs out the same way. The path starts at its object.
MultistepPath& path(SceneObject& root, const char* name, float side, bool landing, Vec3 dock) {
  // t runs from 0 to 1 along the flight. A landing is down at t = 0.8, 2 units short of the dock,
  // and rolls the rest level; a take-off stays level for its first 2 units and climbs from t =
  // 0.2. At t = 0.4 a landing is 6 units out and 2.5 above the dock.
  auto at = [&](float t) {
    return landing ? dock + Vec3{side * approachLength * (1 - t), cruiseHeight * (1 - smoothstep(0, 0.8f, t)), 0}
                   : dock + Vec3{side * approachLength * t, cruiseHeight * smoothstep(0.2f, 1, t), 0};
  };
  SceneObject& o = root.scene().createObject(name, &root.transform());
  Vec3 start = at(0);
  o.transform().setLocalPosition(start);
  auto& p = o.addComponent<MultistepPath>();
  // Points are relative to the path's object, which itself stands at the start, so i begins at 1.
  // A left landing starts at (−10, 5, 0) from the dock and its last point is (10, −5, 0).
  for (int i = 1; i <= pathPoints; ++i) p.points.push_back(at(static_cast<float>(i) / pathPoints) - start);
  return p;
}
}  // namespace

Template airportTemplate(std::shared_ptr<const LevelArt> art, Template passenger) {
  return Template("Airport", [art, passenger](SceneObject& root) {
    Scene& scene = root.scene();
    auto& airport = root.addComponent<Airport>();
    airport.passengerPrefab = passenger;
    airport.colorMaterialIndex = AirportModel::colorMaterialIndex;
    airport.landingStripMaterialIndex = AirportModel::landingStripMaterialIndex;

    SceneObject& body = scene.createObject("Body", &root.transform());
    auto& mesh = body.addComponent<MeshRenderer>();
    mesh.mesh = art->airportBody;
    mesh.sharedMaterials = {nullptr, art->materials.runway, art->materials.scenery};
    airport.meshRenderer = Ref<Renderer>(mesh);

    SceneObject& outline = scene.createObject("Outline", &root.transform());
    auto& outlineMesh = outline.addComponent<MeshRenderer>();
    outlineMesh.mesh = art->airportOutline;
    outlineMesh.sharedMaterials = {art->outline};
    outlineMesh.castShadows = false;
    outline.setActive(false);
    airport.outline = Ref<SceneObject>(outline);
    airport.outlineRenderer = Ref<Renderer>(outlineMesh);

    SceneObject& mark = scene.createObject("Mark", &root.transform());
    mark.transform().setLocalPosition(art->airport.markPoint);
    mark.transform().setLocalScale(Vec3{6});
    // No mesh is set here; airport.marks holds the shapes for it.
    auto& markMesh = mark.addComponent<MeshRenderer>();
    markMesh.castShadows = false;
    mark.addComponent<RotateAnimation>().axis = RotateAnimation::Axis::y;
    mark.setActive(false);  // until a colour-blind player needs it
    airport.markRenderer = Ref<MeshRenderer>(markMesh);
    airport.marks = art->passengerMarks;

    // The box starts inside out, so the first slot sets both corners.
    Vec3 low{1e9f}, high{-1e9f};
    for (size_t i = 0; i < art->airport.passengerSlots.size(); ++i) {
      Vec3 at = art->airport.passengerSlots[i];
      SceneObject& slot = scene.createObject("Slot " + std::to_string(i), &root.transform());
      slot.transform().setLocalPosition(at);
      airport.passengerPositions.emplace_back(&slot);
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    SceneObject& area = scene.createObject("Spawn area", &root.transform());
    area.transform().setLocalPosition((low + high) * 0.5f);
    // Slots in one plane would give a box of no thickness; 0.01 keeps each side above zero.
    // Without slots the corners cancel out and a 0.01 box sits at the root.
    area.transform().setLocalScale(glm::max(high - low, Vec3{0.01f}));
    airport.spawnArea = Ref<SceneObject>(area);

    Vec3 dock = art->airport.dockPoint;
    SceneObject& landingPoint = scene.createObject("Landing point", &root.transform());
    landingPoint.transform().setLocalPosition(dock);
    airport.landingPointTransform = Ref<SceneObject>(landingPoint);
    airport.landingPathLeft = Ref<MultistepPath>(path(root, "Landing left", -1, true, dock));
    airport.landingPathRight = Ref<MultistepPath>(path(root, "Landing right", 1, true, dock));
    airport.takeoffPathLeft = Ref<MultistepPath>(path(root, "Takeoff left", -1, false, dock));
    airport.takeoffPathRight = Ref<MultistepPath>(path(root, "Takeoff right", 1, false, dock));

    SceneObject& sounds = scene.createObject("Snap sound", &root.transform());
    auto& snap = sounds.addComponent<AudioEffect>();
    snap.sound = SoundEffectLibrary::of(scene.engine()).named("snap");
    airport.snapSound = Ref<AudioEffect>(snap);
  });
}
