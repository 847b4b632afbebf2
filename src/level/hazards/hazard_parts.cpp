/*
 * Shared helpers for building hazards: one reads a place from level data, the others hang a sound
 * or a mesh on a parent as a child object of its own.
 */
#include "level/hazards/hazard_parts.h"

#include "anim/audio_effect.h"
#include "anim/sound_effect_library.h"
#include "engine/content_json.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/level_scene.h"
#include "level/scene_fields.h"

Vec3 readGroundPoint(const JsonField& entry, const LevelScene& scene) {
  // A tile wins when both forms are given.
  if (entry.has("tile")) return readMapTile(entry["tile"], scene).worldPoint();
  Vec2 xz = entry["position"].asVec2();
  // The pair's second number becomes z: [3, 5] gives (3, 0, 5).
  return {xz.x, 0, xz.y};
}

AudioEffect& addHazardSound(SceneObject& parent, const std::string& id) {
  SceneObject& o = parent.scene().createObject("Sound", &parent.transform());
  auto& effect = o.addComponent<AudioEffect>();
  effect.sound = SoundEffectLibrary::of(parent.scene().engine()).named(id);
  return effect;
}

MeshRenderer& addHazardMesh(SceneObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                            std::vector<std::shared_ptr<Material>> materials) {
  // A separate object lets callers scale or move the mesh without touching the parent, as the
  // gate's rings do.
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  auto& renderer = o.addComponent<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.sharedMaterials = std::move(materials);
  return renderer;
}
