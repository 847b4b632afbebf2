#pragma once
// A directional light: it shines along its object's +Z.
#include "engine/component.h"
#include "engine/math.h"

enum class LightShadows { none, hard, soft };

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1;
  LightShadows shadows = LightShadows::soft;
  float shadowStrength = 0.6f;  // 0 = no darkening, 1 = black shadows

  Vec3 direction() const;
  void onEnable() override;
  void onDisable() override;
};
