#pragma once
// The clouds over the world map: their normal look, or a faded one while the overview's panels are shown.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class Material;
class MeshRenderer;

class LevelSelectClouds : public Component {
 public:
  std::vector<Ref<MeshRenderer>> clouds;
  std::shared_ptr<Material> cloudMaterial, fadedCloudMaterial;

  void setFaded(bool faded);
  bool isFaded() const { return faded_; }

 private:
  bool faded_ = false;
};
