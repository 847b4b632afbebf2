/*
 * Reads where a placed piece stands and builds its sound players and models. Each builder makes a
 * new child object, so what it returns can be moved or hidden without touching the parent's other
 * parts.
 */
#include "level/pieces/piece_parts.h"

#include "anim/audio_effect.h"
#include "anim/sound_effect_library.h"
#include "engine/content_json.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/level_scene.h"
#include "level/scene_fields.h"

Vec3 readPiecePoint(const JsonField& entry, const LevelScene& scene, const std::string& key,
                    const std::string& positionKey) {
  // The tile wins when both keys are given; the position is then neither read nor checked.
  if (entry.has(key)) return readMapTile(entry[key], scene).worldPoint();
  JsonField field = entry[positionKey];
  Vec2 xz = field.asVec2();
  // The second number goes to z: [3, 7] becomes (3, 0, 7).
  Vec3 point{xz.x, 0, xz.y};
  if (!scene.tileAt(GridPoint(point))) field.fail("lies over no tile of the map");
  return point;
}

AudioEffect& addPieceSound(SceneObject& parent, const std::string& name, const std::string& id) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  auto& effect = o.addComponent<AudioEffect>();
  effect.sound = SoundEffectLibrary::of(parent.scene().engine()).named(id);
  return effect;
}

MeshRenderer& addPieceMesh(SceneObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                           std::vector<std::shared_ptr<Material>> materials) {
  SceneObject& o = parent.scene().createObject(name, &parent.transform());
  auto& renderer = o.addComponent<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.sharedMaterials = std::move(materials);
  return renderer;
}
