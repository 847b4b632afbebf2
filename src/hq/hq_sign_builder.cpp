// The airport's name sign: a board with the name standing on it in solid white letters with a dark rim, and a
// tap volume over both.
#include "anim/text_mesh.h"
#include "art/hq_models.h"
#include "art/model_materials.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hq/airport_sign.h"
#include "hq/hq_scene_parts.h"
#include "hq/random_airport_names.h"

namespace hq {

AirportSign& buildSign(Scene& scene, const Palette& palette, std::shared_ptr<Material>& lettering,
                       std::shared_ptr<Material>& board) {
  const float width = 10, letterScale = 1.7f;
  SceneObject& root = scene.createObject("Airport sign");
  root.transform().setPosition(signPlace);
  root.setLayer(tapLayer);
  auto& volume = root.addComponent<BoxCollider>();
  volume.size = {width + 1, 3.4f, 1.5f};
  volume.center = {0, 1.7f, 0};
  auto& sign = root.addComponent<AirportSign>();

  SceneObject& boardObject = scene.createObject("Board", &root.transform());
  auto& boardRenderer = boardObject.addComponent<MeshRenderer>();
  boardRenderer.mesh = std::make_shared<Mesh>(makeSignBoard(width, palette));
  board = ModelMaterials::make(palette).scenery;
  boardRenderer.sharedMaterials = {board};

  // Reads from the camera's side (-z): lettering reads from its own +z, so it is turned half round, and it stands
  // against the board's face, not in it, so descenders show over the plank.
  SceneObject& letters = scene.createObject("Name", &root.transform());
  letters.transform().setLocalPositionAndRotation({0, 1.66f, -0.3f}, math::euler(0, 180, 0));
  letters.transform().setLocalScale(Vec3{letterScale});
  lettering = makeColorMaterial(Color::hex(0xfdfbf4), "lettering");
  letters.addComponent<MeshRenderer>().sharedMaterials = {lettering};
  auto& text = letters.addComponent<TextMesh>();
  text.centerAlign = true;
  text.maxWidth = width / letterScale;
  text.characterSpacing = 0.06f;
  SceneObject& rim = scene.createObject("Name outline", &letters.transform());
  auto outline = makeOutlineMaterial(Color::hex(0x1d3557));
  outline->setFloat(MaterialProperty::cull, 1);
  auto& rimRenderer = rim.addComponent<MeshRenderer>();
  rimRenderer.sharedMaterials = {outline};
  rimRenderer.castShadows = false;
  auto& rimText = rim.addComponent<TextMesh>();
  rimText.centerAlign = true;
  rimText.maxWidth = text.maxWidth;
  rimText.characterSpacing = text.characterSpacing;
  rimText.extrudeAmount = 0.035f;
  text.childObject = &rimText;
  sign.textMesh = text;

  RandomAirportNames names = RandomAirportNames::load();
  sign.randomNamesEN = names.english;
  sign.randomNamesDA = names.danish;
  return sign;
}

}  // namespace hq
