#pragma once
// Letter meshes for lettering tests: boxes of known widths, made the way real letters are (ink from the origin
// towards -x, standing on the baseline, one unit tall), named by their character.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/letter_meshes.h"
#include "support/test_meshes.h"

inline std::shared_ptr<const Mesh> boxLetter(const std::string& name, float width) {
  std::shared_ptr<Mesh> box = boxMesh({width, 1, 0.2f});
  for (Vec3& v : box->vertices) v += Vec3{-width / 2, 0.5f, -0.1f};
  box->name = name;
  return box;
}

inline std::shared_ptr<const LetterMeshes> boxLetters(const std::vector<std::pair<std::string, float>>& widths) {
  std::vector<std::shared_ptr<const Mesh>> meshes;
  for (const auto& [name, width] : widths) meshes.push_back(boxLetter(name, width));
  return std::make_shared<LetterMeshes>(std::move(meshes));
}
