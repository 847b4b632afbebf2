#pragma once
// A passenger floating down from a wreck: it sinks `fallSpeed` units a frame and, once below the ground, lands on
// the tile under it (a landed or a swimming look). Off the map it falls on until it is out of sight, and is gone.
#include <memory>

#include "engine/component.h"

class Mesh;
class MeshRenderer;
class PassengerColor;
class Renderer;

class PassengerParachute : public Component {
 public:
  Ref<Renderer> renderer;
  Ref<MeshRenderer> meshFilter;          // whose mesh changes on landing
  std::shared_ptr<Mesh> landedMesh;
  std::shared_ptr<Mesh> landedOnWaterMesh;
  static constexpr float lostDepth = -20;  // off the map, removed below this height

  float fallSpeed = 0.1f;                // units per frame
  const PassengerColor* color = nullptr;
  bool didTestGound = false;             // the ground under it has been looked at

  void setColor(const PassengerColor* color);
  void update() override;
};
